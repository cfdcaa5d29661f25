/*
 * Checks which object a touch is given to and which mouse events follow from it. Touches go in
 * through the helpers press, move, release, hover, tap and touch, whose result tells whether the
 * display list took the touch; listeners write the events they hear to a log, which is compared in
 * full, order included. Most tests use the small tree built by Panel, and table cases build a
 * fresh one each time, because switches, masks and a held touch would otherwise carry over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ClassicFixture.h"

namespace testing_classic {
namespace {

// stage
//   panel (10, 10): background 60 x 60
//     item (10, 10): square 20 x 20
//       icon (0, 0): square 10 x 10
struct Panel : ClassicWorld {
    // In stage pixels the panel covers 10 to 70 both ways, the item 20 to 40 and the icon 20 to
    // 30. So (22, 22) lies on all three and (15, 15) only on the panel's background. The stage
    // owns the tree; the members are plain pointers that dangle once a test destroys their object.
    Panel() {
        panel = stage.addChild(rectSprite("panel", 60, 60, 0x0000FF));
        panel->setPosition(10, 10);
        // The cast relies on rectSprite putting its square in as the sprite's first child.
        background = static_cast<Shape*>(panel->getChildAt(0));
        item = panel->addChild(rectSprite("item", 20, 20, 0x00FF00));
        item->setPosition(10, 10);
        icon = item->addChild(rectSprite("icon", 10, 10, 0xFF0000));
    }

    // The target of a press, "" when the list does not take it.
    std::string pressTarget(float x, float y) {
        std::string target;
        // The listener writes to a local string by reference, so it must not be called any more
        // once this method returns.
        const platform::Connection listening =
            stage.on(MouseEvent::kMouseDown, [&](platform::display::Event& e) {
                target = static_cast<MouseEvent&>(e).targetObject()->name();
            });
        const bool taken = press(x, y);
        // Taking a press and sending a mouse-down must go together: a press taken without an
        // event, or an event from a press not taken, fails here. An object with an empty name
        // would fail as well.
        EXPECT_EQ(taken, !target.empty());
        return target;
    }
    Sprite* panel;
    Shape* background;
    Sprite* item;
    Sprite* icon;
};

TEST(ClassicPointer, PressTargetFollowsTheInputSwitches) {
    struct Case {
        const char* what;
        std::function<void(Panel&)> setup;
        float x, y;
        const char* target;  // "" when the list does not take the press
    };
    // Only sprites become targets. The search starts at the innermost object under the point, and
    // one that cannot take the press passes it to the sprite around it. Visibility and a scale of
    // 0 take an object out of the search, alpha does not. The panel ends at 10 + 60 = 70, and
    // since that edge is exclusive, (70, 70) misses it.
    const Case cases[] = {
        {"the innermost sprite under the pointer", [](Panel&) {}, 22, 22, "icon"},
        {"one pointer target", [](Panel& p) { p.item->setMouseChildren(false); }, 22, 22, "item"},
        {"a sprite without input of its own still lets its children take it",
         [](Panel& p) { p.item->setMouseEnabled(false); }, 22, 22, "icon"},
        {"a child without input hands the press to its parent",
         [](Panel& p) { p.icon->setMouseEnabled(false); }, 22, 22, "item"},
        {"an item and its children switched off hand it to the panel",
         [](Panel& p) {
             // With both switches off the whole item drops out, icon included; with only the first
             // off, the icon would still be hit.
             p.item->setMouseEnabled(false);
             p.item->setMouseChildren(false);
         },
         22, 22, "panel"},
        {"a panel and its children switched off take nothing",
         [](Panel& p) {
             p.panel->setMouseEnabled(false);
             p.panel->setMouseChildren(false);
         },
         22, 22, ""},
        {"a hidden child is not hit", [](Panel& p) { p.icon->setVisible(false); }, 22, 22, "item"},
        {"a child scaled to nothing covers no point", [](Panel& p) { p.icon->setScale(0, 1); }, 22,
         22, "item"},
        {"a child at alpha 0 is still hit", [](Panel& p) { p.icon->setAlpha(0); }, 22, 22, "icon"},
        {"pictures and shapes take no press of their own", [](Panel&) {}, 15, 15, "panel"},
        {"a fill at alpha 0 is a hit area",
         [](Panel& p) {
             // Replaces the visible fill by an invisible one of the same size, so the point is hit
             // through the new fill alone.
             p.background->graphics().clear();
             p.background->graphics().beginFill(0, 0);
             p.background->graphics().drawRect(0, 0, 60, 60);
         },
         15, 15, "panel"},
        {"right and bottom edges are outside", [](Panel&) {}, 70, 70, ""},
        {"nothing there", [](Panel&) {}, 90, 90, ""},
        {"a shape on the bare stage leaves the press to what lies below",
         [](Panel& p) { p.stage.addChild(rectShape(80, 80, 20, 20, 0xFFFFFF)); }, 90, 90, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Panel p;
        c.setup(p);
        EXPECT_EQ(p.pressTarget(c.x, c.y), c.target);
    }
}

TEST(ClassicPointer, ClickNeedsTheReleaseOnThePressedObject) {
    struct Case {
        const char* what;
        std::vector<std::pair<TouchPhase, platform::display::Point>> touches;
        std::vector<std::string> log;
    };
    // A click needs the same target at press and release; what the pointer crossed in between does
    // not count. A touch belongs to the list only if it began on one of its targets, so a press at
    // (90, 90) stays silent even when it ends on the icon. After a cancel the late release is
    // ignored too.
    const Case cases[] = {
        {"press and release on the icon",
         {{TouchPhase::Began, {22, 22}}, {TouchPhase::Ended, {23, 23}}},
         {"mouseDown:icon", "mouseUp:icon", "click:icon"}},
        {"released on the panel",
         {{TouchPhase::Began, {22, 22}},
          {TouchPhase::Moved, {15, 15}},
          {TouchPhase::Ended, {15, 15}}},
         {"mouseDown:icon", "mouseUp:panel"}},
        {"away and back before the release",
         {{TouchPhase::Began, {22, 22}},
          {TouchPhase::Moved, {90, 90}},
          {TouchPhase::Ended, {22, 22}}},
         {"mouseDown:icon", "mouseUp:icon", "click:icon"}},
        {"released over nothing: the stage hears the release",
         {{TouchPhase::Began, {22, 22}}, {TouchPhase::Ended, {90, 90}}},
         {"mouseDown:icon", "mouseUp:stage"}},
        {"a cancelled touch only leaves",
         {{TouchPhase::Began, {22, 22}},
          {TouchPhase::Cancelled, {22, 22}},
          {TouchPhase::Ended, {22, 22}}},
         {"mouseDown:icon"}},
        {"a press beside the panel is not the list's, nor its release on the panel",
         {{TouchPhase::Began, {90, 90}},
          {TouchPhase::Moved, {22, 22}},
          {TouchPhase::Ended, {22, 22}}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Panel p;
        // Listening on the stage is enough for these events, as they bubble up to it from their
        // target.
        p.record(&p.stage, kButtonEvents);
        for (const auto& [phase, at] : c.touches) {
            p.touch(phase, at.x, at.y);
        }
        EXPECT_EQ(p.log, c.log);
    }
}

TEST(ClassicPointer, OwnedTouchKeepsReportingWhereverItGoes) {
    Panel p;
    p.record(&p.stage, {MouseEvent::kMouseMove, MouseEvent::kMouseUp});
    EXPECT_TRUE(p.press(22, 22));
    // Nothing lies at (90, 90), but the touch began on the icon: the move is still taken and is
    // reported with the stage as target.
    EXPECT_TRUE(p.move(90, 90));
    // A stationary touch is taken as well but sends no event, so the log below has no entry for
    // it.
    EXPECT_TRUE(p.touch(TouchPhase::Stationary, 90, 90));
    EXPECT_TRUE(p.move(15, 15));
    EXPECT_TRUE(p.release(15, 15));
    EXPECT_EQ(p.log,
              (std::vector<std::string>{"mouseMove:stage", "mouseMove:panel", "mouseUp:panel"}));
    // Hovering: moves are reported only over a target, and only those are the list's.
    p.log.clear();
    EXPECT_FALSE(p.hover(90, 90));
    EXPECT_TRUE(p.hover(22, 22));
    EXPECT_EQ(p.log, (std::vector<std::string>{"mouseMove:icon"}));
    // The pointer in each object's own space: 22 - 20 = 2 for the icon and 22 - 10 = 12 for the
    // panel.
    EXPECT_FLOAT_EQ(p.icon->mouseX(), 2);
    EXPECT_FLOAT_EQ(p.panel->mouseY(), 12);
}

TEST(ClassicPointer, OverOutAndRollEventsFollowThePointer) {
    Panel p;
    p.record(&p.stage, {MouseEvent::kMouseOver, MouseEvent::kMouseOut});
    // The casts give the list one element type, which a braced list in a range-for needs.
    for (DisplayObject* o :
         {static_cast<DisplayObject*>(p.panel), static_cast<DisplayObject*>(p.item),
          static_cast<DisplayObject*>(p.icon)}) {
        // Roll events do not bubble, so each object needs its own listener. If they did, the panel
        // would log the icon's as well.
        p.record(o, {MouseEvent::kRollOver, MouseEvent::kRollOut});
    }
    p.hover(22, 22);
    // The name after '>' is the object at the other end of the move, "none" when there is none.
    // Roll-overs run from the outermost object inwards, roll-outs from the innermost outwards.
    EXPECT_EQ(p.log, (std::vector<std::string>{"mouseOver:icon>none", "rollOver:panel>none",
                                               "rollOver:item>none", "rollOver:icon>none"}));
    p.log.clear();
    // The pointer stays within the panel, so only the icon and the item are rolled out of; the
    // panel gets a mouse-over for its own background but no roll-over.
    p.hover(15, 15);  // onto the panel's own background
    EXPECT_EQ(p.log, (std::vector<std::string>{"mouseOut:icon>panel", "rollOut:icon>panel",
                                               "rollOut:item>panel", "mouseOver:panel>icon"}));
    p.log.clear();
    p.hover(16, 16);  // still on it: nothing
    p.press(90, 90);  // a press elsewhere leaves the panel too
    EXPECT_EQ(p.log, (std::vector<std::string>{"mouseOut:panel>none", "rollOut:panel>none"}));
    p.log.clear();
    p.press(15, 15);
    p.touch(TouchPhase::Cancelled, 15, 15);  // a cancelled touch leaves as well
    EXPECT_EQ(p.log, (std::vector<std::string>{"mouseOver:panel>none", "rollOver:panel>none",
                                               "mouseOut:panel>none", "rollOut:panel>none"}));
}

TEST(ClassicPointer, MasksAndClipRectanglesCutInput) {
    struct Case {
        const char* what;
        std::function<void(Panel&)> setup;
        float x, y;
        const char* target;
    };
    // The mask leaves the panel's left 15 pixels: global x 10 .. 25.
    auto maskPanel = [](Panel& p) {
        // The mask is a child of the stage, so it is placed in stage space and does not depend on
        // the panel's position.
        Shape* mask = p.stage.addChild(rectShape(10, 10, 15, 60, 0));
        p.panel->setMask(mask);
    };
    // The point (27, 22) lies on the icon but right of the panel's mask, so it tells cut input
    // from uncut. A mask lying above the icon does not stand in its way, and when the icon alone
    // is cut the press falls to the item behind it.
    const Case cases[] = {
        {"inside the mask", maskPanel, 22, 22, "icon"},
        {"outside the mask the panel is not there", maskPanel, 27, 22, ""},
        {"the mask itself takes nothing",
         [](Panel& p) { p.item->setMask(p.item->addChild(rectShape(0, 0, 5, 5, 0))); }, 21, 21,
         "icon"},
        {"a mask on a child cuts only that child",
         [](Panel& p) { p.icon->setMask(p.stage.addChild(rectShape(0, 0, 21, 21, 0))); }, 22, 22,
         "item"},
        {"a mask taken off again",
         [](Panel& p) {
             p.panel->setMask(p.stage.addChild(rectShape(0, 0, 1, 1, 0)));
             p.panel->setMask(nullptr);
         },
         27, 22, "icon"},
        {"a mask destroyed first no longer cuts",
         [](Panel& p) {
             Shape* mask = p.stage.addChild(rectShape(0, 0, 1, 1, 0));
             p.panel->setMask(mask);
             // removeChild hands back ownership and reset destroys the mask while the panel still
             // has it set. The panel must then act as unmasked and not reach for the dead object.
             p.stage.removeChild(mask).reset();
         },
         27, 22, "icon"},
        {"a clip rectangle in the sprite's own space",
         [](Panel& p) {
             // Five units from the item's left edge at 20 end at x 25: 22 is inside, 27 is not.
             p.item->setClipRect(Rectangle{0, 0, 5, 20});
         },
         22, 22, "icon"},
        {"outside the clip rectangle the panel below takes it",
         [](Panel& p) {
             p.item->setClipRect(Rectangle{0, 0, 5, 20});
         },
         27, 22, "panel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Panel p;
        c.setup(p);
        EXPECT_EQ(p.pressTarget(c.x, c.y), c.target);
    }
}

TEST(ClassicPointer, ListenersMayRemoveTheirOwnObject) {
    Panel p;
    std::vector<std::string> heard;
    p.panel->addEventListener(MouseEvent::kMouseDown, [&](platform::display::Event& e) {
        heard.push_back("panel hears " +
                        ClassicWorld::nameOf(static_cast<MouseEvent&>(e).targetObject()));
    });
    // Dropped outright while its own event runs: the panel still hears it, without a target.
    p.icon->addEventListener(MouseEvent::kMouseDown, [&](platform::display::Event&) {
        // Destroys the icon in the middle of its own dispatch. The event must go on to the panel
        // without touching the dead object, which is why its target then reads as none.
        p.item->removeChild(p.icon).reset();
    });
    p.press(22, 22);
    p.release(22, 22);
    // Compared before the taps below, since the panel's listener stays on and they add further
    // entries.
    EXPECT_EQ(heard, (std::vector<std::string>{"panel hears none"}));
    // What remains is the item's own square.
    EXPECT_EQ(p.item->numChildren(), 1);

    // Disposed by its click: gone once the dispatch is over.
    int clicks = 0;
    // With the icon gone, (22, 22) hits the item itself.
    p.item->addEventListener(MouseEvent::kClick, [&](platform::display::Event&) {
        ++clicks;
        p.item->removeFromParent(true);
        // The item has already left the panel while its listener is still running; only the
        // background remains.
        EXPECT_EQ(p.panel->numChildren(), 1);
    });
    p.tap(22, 22);
    // The second tap lands on the panel's background, so the count stays at 1.
    p.tap(22, 22);
    EXPECT_EQ(clicks, 1);
}

TEST(ClassicPointer, ALostReleaseDoesNotBlockTheNextPress) {
    Panel p;
    p.record(&p.stage, kButtonEvents);
    p.press(22, 22);
    // The release never came; a press beside the panel is no longer the list's.
    EXPECT_FALSE(p.press(90, 90));
    // The failed press has also ended the old touch: the icon gets no mouse-up, neither now nor
    // from the tap that follows.
    EXPECT_FALSE(p.release(90, 90));
    EXPECT_TRUE(p.tap(15, 15));
    EXPECT_EQ(p.log, (std::vector<std::string>{"mouseDown:icon", "mouseDown:panel", "mouseUp:panel",
                                               "click:panel"}));
}

}  // namespace
}  // namespace testing_classic
