// Time per frame of the real game page in play, on the software renderer at the design size
// 800 x 1232 with the game's own art: a 10 x 10 level of ten couples, every path drawn (each one
// cell short of its partner, so that the males stand and every bar falls), the leaves swinging,
// and a finger held on the last path that moves one cell back or on at every frame, so that each
// frame also takes a step of the path engine, redraws the tile layer and counts the coverage.
//
// BM_GameLogic times what a frame does before drawing: the touch, the enter-frame (the page's
// frame step with its bars, signs, leaves and flattening), the tweens and the animation clocks.
// BM_GameFrame times the whole frame the runtime runs: the same logic, then the drawing of the
// scene and the frame's presentation. Budgets on this machine: 0.5 ms, and an eighth of a 60 Hz
// frame, 2.1 ms. The random draws are the same in every run, so that a profiler's counts repeat
// and two builds draw the same frames.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../tests/puzzle/PathEngineDriver.h"
#include "Scene/GameScene.h"
#include "data/Hint.h"
#include "data/Level.h"
#include "platform/display/GpuScene.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Harness.h"
#include "puzzle/LevelString.h"
#include "shell/Assets.h"
#include "shell/Constant.h"
#include "shell/Module.h"
#include "shell/SaveManager.h"

namespace {

using namespace velmora;

constexpr double kStep = platform::FrameLoop::kStep;

platform::HarnessOptions gameFolders() {
    platform::HarnessOptions o;
    o.builtinDir = std::string(VELMORA_BUILD_ROOT) + "/builtin";
    o.assetsDir = std::string(VELMORA_BUILD_ROOT) + "/assets";
    return o;
}

// Services that do nothing: the page's music, effects and saves are not what is timed.
SceneServices silentServices() {
    SceneServices s;
    s.loadAtlas = [](const std::string& atlas) { Assets::loadAtlas(atlas); };
    s.unloadAtlas = [](const std::string&) {};
    s.removeImage = [](const std::string&) {};
    s.playBGM = [](int, bool, std::string_view) {};
    s.stopAllBGM = [] {};
    s.playSFX = [](int) {};
    s.fadeIn = [](double) {};
    s.fadeOut = [](double) {};
    s.BGMVolume = [](int) {};
    s.SFXVolume = [](int) {};
    s.showNews = [] {};
    s.hideNews = [] {};
    s.showMoreGames = [] {};
    s.hideMoreGames = [] {};
    s.showTipsOftheDay = [] { return false; };
    s.save = [] {};
    s.resetProgress = [] {};
    return s;
}

// The first 10x10 level with ten couples.
int tenCoupleLevel() {
    for (int index = 0; index < 60; ++index) {
        if (puzzle::parseLevel(Level::LEVELSTRING[6][index]).level->couples.size() == 10) {
            return index;
        }
    }
    return 0;
}

class GameInPlay {
  public:
    GameInPlay()
        : harness(gameFolders()),
          scene(
              harness.runtime().renderer(),
              [](platform::display::GpuScene&) {
                  return std::make_unique<platform::display::Sprite>();
              },
              platform::display::Rectangle{0, 0, 800, 1232}),
          hooks(platform::display::attachToFrameLoop(scene, harness.runtime().frameLoop())) {
        scene.start();
        scene.setMultiTouch(false);
        // The same draws every run, so that runs and builds can be compared frame for frame.
        Module::setRandomSource([engine = std::mt19937{25}](int lo, int hi) mutable {
            return std::uniform_int_distribution<int>{lo, hi}(engine);
        });
        Constant::ISACTIVATE = true;
        Assets::attach(&scene.context());
        Assets::loadFont();
        SaveManager::restoreDefaults();
        SaveManager::tutorPlayed = 2;
        harness.runtime().input().setTouchHandler(
            [this](const platform::TouchPoint& point) { scene.dispatchTouch(point); });

        level = tenCoupleLevel();
        game = static_cast<platform::display::Sprite&>(*scene.root())
                   .addChild(std::make_unique<GameScene>());
        game->setServices(std::make_shared<SceneServices>(silentServices()));
        game->setLevel("5_" + std::to_string(level));
        loadFiles();
        game->load({});
        // The ready sign, without drawing.
        hooks.render.reset();
        harness.stepFrames(102);
        drawPaths();
        // Past the grace period, so that the bars fall.
        harness.stepFrames(static_cast<int>(game->timeSpare()) + 10);
        hooks = platform::display::attachToFrameLoop(scene, harness.runtime().frameLoop());
        harness.stepFrames(1);
        holdLastPath();
    }
    ~GameInPlay() {
        harness.runtime().input().setTouchHandler(nullptr);
        game->unload();
        Assets::attach(nullptr);
        Module::setRandomSource({});
    }

    // The finger on the last path moves a cell back or on.
    platform::TouchPoint nextMove() {
        mForward = !mForward;
        const auto& cell = mForward ? mTip : mBeforeTip;
        return {0, platform::TouchPhase::Moved, static_cast<float>(Module::conv2COORDX(cell.first)),
                static_cast<float>(Module::conv2COORDY(cell.second))};
    }

