// What a save costs the frame it is asked in (the document updated and encoded; the write itself
// runs on later frames), and a whole save through to the file on disk.
#include <benchmark/benchmark.h>

#include "platform/runtime/Harness.h"
#include "shell/FileHandler.h"
#include "shell/SaveManager.h"

namespace {

// A headless runtime with the file handler attached and records whose times have fractions.
struct SaveRig {
    platform::Harness h;
    SaveRig() {
        velmora::FileHandler::attach(h.runtime().storage(), h.runtime().events());
        for (auto& pack : velmora::SaveManager::levelBestTime) {
            pack.fill(123.25);
        }
    }
    ~SaveRig() { velmora::FileHandler::detach(); }
    void finishWrite() {
        while (velmora::FileHandler::busy()) {
            h.stepFrames(1);
        }
    }
};

void BM_SaveOnItsFrame(benchmark::State& state) {
    SaveRig rig;
    for (auto _ : state) {
        velmora::SaveManager::save();
        state.PauseTiming();
        rig.finishWrite();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveOnItsFrame)->Unit(benchmark::kMicrosecond);

void BM_SaveToDisk(benchmark::State& state) {
    SaveRig rig;
    for (auto _ : state) {
        velmora::SaveManager::save();
        rig.finishWrite();
    }
}
BENCHMARK(BM_SaveToDisk)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
