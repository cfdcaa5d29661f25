#include "shell/Game.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "SceneManagerRecorders.h"
#include "platform/runtime/Harness.h"
#include "shell/Module.h"

namespace velmora {
namespace {

// The game's first random draws on a headless runtime given `seed`.
std::vector<int> firstDraws(std::optional<std::uint32_t> seed) {
    platform::HarnessOptions options = scene_testing::gameFolders();
    options.seed = seed;
    platform::Harness harness(options);
    Game game(harness.runtime());
    std::vector<int> draws;
    for (int i = 0; i < 12; ++i) {
        draws.push_back(Module::randomRange(0, 1000000));
    }
    return draws;
}

// A scripted headless run must play and look the same every time: the colour shift of each level,
// the tip shown and the patience flicker all come from these draws.
TEST(Game, HeadlessRunsDrawTheSameNumbersEveryTimeAndASeedChangesThem) {
    EXPECT_EQ(firstDraws(std::nullopt), firstDraws(std::nullopt));
    EXPECT_EQ(firstDraws(Game::kHeadlessSeed), firstDraws(std::nullopt));
    EXPECT_EQ(firstDraws(7), firstDraws(7));
    EXPECT_NE(firstDraws(7), firstDraws(std::nullopt));
}

}  // namespace
}  // namespace velmora
