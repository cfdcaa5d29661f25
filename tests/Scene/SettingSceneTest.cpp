#include "Scene/SettingScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OverlayWorld.h"
#include "Utils/ExtendedButton.h"
#include "Utils/ExtendedMovieClip.h"
#include "Utils/ScrollImage.h"
#include "shell/Constant.h"

namespace velmora {
namespace {

using scene_testing::Journal;
using scene_testing::OverlayWorld;

// The settings made as the scene manager makes them, over the title page's atlas (the reset's
// runner comes from it), with the actions they send noted.
struct Settings {
    explicit Settings(OverlayWorld& world) {
        Assets::loadAtlas(std::string(Constant::ATLAS_TITLESCENE));
        scene = world.add(std::make_unique<SettingScene>());
        scene->addEventListener(BaseScene::BTN_HANDLER, [this](platform::display::Event& event) {
            actions.push_back(event.dataObject()->name());
        });
    }

    SettingScene* scene;
    std::vector<std::string> actions;
};

// ---- Modes, switches and the actions that leave -------------------------------------------

struct ModeCase {
    bool gameMode;
    // Top to bottom.
    std::vector<std::string> rows;
    std::string back;
    std::string menu;
};

const ModeCase kModes[] = {
    {true, {"SkipLevel", "GameToMenu", "TutorFromSetting"}, "BackInGame", "GameToMenu"},
    {false, {"BackInMenu", "TutorFromSetting", "Reset", "OpenCredit"}, "BackInMenu", "BackInMenu"},
    // Back to game mode: nothing of menu mode is left over.
    {true, {"SkipLevel", "GameToMenu", "TutorFromSetting"}, "BackInGame", "GameToMenu"},
};

TEST(SettingSceneTest, EachModeShowsItsRowsAndNamesItsButtons) {
    OverlayWorld world;
    Settings settings(world);
    SettingScene& s = *settings.scene;
    EXPECT_FALSE(s.visible());
    EXPECT_FALSE(s.touchable());
    EXPECT_TRUE(s.isFlattened());

    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.gameMode ? "game" : "menu");
        s.load(c.gameMode);
        EXPECT_TRUE(s.visible());
        EXPECT_TRUE(s.touchable());
        EXPECT_FALSE(s.isFlattened());
        EXPECT_EQ(s.btnBack()->name(), c.back);
        EXPECT_EQ(s.btnMenu()->name(), c.menu);
        for (ExtendedButton* always : {s.btnBack(), s.btnSound(), s.btnMusic()}) {
            EXPECT_TRUE(always->visible()) << always->name();
        }

        std::vector<std::string> shownRows;
        std::vector<float> heights;
        for (ExtendedButton* row :
             {s.btnSkip(), s.btnMenu(), s.btnHTP(), s.btnReset(), s.btnCredit()}) {
            if (row->visible()) {
                EXPECT_FLOAT_EQ(row->x(), float(SettingScene::ROW_X)) << row->name();
                shownRows.push_back(row->name());
                heights.push_back(row->y());
            }
        }
        // Listed in the order they stand, top to bottom, on the first rows.
        EXPECT_EQ(shownRows, c.rows);
        for (std::size_t i = 0; i < heights.size(); ++i) {
            EXPECT_FLOAT_EQ(heights[i], float(SettingScene::POSITION[i]));
        }
    }
}

struct LeaveCase {
    bool gameMode;
    ExtendedButton* (SettingScene::*button)() const;
    const char* action;
};

const LeaveCase kLeaving[] = {
    {false, &SettingScene::btnBack, "BackInMenu"},   {false, &SettingScene::btnMenu, "BackInMenu"},
    {false, &SettingScene::btnCredit, "OpenCredit"}, {true, &SettingScene::btnBack, "BackInGame"},
    {true, &SettingScene::btnMenu, "GameToMenu"},    {true, &SettingScene::btnSkip, "SkipLevel"},
};

