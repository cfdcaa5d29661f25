// What each screen of the game costs per frame, against a frame of play, in one run of one whole
// journey on the software renderer, headless, at the design size 800 x 1232 with the game's own
// art: the opening waited out; the title, its Play, the 10x10 pack and its level page; the level
// tile pressed, its loading screen and ready sign; the first 10x10 level of ten couples drawn
// couple by couple to its win; then frames of victory (the walks, the love count, the panel and
// its fireworks). A player presses what a person would press, when it can be pressed.
//
// Each stretch's cost is the process time (the loaders' threads included) and the wall time
// between its first and last frame, divided by its frames; the ratio is to the play stretch.
// The peak resident memory of the whole run ends the table.
//
//   journey_bench [--screen=WxH] [--victory-frames=N] [--pictures=DIR] [--short]
//
// --short plays a small screen, for CI. --pictures writes every 25th frame's pixels into DIR
// (RGBA, row by row, named by the frame), so that what two builds draw can be compared. For a
// profile of each stretch, callgrind can write one part per stretch:
//   valgrind --tool=callgrind --dump-before='velmoraJourneyCut*' journey_bench
// (the part before the first cut is the set-up; the parts after are the stretches in order).

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "Journeys.h"
#include "Player.h"
#include "Scene/GameScene.h"
#include "data/Hint.h"
#include "data/Level.h"
#include "platform/runtime/Harness.h"
#include "puzzle/LevelString.h"
#include "puzzle/SolutionPath.h"
#include "shell/Constant.h"
#include "shell/Game.h"
#include "shell/SaveManager.h"
#include "shell/SceneManager.h"

namespace {

using namespace velmora;

constexpr int kPack = 6;
// Frames a player looks at a menu page before pressing on.
constexpr int kLookFrames = 90;

struct Options {
    int width = 800;
    int height = 1232;
    int victoryFrames = 800;
    // Where every 25th frame's pixels go (RGBA, row by row), so that two builds can be compared.
    std::string pictures;
};

// The first 10x10 level with ten couples.
int tenCoupleLevel() {
    for (int index = 0; index < 60; ++index) {
        if (puzzle::parseLevel(::Level::LEVELSTRING[kPack][index]).level->couples.size() == 10) {
            return index;
        }
    }
    return 0;
}

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Moment {
    long frame = 0;
    double process = 0;
    double wall = 0;
};

struct Stretch {
    std::string name;
    Moment from;
    Moment to;
    double processMs() const {
        return 1000 * (to.process - from.process) / double(std::max(1L, to.frame - from.frame));
    }
    double wallMs() const {
        return 1000 * (to.wall - from.wall) / double(std::max(1L, to.frame - from.frame));
    }
};

// A stretch ends here. Out of line and named, so that a profiler can cut its counts here.
extern "C" [[gnu::noinline]] void velmoraJourneyCut(const char* stretch) {
    asm volatile("" : : "r"(stretch) : "memory");
}

class Journey {
  public:
    explicit Journey(touchgen::Player& player) : mPlayer(player) {}

    void begin() { mLast = now(); }
    void cut(const char* name) {
        velmoraJourneyCut(name);
        const Moment moment = now();
        mStretches.push_back({name, mLast, moment});
        mLast = moment;
    }
    const std::vector<Stretch>& stretches() const { return mStretches; }

  private:
    Moment now() const { return {mPlayer.frame(), processSeconds(), wallSeconds()}; }

    touchgen::Player& mPlayer;
    Moment mLast;
    std::vector<Stretch> mStretches;
};

void writePicture(const platform::Image& picture, const std::string& path) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out ||
        std::fwrite(picture.rgba.data(), 1, picture.rgba.size(), out) != picture.rgba.size()) {
        std::fprintf(stderr, "journey_bench: cannot write %s\n", path.c_str());
    }
    if (out) {
        std::fclose(out);
    }
}

