/*
 * Drives a scene that shows a pack's sixty levels on two pages, spring and winter, with scripted
 * touches, and checks where it comes to rest. A test writes progress into SaveManager, loads the
 * scene, sends touches, lets time pass, then reads the strip positions, the dots and two records:
 * calls() for sounds and asset calls, and sent for the actions that went out. Reading calls()
 * empties it, while sent keeps growing until it is cleared. SaveManager is static, so cases that
 * share one test restore its defaults in between.
 */
#include "Scene/SubLevelScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "platform/tween/TweenEngine.h"
#include "shell/Assets.h"
#include "shell/Constant.h"
#include "shell/SaveManager.h"

namespace velmora {
namespace {

using platform::TouchPhase;
using platform::display::Image;
using platform::display::Sprite;
using screen_testing::Journal;

// A finger's way: where it goes down, then each move; it is lifted where it last was.
struct Script {
    // One height for the whole script, so the finger moves only sideways.
    float y;
    // Needs at least one entry, since play() reads both the first and the last.
    std::vector<float> xs;
};

// From `from` to `to` in `moves` equal steps.
Script drag(float from, float to, int moves, float y = 700) {
    // The start is an entry of its own, so the script holds moves + 1 positions: drag(500, 410, 3)
    // gives 500, 470, 440, 410. Fewer moves over the same distance make a faster drag.
    Script s{y, {from}};
    for (int i = 1; i <= moves; ++i) {
        // Worked out from the start rather than from the position before, so rounding does not
        // pile up and the last fraction is exactly 1.
        s.xs.push_back(from + (to - from) * float(i) / float(moves));
    }
    return s;
}

// Holds the scene under test and the helpers that act on it. Helpers that look at the scene go
// through levels, so load() has to come first.
class SubLevelSceneTest : public screen_testing::ScreenTest {
  protected:
    // The pack counts from 1, but level is an index from 0: 45 lies on the winter page, which
    // begins at 30.
    SubLevelScene& load(int pack, int level) {
        Assets::loadAtlas(std::string(Constant::ATLAS_SUBLEVELSCENE));
        Assets::loadAtlas(std::string(Constant::ATLAS_SUBLEVELSCENE2));
        // add() takes over the scene, so levels only points at it and is set anew by each load.
        levels = &add(std::make_unique<SubLevelScene>());
        levels->load({pack, level});
        // Throws away what loading itself journalled, so a test's first calls() holds only what
        // came after.
        calls();
        return *levels;
    }
    // Unlocks index 30, the first winter level, which is what opens the second page. Packs count
    // from 1 and the array from 0, hence pack - 1. The tests do this before load().
    static void openWinter(int pack) {
        SaveManager::levelStatus[pack - 1][30] = Constant::UNLOCKED;
    }
    // 0 with the spring page in view and -800, one page width, with the winter page. A value
    // between them is a drag or slide under way or halted.
    float stripX() const { return levels->backgroundStrip()->x(); }
    // The frames the spring and the winter dot show.
    std::pair<int, int> dots() const {
        // Frame 0 marks the page in view: (0, 1) is spring, (1, 0) is winter.
        return {levels->dot(0)->currentFrame(), levels->dot(1)->currentFrame()};
    }
    // The finger goes down at the script's first x, moves through the others and is lifted (or
    // its touch is ended by the display list) at the last.
    void play(const Script& s, bool cancel = false) {
        touch(TouchPhase::Began, s.xs.front(), s.y);
        for (std::size_t i = 1; i < s.xs.size(); ++i) {
            touch(TouchPhase::Moved, s.xs[i], s.y);
        }
        if (cancel) {
            scene.stage().cancelTouches();
        } else {
            // The lift repeats the last x, so it adds no movement to the final move.
            touch(TouchPhase::Ended, s.xs.back(), s.y);
        }
    }
    Assets::TexturePtr picture(const std::string& name) const {
        return Assets::getTexture("atlas_sublevelscene", name);
    }