TEST(SettingSceneTest, AButtonThatLeavesClicksHidesTheOverlayThenSendsItsAction) {
    for (const LeaveCase& c : kLeaving) {
        SCOPED_TRACE(c.action);
        OverlayWorld world;
        Settings settings(world);
        settings.scene->load(c.gameMode);
        const std::size_t from = world.journal.size();
        world.tap((settings.scene->*c.button)());
        EXPECT_EQ(world.since(from), (Journal{"sfx 0"}));
        EXPECT_EQ(settings.actions, (std::vector<std::string>{c.action}));
        EXPECT_FALSE(settings.scene->visible());
        EXPECT_FALSE(settings.scene->touchable());
        EXPECT_TRUE(settings.scene->isFlattened());
    }
}

TEST(SettingSceneTest, HowToPlayCoversTheSettingsUntilTheTutorialCloses) {
    OverlayWorld world;
    Settings settings(world);
    SettingScene& s = *settings.scene;
    s.load(false);
    world.tap(s.btnHTP());
    EXPECT_EQ(settings.actions, (std::vector<std::string>{"TutorFromSetting"}));
    EXPECT_TRUE(s.visible());
    ASSERT_NE(s.bgBlack(), nullptr);
    EXPECT_FLOAT_EQ(s.bgBlack()->alpha(), 0.6f);
    EXPECT_EQ(s.getChildAt(s.numChildren() - 1), s.bgBlack());
    EXPECT_FALSE(s.settingCont()->touchable());
    // Under the cover no button answers.
    world.tap(s.btnBack());
    EXPECT_EQ(settings.actions.size(), 1u);

    s.removeBlackScene();
    EXPECT_EQ(s.bgBlack(), nullptr);
    EXPECT_TRUE(s.settingCont()->touchable());
    world.tap(s.btnBack());
    EXPECT_EQ(settings.actions.back(), "BackInMenu");
}

// The switches set the master volumes and their marks; none of them saves.
TEST(SettingSceneTest, TheSavedSwitchesApplyWhenMadeAndSwitchingDoesNotSave) {
    OverlayWorld world;
    SaveManager::soundEnabled = false;
    SaveManager::musicEnabled = true;
    Settings settings(world);
    SettingScene& s = *settings.scene;
    EXPECT_EQ(world.journal, (Journal{"atlas atlas_setting", "atlas atlas_BGSetting", "sfxVolume 0",
                                      "bgmVolume 1"}));
    EXPECT_TRUE(s.soundMark()->visible());
    EXPECT_FALSE(s.musicMark()->visible());

    s.load(false);
    world.journal.clear();
    world.tap(s.btnMusic());
    world.tap(s.btnSound());
    EXPECT_EQ(world.journal, (Journal{"sfx 0", "bgmVolume 0", "sfx kept 0", "sfxVolume 1"}));
    EXPECT_FALSE(SaveManager::musicEnabled);
    EXPECT_TRUE(SaveManager::soundEnabled);
    EXPECT_TRUE(s.musicMark()->visible());
    EXPECT_FALSE(s.soundMark()->visible());
    EXPECT_TRUE(s.visible());
    EXPECT_TRUE(settings.actions.empty());
}