int play(const Options& options) {
    platform::HarnessOptions h;
    h.width = options.width;
    h.height = options.height;
    h.builtinDir = std::string(VELMORA_BUILD_ROOT) + "/builtin";
    h.assetsDir = std::string(VELMORA_BUILD_ROOT) + "/assets";
    SaveManager::restoreDefaults();
    platform::Log::setStderr(false);
    platform::Harness harness(h);
    Game game(harness.runtime());
    touchgen::Player player(harness.runtime(), game);
    SceneManager& manager = game.sceneManager();
    const int level = tenCoupleLevel();
    const std::vector<std::vector<puzzle::PathCell>> paths =
        puzzle::solutionPaths(*puzzle::parseLevel(::Level::LEVELSTRING[kPack][level]).level,
                              Hint::HINTSTRING[kPack][level])
            .paths;

    // After the scene has drawn, which registered its own drawing first.
    platform::FrameSubscription pictures;
    if (!options.pictures.empty()) {
        pictures = harness.runtime().frameLoop().on(
            platform::FramePhase::Render, [&harness, &options, &player](double) {
                if (player.frame() % 25 == 0) {
                    writePicture(harness.captureFrame(),
                                 options.pictures + "/" + std::to_string(player.frame()) + ".rgba");
                }
            });
    }
    Journey journey(player);
    velmoraJourneyCut("set-up");
    journey.begin();
    touchgen::waitOutOpening(player);
    journey.cut("opening");

    // A player who has seen the tutorial and reached the level.
    SaveManager::tutorPlayed = 2;
    SaveManager::levelStatus[kPack - 1][level] = Constant::UNLOCKED;
    SaveManager::levelStatus[kPack - 1][30] =
        std::max(SaveManager::levelStatus[kPack - 1][30], int(Constant::UNLOCKED));
    // A player looks at each menu page for a while before pressing on.
    const auto lookThenTap = [&](const std::string& name) {
        player.waitFor(name, [&] { return player.pressable(name) != nullptr; });
        player.wait(kLookFrames);
        player.tap(name);
    };
    lookThenTap("play");
    lookThenTap("Level10x10");
    if (level >= 30) {
        lookThenTap("salju");
    }
    lookThenTap(LevelKey{kPack - 1, level}.text());
    journey.cut("menus (title, packs, level screen)");

    player.waitFor("the end of the ready sign", [&] { return touchgen::inPlay(manager); });
    journey.cut("loading and ready sign");

    for (const auto& path : paths) {
        player.drawPath(path);
    }
    journey.cut("play (10x10, ten couples)");

    bool won = false;
    for (int i = 0; i < options.victoryFrames; ++i) {
        player.wait(1);
        won = won || (manager.game() && manager.game()->gamePhase() != GameScene::PLAY);
    }
    journey.cut("victory (walks, love count, panel, fireworks)");
    if (!won) {
        std::fprintf(stderr, "journey_bench: the level was not won (page %d, phase %d)\n",
                     int(manager.page()), manager.game() ? manager.game()->gamePhase() : -1);
        return 1;
    }

    const Stretch* playing = nullptr;
    for (const Stretch& s : journey.stretches()) {
        if (s.name.starts_with("play")) {
            playing = &s;
        }
    }
    std::printf("journey at %dx%d, level %d_%d, %ld frames\n", options.width, options.height, kPack,
                level, player.frame());
    std::printf("%-48s %7s %12s %8s %12s\n", "stretch", "frames", "process ms", "x play",
                "wall ms");
    for (const Stretch& s : journey.stretches()) {
        std::printf("%-48s %7ld %12.2f %8.2f %12.2f\n", s.name.c_str(), s.to.frame - s.from.frame,
                    s.processMs(), s.processMs() / playing->processMs(), s.wallMs());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory: %.1f MiB\n", double(usage.ru_maxrss) / 1024.0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--short") {
            options.width = 200;
            options.height = 308;
        } else if (arg.starts_with("--screen=")) {
            if (std::sscanf(argv[i] + 9, "%dx%d", &options.width, &options.height) != 2) {
                std::fprintf(stderr, "journey_bench: --screen=WxH\n");
                return 2;
            }
        } else if (arg.starts_with("--pictures=")) {
            options.pictures = argv[i] + 11;
        } else if (arg.starts_with("--victory-frames=")) {
            options.victoryFrames = std::atoi(argv[i] + 17);
        } else if (!arg.starts_with("--benchmark_")) {
            std::fprintf(
                stderr,
                "usage: journey_bench [--screen=WxH] [--victory-frames=N] [--pictures=DIR] "
                "[--short]\n");
            return 2;
        }
    }
    try {
        return play(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "journey_bench: %s\n", e.what());
        return 1;
    }
}