    // One whole frame as the runtime runs it. Out of line, so that a profiler can count its cost.
    [[gnu::noinline]] void frame() {
        const platform::TouchPoint move = nextMove();
        harness.touch(move.x, move.y, move.phase);
        harness.stepFrames(1);
    }

    bool ok() const {
        return game->gamePhase() == GameScene::PLAY && game->bars().value(0) < 100 &&
               game->bars().size() == 10;
    }

    platform::Harness harness;
    platform::display::GpuScene scene;
    platform::display::SceneFrameHooks hooks;
    GameScene* game = nullptr;
    int level = 0;

  private:
    // The files the load queue would bring from the asset folder, one after the other.
    void loadFiles() {
        std::vector<std::string> files = {
            std::string(Constant::LATLAS_GAMESCENE), std::string(Constant::LATLAS_FIREWORK),
            std::string(Constant::LATLAS_GAMELEAF), Constant::ATLAS_BGGAMESCENE,
            std::string(Constant::LATLAS_BG02)};
        for (const std::string& file : Constant::LATLAS_CHARACTER) {
            if (!file.empty()) {
                files.push_back(file);
            }
        }
        for (const std::string& file : files) {
            const std::string name = file.substr(0, file.rfind('.'));
            Assets::loadExtenalAsset(std::string(Constant::ASSET_BASE) + file, name,
                                     file.ends_with(".atf") ? "ATF" : "IMAGE");
            for (int guard = 0; guard < 600 && Assets::ONLOADPROGRESS(); ++guard) {
                harness.stepFrames(1);
            }
        }
    }

    void touch(platform::TouchPhase phase, const std::pair<int, int>& cell) {
        harness.touch(static_cast<float>(Module::conv2COORDX(cell.first)),
                      static_cast<float>(Module::conv2COORDY(cell.second)), phase);
        harness.stepFrames(1);
    }

    // Every stored solution path, drawn from its start head and lifted one cell short of its end.
    void drawPaths() {
        const puzzle::Level parsed = *puzzle::parseLevel(Level::LEVELSTRING[6][level]).level;
        mPaths = puzzle::testing::solutionPairs(parsed, Hint::HINTSTRING[6][level]);
        for (const auto& path : mPaths) {
            touch(platform::TouchPhase::Began, path.front());
            for (std::size_t i = 1; i + 1 < path.size(); ++i) {
                touch(platform::TouchPhase::Moved, path[i]);
            }
            touch(platform::TouchPhase::Ended, path[path.size() - 2]);
        }
    }

    // A finger down on the last path's cell before its short end.
    void holdLastPath() {
        const auto& path = mPaths.back();
        mTip = path[path.size() - 2];
        mBeforeTip = path[path.size() - 3];
        touch(platform::TouchPhase::Began, mTip);
    }

    std::vector<std::vector<std::pair<int, int>>> mPaths;
    std::pair<int, int> mTip;
    std::pair<int, int> mBeforeTip;
    bool mForward = true;
};

GameInPlay& game() {
    static GameInPlay instance;
    return instance;
}

void BM_GameLogic(benchmark::State& state) {
    GameInPlay& g = game();
    if (!g.ok()) {
        state.SkipWithError("the level is not in play with falling bars");
        return;
    }
    for (auto _ : state) {
        g.scene.dispatchTouch(g.nextMove());
        g.scene.dispatchEnterFrame(kStep);
        g.harness.runtime().tweens().update(kStep);
        g.scene.advanceClock(kStep);
    }
    state.counters["budget_ms"] = 0.5;
}
BENCHMARK(BM_GameLogic)->Unit(benchmark::kMillisecond);

void BM_GameFrame(benchmark::State& state) {
    GameInPlay& g = game();
    if (!g.ok()) {
        state.SkipWithError("the level is not in play with falling bars");
        return;
    }
    for (auto _ : state) {
        g.frame();
    }
    state.counters["budget_ms"] = 2.1;
    state.counters["draw_calls"] = g.scene.drawCalls();
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond);

// For a profiler: `--frames=N` plays N whole frames and nothing else. A file named after it
// gets the last frame's pixels (RGBA, row by row), so that what two builds draw can be compared.
int playFrames(int frames, const char* pixelFile) {
    GameInPlay& g = game();
    if (!g.ok()) {
        std::fprintf(stderr, "the level is not in play with falling bars\n");
        return 1;
    }
    for (int i = 0; i < frames; ++i) {
        g.frame();
    }
    std::printf("%d frames, %d draw calls in the last\n", frames, g.scene.drawCalls());
    if (pixelFile) {
        const platform::Image picture = g.harness.captureFrame();
        std::FILE* out = std::fopen(pixelFile, "wb");
        if (!out ||
            std::fwrite(picture.rgba.data(), 1, picture.rgba.size(), out) != picture.rgba.size()) {
            std::fprintf(stderr, "cannot write %s\n", pixelFile);
            if (out) {
                std::fclose(out);
            }
            return 1;
        }
        std::fclose(out);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string framesFlag = "--frames=";
    if (argc > 1 && std::string(argv[1]).starts_with(framesFlag)) {
        return playFrames(std::atoi(argv[1] + framesFlag.size()), argc > 2 ? argv[2] : nullptr);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
