// What the runtime itself costs per frame: a headless frame at the design size (clear and the
// empty phases), reading a frame back, and a small file's write and read through the streams.
#include <benchmark/benchmark.h>

#include "platform/runtime/FileStream.h"
#include "platform/runtime/Harness.h"

namespace {

void BM_HeadlessFrame(benchmark::State& state) {
    platform::Harness h;
    for (auto _ : state) {
        h.stepFrames(1);
    }
}
BENCHMARK(BM_HeadlessFrame);

void BM_CaptureFrame(benchmark::State& state) {
    platform::Harness h;
    h.stepFrames(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(h.captureFrame());
    }
}
BENCHMARK(BM_CaptureFrame);

void BM_SaveFileWriteAndRead(benchmark::State& state) {
    platform::Harness h;
    platform::FileStream stream(h.runtime().storage(), h.runtime().events());
    const std::string document(8 * 1024, 'A');
    for (auto _ : state) {
        stream.openWrite("save");
        stream.writeText(document);
        h.stepFrames(1);
        stream.close();
        stream.openRead("save");
        h.stepFrames(2);
        benchmark::DoNotOptimize(stream.takeText());
        stream.close();
    }
}
BENCHMARK(BM_SaveFileWriteAndRead);

}  // namespace

BENCHMARK_MAIN();
