/*
 * Exercises the title scene: its buttons, the three medal tabs, the figures and leaves that move
 * by themselves, and the award shown when the scene is loaded with a medal's word. Tests set
 * SaveManager, load the scene, tap at fixed places and let time pass, then compare positions,
 * alphas and the journal of outside calls. The journal is emptied by reading it, so a bare calls()
 * marks the point from which a test starts to listen. Tab positions, tab states and running tweens
 * are checked separately, because a tab can be out while its state still says it is in.
 */
#include "Scene/TitleScene.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "platform/tween/TweenEngine.h"
#include "shell/Assets.h"
#include "shell/Constant.h"
#include "shell/SaveManager.h"

namespace velmora {
namespace {

using platform::display::Image;
using screen_testing::Journal;

// Unlike the scene's own state, the title pointer is not reset by unload(), so tests can still
// look at an unloaded scene until it is removed from the root.
class TitleSceneTest : public screen_testing::ScreenTest {
  protected:
    // The default word is the text NULL, which asks for no award; BRONZE, SILVER or GOLD starts
    // one. What loading journals is kept, since some tests check exactly that.
    TitleScene& load(const std::string& word = "NULL") {
        Assets::loadAtlas(std::string(Constant::ATLAS_TITLESCENE));
        title = &add(std::make_unique<TitleScene>());
        title->load({word});
        return *title;
    }
    // 710 when the tab is in and 496 when it is out, a slide of 214.
    float tabX(int medal) const { return title->tab(medal)->x(); }

