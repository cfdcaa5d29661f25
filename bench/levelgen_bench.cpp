// How long the level tables take to check and to make. The whole table's generation time is
// printed by `velmora_levelgen generate`; here one level of each pack is made from its plan.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Generator.h"
#include "LevelPlan.h"
#include "Validator.h"
#include "data/Hint.h"
#include "data/Level.h"
#include "data/TableStrings.h"

namespace {

using namespace levelgen;

void BM_ValidateAndSolveAllLevels(benchmark::State& state) {
    std::vector<std::string> levels = tables::allStrings(::Level::LEVELSTRING);
    std::vector<std::string> solutions = tables::allStrings(Hint::HINTSTRING);
    for (auto _ : state) {
        TableReport report = validateTable(levels, solutions);
        benchmark::DoNotOptimize(report);
        state.counters["unique"] = report.uniqueLevels;
        state.counters["nodes"] = static_cast<double>(report.solverNodes);
    }
}
BENCHMARK(BM_ValidateAndSolveAllLevels)->Unit(benchmark::kMillisecond);

// Arguments: pack and level index of a typical mid-season level.
void BM_GenerateLevel(benchmark::State& state) {
    LevelPlan plan = planTable(
        20261226)[tableIndex(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))];
    for (auto _ : state) {
        GenerationStats stats;
        std::optional<SolvedLevel> solved = generateLevel(plan, 100000, &stats);
        benchmark::DoNotOptimize(solved);
        state.counters["attempts"] = stats.attempts;
    }
}
BENCHMARK(BM_GenerateLevel)
    ->Args({1, 15})
    ->Args({2, 15})
    ->Args({3, 15})
    ->Args({4, 15})
    ->Args({5, 15})
    ->Args({6, 15})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