// The Sound button's click is heard as the sound was before the switch, from its start to its
// end: switching off clicks, switching on is silent. An effect already playing takes the new
// volume.
TEST(SettingSceneTest, TheSoundSwitchsClickKeepsTheVolumeFromBeforeTheSwitch) {
    struct Case {
        bool soundBefore;
        double click;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.soundBefore ? "switching off" : "switching on");
        OverlayWorld world(true);
        SaveManager::soundEnabled = c.soundBefore;
        Settings settings(world);
        SettingScene& s = *settings.scene;
        s.load(false);
        SoundManager::playSFX(SoundManager::SFX_CSWIPE);
        const auto other = world.fake().plays().back().channel;

        world.tap(s.btnSound());
        EXPECT_EQ(SaveManager::soundEnabled, !c.soundBefore);
        const auto click = world.fake().plays().back();
        ASSERT_EQ(click.sound, "SFX_click");
        EXPECT_DOUBLE_EQ(click.volume, c.click);
        EXPECT_DOUBLE_EQ(world.fake().volume(other), 1 - c.click);
        int frames = 0;
        for (; frames < 60 && world.fake().isPlaying(click.channel); ++frames) {
            EXPECT_DOUBLE_EQ(world.fake().volume(click.channel), c.click) << "frame " << frames;
            world.step();
        }
        // Played to its end (half a second here), never turned.
        EXPECT_FALSE(world.fake().isPlaying(click.channel));
        EXPECT_GE(frames, 25);
        for (const auto& change : world.fake().volumeChanges()) {
            EXPECT_NE(change.channel, click.channel);
        }
        // The next click follows the switch.
        world.tap(s.btnMusic());
        EXPECT_DOUBLE_EQ(world.fake().plays().back().volume, 1 - c.click);
        EXPECT_FALSE(world.harness.runtime().storage().exists(Constant::SAVENAME));
    }
}

// Without its pictures the overlay would be an empty cover with no way out: it never opens, and
// each mode's Back goes out at once, so that the screen below takes touches again.
TEST(SettingSceneTest, WithoutItsPicturesTheOverlayNeverOpensAndSendsItsBack) {
    OverlayWorld world;
    platform::LogCapture log;
    world.withoutAtlas(std::string(Constant::ATLAS_SETTINGSCENE));
    SaveManager::soundEnabled = false;
    Settings settings(world);
    SettingScene& s = *settings.scene;
    // The saved switches still hold.
    EXPECT_EQ(world.journal, (Journal{"atlas atlas_setting missing", "atlas atlas_BGSetting",
                                      "sfxVolume 0", "bgmVolume 1"}));
    EXPECT_EQ(s.settingCont(), nullptr);
    for (bool gameMode : {false, true}) {
        SCOPED_TRACE(gameMode ? "game" : "menu");
        settings.actions.clear();
        log.clear();
        s.load(gameMode);
        EXPECT_EQ(settings.actions,
                  (std::vector<std::string>{gameMode ? "BackInGame" : "BackInMenu"}));
        EXPECT_EQ(log.lines(),
                  (std::vector<std::string>{"settings: not opened, their pictures are missing"}));
        EXPECT_FALSE(s.visible());
        EXPECT_FALSE(s.touchable());
    }
}

// ---- The hold-to-confirm reset ------------------------------------------------------------

class ResetHoldTest : public ::testing::Test {
  protected:
    ResetHoldTest() : settings(world), s(*settings.scene) {
        s.load(false);
        world.tap(s.btnReset());
    }

    ExtendedMovieClip& runner() { return *s.maleChar(); }
    bool runnerFlies() const {
        return s.maleChar()->currentAnimation() == s.maleChar()->getAnimation("fly");
    }
    // Frames while the finger holds Yes, until the hold has made `ticks` ticks.
    void holdTicks(int ticks) {
        for (int i = 0; i < 200 && s.maleChar()->x() < 175 + 4.2 * ticks - 1e-3; ++i) {
            world.step();
        }
        ASSERT_NEAR(s.maleChar()->x(), 175 + 4.2 * ticks, 1e-3);
    }

    OverlayWorld world;
    Settings settings;
    SettingScene& s;
};

TEST_F(ResetHoldTest, ThePanelOpensArmedOverTheSettings) {
    EXPECT_TRUE(s.resetOpen());
    EXPECT_TRUE(s.resetArmed());
    EXPECT_FALSE(s.settingCont()->touchable());
    EXPECT_TRUE(Assets::hasTexture("BGReset_01"));
    EXPECT_FLOAT_EQ(runner().x(), 175);
    EXPECT_FLOAT_EQ(runner().y(), 720);
    EXPECT_FLOAT_EQ(runner().scaleX(), 0.75f);
    EXPECT_FLOAT_EQ(runner().pivotX(), runner().picture()->texture()->width() / 2);
    EXPECT_FALSE(runner().touchable());
    EXPECT_TRUE(world.startup->scene().juggler().contains(s.maleChar()));
    EXPECT_DOUBLE_EQ(s.barFill()->clipMaskRight(), 0);

    world.tap(s.btnNo());
    EXPECT_FALSE(s.resetOpen());
    EXPECT_EQ(s.maleChar(), nullptr);
    EXPECT_FALSE(Assets::hasTexture("BGReset_01"));
    EXPECT_TRUE(s.settingCont()->touchable());
    EXPECT_TRUE(s.visible());
}

