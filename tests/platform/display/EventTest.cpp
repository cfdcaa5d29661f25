/*
 * Checks how events travel through a display tree and what happens when listeners change the tree
 * while an event is under way. Every test builds a Tree, attaches listeners that record what they
 * hear, dispatches, and compares the record. The chain from target to stage is fixed before the
 * first listener runs. Disposed objects live on until the dispatch ends, but one that is handed
 * back and dropped dies at once, in the middle of it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

namespace platform::display {
namespace {

// stage > parent > child
struct Tree {
    // The stage owns both objects, and parent and child are plain pointers that dangle once a test
    // destroys what they point to. The quad covers 0 to 10 both ways, so a touch at 5, 5 hits it.
    Tree() : stage(100, 100) {
        parent = stage.addChild(std::make_unique<Sprite>());
        parent->setName("parent");
        child = parent->addChild(std::make_unique<Quad>(10, 10));
        child->setName("child");
    }
    Stage stage;
    Sprite* parent;
    Quad* child;
};

TEST(Events, BubblingClimbsToTheStageAndStopsWhenAsked) {
    struct Case {
        bool bubbles;
        bool stopAtParent;
        std::vector<std::string> expected;
    };
    // Stopping at the parent keeps the event from the stage, but the parent's other listener still
    // runs, which is what "parent again" shows. Without bubbling the target alone hears the event.
    const Case cases[] = {
        {true, false, {"child", "parent", "stage"}},
        {true, true, {"child", "parent", "parent again"}},
        {false, false, {"child"}},
    };
    for (const Case& c : cases) {
        Tree t;
        std::vector<std::string> order;
        t.child->addEventListener("ping", [&](Event&) { order.push_back("child"); });
        t.parent->addEventListener("ping", [&](Event& e) {
            order.push_back("parent");
            // The target stays the child all the way up; the current target is the object whose
            // listener is running.
            EXPECT_EQ(e.target(), t.child);
            EXPECT_EQ(e.currentTarget(), t.parent);
            if (c.stopAtParent) {
                e.stopPropagation();
            }
        });
        t.parent->addEventListener("ping", [&](Event&) {
            if (c.stopAtParent) {
                order.push_back("parent again");
            }
        });
        t.stage.addEventListener("ping", [&](Event&) { order.push_back("stage"); });
        t.child->dispatchEventWith("ping", c.bubbles);
        EXPECT_EQ(order, c.expected);
    }
}

TEST(Events, CarryAnObjectOrAText) {
    Tree t;
    DisplayObject* gotObject = nullptr;
    std::string gotText;
    t.parent->addEventListener("btnHandler", [&](Event& e) { gotObject = e.dataObject(); });
    t.parent->addEventListener("backFromGame", [&](Event& e) { gotText = *e.dataText(); });
    // This event has to bubble, as the listener sits on the parent. The text below is dispatched
    // at the parent itself and need not.
    t.child->dispatchEventWith("btnHandler", true, t.child);
    t.parent->dispatchEventWith("backFromGame", false, std::string("skiplevel"));
    EXPECT_EQ(gotObject, t.child);
    EXPECT_EQ(gotText, "skiplevel");
}

TEST(Events, ListenersRemovedOrAddedDuringADispatch) {
    Tree t;
    std::vector<std::string> calls;
    // Declared ahead of the first connection because the first listener resets it by reference.
    platform::Connection second;
    platform::Connection first = t.child->on("ping", [&](Event&) {
        calls.push_back("first");
        first.reset();   // itself
        second.reset();  // one not yet called
        // A listener added during a dispatch waits for the next one. By then the first listener is
        // gone, so this line runs once and the second ping gives "third", "added".
        t.child->addEventListener("ping", [&](Event&) { calls.push_back("added"); });
    });
    second = t.child->on("ping", [&](Event&) { calls.push_back("second"); });
    t.child->addEventListener("ping", [&](Event&) { calls.push_back("third"); });

    t.child->dispatchEventWith("ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    t.child->dispatchEventWith("ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));
}

TEST(Events, AConnectionTakesItsListenerOffAndMayOutliveItsObject) {
    Tree t;
    int pings = 0;
    platform::Connection connection = t.child->on("ping", [&](Event&) { ++pings; });
    t.child->dispatchEventWith("ping");
    connection.reset();
    t.child->dispatchEventWith("ping");
    EXPECT_EQ(pings, 1);
    EXPECT_FALSE(t.child->hasEventListener("ping"));

    {
        platform::Connection kept = t.child->on("ping", [&](Event&) { ++pings; });
        // Gone with its object: the connection left behind takes nothing off.
        t.child->removeFromParent(true);
        t.parent->dispatchEventWith("ping");
    }
    EXPECT_EQ(pings, 1);
}

TEST(Events, RemovingAllListenersOfOneTypeOrOfEveryType) {
    Tree t;
    int pings = 0, pongs = 0;
    t.child->addEventListener("ping", [&](Event&) { ++pings; });
    t.child->addEventListener("ping", [&](Event&) { ++pings; });
    t.child->addEventListener("pong", [&](Event&) { ++pongs; });
    // Takes off both ping listeners and leaves pong; the call without a type further down clears
    // that as well.
    t.child->removeEventListeners("ping");
    t.child->dispatchEventWith("ping");
    t.child->dispatchEventWith("pong");
    EXPECT_EQ(pings, 0);
    EXPECT_EQ(pongs, 1);
    EXPECT_FALSE(t.child->hasEventListener("ping"));
    t.child->removeEventListeners();
    t.child->dispatchEventWith("pong");
    EXPECT_EQ(pongs, 1);
}

TEST(Events, AnObjectMayDisposeItselfOrItsParentInItsOwnEvent) {
    Tree t;
    // A handle turns null when its object is destroyed, so it can be asked after the disposal,
    // when the plain pointers in the tree no longer can.
    DisplayObject::Handle child = t.child->handle();
    DisplayObject::Handle parent = t.parent->handle();
    bool stageHeard = false;
    t.stage.addEventListener("triggered", [&](Event& e) {
        // Disposed objects stay alive until the dispatch is over.
        EXPECT_NE(child.get(), nullptr);
        EXPECT_EQ(e.target(), child.get());
        stageHeard = true;
    });
    // The target and its parent both leave the tree before the event has climbed past the child.
    t.child->addEventListener("triggered", [&](Event&) {
        t.child->removeFromParent(true);
        t.parent->removeFromParent(true);
    });
    t.child->dispatchEventWith("triggered", true);
    EXPECT_TRUE(stageHeard) << "the chain was fixed before the listeners ran";
    EXPECT_EQ(child.get(), nullptr);
    EXPECT_EQ(parent.get(), nullptr);
    EXPECT_EQ(t.stage.numChildren(), 0);
}

TEST(Events, DisposalDuringATouchEndIsSafe) {
    Tree t;
    t.child->addEventListener(Event::kTouch, [&](Event& e) {
        // The cast relies on touch listeners being handed a TouchEvent. During Began there is no
        // ended touch on the child, so the parent goes only on the second dispatch, while its
        // child is the target.
        if (static_cast<TouchEvent&>(e).getTouch(t.child, TouchPhase::Ended)) {
            t.parent->removeFromParent(true);
        }
    });
    t.stage.dispatchTouch({0, TouchPhase::Began, 5, 5});
    t.stage.dispatchTouch({0, TouchPhase::Ended, 5, 5});
    EXPECT_EQ(t.stage.numChildren(), 0);
}

TEST(Events, AnObjectDroppedAfterRemovalInItsOwnListenerEndsItsDispatchSafely) {
    // removeFromParent() without disposal hands the object back; dropping it destroys the object
    // while its own listener is still running.
    Tree t;
    int laterListener = 0;
    bool parentHeard = false;
    // The returned owner is discarded, so the quad dies inside this call. Its second listener goes
    // with it and must not run.
    t.child->addEventListener("triggered", [&](Event&) { t.child->removeFromParent(); });
    t.child->addEventListener("triggered", [&](Event&) { ++laterListener; });
    t.parent->addEventListener("triggered", [&](Event& e) {
        parentHeard = true;
        EXPECT_EQ(e.target(), nullptr) << "the destroyed target is not handed on";
    });
    t.child->dispatchEventWith("triggered", true);
    EXPECT_EQ(laterListener, 0);
    EXPECT_TRUE(parentHeard) << "the rest of the chain still hears a bubbling event";
    EXPECT_EQ(t.parent->numChildren(), 0);

    auto* quad = t.parent->addChild(std::make_unique<Quad>(10, 10));
    // The same with touches: the quad is already destroyed during Began, so the Ended that follows
    // belongs to a touch whose object no longer exists.
    quad->addEventListener(Event::kTouch, [&](Event&) { quad->removeFromParent(); });
    t.stage.dispatchTouch({0, TouchPhase::Began, 5, 5});
    t.stage.dispatchTouch({0, TouchPhase::Ended, 5, 5});
    EXPECT_EQ(t.parent->numChildren(), 0);
}

TEST(Events, EnterFrameReachesEveryObjectOnTheStageWithThePassedTime) {
    Tree t;
    auto* other = t.stage.addChild(std::make_unique<Quad>(1, 1));
    std::vector<std::string> seen;
    double passed = 0;
    t.child->addEventListener(Event::kEnterFrame, [&](Event& e) {
        passed = static_cast<EnterFrameEvent&>(e).passedTime();
        seen.push_back("child");
        // Removing a later listener's object in the same frame: it is not called.
        other->removeFromParent(true);
    });
    other->addEventListener(Event::kEnterFrame, [&](Event&) { seen.push_back("other"); });
    t.stage.addEventListener(Event::kEnterFrame, [&](Event&) { seen.push_back("stage"); });

    // Never added to a stage, so the broadcast must pass it by.
    Quad offStage(1, 1);
    offStage.addEventListener(Event::kEnterFrame, [&](Event&) { seen.push_back("off stage"); });

    t.stage.broadcastEnterFrame(1.0 / 60);
    // The stage comes first although its listener was attached last, so the order is not that of
    // attaching. "other" is missing because the child's listener disposed of it before its turn.
    EXPECT_EQ(seen, (std::vector<std::string>{"stage", "child"}));
    EXPECT_DOUBLE_EQ(passed, 1.0 / 60);
}

}  // namespace
}  // namespace platform::display
