/*
 * Exercises touch delivery on small display trees, first by feeding TouchPoints straight to a
 * Stage, then through a GpuScene that places its stage inside a larger software-rendered surface.
 * Listeners turn the events they hear into short strings or counts, and the tests compare these
 * with the exact sequence expected. The tests pin down which object a press hits, how long the
 * touch stays bound to that object, and when it ends as cancelled. Delivery is stateful: a press
 * binds a finger, later phases follow that binding, and a lift or cancellation releases it, so the
 * order of dispatches inside a test matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/GpuScene.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"

namespace platform::display {
namespace {

// A stage 100 x 100 with a back quad over all of it and a front quad at (20, 20, 30, 30).
struct World {
    // Children added later lie on top, so adding the front after the back is what lets it win at
    // points both cover. The tree owns the objects; root, back and front are plain pointers into
    // it, and dangle once a test destroys the object behind them.
    World() : stage(100, 100) {
        root = stage.addChild(std::make_unique<Sprite>());
        back = root->addChild(std::make_unique<Quad>(100, 100));
        back->setName("back");
        front = root->addChild(std::make_unique<Quad>(30, 30));
        front->setName("front");
        front->setPosition(20, 20);
    }

    // The finger id comes last and defaults to 0, so successive points in single-finger tests
    // belong to the same finger.
    static TouchPoint point(TouchPhase phase, float x, float y, int id = 0) {
        return TouchPoint{id, phase, x, y};
    }

    // Records "name:phase" for every touch event that reaches `object`.
    void record(DisplayObject* object, std::vector<std::string>& log) {
        // The listener keeps a reference to the log, so the log must outlive any dispatch that can
        // reach the object.
        object->addEventListener(Event::kTouch, [object, &log](Event& e) {
            auto& touch = static_cast<TouchEvent&>(e);
            // The touch is looked up for the listening object, and is null when the event carries
            // none for it, which is logged as "none". Otherwise the digit is the phase's enum
            // value: in the expected strings below, 0 is Began, 1 Moved, 3 Ended, 4 Hover and 5
            // Cancelled.
            const Touch* t = touch.getTouch(object);
            auto* target = static_cast<DisplayObject*>(e.target());
            // The name logged is the event's target, which for a bubbling event can differ from
            // the object listening.
            log.push_back(target->name() + ":" + (t ? std::to_string(int(t->phase())) : "none"));
        });
    }

    Stage stage;
    Sprite* root;
    Quad* back;
    Quad* front;
};

// World is a base rather than a member so that tests name stage, front and back directly, while
// table-driven tests can still build separate Worlds of their own.
class TouchTest : public ::testing::Test, public World {};

TEST_F(TouchTest, HitTestFindsTheTopmostTouchableVisibleObject) {
    struct Case {
        const char* what;
        std::function<void(World&)> setup;
        Point at;
        const char* expected;  // name of the hit, "" for the stage itself
    };
    const Case cases[] = {
        {"front wins where both lie", [](World&) {}, {25, 25}, "front"},
        {"back elsewhere", [](World&) {}, {60, 60}, "back"},
        {"untouchable front lets the back be hit",
         [](World& t) { t.front->setTouchable(false); },
         {25, 25},
         "back"},
        {"invisible front is not hit",
         [](World& t) { t.front->setVisible(false); },
         {25, 25},
         "back"},
        {"untouchable container hides all below",
         [](World& t) { t.root->setTouchable(false); },
         {25, 25},
         ""},
        {"right and bottom edges are outside",
         [](World& t) { t.back->setVisible(false); },
         {50, 50},
         ""},
        {"left and top edges are inside",
         [](World& t) { t.back->setVisible(false); },
         {20, 20},
         "front"},
        {"a front scaled to nothing covers no point",
         [](World& t) {
             // At scale 0 the front's transform has no inverse, so a stage point has no matching
             // point in the front's own space. The hit test must treat that as a miss and fall
             // through to the back.
             t.front->setPosition(0, 0);
             t.front->setScale(0);
         },
         {60, 60},
         "back"},
        {"hit in a turned object's own space",
         [](World& t) {
             // With the back hidden, a miss on the front would give the stage, so the back cannot
             // mask a wrong answer.
             t.back->setVisible(false);
             t.front->setPivot(15, 15);
             t.front->setPosition(35, 35);
             // An eighth of a full turn puts the corners 15 * sqrt(2), about 21.2, from the
             // centre, so the top corner is near y = 13.8. The point (35, 14) is just inside it,
             // though the unturned square starts at y = 20.
             t.front->setRotation(0.785398f);  // a diamond around (35, 35)
         },
         {35, 14},
         "front"},
    };
    for (const Case& c : cases) {
        // Each case changes the tree, so it gets a World of its own instead of the fixture's;
        // otherwise a hidden or untouchable object would carry over into the next case.
        World fresh;
        c.setup(fresh);
        DisplayObject* hit = fresh.stage.hitTest(c.at);
        // A miss is reported as the stage itself, not as null, which is why the table spells it as
        // an empty name.
        ASSERT_NE(hit, nullptr) << c.what;
        EXPECT_EQ(hit == &fresh.stage ? std::string() : hit->name(), c.expected) << c.what;
    }
}

// The front spans 20 to 50 on both axes, so the move and the lift happen outside it and over the
// back. Both still go to the front, because the target is chosen once, at the press.
TEST_F(TouchTest, LaterPhasesGoToTheTargetOfTheBeginning) {
    std::vector<std::string> frontLog, backLog;
    record(front, frontLog);
    record(back, backLog);
    stage.dispatchTouch(point(TouchPhase::Began, 25, 25));
    stage.dispatchTouch(point(TouchPhase::Moved, 80, 80));  // over the back now
    stage.dispatchTouch(point(TouchPhase::Ended, 90, 90));
    EXPECT_EQ(frontLog, (std::vector<std::string>{"front:0", "front:1", "front:3"}));
    EXPECT_TRUE(backLog.empty());
}

TEST_F(TouchTest, TouchesBubbleToTheStageAndMissesTargetTheStage) {
    std::vector<std::string> stageLog;
    stage.addEventListener(Event::kTouch, [&](Event& e) {
        auto* target = static_cast<DisplayObject*>(e.target());
        stageLog.push_back(target == &stage ? "stage" : target->name());
    });
    stage.dispatchTouch(point(TouchPhase::Began, 25, 25));
    stage.dispatchTouch(point(TouchPhase::Ended, 25, 25));
    // Without the back, (90, 90) lies on no child, so the stage becomes the target.
    back->setVisible(false);
    stage.dispatchTouch(point(TouchPhase::Began, 90, 90));
    EXPECT_EQ(stageLog, (std::vector<std::string>{"front", "front", "stage"}));
}

TEST_F(TouchTest, PositionsReadInAnyObjectsSpace) {
    // The front's origin stays at (20, 20) and its scale is 2, so the stage point (30, 40) reads
    // as ((30 - 20) / 2, (40 - 20) / 2) = (5, 10) in its space.
    front->setScale(2);
    Point inFront, inStage;
    front->addEventListener(Event::kTouch, [&](Event& e) {
        const Touch* t = static_cast<TouchEvent&>(e).getTouch(front);
        inFront = t->getLocation(front);
        inStage = t->getLocation(&stage);
    });
    stage.dispatchTouch(point(TouchPhase::Began, 30, 40));
    EXPECT_FLOAT_EQ(inFront.x, 5);
    EXPECT_FLOAT_EQ(inFront.y, 10);
    EXPECT_FLOAT_EQ(inStage.x, 30);
    EXPECT_FLOAT_EQ(inStage.y, 40);
}

TEST_F(TouchTest, WithMultiTouchOffASecondFingerIsIgnored) {
    std::vector<std::string> log;
    record(back, log);
    record(front, log);
    stage.dispatchTouch(point(TouchPhase::Began, 25, 25, 1));
    // The second finger is dropped from its press on, so its lift must not end the touch of the
    // first.
    stage.dispatchTouch(point(TouchPhase::Began, 80, 80, 2));
    stage.dispatchTouch(point(TouchPhase::Ended, 80, 80, 2));
    stage.dispatchTouch(point(TouchPhase::Ended, 25, 25, 1));
    // Front's events bubble through root, not back: only front entries.
    EXPECT_EQ(log, (std::vector<std::string>{"front:0", "front:3"}));
    // With the first finger lifted, the one that was ignored before can start a touch.
    stage.dispatchTouch(point(TouchPhase::Began, 80, 80, 2));
    EXPECT_EQ(log.back(), "back:0");
}

// The front hears neither an end nor a cancellation for the touch that is replaced: its log stays
// at the single "front:0".
TEST_F(TouchTest, ABeginningOfAFingerStillDownStartsItAfresh) {
    std::vector<std::string> log;
    record(front, log);
    record(back, log);
    stage.dispatchTouch(point(TouchPhase::Began, 25, 25));
    // Its end never came; the next press of the same finger is taken as a new touch.
    stage.dispatchTouch(point(TouchPhase::Began, 80, 80));
    stage.dispatchTouch(point(TouchPhase::Ended, 80, 80));
    EXPECT_EQ(log, (std::vector<std::string>{"front:0", "back:0", "back:3"}));
}

TEST_F(TouchTest, AHoverThatLeavesTellsTheOldTargetWithATouchNotItsOwn) {
    std::vector<std::string> log;
    record(front, log);
    stage.dispatchTouch(point(TouchPhase::Hover, 25, 25));
    stage.dispatchTouch(point(TouchPhase::Hover, 30, 30));
    // The pointer passes from the front to the back. The front still gets an event with itself as
    // target, but looking up its own touch there gives null, and that is how a listener knows the
    // hover has left.
    stage.dispatchTouch(point(TouchPhase::Hover, 80, 80));
    EXPECT_EQ(log, (std::vector<std::string>{"front:4", "front:4", "front:none"}));
}

TEST_F(TouchTest, AHoverTargetDestroyedByTheOldTargetsListenerIsNotTold) {
    int backHeard = 0;
    back->addEventListener(Event::kTouch, [&](Event&) { ++backHeard; });
    stage.dispatchTouch(point(TouchPhase::Hover, 25, 25));
    // Added after the first hover, so its first call comes when the pointer leaves. The old target
    // is told before the new one, which gives this listener the chance to destroy the back before
    // its turn.
    front->addEventListener(Event::kTouch, [&](Event&) {
        if (back) {
            back->removeFromParent();  // handed back and dropped: destroyed at once
            // Clearing the pointer keeps a further call of this listener from using the destroyed
            // object.
            back = nullptr;
        }
    });
    stage.dispatchTouch(point(TouchPhase::Hover, 80, 80));
    EXPECT_EQ(backHeard, 0);
    EXPECT_EQ(root->numChildren(), 1);
}

TEST_F(TouchTest, ATargetDestroyedMidTouchGetsNoFurtherPhases) {
    int heard = 0;
    stage.addEventListener(Event::kTouch, [&](Event&) { ++heard; });
    stage.dispatchTouch(point(TouchPhase::Began, 25, 25));
    // The front is destroyed here rather than handed back, so nothing is left to receive a
    // cancellation. The move and the lift are dropped silently, and the stage's count stays at 1.
    front->removeFromParent(true);
    stage.dispatchTouch(point(TouchPhase::Moved, 26, 25));
    stage.dispatchTouch(point(TouchPhase::Ended, 25, 25));
    EXPECT_EQ(heard, 1);
    // The touch is over: the next one starts afresh on what is there now.
    stage.dispatchTouch(point(TouchPhase::Began, 25, 25));
    EXPECT_EQ(heard, 2);
}

// A touch stays with its object while a touch where it was pressed, a point that moves with the
// object, would still reach it; otherwise it ends as cancelled, noticed at its next phase or at
// the next frame, and the finger's later phases go nowhere. The next press starts afresh.
TEST_F(TouchTest, ATouchWhoseObjectStopsTakingItEndsAsCancelled) {
    struct Case {
        const char* what;
        // The second argument lets a case keep an object it takes off the stage alive, so that its
        // listener can still hear the cancellation.
        std::function<void(World&, std::vector<std::unique_ptr<DisplayObject>>&)> change;
        bool kept;
    };
    using Taken = std::vector<std::unique_ptr<DisplayObject>>;
    const Case cases[] = {
        {"made untouchable", [](World& w, Taken&) { w.front->setTouchable(false); }, false},
        {"its container made untouchable", [](World& w, Taken&) { w.root->setTouchable(false); },
         false},
        {"its container hidden", [](World& w, Taken&) { w.root->setVisible(false); }, false},
        {"covered by an object that takes touches",
         [](World& w, Taken&) { w.root->addChild(std::make_unique<Quad>(100, 100)); }, false},
        {"taken off the stage",
         [](World& w, Taken& taken) { taken.push_back(w.front->removeFromParent()); }, false},
        {"covered by an object that takes none",
         [](World& w, Taken&) {
             // An untouchable cover is passed over by the hit test, so the front is still what a
             // touch at the pressed point reaches.
             w.root->addChild(std::make_unique<Quad>(100, 100))->setTouchable(false);
         },
         true},
        {"moved away from the finger", [](World& w, Taken&) { w.front->setPosition(60, 60); },
         true},
        {"shrunk about its centre, pressed near its corner",
         [](World& w, Taken&) {
             // Scaled by 0.9 about (35, 35), the front spans 21.5 to 48.5 and no longer covers the
             // press at (21, 21). The touch is kept because the pressed point, (1, 1) in the
             // front's space, has moved with it to (22.4, 22.4).
             w.front->setPivot(15, 15);
             w.front->setPosition(35, 35);
             w.front->setScale(0.9f);
         },
         true},
    };
    for (const Case& c : cases) {
        // Every change runs twice: once with the next phase noticing it, once with a frame
        // noticing it first. The final log must be the same both ways.
        for (const bool byFrame : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (byFrame ? ", a frame first" : ""));
            World w;
            Taken taken;
            std::vector<std::string> log;
            w.record(w.front, log);
            int heardOnStage = 0;
            w.stage.addEventListener(Event::kTouch, [&](Event&) { ++heardOnStage; });
            w.stage.dispatchTouch(point(TouchPhase::Began, 21, 21));
            c.change(w, taken);
            if (byFrame) {
                w.stage.broadcastEnterFrame(0);
                // The press is one entry; a lost touch has its cancellation as the second before
                // any further phase arrives.
                EXPECT_EQ(log.size(), c.kept ? 1u : 2u);
            }
            // Without a frame first, this move is what uncovers a lost touch, and the front hears
            // Cancelled in place of Moved. The lift after it reaches nobody.
            w.stage.dispatchTouch(point(TouchPhase::Moved, 22, 21));
            w.stage.dispatchTouch(point(TouchPhase::Ended, 22, 21));
            const std::vector<std::string> expected =
                c.kept ? std::vector<std::string>{"front:0", "front:1", "front:3"}
                       : std::vector<std::string>{"front:0", "front:5"};
            EXPECT_EQ(log, expected);
            // Off the stage the object's touches climb no further.
            EXPECT_EQ(heardOnStage, taken.empty() ? int(expected.size()) : 1);
            heardOnStage = 0;
            // Whatever the change left at (90, 90), be it a quad or the bare stage, the press is
            // heard on the stage exactly once, so no state of the old touch lingers.
            w.stage.dispatchTouch(point(TouchPhase::Began, 90, 90));
            EXPECT_EQ(heardOnStage, 1);
        }
    }
}

// The stage takes every touch on anything on it: a touch on the stage itself stays whatever
// comes over the place where it began.
TEST_F(TouchTest, ATouchOnTheStageItselfIsNeverCovered) {
    back->setVisible(false);
    std::vector<std::string> phases;
    stage.addEventListener(Event::kTouch, [&](Event& e) {
        phases.push_back(std::to_string(int(static_cast<TouchEvent&>(e).touches()[0].phase())));
    });
    stage.dispatchTouch(point(TouchPhase::Began, 90, 90));
    // The new quad covers the pressed point and takes touches, which would cancel a touch on the
    // front. Here the frame and the lift must bring no cancellation, only 0 and then 3.
    root->addChild(std::make_unique<Quad>(100, 100));
    stage.broadcastEnterFrame(0);
    stage.dispatchTouch(point(TouchPhase::Ended, 90, 90));
    EXPECT_EQ(phases, (std::vector<std::string>{"0", "3"}));
}

TEST(GpuSceneTouch, ViewPortOffsetStoppedSceneAndTouchSwitch) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner block destroys the scene before the renderer it was given, and the renderer
        // goes before the surface it draws into.
        GpuScene scene(
            renderer, [](GpuScene&) { return std::make_unique<Sprite>(); },
            Rectangle{10, 20, 40, 40});
        Point seen{-1, -1};
        int count = 0;
        scene.stage().addEventListener(Event::kTouch, [&](Event& e) {
            seen = static_cast<TouchEvent&>(e).touches().front().getLocation(&scene.stage());
            ++count;
        });
        scene.dispatchTouch({0, TouchPhase::Began, 15, 25});
        EXPECT_EQ(count, 0) << "a stopped scene takes no touches";
        scene.start();
        scene.dispatchTouch({0, TouchPhase::Began, 15, 25});
        EXPECT_EQ(count, 1);
        // The view port starts at (10, 20), so the incoming point (15, 25) is (5, 5) on the stage.
        EXPECT_FLOAT_EQ(seen.x, 5);
        EXPECT_FLOAT_EQ(seen.y, 5);
        // The touch that is down is ended as cancelled; the lift that follows is ignored.
        scene.setTouchable(false);
        EXPECT_EQ(count, 2);
        scene.dispatchTouch({0, TouchPhase::Ended, 15, 25});
        EXPECT_EQ(count, 2);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// A scene 40 x 40 at (10, 20) whose root holds a left and a right quad, each 20 x 40.
struct SceneWorld {
    // The initialisers depend on the members' declaration order: the renderer needs the surface
    // and the scene needs the renderer. In incoming coordinates the left quad spans x 10 to 30 and
    // the right one 30 to 50, so the tests press at x = 15 for left and 35 for right.
    SceneWorld()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer(SDL_CreateSoftwareRenderer(surface)),
          scene(std::make_unique<GpuScene>(
              renderer, [](GpuScene&) { return std::make_unique<Sprite>(); },
              Rectangle{10, 20, 40, 40})) {
        auto* root = static_cast<Sprite*>(scene->root());
        left = root->addChild(std::make_unique<Quad>(20, 40));
        left->setName("left");
        right = root->addChild(std::make_unique<Quad>(20, 40));
        right->setName("right");
        right->setX(20);
        for (Quad* quad : {left, right}) {
            // Capturing this ties the listeners to this object's address, so a SceneWorld must
            // stay where it was built.
            quad->addEventListener(Event::kTouch, [this, quad](Event& e) {
                const Touch* t = static_cast<TouchEvent&>(e).getTouch(quad);
                heard.push_back(quad->name() + ":" + (t ? std::to_string(int(t->phase())) : "-"));
            });
        }
        scene->start();
    }
    ~SceneWorld() {
        // The scene is reset by hand because members are destroyed only after this body, when the
        // renderer would already be gone.
        scene.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<GpuScene> scene;
    Quad* left;
    Quad* right;
    std::vector<std::string> heard;
};

// The phases are spelled from the enum, in the same way as the listeners write them, so the
// expected strings do not depend on the numeric values.
const std::string kBegan = std::to_string(int(TouchPhase::Began));
const std::string kEnded = std::to_string(int(TouchPhase::Ended));
const std::string kCancelled = std::to_string(int(TouchPhase::Cancelled));

TEST(GpuSceneTouch, ATouchDownWhenTheSceneStopsTakingTouchesEndsAsCancelled) {
    struct Case {
        const char* name;
        std::function<void(GpuScene&)> hold;
        std::function<void(GpuScene&)> release;
    };
    const Case cases[] = {
        {"stopped", [](GpuScene& s) { s.stop(); }, [](GpuScene& s) { s.start(); }},
        {"untouchable", [](GpuScene& s) { s.setTouchable(false); },
         [](GpuScene& s) { s.setTouchable(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneWorld w;
        // One touch over before the hold, one still down.
        w.scene->dispatchTouch({0, TouchPhase::Began, 35, 25});
        w.scene->dispatchTouch({0, TouchPhase::Ended, 35, 25});
        w.scene->dispatchTouch({0, TouchPhase::Began, 15, 25});
        c.hold(*w.scene);
        EXPECT_EQ(w.heard, (std::vector<std::string>{"right:" + kBegan, "right:" + kEnded,
                                                     "left:" + kBegan, "left:" + kCancelled}));
        // Its finger lifted later belongs to no touch any more.
        c.release(*w.scene);
        w.heard.clear();
        w.scene->dispatchTouch({0, TouchPhase::Ended, 15, 25});
        EXPECT_TRUE(w.heard.empty());
        w.scene->dispatchTouch({0, TouchPhase::Began, 35, 25});
        EXPECT_EQ(w.heard, (std::vector<std::string>{"right:" + kBegan}));
        // A scene already held has no touch left to end.
        c.hold(*w.scene);
        c.hold(*w.scene);
        // The two entries are the press on the right quad and its cancellation by the first hold;
        // the second hold adds nothing.
        EXPECT_EQ(w.heard.size(), 2u);
    }
}

TEST(GpuSceneTouch, ACancellationThatDestroysAnotherTouchedObjectIsSafe) {
    SceneWorld w;
    // Both fingers must be down at once, and without this the second press would be ignored.
    w.scene->setMultiTouch(true);
    w.left->addEventListener(Event::kTouch, [&w](Event& e) {
        const Touch* t = static_cast<TouchEvent&>(e).getTouch(w.left);
        if (t && t->phase() == TouchPhase::Cancelled) {
            // Stopping cancels the left touch first, and this destroys the right quad while its
            // own cancellation is still due. The scene must notice that the target is gone, so no
            // cancelled entry for the right quad appears in the log.
            w.right->removeFromParent(true);
        }
    });
    w.scene->dispatchTouch({1, TouchPhase::Began, 15, 25});
    w.scene->dispatchTouch({2, TouchPhase::Began, 35, 25});
    w.scene->stop();
    EXPECT_EQ(w.heard, (std::vector<std::string>{"left:" + kBegan, "right:" + kBegan,
                                                 "left:" + kCancelled}));
}

}  // namespace
}  // namespace platform::display
