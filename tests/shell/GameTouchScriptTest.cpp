#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ScriptedGame.h"

namespace velmora {
namespace {

using scene_testing::Journal;

// The frame at which scripts/game-screenshot.sh takes its picture.
constexpr int kShotFrame = 1100;

// The screenshot's run, on the real screens: the first level opens the tutorial, whose close
// button brings the game back with the tutorial noted and saved; after the ready sign the
// script's paths join two couples, set one walking and leave one standing, whose patience falls.
TEST(GameTouchScriptTest, TheScreenshotScriptsTouchesPlayTheFirst6x6Level) {
    scene_testing::ScriptedGame run(scene_testing::scriptText("title-to-level.touch") +
                                    scene_testing::scriptText("level-in-play.touch"));
    platform::Harness& harness = run.harness;
    Journal& journal = run.journal;
    SceneManager* manager = run.manager;
    harness.stepFrames(384);
    ASSERT_EQ(manager->page(), SceneManager::GAMESCENE);
    GameScene& game = *manager->game();
    EXPECT_EQ(game.gamePhase(), GameScene::PAUSE);
    EXPECT_EQ(game.name(), "TutorFromGame1");
    journal.clear();
    harness.stepFrames(4);
    EXPECT_EQ(SaveManager::tutorPlayed, 1);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "save"), journal.end());
    ASSERT_NE(game.readySign(), nullptr);

    harness.stepFrames(kShotFrame - 388);
    EXPECT_EQ(game.gamePhase(), GameScene::PLAY);
    EXPECT_GT(game.timePlayed(), game.timeSpare());
    ASSERT_EQ(game.couples().size(), 8u);
    const int states[] = {Constant::GANDENG, Constant::STAND, Constant::WALK, Constant::GANDENG};
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(game.couples()[2 * k + 1]->ACT(), states[k]);
    }
    EXPECT_LT(game.bars().value(1), 100);
    EXPECT_EQ(game.bars().value(0), 100);
    EXPECT_EQ(game.coverageText()->text(), "83%");
}

}  // namespace
}  // namespace velmora
