// How long each file of the asset folder takes to load: the whole load as the loading screen
// runs it (read, decode, upload, description), the share of it that runs on the frame thread in a
// load on the machine's clock (starting the load, then the frame that uploads the picture and
// builds the atlas), and the parts on their own. The loaders read and decode on a worker while
// frames go on, so the frame thread's share must stay well under 1/60 s.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/display/GpuScene.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextureAtlas.h"
#include "platform/runtime/Harness.h"
#include "platform/runtime/ImageCodec.h"
#include "platform/runtime/Log.h"
#include "platform/texture/Atf.h"
#include "shell/Assets.h"
#include "shell/AssetsBuiltin.h"
#include "shell/Constant.h"

namespace {

using velmora::Assets;

const std::string kRoot = VELMORA_BUILD_ROOT;

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    platform::readWholeFile(path, bytes, error);
    return bytes;
}

std::string readText(const std::filesystem::path& path) {
    auto bytes = readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// A headless runtime over the generated folders with a GPU scene to make textures in.
struct Stage {
    Stage()
        : harness(options()),
          scene(
              harness.runtime().renderer(),
              [](platform::display::GpuScene&) {
                  return std::make_unique<platform::display::Sprite>();
              },
              platform::display::Rectangle{0, 0, 80, 124}) {
        Assets::attach(&scene.context());
    }
    ~Stage() { Assets::attach(nullptr); }
    static platform::HarnessOptions options() {
        platform::HarnessOptions o;
        o.width = 80;
        o.height = 124;
        o.assetsDir = kRoot + "/assets";
        o.builtinDir = kRoot + "/builtin";
        return o;
    }
    platform::Harness harness;
    platform::display::GpuScene scene;
};

// A headless runtime like the harness's, but on the machine's clock, where no frame waits for
// a loader's worker, as in a window.
struct MachineStage {
    MachineStage()
        : data(makeDataDir()),
          runtime(settings(data), std::make_unique<platform::MonotonicClock>()),
          scene(runtime.renderer(), nullptr, platform::display::Rectangle{0, 0, 80, 124}) {
        Assets::attach(&scene.context());
    }
    ~MachineStage() {
        Assets::attach(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    static std::filesystem::path makeDataDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        return pattern;
    }
    static platform::Settings settings(const std::filesystem::path& data) {
        platform::Settings s;
        s.headless = true;
        s.dataDir = (data / "data").string();
        s.assetsDir = kRoot + "/assets";
        s.builtinDir = kRoot + "/builtin";
        s.screen = platform::ScreenOverride{80, 124, 160};
        return s;
    }
    std::filesystem::path data;
    platform::Runtime runtime;
    platform::display::GpuScene scene;
};

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void loadFile(benchmark::State& state, const std::string& file) {
    Stage stage;
    const std::string name = file.substr(0, file.size() - 4);
    const std::string kind = file.ends_with(".atf") ? "ATF" : "IMAGE";
    const std::string url = std::string(velmora::Constant::ASSET_BASE) + file;
    for (auto _ : state) {
        Assets::loadExtenalAsset(url, name, kind);
        // Frames until the atlas is stored; on the harness's virtual clock the first frame
        // waits for the loader's worker, so this is the whole time from request to atlas.
        while (Assets::ONLOADPROGRESS()) {
            stage.harness.runtime().stepFrame();
        }
        state.PauseTiming();
        if (!Assets::hasTexture(name)) {
            state.SkipWithError("the file did not load");
            break;
        }
        Assets::unloadAtlas(name);
        state.ResumeTiming();
    }
}

// What the frame thread spends on one file in a real load on the machine's clock: the call that
// starts the load and the frame in which it completes. The frames between only find the worker
// still busy; the longest frame of the load is counted as well.
void frameShare(benchmark::State& state, const std::string& file) {
    MachineStage stage;
    const std::string name = file.substr(0, file.size() - 4);
    const std::string kind = file.ends_with(".atf") ? "ATF" : "IMAGE";
    const std::string url = std::string(velmora::Constant::ASSET_BASE) + file;
    double longest = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Assets::loadExtenalAsset(url, name, kind);
        double share = secondsSince(start);
        while (Assets::ONLOADPROGRESS()) {
            std::this_thread::yield();
            start = std::chrono::steady_clock::now();
            stage.runtime.stepFrame();
            const double frame = secondsSince(start);
            longest = std::max(longest, frame);
            if (!Assets::ONLOADPROGRESS()) {
                share += frame;
            }
        }
        state.SetIterationTime(share);
        if (!Assets::hasTexture(name)) {
            state.SkipWithError("the file did not load");
            break;
        }
        Assets::unloadAtlas(name);
    }
    state.counters["longest_frame_ms"] = longest * 1000;
}

// The upload of the decoded picture and the atlas built from its description, on their own.
void uploadFile(benchmark::State& state, const std::string& file) {
    Stage stage;
    const std::string name = file.substr(0, file.size() - 4);
    const std::filesystem::path path = kRoot + "/assets/" + file;
    const std::string xml = readText(kRoot + "/builtin/" + name + "_XML.xml");
    velmora::TextureFile decoded{file.ends_with(".atf") ? velmora::TextureFile::Kind::Compressed
                                                        : velmora::TextureFile::Kind::Picture,
                                 readFile(path)};
    std::string error;
    const auto image = velmora::decodeTextureFile(decoded, error);
    if (!image) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        auto texture = stage.scene.context().createTexture(*image);
        auto atlas = platform::display::TextureAtlas::fromXml(texture, xml, &error);
        benchmark::DoNotOptimize(atlas.get());
        texture->dispose();
    }
}

