#include <gtest/gtest.h>

#include <string>

#include "ScriptedGame.h"

namespace velmora {
namespace {

using scene_testing::Journal;

// The frames at which scripts/menu-screenshots.sh takes its pictures, between the script's taps.
constexpr int kTitleFrame = 275;
constexpr int kPacksFrame = 295;
constexpr int kLevelsFrame = 315;
constexpr int kLoadingFrame = 330;

// The game as the binary runs it with --script, on its real screens, with the services noted.
TEST(MenuTouchScriptTest, TheScreenshotScriptsTouchesGoFromTheTitleToALevelKeyOnTheRouter) {
    const std::string text = scene_testing::scriptText("title-to-level.touch");
    ASSERT_FALSE(text.empty());
    scene_testing::ScriptedGame game(text);
    platform::Harness& harness = game.harness;
    Journal& journal = game.journal;
    SceneManager* manager = game.manager;
    harness.stepFrames(kTitleFrame);
    EXPECT_EQ(manager->page(), SceneManager::MENUSCENE);
    harness.stepFrames(kPacksFrame - kTitleFrame);
    EXPECT_EQ(manager->page(), SceneManager::LEVELSCENE);
    harness.stepFrames(kLevelsFrame - kPacksFrame);
    EXPECT_EQ(manager->page(), SceneManager::SUBLEVELSCENE);
    EXPECT_EQ(manager->levels()->pack(), 2);
    journal.clear();
    harness.stepFrames(kLoadingFrame - kLevelsFrame);
    // Only a level key starts the game music silently and hands the game page its level.
    const Journal route = {"sfx 0", "stopBGM", "bgm 0 loop mute"};
    ASSERT_GE(journal.size(), route.size());
    EXPECT_EQ(Journal(journal.begin(), journal.begin() + long(route.size())), route);
    EXPECT_EQ(manager->targetPage(), SceneManager::GAMESCENE);
    EXPECT_EQ(manager->game()->LEVEL, 2);
    EXPECT_EQ(manager->game()->SUBLEVEL, 0);
    EXPECT_TRUE(manager->loader()->visible());
}

}  // namespace
}  // namespace velmora
