// The game on its real screens when an overlay's pictures cannot be loaded: the overlay never
// becomes a cover that nothing leaves, and the screen it was opened from goes on.

#include <gtest/gtest.h>

#include <string>

#include "ScriptedGame.h"
#include "Utils/ExtendedButton.h"
#include "shell/Constant.h"

namespace velmora {
namespace {

using scene_testing::ScriptedGame;

// The opening's Skip; the title is in by frame 275.
const std::string kSkip = "250 began 695 52\n252 ended 695 52\n";
constexpr int kTitleFrame = 275;
// Where the title's Settings and Play, the 6x6 pack and its first level are tapped.
constexpr float kSettingsX = 70, kSettingsY = 1160;
constexpr float kPlayX = 400, kPlayY = 960;
constexpr float kPackX = 570, kPackY = 365;
constexpr float kLevelX = 180, kLevelY = 358;

class MissingOverlayPicturesTest : public ::testing::Test {
  protected:
    void start(std::string_view atlas) {
        game = std::make_unique<ScriptedGame>(
            kSkip, [atlas](SceneServices& services, scene_testing::Journal& journal) {
                services = scene_testing::withoutAtlas(services, std::string(atlas), journal);
            });
        game->harness.stepFrames(kTitleFrame);
        ASSERT_EQ(game->manager->page(), SceneManager::MENUSCENE);
    }
    void tap(float x, float y) {
        game->harness.touch(x, y, platform::TouchPhase::Began);
        game->harness.stepFrames(2);
        game->harness.touch(x, y, platform::TouchPhase::Ended);
        game->harness.stepFrames(2);
    }
    void tap(const platform::display::DisplayObject* object) {
        const auto bounds = object->getBounds(nullptr);
        tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    }
    int logged(std::string_view start) const {
        return game->harness.log().countStartingWith(start);
    }

    std::unique_ptr<ScriptedGame> game;
};

TEST_F(MissingOverlayPicturesTest, WithoutTheSettingsTheTitleStaysAndGoesOn) {
    start(Constant::ATLAS_SETTINGSCENE);
    SceneManager& manager = *game->manager;
    tap(kSettingsX, kSettingsY);
    EXPECT_EQ(logged("settings: not opened"), 1);
    EXPECT_TRUE(manager.title()->visible());
    EXPECT_FALSE(manager.setting()->visible());
    EXPECT_FALSE(manager.setting()->touchable());
    tap(kPlayX, kPlayY);
    EXPECT_EQ(manager.page(), SceneManager::LEVELSCENE);
}

TEST_F(MissingOverlayPicturesTest, WithoutTheTutorialTheSettingsTakeTouchesAgain) {
    start(Constant::ATLAS_TUTORIALSCENE);
    SceneManager& manager = *game->manager;
    tap(kSettingsX, kSettingsY);
    SettingScene& settings = *manager.setting();
    ASSERT_TRUE(settings.visible());
    tap(settings.btnHTP());
    EXPECT_EQ(logged("tutorial: not opened"), 1);
    EXPECT_FALSE(manager.tutorial()->showing());
    EXPECT_EQ(settings.bgBlack(), nullptr);
    EXPECT_TRUE(settings.settingCont()->touchable());
    tap(settings.btnBack());
    EXPECT_FALSE(settings.visible());
    EXPECT_TRUE(manager.title()->visible());
}

// A first level asks for the tutorial; without it the ready sign comes and play starts, and the
// tutorial counts as read, as after its close.
TEST_F(MissingOverlayPicturesTest, WithoutTheTutorialAFirstLevelIsPlayed) {
    start(Constant::ATLAS_TUTORIALSCENE);
    SceneManager& manager = *game->manager;
    tap(kPlayX, kPlayY);
    tap(kPackX, kPackY);
    tap(kLevelX, kLevelY);
    for (int frame = 0; frame < 600 && manager.page() != SceneManager::GAMESCENE; ++frame) {
        game->harness.stepFrames(1);
    }
    ASSERT_EQ(manager.page(), SceneManager::GAMESCENE);
    // The ready sign's time.
    game->harness.stepFrames(150);
    EXPECT_EQ(manager.game()->gamePhase(), GameScene::PLAY);
    EXPECT_EQ(logged("tutorial: not opened"), 1);
    EXPECT_FALSE(manager.tutorial()->showing());
    EXPECT_EQ(SaveManager::tutorPlayed, 1);
    tap(manager.game()->settingButton());
    EXPECT_TRUE(manager.setting()->visible());
    EXPECT_TRUE(manager.setting()->gameMode());
}

}  // namespace
}  // namespace velmora
