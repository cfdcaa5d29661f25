// What the path engine costs: one moved event of a drag that breaches and restores long paths on
// a full 10x10 board (it must stay far below a frame), and how many random events a second the
// fuzzer's checked drags run at.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "../tests/puzzle/PathEngineDriver.h"
#include "data/Hint.h"
#include "data/Level.h"

namespace {

using puzzle::TouchPhase;
using puzzle::testing::EngineRig;

// A 10x10 level of ten couples with every stored path drawn; then a drag from one head straight
// across as many other paths as it can breach. The benchmark moves the finger one cell back
// (a retreat that restores the last breach) and on again (the breach once more), one moved
// event per iteration.
struct BreachingDrag {
    std::unique_ptr<EngineRig> rig;
    std::pair<int, int> last;
    std::pair<int, int> before;
    int breaches = 0;
};

BreachingDrag makeDrag() {
    int index = 0;
    while (puzzle::parseLevel(::Level::LEVELSTRING[6][index]).level->couples.size() < 10) {
        ++index;
    }
    BreachingDrag best;
    for (int couple = 0; couple < 10; ++couple) {
        for (int direction = 0; direction < 4; ++direction) {
            auto rig = std::make_unique<EngineRig>(::Level::LEVELSTRING[6][index], 0);
            rig->view.keepLog = false;
            for (const auto& path :
                 puzzle::testing::solutionPairs(rig->level, Hint::HINTSTRING[6][index])) {
                rig->drag(path);
            }
            rig->settle();
            const puzzle::CoupleRecord& c = rig->level.couples[couple];
            int column = c.maleColumn;
            int row = c.maleRow;
            rig->press(column, row);
            std::pair<int, int> before{column, row};
            std::pair<int, int> last = before;
            while (true) {
                const int nextColumn =
                    column + (direction == puzzle::kRight) - (direction == puzzle::kLeft);
                const int nextRow = row + (direction == puzzle::kDown) - (direction == puzzle::kUp);
                if (!rig->board.onGrid(nextColumn, nextRow)) {
                    break;
                }
                const int tip = rig->engine->curnTileID();
                rig->moveTo(nextColumn, nextRow);
                if (rig->engine->curnTileID() == tip) {
                    break;
                }
                before = last;
                last = {nextColumn, nextRow};
                column = nextColumn;
                row = nextRow;
            }
            const int breaches = static_cast<int>(rig->engine->restorePoints().size());
            if (breaches > best.breaches && last != before) {
                best = {std::move(rig), last, before, breaches};
            }
        }
    }
    return best;
}

void BM_MovedEventOnAFull10x10Board(benchmark::State& state) {
    BreachingDrag drag = makeDrag();
    EngineRig& rig = *drag.rig;
    puzzle::PathEngine& engine = *rig.engine;
    const double backX = rig.x(drag.before.first);
    const double backY = rig.y(drag.before.second);
    const double onX = rig.x(drag.last.first);
    const double onY = rig.y(drag.last.second);
    bool back = true;
    for (auto _ : state) {
        engine.touchHandler(TouchPhase::Moved, back ? backX : onX, back ? backY : onY);
        back = !back;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["open_breaches"] = drag.breaches;
}
BENCHMARK(BM_MovedEventOnAFull10x10Board)->Unit(benchmark::kMicrosecond);

// Random drags over random levels with the rules checked after every event.
void BM_CheckedFuzzEvents(benchmark::State& state) {
    std::uint64_t seed = 1;
    long long events = 0;
    for (auto _ : state) {
        puzzle::testing::PathFuzzer fuzzer(seed++);
        fuzzer.run(state.range(0));
        events += fuzzer.events();
        if (!fuzzer.problems.empty()) {
            state.SkipWithError(fuzzer.problems.front().c_str());
            break;
        }
    }
    state.SetItemsProcessed(events);
    state.counters["events"] = static_cast<double>(events);
}
BENCHMARK(BM_CheckedFuzzEvents)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