    SubLevelScene* levels = nullptr;
};

// The middle of level index 0's tile on the spring page.
constexpr float kTileX = 180, kTileY = 358;
// Arrows and Back.
constexpr float kNextX = 750, kArrowY = 115;
constexpr float kPrevX = 52;
constexpr float kBackX = 70, kBackY = 1160;

// ---- Building ----------------------------------------------------------------------------------

TEST_F(SubLevelSceneTest, EachHolderShowsItsLevelsStatus) {
    // Row 2 is pack 3. The four statuses give four different holders, and index 33 puts one of
    // them on the winter page.
    SaveManager::levelStatus[2][0] = Constant::LOCKED;
    SaveManager::levelStatus[2][1] = Constant::UNLOCKED;
    SaveManager::levelStatus[2][2] = Constant::PLAYED;
    SaveManager::levelStatus[2][33] = Constant::EXCELLENT;
    load(3, 1);

    Sprite* locked = levels->holder(0);
    ASSERT_EQ(locked->numChildren(), 2);
    auto* tile = dynamic_cast<Image*>(locked->getChildAt(0));
    auto* padlock = dynamic_cast<Image*>(locked->getChildAt(1));
    ASSERT_TRUE(tile && padlock);
    EXPECT_EQ(tile->texture(), picture("sublevel1_0004"));
    EXPECT_EQ(padlock->texture(), picture("gembok"));
    // Part of the page area: a drag on it swipes.
    EXPECT_TRUE(tile->touchable());

    auto* open = dynamic_cast<ExtendedButton*>(levels->holder(1)->getChildAt(0));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(levels->holder(1)->numChildren(), 1);
    EXPECT_EQ(open->name(), "2_1");
    EXPECT_EQ(open->upState(), picture("sublevel2_0004"));
    // Both states share one picture, so only the shrink to 0.9 shows the press. A played level has
    // its own pressed picture and keeps its size.
    EXPECT_EQ(open->downState(), open->upState());
    EXPECT_DOUBLE_EQ(open->scaleWhenDown(), 0.9);

    auto* played = dynamic_cast<ExtendedButton*>(levels->holder(2)->getChildAt(0));
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(levels->holder(2)->numChildren(), 1);
    EXPECT_EQ(played->name(), "2_2");
    EXPECT_EQ(played->upState(), picture("sublevel3_0001"));
    EXPECT_EQ(played->downState(), picture("sublevel3_0003"));
    EXPECT_DOUBLE_EQ(played->scaleWhenDown(), 1);

    // Each season counts its levels from 1.
    Sprite* excellent = levels->holder(33);
    ASSERT_EQ(excellent->numChildren(), 2);
    auto* button = dynamic_cast<ExtendedButton*>(excellent->getChildAt(0));
    auto* heart = dynamic_cast<Image*>(excellent->getChildAt(1));
    ASSERT_TRUE(button && heart);
    EXPECT_EQ(button->name(), "2_33");
    // Index 33 is the fourth winter level, 33 - 30 + 1 = 4, hence sublevel4, while the button's
    // name keeps the index within the whole pack.
    EXPECT_EQ(button->upState(), picture("sublevel4_0001"));
    EXPECT_EQ(heart->texture(), picture("love"));
    EXPECT_FLOAT_EQ(heart->x(), 50);
    EXPECT_FLOAT_EQ(heart->y(), 50);
    EXPECT_FLOAT_EQ(heart->scaleX(), 0.6f);
    // The heart is the later child and lies over the button, so it must not take touches meant for
    // the button.
    EXPECT_FALSE(heart->touchable());

    // A tap on a locked level does nothing.
    tap(kTileX, kTileY);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(sent.empty());
}

// A page has five columns 112 apart and six rows 119 apart. Index 29 is column 4, row 5: x = 130 +
// 4 * 112 = 578, y = 305 + 5 * 119 = 900. From index 30 on, the same places repeat 800 further
// right.
TEST_F(SubLevelSceneTest, HoldersStandOnAFiveByFiveGridPerPage) {
    load(1, 1);
    struct Place {
        int index;
        float x, y;
    };
    for (const Place& p : {Place{0, 130, 305}, Place{4, 578, 305}, Place{5, 130, 424},
                           Place{29, 578, 900}, Place{30, 930, 305}, Place{59, 1378, 900}}) {
        EXPECT_FLOAT_EQ(levels->holder(p.index)->x(), p.x) << p.index;
        EXPECT_FLOAT_EQ(levels->holder(p.index)->y(), p.y) << p.index;
    }
}

TEST_F(SubLevelSceneTest, FreshProgressKeepsTheWinterPageClosed) {
    load(4, 1);
    EXPECT_EQ(stripX(), 0);
    EXPECT_EQ(dots(), std::make_pair(0, 1));
    EXPECT_EQ(levels->nextButton()->upState(), picture("next gembok"));
    EXPECT_FALSE(levels->nextButton()->touchable());
    EXPECT_EQ(dynamic_cast<ExtendedButton*>(levels->holder(0)->getChildAt(0))->name(), "3_0");
    // A locked holder has a plain image as its first child, so the cast gives null. Only index 0
    // is a button.
    for (int i = 1; i < 60; ++i) {
        EXPECT_EQ(dynamic_cast<ExtendedButton*>(levels->holder(i)->getChildAt(0)), nullptr) << i;
    }
    tap(kNextX, kArrowY);
    // With the arrow before it and the long drag after it, this makes three ways to the winter
    // page, and all of them have to fail.
    levels->swipeTo("salju");
    play(drag(600, 100, 25));
    seconds(0.5);
    EXPECT_EQ(stripX(), 0);
    EXPECT_EQ(dots(), std::make_pair(0, 1));
    EXPECT_TRUE(calls().empty());
}

TEST_F(SubLevelSceneTest, ALevelIndexOnTheWinterPageOpensItAtOnceWhateverIndex30Says) {
    // Index 30 is left locked here on purpose: the level index alone has to bring up the winter
    // page, with both strips already in place before any time passes.
    load(6, 45);
    EXPECT_EQ(stripX(), -800);
    EXPECT_EQ(levels->arrowStrip()->x(), -800);
    EXPECT_EQ(dots(), std::make_pair(1, 0));
    EXPECT_EQ(levels->swipeDirection(), SubLevelScene::SWIPE_RIGHT);
    EXPECT_EQ(levels->nextButton()->upState(), picture("next"));
    EXPECT_TRUE(levels->nextButton()->touchable());
    // Swiping is on: a fast drag right goes to spring.
    play(drag(300, 400, 3));
    // The drag covers 100 units, far less than half a page, so it is its speed of about 33 units a
    // move that turns the page.
    seconds(0.3);
    EXPECT_EQ(stripX(), 0);
    EXPECT_EQ(calls(), (Journal{"sfx 13"}));
}

TEST_F(SubLevelSceneTest, TheLabelsNameThePackAndTheSeasonOnEachPage) {
    load(5, 1);
    std::vector<Assets::TexturePtr> labels;
    for (int i = 0; i < levels->backgroundStrip()->numChildren(); ++i) {
        if (auto* image = dynamic_cast<Image*>(levels->backgroundStrip()->getChildAt(i))) {
            labels.push_back(image->texture());
        }
    }
    // Guards the end() - 4 below. The labels are the last four images on the strip, a pack and a
    // season for each page, and whatever images come before them are ignored.
    ASSERT_GE(labels.size(), 4u);
    const std::vector<Assets::TexturePtr> last(labels.end() - 4, labels.end());
    EXPECT_EQ(last, (std::vector<Assets::TexturePtr>{
                        picture("level angka0005"), picture("level season0001"),
                        picture("level angka0005"), picture("level season0002")}));
}

// ---- Taps and swipes ---------------------------------------------------------------------------

struct SwipeCase {
    const char* name;
    bool winterOpen;
    Script script;
    // Where the strips rest once every slide is over, the dots then, and what was called and sent.
    float endX;
    std::pair<int, int> dots;
    Journal calls;
    std::vector<std::string> sent;
    // Ended by the display list (the game went to the background) instead of lifted.
    bool cancelled = false;
};

// A release turns the page by distance or by speed. 450 units in steps of 3 pass half of the 800
// wide page; 90 units in steps of 30 are short but fast; 100 units in steps of 5 are neither, so
// the strip goes back. Settling plays sfx 13 even when the page stays the same, and opening a
// level plays sfx 0 before it. The tap cases stand on both sides of two limits: 2 or 3 units of
// movement, and 10 or 11 positions before the lift.
const SwipeCase kSwipes[] = {
    {"fresh progress: a long drag", false, drag(600, 100, 25), 0, {0, 1}, {}, {}},
    {"long slow drag past the middle", true, drag(600, 150, 150), -800, {1, 0}, {"sfx 13"}, {}},
    {"short fast drag", true, drag(500, 410, 3), -800, {1, 0}, {"sfx 13"}, {}},
    {"slow short drag", true, drag(500, 400, 20), 0, {0, 1}, {"sfx 13"}, {}},
    {"drag right on spring", true, drag(400, 600, 10), 0, {0, 1}, {"sfx 13"}, {}},
    {"a turn on the last move", true, Script{700, {500, 450, 520, 300}}, -200, {0, 1}, {}, {}},
    {"tap with 2 units of movement",
     true,
     Script{kTileY, {kTileX, kTileX - 2}},
     0,
     {0, 1},
     {"sfx 0", "sfx 13"},
     {"0_0"}},
    {"tap with 3 units of movement",
     true,
     Script{kTileY, {kTileX, kTileX - 3}},
     0,
     {0, 1},
     {"sfx 13"},
     {}},
    {"tap of 10 events",
     true,
     Script{kTileY, std::vector<float>(10, kTileX)},
     0,
     {0, 1},
     {"sfx 0"},
     {"0_0"}},
    {"tap of 11 events", true, Script{kTileY, std::vector<float>(11, kTileX)}, 0, {0, 1}, {}, {}},
    {"short fast drag cancelled", true, drag(500, 410, 3), -800, {1, 0}, {"sfx 13"}, {}, true},
    {"slow short drag cancelled", true, drag(500, 400, 20), 0, {0, 1}, {"sfx 13"}, {}, true},
};

TEST_F(SubLevelSceneTest, TouchScriptsOnThePageArea) {
    for (const SwipeCase& c : kSwipes) {
        SCOPED_TRACE(c.name);
        // Without this the winter page opened for one case would still be open in the next.
        SaveManager::restoreDefaults();
        if (c.winterOpen) {
            openWinter(1);
        }
        load(1, 1);
        sent.clear();
        play(c.script, c.cancelled);
        // Longer than a slide, which the tests below find finished after 0.25 s.
        seconds(0.3);
        EXPECT_FLOAT_EQ(stripX(), c.endX);
        EXPECT_FLOAT_EQ(levels->arrowStrip()->x(), c.endX);
        EXPECT_EQ(dots(), c.dots);
        // Read before unload(), which journals calls of its own. Those are dropped by the next
        // load().
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(sent, c.sent);
        levels->unload();
        root().removeChildren(0, -1, true);
    }
}

TEST_F(SubLevelSceneTest, AfterADragThatTurnedLastTheButtonsWaitForTheNextTouch) {
    openWinter(1);
    load(1, 1);
    // Left, then back past where it began (a turn), then left past that (another): the last
    // move counts no movement.
    play(Script{700, {500, 450, 520, 300}});
    EXPECT_EQ(stripX(), -200);
    // The release started no slide, so the strip rests where the finger left it, 300 - 500 = -200,
    // and the scene still counts as being swiped. That is why the tap on Back does nothing.
    EXPECT_TRUE(levels->onSwipe());
    tap(kBackX, kBackY);
    EXPECT_TRUE(calls().empty());
    // The next drag's release settles the page.
    play(drag(400, 380, 5));
    seconds(0.3);
    // 20 more units to the left make about -220, short of the middle at -400, and steps of 4 are
    // slow, so the page goes back to spring.
    EXPECT_EQ(stripX(), 0);
    EXPECT_FALSE(levels->onSwipe());
    tap(kBackX, kBackY);
    EXPECT_EQ(sent, (std::vector<std::string>{"BackToLevelScreen"}));
}

TEST_F(SubLevelSceneTest, TheArrowsSlideThePagesWithAClickAndLeaveTheButtonsWorking) {
    openWinter(2);
    load(2, 1);
    tap(kNextX, kArrowY);
    EXPECT_EQ(calls(), (Journal{"sfx 0"}));
    // The dots change with the tap, before the strip has moved.
    EXPECT_EQ(dots(), std::make_pair(1, 0));
    seconds(0.1);
    EXPECT_GT(stripX(), -800);
    EXPECT_LT(stripX(), -400);  // quadratic out: most of the way already
    // During a slide started by an arrow the buttons work.
    tap(kBackX, kBackY);
    EXPECT_EQ(sent, (std::vector<std::string>{"BackToLevelScreen"}));
    seconds(0.15);
    EXPECT_EQ(stripX(), -800);
    tap(kPrevX, kArrowY);
    seconds(0.25);
    EXPECT_EQ(stripX(), 0);
    EXPECT_EQ(dots(), std::make_pair(0, 1));
    // One click from Back and one from the previous arrow; the first was read above. An arrow's
    // slide plays no sfx 13.
    EXPECT_EQ(calls(), (Journal{"sfx 0", "sfx 0"}));
}

TEST_F(SubLevelSceneTest, DuringASlideStartedByASwipeEveryButtonIsIgnored) {
    openWinter(1);
    load(1, 1);
    play(drag(500, 410, 3));
    seconds(0.1);
    tap(kBackX, kBackY);
    // Only the swipe's own sound: an ignored button does not even click.
    EXPECT_EQ(calls(), (Journal{"sfx 13"}));
    seconds(0.15);
    EXPECT_FALSE(levels->onSwipe());
    tap(kBackX, kBackY);
    EXPECT_EQ(sent, (std::vector<std::string>{"BackToLevelScreen"}));
}

TEST_F(SubLevelSceneTest, ATouchOnThePageStopsOnlyThePagesOwnSlides) {
    openWinter(1);
    load(1, 1);
    // Someone else's tween, as a music fade would be.
    double volume = 0;
    platform::TweenEngine& engine = harness.runtime().tweens();
    // The tween writes into a local variable, so it has to end within this test: 0.1 + 0.2 + 0.8 =
    // 1.1 s covers its one second.
    const platform::TweenId fade = engine.start(&volume, 1.0, {platform::property("v", volume, 1)});
    tap(kNextX, kArrowY);
    seconds(0.1);
    const float halted = stripX();
    touch(TouchPhase::Began, 400, 700);
    seconds(0.2);
    // The finger is still down, so nothing settles the page and the strip stays where the touch
    // caught it.
    EXPECT_EQ(stripX(), halted);
    EXPECT_TRUE(engine.isActive(fade));
    seconds(0.8);
    EXPECT_EQ(volume, 1);
    touch(TouchPhase::Ended, 400, 700);
}

TEST_F(SubLevelSceneTest, UnloadInTheMiddleOfASlideStopsIt) {
    openWinter(1);
    load(1, 1);
    // A tap that opens a level and settles the page back, as the scene manager then unloads.
    play(Script{kTileY, {kTileX, kTileX - 2}});
    ASSERT_EQ(sent, (std::vector<std::string>{"0_0"}));
    // Makes sure a slide is really under way, or the checks after unload() would prove nothing.
    ASSERT_TRUE(harness.runtime().tweens().hasTweensOf(levels->backgroundStrip()));
    frames(1);
    calls();
    levels->unload();
    EXPECT_EQ(harness.runtime().tweens().count(), 0u);
    EXPECT_EQ(levels->numChildren(), 0);
    EXPECT_EQ(calls(),
              (Journal{"unloadAtlas atlas_sublevelscene", "unloadAtlas atlas_sublevelscene_2",
                       "removeImage bgsemisublevel_01", "removeImage bgsaljusublevel_01"}));
    root().removeChildren(0, -1, true);
    // Lets frames run after the scene is gone, so a tween that still held the strip would show
    // itself.
    seconds(0.5);
}

}  // namespace
}  // namespace velmora
