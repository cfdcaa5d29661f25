#include "Util/ScrollList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PanelWorld.h"
#include "platform/classic/TweenProperties.h"

namespace testing_panels {
namespace {

using velmora::ScrollList;

// A list seen through 100 x 100 at (50, 50) of the stage, 10 units after each item. Its items
// are 80 x 40, so each adds 50: three make a stack of 150, content 160 high, a scroll range of
// 60 and a margin of 6 past either end.
constexpr float kLeft = 50;
constexpr float kTop = 50;

std::string linkOf(int i) {
    return "https://example.com/game" + std::to_string(i);
}

struct ListWorld : PanelWorld {
    explicit ListWorld(int items, bool links = true) {
        list = stage.addChild(std::make_unique<ScrollList>(100, 100, 10));
        list->setPosition(kLeft, kTop);
        for (int i = 0; i < items; ++i) {
            list->addList(block(80, 40), links ? linkOf(i) : "");
        }
    }
    // Pointer positions in the list's own units.
    void pressAt(float x, float y) { press(kLeft + x, kTop + y); }
    void moveTo(float x, float y) { move(kLeft + x, kTop + y); }
    void releaseAt(float x, float y) { release(kLeft + x, kTop + y); }
    float contentY() const { return list->content()->y(); }

    ScrollList* list = nullptr;
};

// ---- The pointer table --------------------------------------------------------------------

enum class Op { Press, Move, Release, Leave, Wait };
struct Step {
    Op op;
    float y = 0;
    int frames = 0;
};
Step P(float y) {
    return {Op::Press, y};
}
Step M(float y) {
    return {Op::Move, y};
}
Step R(float y) {
    return {Op::Release, y};
}
// Out of the list's area, below it.
Step Out() {
    return {Op::Leave};
}
Step W(int frames) {
    return {Op::Wait, 0, frames};
}

TEST(ScrollList, FollowsThePointerTable) {
    struct Case {
        const char* what;
        int items;
        float x;
        std::vector<Step> steps;
        // Once everything has settled.
        float contentY;
        std::vector<std::string> opened;
    };
    const std::vector<std::string> none;
    const std::vector<std::string> first = {linkOf(0)};
    const Case cases[] = {
        {"a short list does not move and opens its item on a tap",
         2,
         40,
         {P(20), M(30), M(35), R(35)},
         0,
         first},
        {"a list exactly as tall as its area is short",
         2,
         40,
         {P(60), M(70), M(85), R(85)},
         0,
         {linkOf(1)}},
        {"press, one move and release on an item is a tap", 3, 40, {P(20), M(20), R(20)}, 0, first},
        {"a second move drags and opens nothing; the fling goes a fifth further",
         3,
         40,
         {P(80), M(80), M(60), R(60)},
         -24,
         none},
        {"dragged past the top, it springs back to the top",
         3,
         40,
         {P(10), M(10), M(95), R(95)},
         0,
         none},
        {"dragged past the bottom, it springs back to the bottom",
         3,
         40,
         {P(95), M(95), M(5), R(5)},
         -60,
         none},
        {"a fling glides on by a fifth of the pointer's travel",
         3,
         40,
         {P(90), M(90), M(70), M(50), R(50)},
         -48,
         none},
        {"a fling never ends beyond an end", 3, 40, {P(95), M(95), M(45), R(45)}, -60, none},
        {"held still a second and released, nothing settles, also in the margin",
         3,
         40,
         {P(10), M(10), M(95), W(61), R(95)},
         6,
         none},
        {"after a second held still the next move sets a new base",
         3,
         40,
         {P(10), M(10), M(95), W(61), M(60), M(50), R(50)},
         -6,
         none},
        {"a release where the drag's base lies leaves the content where it is",
         3,
         40,
         {P(80), M(80), M(50), W(61), M(50), M(50), R(50)},
         -30,
         none},
        {"the pointer leaving the list settles the content as a release does",
         3,
         40,
         {P(10), M(10), M(95), Out()},
         0,
         none},
        {"a press in a gap or beside a narrow item drags the list",
         3,
         90,
         {P(45), M(45), M(25), R(25)},
         -24,
         none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListWorld w(c.items);
        for (const Step& s : c.steps) {
            switch (s.op) {
                case Op::Press:
                    w.pressAt(c.x, s.y);
                    break;
                case Op::Move:
                    w.moveTo(c.x, s.y);
                    break;
                case Op::Release:
                    w.releaseAt(c.x, s.y);
                    break;
                case Op::Leave:
                    w.moveTo(c.x, 150);
                    break;
                case Op::Wait:
                    w.step(s.frames);
                    break;
            }
            w.step(1);
        }
        w.seconds(1);
        EXPECT_FLOAT_EQ(w.contentY(), c.contentY);
        EXPECT_EQ(w.list->mouseState(), ScrollList::onRelease);
        EXPECT_EQ(w.opened(), c.opened);
        EXPECT_TRUE(w.log().lines().empty()) << w.log().lines().front();
    }
}

// ---- Items --------------------------------------------------------------------------------

TEST(ScrollList, StacksItemsAsPointerTargetsNamedByTheirLinks) {
    ListWorld w(0);
    // Empty: nothing of it takes a press, and nothing is ever drawn beside the area.
    EXPECT_EQ(w.list->totalItem(), 0);
    EXPECT_FALSE(w.stage.dispatchTouch({0, TouchPhase::Began, kLeft + 40, kTop + 20}));
    w.moveTo(40, 60);
    w.releaseAt(40, 60);
    EXPECT_EQ(w.list->mouseState(), ScrollList::onRelease);
    EXPECT_TRUE(w.list->indicator()->graphics().empty());

    auto tall = block(80, 30);
    tall->addChild(block(20, 45));  // a child reaching below: the item is 45 high
    w.list->addList(std::move(tall), linkOf(0));
    w.list->addList(block(80, 30), "");
    ASSERT_EQ(w.list->totalItem(), 2);
    Sprite* a = w.list->items()[0];
    Sprite* b = w.list->items()[1];
    EXPECT_EQ(a->name(), linkOf(0));
    EXPECT_EQ(b->name(), "");
    EXPECT_FALSE(a->mouseChildren());
    EXPECT_FLOAT_EQ(a->y(), 0);
    EXPECT_FLOAT_EQ(b->y(), 55);
    EXPECT_DOUBLE_EQ(w.list->stackHeight(), 95);
    EXPECT_FALSE(w.list->canScroll());
    // The hit area spans the whole width and the stack with its last spacing.
    EXPECT_FLOAT_EQ(w.list->hitArea()->height(), 105);
    EXPECT_FLOAT_EQ(w.list->hitArea()->width(), 100);

    // A click on an item's child is the item's; one without a link opens nothing.
    w.click(kLeft + 10, kTop + 40);
    EXPECT_EQ(w.opened(), std::vector<std::string>{linkOf(0)});
    w.click(kLeft + 10, kTop + 70);
    EXPECT_EQ(w.opened().size(), 1u);
    // Outside the visible area the content takes no press.
    w.list->addList(block(80, 40), linkOf(2));
    w.click(kLeft + 10, kTop + 105);
    EXPECT_EQ(w.opened().size(), 1u);
    EXPECT_TRUE(w.log().lines().empty());
}

TEST(ScrollList, ALinkTheBrowserOpenerRefusesOpensNothingAndLogsOneLine) {
    ListWorld w(0);
    w.list->addList(block(80, 40), "javascript:alert(1)");
    w.list->addList(block(80, 40), "-https://example.com");
    w.click(kLeft + 10, kTop + 10);
    w.click(kLeft + 10, kTop + 60);
    EXPECT_TRUE(w.opened().empty());
    EXPECT_EQ(w.log().countStartingWith("ERROR WHEN NAVIGATING :: "), 2);
    EXPECT_EQ(w.log().lines().size(), 2u);
    EXPECT_EQ(w.list->mouseState(), ScrollList::onRelease);
}

// ---- Overscroll, springs and flings ---------------------------------------------------------

TEST(ScrollList, AnEndSpringsBackElasticallyFromATenthOfTheRangePastIt) {
    ListWorld w(3);
    w.pressAt(40, 10);
    w.moveTo(40, 10);
    w.moveTo(40, 95);
    EXPECT_FLOAT_EQ(w.contentY(), 6);
    EXPECT_NEAR(w.list->ScrollerPercentage(), -0.1, 1e-6);
    w.releaseAt(40, 95);
    // Elastic: past the top first, then back, landing on it at 0.8 s.
    float lowest = 0;
    for (int i = 0; i < 47; ++i) {
        w.step(1);
        lowest = std::min(lowest, w.contentY());
    }
    EXPECT_LT(lowest, -0.5f);
    w.step(2);
    EXPECT_EQ(w.contentY(), 0);

    // The same at the bottom.
    w.pressAt(40, 90);
    w.moveTo(40, 90);
    w.moveTo(40, 15);
    EXPECT_FLOAT_EQ(w.contentY(), -66);
    EXPECT_NEAR(w.list->ScrollerPercentage(), 1.1, 1e-6);
    w.releaseAt(40, 15);
    w.seconds(0.8);
    EXPECT_EQ(w.contentY(), -60);
    EXPECT_DOUBLE_EQ(w.list->ScrollerPercentage(), 1);
}

TEST(ScrollList, AFlingEasesOutOverItsDistanceAtAHundredAndFiftyUnitsASecond) {
    ListWorld w(3);
    w.pressAt(40, 90);
    w.moveTo(40, 90);
    w.moveTo(40, 60);
    w.releaseAt(40, 60);  // c -30, d -6: to -36 in 0.04 s
    EXPECT_FLOAT_EQ(w.contentY(), -30);
    w.step(1);
    const float afterOne = w.contentY();
    EXPECT_LT(afterOne, -30);
    // Quadratic out: the first of the 2.4 frames goes more than 1/2.4 of the way.
    EXPECT_LT(afterOne, -30 - 6 / 2.4f);
    w.step(2);
    EXPECT_FLOAT_EQ(w.contentY(), -36);
}

// ---- The scroll bar ---------------------------------------------------------------------------

TEST(ScrollList, TheBarShowsTheAreasShareAndPlaceWhileDraggedAndFadesAfter) {
    ListWorld w(3);
    Shape* bar = w.list->indicator();
    const float length = 100.f * 100.f / 150.f;
    const float travel = 100 - (length + 1);  // the outline adds half a unit at each end
    w.pressAt(40, 90);
    w.moveTo(40, 90);
    EXPECT_TRUE(bar->graphics().empty());
    w.moveTo(40, 70);  // drawn for the content before this step: at the top
    EXPECT_FALSE(bar->graphics().empty());
    EXPECT_FLOAT_EQ(bar->x(), 102);
    EXPECT_FLOAT_EQ(bar->y(), 0);
    EXPECT_FLOAT_EQ(bar->height(), length + 1);
    EXPECT_FLOAT_EQ(bar->width(), 5);
    EXPECT_FLOAT_EQ(bar->alpha(), 1);
    w.moveTo(40, 50);  // for c = -20: 20 of the 50 the stack passes the area by
    EXPECT_NEAR(bar->y(), travel * 0.4f, 1e-4);
    EXPECT_NEAR(w.list->ScrollerPercentage(), 40.0 / 60, 1e-6);
    w.moveTo(40, 5);  // for c = -40
    w.moveTo(40, 5);  // for c = -66, past the end: held at the bottom
    EXPECT_NEAR(bar->y(), travel, 1e-4);
    EXPECT_EQ(w.list->mouseState(), ScrollList::onMove);

    w.releaseAt(40, 5);
    w.step(24);
    EXPECT_GT(bar->alpha(), 0.3f);
    EXPECT_LT(bar->alpha(), 0.7f);
    w.step(25);
    EXPECT_FLOAT_EQ(bar->alpha(), ScrollList::kFadedAlpha);
    EXPECT_TRUE(bar->visible());
}

// ---- A press stops the list's own tweens, and only those ------------------------------------

TEST(ScrollList, APressStopsItsOwnSpringWhereItIsAndLeavesTheProgramsOtherTweens) {
    ListWorld w(3);
    auto* other = w.stage.addChild(std::make_unique<Sprite>());
    bool otherDone = false;
    w.harness.runtime().tweens().start(other, 1.0, {platform::classic::tweenX(*other, 100)},
                                       {.onComplete = [&] { otherDone = true; }});

    w.pressAt(40, 95);
    w.moveTo(40, 95);
    w.moveTo(40, 5);
    w.releaseAt(40, 5);
    w.step(10);
    const float caught = w.contentY();
    ASSERT_NE(caught, -60);
    w.pressAt(40, 50);
    w.step(5);
    EXPECT_FLOAT_EQ(w.contentY(), caught);
    // The drag goes on from where the content was caught.
    w.moveTo(40, 50);
    w.moveTo(40, 40);
    EXPECT_FLOAT_EQ(w.contentY(), std::max(caught - 10, -66.f));

    w.seconds(1);
    EXPECT_TRUE(otherDone);
    EXPECT_FLOAT_EQ(other->x(), 100);
}

}  // namespace
}  // namespace testing_panels