struct FlightPoint {
    double seconds;  // after the lift
    double x, y, scale, fill;
};

// Released after 50 ticks at x 385: up to (280, 660) at scale 1.5 in 0.6 s, back to (175, 720)
// at scale 1 in 0.6 s, then running at 0.75; the fill shrinks from 210 to 0 in 1.2 s.
const FlightPoint kFlight[] = {
    {0.3, 332.5, 690, 1.125, 157.5},
    {0.6, 280, 660, 1.5, 105},
    {0.9, 227.5, 690, 1.25, 52.5},
    {1.2, 175, 720, 0.75, 0},
};

TEST_F(ResetHoldTest, AReleaseAfterFiftyTicksFliesTheRunnerBackInLinearHalves) {
    const std::size_t from = world.journal.size();
    world.press(s.btnYes());
    EXPECT_TRUE(s.yesHeld());
    holdTicks(50);
    EXPECT_DOUBLE_EQ(s.barFill()->clipMaskRight(), 210);
    world.lift();
    EXPECT_EQ(world.since(from), (Journal{"sfx 0", "sfx 2"}));
    EXPECT_FALSE(s.yesHeld());
    EXPECT_FALSE(s.resetArmed());
    EXPECT_TRUE(runnerFlies());

    int frames = 1;  // the lift's frame moved the flight already
    for (const FlightPoint& p : kFlight) {
        SCOPED_TRACE(p.seconds);
        const int at = int(std::lround(p.seconds * 60));
        world.step(at - frames);
        frames = at;
        EXPECT_NEAR(runner().x(), p.x, 0.01);
        EXPECT_NEAR(runner().y(), p.y, 0.01);
        EXPECT_NEAR(runner().scaleX(), p.scale, 1e-4);
        EXPECT_NEAR(runner().scaleY(), p.scale, 1e-4);
        EXPECT_NEAR(s.barFill()->clipMaskRight(), p.fill, 0.01);
    }
    EXPECT_TRUE(s.resetArmed());
    EXPECT_FALSE(runnerFlies());
    // No tick came after the lift.
    world.step(30);
    EXPECT_FLOAT_EQ(runner().x(), 175);
    EXPECT_EQ(std::count(world.journal.begin(), world.journal.end(), "resetProgress"), 0);
}

TEST_F(ResetHoldTest, APressWhileTheRunnerLandsFromNowhereStartsTheHoldOnlyIfStillDown) {
    world.press(s.btnYes());
    world.lift();
    // Let go before the first tick: no way back to fly, so he lands at the next updates. A
    // press and lift in between are forgotten.
    EXPECT_FALSE(s.resetArmed());
    const auto& bounds = s.btnYes()->getBounds(nullptr);
    const float x = bounds.x + bounds.width / 2, y = bounds.y + bounds.height / 2;
    world.harness.touch(x, y, platform::TouchPhase::Began);
    world.harness.touch(x, y, platform::TouchPhase::Ended);
    world.step(10);
    EXPECT_TRUE(s.resetArmed());
    EXPECT_FALSE(s.yesHeld());
    EXPECT_FLOAT_EQ(runner().x(), 175);

    // Again, and this time the finger stays down: the hold starts when he has landed.
    world.press(s.btnYes());
    world.lift();
    EXPECT_FALSE(s.resetArmed());
    world.press(s.btnYes());
    world.step(10);
    EXPECT_TRUE(s.resetArmed());
    EXPECT_TRUE(s.yesHeld());
    EXPECT_GT(runner().x(), 175);
}