void decodeFile(benchmark::State& state, const std::filesystem::path& path) {
    const auto bytes = readFile(path);
    const bool atf = path.extension() == ".atf";
    for (auto _ : state) {
        std::string error;
        if (atf) {
            benchmark::DoNotOptimize(platform::decodeAtf(bytes, &error));
        } else {
            platform::Image image;
            platform::ImageCodec::decode(bytes, 4096, image, error);
            benchmark::DoNotOptimize(image.rgba.data());
        }
    }
}

void parseDescription(benchmark::State& state, const std::string& name) {
    Stage stage;
    const std::string xml = readText(kRoot + "/builtin/" + name + "_XML.xml");
    platform::Image tiny{1, 1, {0, 0, 0, 0}};
    auto texture = stage.scene.context().createTexture(tiny);
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(platform::display::TextureAtlas::fromXml(texture, xml, &error));
    }
}

// --few-files: the short run, over a few files that stand for the rest: the first of each kind
// (compressed texture data, picture) and the largest.
std::vector<std::string> fewFiles(const std::vector<std::string>& files) {
    std::vector<std::string> few;
    for (const char* ending : {".atf", ".png"}) {
        const auto first = std::find_if(files.begin(), files.end(), [ending](const std::string& f) {
            return f.ends_with(ending);
        });
        if (first != files.end()) {
            few.push_back(*first);
        }
    }
    std::uintmax_t largestSize = 0;
    std::string largest;
    for (const std::string& file : files) {
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(kRoot + "/assets/" + file, ec);
        if (!ec && size > largestSize) {
            largestSize = size;
            largest = file;
        }
    }
    if (!largest.empty() && std::find(few.begin(), few.end(), largest) == few.end()) {
        few.push_back(largest);
    }
    return few;
}

}  // namespace

int main(int argc, char** argv) {
    platform::Log::setStderr(false);
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(kRoot + "/assets", ec)) {
        files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    std::vector<char*> args(argv, argv + argc);
    const auto few = std::find(args.begin(), args.end(), std::string_view("--few-files"));
    if (few != args.end()) {
        args.erase(few);
        files = fewFiles(files);
    }
    argc = static_cast<int>(args.size());
    argv = args.data();
    for (const std::string& file : files) {
        const std::string name = file.substr(0, file.size() - 4);
        benchmark::RegisterBenchmark(("load/" + file).c_str(), loadFile, file)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("frame/" + file).c_str(), frameShare, file)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
        benchmark::RegisterBenchmark(("upload/" + file).c_str(), uploadFile, file)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(
            ((file.ends_with(".atf") ? "decode_atf/" : "decode_png/") + file).c_str(), decodeFile,
            std::filesystem::path(kRoot + "/assets/" + file))
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("parse_xml/" + name).c_str(), parseDescription, name)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