    TitleScene* title = nullptr;
};

// Where a tap lands on each control.
constexpr float kTabTapX = 760;
// Indexed with the scene's medal constants, so the order has to match them.
const std::array<float, 3> kTabTapY{430, 295, 160};  // bronze, silver, gold
constexpr float kPlayX = 400, kPlayY = 960;
constexpr float kMoreGamesX = 400, kMoreGamesY = 1080;
// Settings and the Back button of the more games view both lie here; which one answers depends on
// the view.
constexpr float kCornerX = 70, kCornerY = 1160;

// ---- Building and leaving
// ------------------------------------------------------------------------

TEST_F(TitleSceneTest, LoadSetsTheVolumesDimsUnearnedTabsAndShowsTheNewsLast) {
    struct Case {
        // Indexed by medal constant, like SaveManager::achievement; 0 is a medal not earned.
        std::array<int, 3> medals;
        bool sound, music;
        Journal expected;
    };
    // A setting that is off leaves its volume call out altogether instead of sending a 0, and
    // showNews comes last in every case.
    const Case cases[] = {
        {{0, 0, 0}, true, true, {"sfxVolume 1", "bgmVolume 1", "showNews"}},
        {{1, 0, 1}, true, false, {"sfxVolume 1", "showNews"}},
        {{1, 1, 1}, false, true, {"bgmVolume 1", "showNews"}},
        {{0, 1, 0}, false, false, {"showNews"}},
    };
    for (const Case& c : cases) {
        SaveManager::achievement = c.medals;
        SaveManager::soundEnabled = c.sound;
        SaveManager::musicEnabled = c.music;
        load();
        EXPECT_EQ(calls(), c.expected);
        for (int medal : {TitleScene::BRONZE, TitleScene::SILVER, TitleScene::GOLD}) {
            EXPECT_FLOAT_EQ(title->tab(medal)->alpha(), c.medals[medal] ? 1.0f : 0.6f) << medal;
            EXPECT_EQ(tabX(medal), 710);
            EXPECT_EQ(title->tabState(medal), TitleScene::IN);
        }
        EXPECT_EQ(title->cover(), nullptr);
        EXPECT_EQ(title->medalPicture(), nullptr);
        title->unload();
        root().removeChildren(0, -1, true);
        // Drops what unload() journalled, so the next case sees only the calls of its own load.
        calls();
    }
}

TEST_F(TitleSceneTest, UnloadReleasesEverythingItHeld) {
    load();
    calls();
    EXPECT_TRUE(scene.juggler().contains(title->male()));
    EXPECT_TRUE(scene.juggler().contains(title->female()));
    title->unload();
    EXPECT_EQ(calls(), (Journal{"unloadAtlas atlas_titlescene", "removeImage bgtitlescreenback_01",
                                "removeImage bgmoregames_01"}));
    // Logged when unload() finds no medal picture to release, as here, where no award was asked
    // for.
    EXPECT_TRUE(harness.log().contains("ACHIEVEMENT IS NULL"));
    EXPECT_EQ(title->numChildren(), 0);
    EXPECT_TRUE(scene.juggler().empty());
    // Once the listener is gone, later frames no longer reach the scene.
    EXPECT_FALSE(title->hasEventListener(platform::display::Event::kEnterFrame));
    EXPECT_EQ(harness.runtime().tweens().count(), 0u);
    EXPECT_EQ(title->male(), nullptr);
    // Frames after it find nothing to move.
    frames(10);
}

// ---- Buttons
// -------------------------------------------------------------------------------------

TEST_F(TitleSceneTest, PlayAndSettingsClickThenGoOutAsActions) {
    load();
    calls();
    tap(kPlayX, kPlayY);
    tap(kCornerX, kCornerY);
    EXPECT_EQ(calls(), (Journal{"sfx 0", "sfx 0"}));
    EXPECT_EQ(sent, (std::vector<std::string>{"play", "SettingFromTitle"}));
}

TEST_F(TitleSceneTest, TheMoreGamesViewSwapsTheCatalogueInAndBackOut) {
    load();
    calls();
    tap(kMoreGamesX, kMoreGamesY);
    EXPECT_EQ(calls(), (Journal{"sfx 0", "hideNews", "showMoreGames"}));
    EXPECT_FALSE(title->titleGroup()->visible());
    // Back is shown and made touchable together, and both are undone on the way out.
    EXPECT_TRUE(title->backButton()->visible());
    EXPECT_TRUE(title->backButton()->touchable());
    EXPECT_EQ(title->upperBackground()->texture(), Assets::getImage("bgmoregames_01"));
    EXPECT_EQ(title->lowerBackground()->texture(),
              Assets::getTexture("atlas_titlescene", "BGMOREGAMES_02"));
    // Settings lies under Back and is hidden with the title group.
    tap(kCornerX, kCornerY);
    // The click comes first, then the news returns before the catalogue is hidden.
    EXPECT_EQ(calls(), (Journal{"sfx 0", "showNews", "hideMoreGames"}));
    EXPECT_TRUE(title->titleGroup()->visible());
    EXPECT_FALSE(title->backButton()->visible());
    EXPECT_FALSE(title->backButton()->touchable());
    EXPECT_EQ(title->upperBackground()->texture(), Assets::getImage("bgtitlescreenback_01"));
    EXPECT_EQ(title->lowerBackground()->texture(),
              Assets::getTexture("atlas_titlescene", "BGTITLESCREENBACK_02"));
    // Changing the view stays inside the scene. An entry here would mean that the hidden Settings
    // button had answered the tap.
    EXPECT_TRUE(sent.empty());
}

// ---- Medal tabs
// ----------------------------------------------------------------------------------

TEST_F(TitleSceneTest, ATabSlidesOutAndInSilentlyAndItsNameNeverGoesOut) {
    load();
    calls();
    for (int medal : {TitleScene::BRONZE, TitleScene::SILVER, TitleScene::GOLD}) {
        tap(kTabTapX, kTabTapY[medal]);
        EXPECT_EQ(title->tabState(medal), TitleScene::OUT);
        seconds(0.2);
        EXPECT_FLOAT_EQ(tabX(medal), 496);
        // The tab is now 214 further left, so the tap has to follow it: 760 - 214 = 546.
        tap(kTabTapX - 214, kTabTapY[medal]);
        EXPECT_EQ(title->tabState(medal), TitleScene::IN);
        seconds(0.2);
        EXPECT_FLOAT_EQ(tabX(medal), 710);
    }
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(sent.empty());
}

TEST_F(TitleSceneTest, ATabTappedTwiceWithinItsSlideTurnsBackAndTakesAFullSlide) {
    load();
    tap(kTabTapX, kTabTapY[TitleScene::GOLD]);
    seconds(0.1);
    // Half of the 0.2 s slide at even speed: 710 - 107 = 603.
    EXPECT_FLOAT_EQ(tabX(TitleScene::GOLD), 603);
    tap(kTabTapX, kTabTapY[TitleScene::GOLD]);
    EXPECT_EQ(title->tabState(TitleScene::GOLD), TitleScene::IN);
    seconds(0.1);
    // The way back is only 107 units but still takes 0.2 s, so half of that time covers 53.5: 603
    // + 53.5 = 656.5.
    EXPECT_FLOAT_EQ(tabX(TitleScene::GOLD), 656.5f);
    seconds(0.1);
    EXPECT_FLOAT_EQ(tabX(TitleScene::GOLD), 710);
}

// ---- What moves by itself
// ------------------------------------------------------------------------

TEST_F(TitleSceneTest, TheMaleRunsFiveCyclesThenIsTiredForThreeFromTheirFirstFrames) {
    load();
    ExtendedMovieClip* male = title->male();
    ASSERT_NE(male, nullptr);
    EXPECT_EQ(male->currentAnimation(), male->getAnimation(TitleScene::LARI));
    EXPECT_TRUE(male->isPlaying());
    std::string cycles;
    // The frame a newly started animation stands on.
    std::vector<int> firstFrames;
    male->addEventListener(platform::display::Event::kComplete, [&](platform::display::Event&) {
        // When this listener runs, the scene has already chosen the next animation, so the letter
        // tells what will play, not what has just ended.
        const bool running = male->currentAnimation() == male->getAnimation(TitleScene::LARI);
        // Only a change of letter marks a newly started animation; a repeat of the same one is not
        // recorded.
        if (!cycles.empty() && cycles.back() != (running ? 'L' : 'C')) {
            firstFrames.push_back(male->currentFrame());
        }
        cycles += running ? 'L' : 'C';
    });
    const double run = male->getAnimation(TitleScene::LARI)->totalTime();
    const double tired = male->getAnimation(TitleScene::CAPEK)->totalTime();
    // Two full rounds of five runs and three tired cycles, with a little extra so that the last
    // completion falls inside.
    seconds(2 * (5 * run + 3 * tired) + 0.05);
    // After each cycle: the animation that plays next.
    EXPECT_EQ(cycles, "LLLLCCCLLLLLCCCL");
    EXPECT_EQ(firstFrames, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(title->maleCycle(), 0);
    EXPECT_TRUE(title->female()->isPlaying());
}

TEST_F(TitleSceneTest, TheLeavesTurnFirstAtFrame40ThenEvery80FramesAlsoWhileHidden) {
    load();
    // Hiding the group must not stop the swing, so the whole test runs with it hidden.
    title->titleGroup()->setVisible(false);
    auto degrees = [&](int leaf) {
        return double(title->leaf(leaf)->rotation()) * 180 / std::numbers::pi;
    };
    std::vector<int> turns;
    double last = 0;
    // The direction seen on the frame before, 1 for growing and -1 for shrinking.
    int rising = 1;
    for (int frame = 1; frame <= 370; ++frame) {
        frames(1);
        const double now = degrees(1);
        EXPECT_FLOAT_EQ(float(degrees(2)), float(now));
        const int direction = now > last ? 1 : -1;
        if (frame > 1 && direction != rising) {
            // A turn shows only one frame later, when the angle first moves the other way, so the
            // frame before is the one recorded. Frame 1 has nothing to compare with and is
            // skipped.
            turns.push_back(frame - 1);
        }
        rising = direction;
        last = now;
        EXPECT_LE(std::abs(now), 2.0 + 1e-9);
    }
    // The first turn comes after half the usual time because the leaf starts from the middle of
    // its swing; after that it crosses the full width in 80 frames.
    EXPECT_EQ(turns, (std::vector<int>{40, 120, 200, 280, 360}));
    EXPECT_EQ(title->leaf(1)->pivotX(), 275);
    EXPECT_EQ(title->leaf(1)->x(), 961);
    EXPECT_EQ(title->leaf(2)->pivotY(), 155);
    EXPECT_EQ(title->leaf(2)->x(), -180);
}

TEST_F(TitleSceneTest, RefreshDimsTabsOfMedalsTakenAndNeverLightsOne) {
    SaveManager::achievement = {1, 1, 1};
    load();
    SaveManager::achievement = {0, 1, 0};
    calls();
    title->refresh();
    // Refreshing sets the volumes again but, unlike loading, does not show the news.
    EXPECT_EQ(calls(), (Journal{"sfxVolume 1", "bgmVolume 1"}));
    EXPECT_FLOAT_EQ(title->tab(TitleScene::BRONZE)->alpha(), 0.6f);
    EXPECT_FLOAT_EQ(title->tab(TitleScene::SILVER)->alpha(), 1);
    EXPECT_FLOAT_EQ(title->tab(TitleScene::GOLD)->alpha(), 0.6f);
    SaveManager::achievement = {1, 1, 1};
    title->refresh();
    // The medals are back in SaveManager, yet the tab stays dim: refresh() only lowers the alpha,
    // and a tab is lit when the scene is loaded.
    EXPECT_FLOAT_EQ(title->tab(TitleScene::BRONZE)->alpha(), 0.6f);
}

// ---- The medal award
// -----------------------------------------------------------------------------

struct AwardCase {
    const char* word;
    int medal;
    // Where the medal lands, on its own tab: 135 apart, as the tabs are.
    float targetX, targetY;
};
const AwardCase kAwards[] = {
    {"BRONZE", TitleScene::BRONZE, 760, 415},
    {"SILVER", TitleScene::SILVER, 760, 280},
    {"GOLD", TitleScene::GOLD, 760, 145},
};

// What the award shows at a moment: the medal's scale, alpha and place (no medal: scale 0), the
// cover, the awarded tab's x, and the calls made since the moment before.
struct Sample {
    // Seconds since the load, not since the sample before.
    double at;
    float scale, alpha;
    // False means the middle of the 800 by 1232 screen, at 400, 616.
    bool atTarget;
    bool cover;
    float tabX;
    Journal calls;
};

TEST_F(TitleSceneTest, TheAwardRunsOnItsTimeline) {
    // The medal grows and fades in by 1.5 s, rests until 2.0, then flies to its tab and shrinks to
    // 0.46 by 2.4. At 2.8 medal and cover are gone, the sound plays and the looping music returns.
    // The tab is out by 2.9, waits until 4.4 and is back at 4.5, so its slides take 0.1 s here.
    const Sample samples[] = {
        {0.0,
         0.1f,
         0.1f,
         false,
         true,
         710,
         {"sfxVolume 1", "bgmVolume 1", "bgm 3 once default", "showNews"}},
        {1.5, 1, 1, false, true, 710, {}},
        {2.0, 1, 1, false, true, 710, {}},
        {2.4, 0.46f, 1, true, true, 710, {}},
        {2.8, 0, 0, false, false, 710, {"sfx 11", "bgm 1 loop default"}},
        {2.9, 0, 0, false, false, 496, {}},
        {4.4, 0, 0, false, false, 496, {}},
        {4.5, 0, 0, false, false, 710, {}},
    };
    for (const AwardCase& award : kAwards) {
        SCOPED_TRACE(award.word);
        SaveManager::achievement = {0, 0, 0};
        // Set before loading, since the scene expects the medal to be recorded already.
        SaveManager::achievement[award.medal] = 1;
        load(award.word);
        double now = 0;
        for (const Sample& s : samples) {
            SCOPED_TRACE(s.at);
            // Moves on only by the difference, which is 0 for the first sample and so checks the
            // scene just as loaded.
            seconds(s.at - now);
            now = s.at;
            Image* medal = title->medalPicture();
            // Scale 0 stands for no medal at all, so the other medal values of such a sample are
            // not read.
            if (s.scale == 0) {
                EXPECT_EQ(medal, nullptr);
            } else {
                ASSERT_NE(medal, nullptr);
                EXPECT_NEAR(medal->scaleX(), s.scale, 1e-4);
                EXPECT_NEAR(medal->scaleY(), s.scale, 1e-4);
                EXPECT_NEAR(medal->alpha(), s.alpha, 1e-4);
                EXPECT_FLOAT_EQ(medal->x(), s.atTarget ? award.targetX : 400);
                EXPECT_FLOAT_EQ(medal->y(), s.atTarget ? award.targetY : 616);
                EXPECT_FLOAT_EQ(medal->pivotX(), medal->texture()->width() / 2);
            }
            ASSERT_EQ(title->cover() != nullptr, s.cover);
            if (s.cover) {
                EXPECT_FLOAT_EQ(title->cover()->alpha(), 0.6f);
                EXPECT_FLOAT_EQ(title->cover()->width(), 800);
                EXPECT_FLOAT_EQ(title->cover()->height(), 1232);
            }
            EXPECT_NEAR(tabX(award.medal), s.tabX, 1e-3);
            EXPECT_EQ(calls(), s.calls);
            // The state stays IN even while the award holds the tab out at 496; only a tap changes
            // it.
            EXPECT_EQ(title->tabState(award.medal), TitleScene::IN);
            for (int other : {TitleScene::BRONZE, TitleScene::SILVER, TitleScene::GOLD}) {
                if (other != award.medal) {
                    EXPECT_EQ(tabX(other), 710);
                }
            }
        }
        title->unload();
        root().removeChildren(0, -1, true);
        calls();
    }
}

TEST_F(TitleSceneTest, TheCoverTakesEveryTouchUntilTheMedalLands) {
    load("GOLD");
    calls();
    seconds(1.0);
    tap(kPlayX, kPlayY);
    tap(kTabTapX, kTabTapY[TitleScene::BRONZE]);
    tap(kCornerX, kCornerY);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(title->tabState(TitleScene::BRONZE), TitleScene::IN);
    // 1.0 + 1.8 = 2.8 s, the moment the cover goes, so the same tap on Play now works.
    seconds(1.8);
    tap(kPlayX, kPlayY);
    EXPECT_EQ(sent, (std::vector<std::string>{"play"}));
}

TEST_F(TitleSceneTest, SilverWithBronzeEarnedLightsOnlyItsOwnTabFromTheStart) {
    // The game records the medal before the title opens.
    SaveManager::achievement = {1, 1, 0};
    load("SILVER");
    EXPECT_FLOAT_EQ(title->tab(TitleScene::GOLD)->alpha(), 0.6f);
    EXPECT_FLOAT_EQ(title->tab(TitleScene::SILVER)->alpha(), 1);
    EXPECT_FLOAT_EQ(title->tab(TitleScene::BRONZE)->alpha(), 1);
    seconds(2.9);
    EXPECT_FLOAT_EQ(tabX(TitleScene::SILVER), 496);
    EXPECT_EQ(tabX(TitleScene::BRONZE), 710);
    EXPECT_EQ(tabX(TitleScene::GOLD), 710);
    // 2.9 + 1.6 = 4.5 s, the end of the tab's way back.
    seconds(1.6);
    EXPECT_FLOAT_EQ(tabX(TitleScene::SILVER), 710);
}

TEST_F(TitleSceneTest, ATabTappedWhileItWaitsAfterTheAwardStaysOut) {
    load("BRONZE");
    seconds(3.5);
    // At 3.5 s the tab stands out and waits for its return at 4.4. Its state is still IN, so the
    // tap turns it to OUT.
    tap(kTabTapX - 214, kTabTapY[TitleScene::BRONZE]);
    EXPECT_EQ(title->tabState(TitleScene::BRONZE), TitleScene::OUT);
    seconds(2.0);
    // At 5.5 s the return would be long over, so the tap has called it off.
    EXPECT_FLOAT_EQ(tabX(TitleScene::BRONZE), 496);
}

TEST_F(TitleSceneTest, UnloadInTheMiddleOfAnAwardStopsTheTabsWaitingReturn) {
    load("GOLD");
    seconds(3.0);
    ExtendedButton* gold = title->tab(TitleScene::GOLD);
    // At 3.0 s the tab does not move but its return is already scheduled, and that waiting tween
    // is what unload() has to remove.
    ASSERT_TRUE(harness.runtime().tweens().hasTweensOf(gold));
    calls();
    title->unload();
    // The medal was gone by then.
    EXPECT_TRUE(harness.log().contains("ACHIEVEMENT IS NULL"));
    EXPECT_EQ(harness.runtime().tweens().count(), 0u);
    root().removeChildren(0, -1, true);
    // The return would have run from 4.4 s to 4.5 s.
    seconds(2.0);
    EXPECT_EQ(calls(), (Journal{"unloadAtlas atlas_titlescene", "removeImage bgtitlescreenback_01",
                                "removeImage bgmoregames_01"}));
}

TEST_F(TitleSceneTest, UnloadDuringTheMedalsFlightReleasesTheMedalAndItsTweens) {
    load("SILVER");
    // Between 2.0 and 2.4 s, while the medal is flying and the cover is still up.
    seconds(2.2);
    ASSERT_NE(title->medalPicture(), nullptr);
    title->unload();
    // This time there was a medal picture to release, so the message is missing.
    EXPECT_FALSE(harness.log().contains("ACHIEVEMENT IS NULL"));
    EXPECT_EQ(harness.runtime().tweens().count(), 0u);
    EXPECT_EQ(title->numChildren(), 0);
    calls();
    // Runs on to 3.2 s, past the 2.8 s at which landing would play sfx 11 and start the looping
    // music.
    seconds(1.0);
    EXPECT_TRUE(calls().empty());
}

}  // namespace
}  // namespace velmora