TEST_F(ResetHoldTest, APressAndNoDuringTheFlightBackAreIgnored) {
    world.press(s.btnYes());
    holdTicks(20);
    world.lift();
    // The finger goes down again while he flies, and stays down after he has landed.
    world.press(s.btnYes());
    world.step(60);
    EXPECT_TRUE(s.resetArmed());
    EXPECT_FALSE(s.yesHeld());
    EXPECT_FLOAT_EQ(runner().x(), 175);
    world.lift();
    world.step(5);

    world.press(s.btnYes());
    holdTicks(20);
    world.lift();
    world.tap(s.btnNo());
    EXPECT_TRUE(s.resetOpen());
    world.step(60);
    world.tap(s.btnNo());
    EXPECT_FALSE(s.resetOpen());
}

TEST_F(ResetHoldTest, AFullHoldResetsOnceAndItsLateLiftDoesNothing) {
    const std::size_t from = world.journal.size();
    world.press(s.btnYes());
    holdTicks(99);
    EXPECT_TRUE(s.resetOpen());
    world.step(2);
    EXPECT_FALSE(s.resetOpen());
    EXPECT_EQ(world.since(from),
              (Journal{"sfx 0", "sfx 11", "resetProgress", "removeImage BGReset_01"}));
    EXPECT_FALSE(s.resetArmed());
    EXPECT_TRUE(s.visible());
    EXPECT_TRUE(s.settingCont()->touchable());

    // The same finger comes up on the closed panel.
    world.lift();
    world.step(80);
    EXPECT_EQ(world.since(from),
              (Journal{"sfx 0", "sfx 11", "resetProgress", "removeImage BGReset_01"}));
    EXPECT_FALSE(world.harness.log().contains("BGBLACK NOT AVAILABLE"));
    EXPECT_FALSE(s.resetOpen());

    // The panel opens again as new.
    world.tap(s.btnReset());
    EXPECT_TRUE(s.resetArmed());
    EXPECT_DOUBLE_EQ(s.barFill()->clipMaskRight(), 0);
}

// A hold whose finger the scene forgets (the application goes to the background, the scene
// stops taking touches) ends there: the runner flies back and nothing is erased, however long
// the ticks would have gone on.
struct LostFinger {
    const char* name;
    void (*lose)(OverlayWorld&);
    void (*restore)(OverlayWorld&);
};

const LostFinger kLostFingers[] = {
    {"background", [](OverlayWorld& w) { w.harness.runtime().lifecycle().deactivate(); },
     [](OverlayWorld& w) { w.harness.runtime().lifecycle().activate(); }},
    {"untouchable", [](OverlayWorld& w) { w.startup->scene().setTouchable(false); },
     [](OverlayWorld& w) { w.startup->scene().setTouchable(true); }},
};

TEST(ResetHoldLostFingerTest, AHoldWhoseTouchIsCancelledErasesNothing) {
    for (const LostFinger& c : kLostFingers) {
        SCOPED_TRACE(c.name);
        OverlayWorld world;
        Settings settings(world);
        SettingScene& s = *settings.scene;
        s.load(false);
        world.tap(s.btnReset());
        world.press(s.btnYes());
        world.step(90);
        ASSERT_TRUE(s.yesHeld());
        c.lose(world);
        EXPECT_FALSE(s.yesHeld());
        EXPECT_FALSE(s.resetArmed());
        world.step(300);
        EXPECT_EQ(std::count(world.journal.begin(), world.journal.end(), "resetProgress"), 0);
        EXPECT_TRUE(s.resetOpen());

        c.restore(world);
        world.step(120);
        EXPECT_TRUE(s.resetArmed());
        EXPECT_FLOAT_EQ(s.maleChar()->x(), 175);
        // The finger's lift, long after, belongs to no touch.
        world.lift();
        EXPECT_FALSE(s.yesHeld());
        EXPECT_EQ(std::count(world.journal.begin(), world.journal.end(), "resetProgress"), 0);
    }
}

}  // namespace
}  // namespace velmora
