#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "Journeys.h"
#include "Player.h"
#include "data/Level.h"
#include "platform/runtime/Harness.h"
#include "puzzle/LevelString.h"
#include "shell/Constant.h"
#include "shell/Game.h"
#include "shell/SaveManager.h"

// Levels of the table won through the real game: each reached through the menus by the scene
// manager's routes (or the victory panel's Next level), every couple's stored path drawn with
// touches through the runtime's input, the couples walking on the virtual clock, the win counted
// and stored. CI plays one level per pack; VELMORA_REPLAY_ALL=1 plays all 360 in a row, as a
// player would, and reports the wall time.

namespace velmora {
namespace {

// A small screen: the game draws every frame, and a small one draws quickly.
platform::HarnessOptions smallScreen() {
    platform::HarnessOptions o;
    o.width = 200;
    o.height = 308;
    o.builtinDir = std::string(VELMORA_BUILD_ROOT) + "/builtin";
    o.assetsDir = std::string(VELMORA_BUILD_ROOT) + "/assets";
    return o;
}

class LevelReplay : public ::testing::Test {
  protected:
    LevelReplay() : game(harness.runtime()), player(harness.runtime(), game) {}

    // The level just played is stored as won, with a score a win can give and its time.
    void expectStored(int pack, int index) {
        SCOPED_TRACE("level " + std::to_string(pack) + "_" + std::to_string(index));
        const int couples = static_cast<int>(
            puzzle::parseLevel(::Level::LEVELSTRING[pack][index]).level->couples.size());
        const int status = SaveManager::levelStatus[pack - 1][index];
        const int score = SaveManager::levelHighScore[pack - 1][index];
        EXPECT_EQ(status, score >= 80 * (couples - 1) ? Constant::EXCELLENT : Constant::PLAYED);
        EXPECT_GE(score, 10 * couples);
        EXPECT_LE(score, 100 * couples);
        EXPECT_GT(SaveManager::levelBestTime[pack - 1][index], 0);
    }

    // From the title to the level and through it to its win, which must be stored.
    void winFromTitle(int pack, int index) {
        touchgen::openLevel(player, game, pack, index);
        touchgen::startLevel(player, game);
        touchgen::solveLevel(player, game);
        expectStored(pack, index);
    }

    // Back from the victory panel to the title, or from wherever the win led.
    void backToTitle() {
        SceneManager& manager = game.sceneManager();
        if (player.pressable("BackToLevelPack")) {
            player.tap("BackToLevelPack");
        }
        if (manager.page() != SceneManager::MENUSCENE) {
            player.tap("BackToTitleScreen");
        }
        player.waitFor("the title's Play", [&] { return player.pressable("play") != nullptr; });
    }

    // The records as a first start finds them, also after the test.
    struct FreshRecords {
        FreshRecords() { SaveManager::restoreDefaults(); }
        ~FreshRecords() { SaveManager::restoreDefaults(); }
    } fresh;
    platform::Harness harness{smallScreen()};
    Game game;
    touchgen::Player player;
};

TEST_F(LevelReplay, OneLevelOfEachPackIsWonThroughTheMenusAndStored) {
    touchgen::skipOpening(player);
    for (int pack = 1; pack <= 6; ++pack) {
        // Spring and winter levels, with and without board objects; opened as a player who got
        // there would find them.
        const int index = (17 * pack + 5) % 60;
        SaveManager::levelStatus[pack - 1][index] = Constant::UNLOCKED;
        SaveManager::levelStatus[pack - 1][30] =
            std::max(SaveManager::levelStatus[pack - 1][30], int(Constant::UNLOCKED));
        winFromTitle(pack, index);
        if (HasFatalFailure()) {
            return;
        }
        backToTitle();
    }
    // The first level played showed the tutorial; one with a board object its last page.
    EXPECT_GE(SaveManager::tutorPlayed, 1);
}

// Every level in order from a fresh start, each won; Next level where the panel offers it,
// else (after a medal, or the last level) through the menus from where the win led.
TEST_F(LevelReplay, EveryLevelIsWonInOrder) {
    if (!std::getenv("VELMORA_REPLAY_ALL")) {
        GTEST_SKIP() << "set VELMORA_REPLAY_ALL=1 to play all 360 levels";
    }
    const auto started = std::chrono::steady_clock::now();
    touchgen::skipOpening(player);
    int pack = 1;
    int index = 0;
    winFromTitle(pack, index);
    for (int won = 1; won < 360 && !HasFatalFailure(); ++won) {
        index = (index + 1) % 60;
        pack += index == 0 ? 1 : 0;
        if (player.pressable("NextLevel")) {
            player.tap("NextLevel");
            touchgen::startLevel(player, game);
            touchgen::solveLevel(player, game);
            expectStored(pack, index);
        } else {
            backToTitle();
            winFromTitle(pack, index);
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(SaveManager::achievement, (std::array<int, 3>{1, 1, 1}));
    std::printf("360 levels won in %.1f s of wall time, %ld frames (%.0f s of play time)\n",
                seconds, player.frame(), player.frame() / 60.0);
    RecordProperty("wall_seconds", std::to_string(seconds));
    RecordProperty("frames", std::to_string(player.frame()));
}

}  // namespace
}  // namespace velmora
