#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "PathEngineDriver.h"
#include "data/Hint.h"
#include "data/Level.h"

namespace puzzle {
namespace {

using testing::EngineRig;

// Every couple's stored solution path of every level, drawn cell by cell through touch events in
// three orders: every level ends covered, with exactly one victory, the rules holding throughout.
TEST(PathReplayTest, EveryStoredSolutionWinsItsLevelInAnyOrder) {
    std::mt19937 shuffle(20261226);
    for (int pack = 1; pack <= kPackCount; ++pack) {
        for (int index = 0; index < kLevelsPerPack; ++index) {
            const std::string where = std::to_string(pack) + "_" + std::to_string(index);
            for (int order = 0; order < 3; ++order) {
                SCOPED_TRACE(where + " order " + std::to_string(order));
                EngineRig rig(::Level::LEVELSTRING[pack][index], (pack * 7 + index + order) % 11);
                rig.view.keepLog = false;
                auto paths = testing::solutionPairs(rig.level, Hint::HINTSTRING[pack][index]);
                if (order == 1) {
                    std::reverse(paths.begin(), paths.end());
                } else if (order == 2) {
                    std::shuffle(paths.begin(), paths.end(), shuffle);
                }
                for (const auto& path : paths) {
                    rig.drag(path);
                    rig.settle();
                }
                ASSERT_EQ(rig.view.lastCoverage, 100);
                ASSERT_EQ(rig.view.victories, 1);
                ASSERT_EQ(rig.view.warnings, 0);
                ASSERT_EQ(rig.view.chimes.size(), paths.size());
                for (const std::string& p : rig.problems) {
                    ADD_FAILURE() << p;
                }
                ASSERT_TRUE(rig.problems.empty());
            }
        }
    }
}

// CI runs a short fixed seed; VELMORA_FUZZ_EVENTS (and VELMORA_FUZZ_SEED) run longer ones.
TEST(PathFuzzTest, RandomDragsKeepTheRules) {
    const char* events = std::getenv("VELMORA_FUZZ_EVENTS");
    const char* seed = std::getenv("VELMORA_FUZZ_SEED");
    testing::PathFuzzer fuzzer(seed ? std::strtoull(seed, nullptr, 10) : 7);
    fuzzer.run(events ? std::atoll(events) : 60000);
    for (const std::string& p : fuzzer.problems) {
        ADD_FAILURE() << p;
    }
    RecordProperty("events", std::to_string(fuzzer.events()));
    std::printf("%lld events over %d levels: %d joins, %d breaches, %d victories, %d warnings\n",
                fuzzer.events(), fuzzer.levels, fuzzer.joins, fuzzer.breaches, fuzzer.victories,
                fuzzer.warnings);
    // The run reaches what matters: joins, breaches, victories and warnings.
    EXPECT_GT(fuzzer.joins, 0);
    EXPECT_GT(fuzzer.breaches, 0);
    EXPECT_GT(fuzzer.victories, 0);
    EXPECT_GT(fuzzer.warnings, 0);
    EXPECT_GT(fuzzer.levels, 10);
}

}  // namespace
}  // namespace puzzle
