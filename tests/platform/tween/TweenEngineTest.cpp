#include "platform/tween/TweenEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/EventQueue.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/Log.h"

namespace platform {
namespace {

// Stands in for a display object: accessors on a base class, as a sprite would inherit them.
class Node {
  public:
    float x() const { return mX; }
    void setX(float x) { mX = x; }
    float y() const { return mY; }
    void setY(float y) { mY = y; }

  private:
    float mX = 0;
    float mY = 0;
};
class Sprite : public Node {};

TweenProperty tx(Node& n, double end) {
    return property(n, "x", &Node::x, &Node::setX, end);
}
TweenProperty ty(Node& n, double end) {
    return property(n, "y", &Node::y, &Node::setY, end);
}

// Runs the engine on a frame loop of fixed 1/60 s steps, as the game does.
struct Rig {
    EventQueue queue;
    FrameLoop loop{queue};
    TweenEngine tweens;
    Rig() { tweens.attach(loop); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            loop.step();
        }
    }
};

TEST(TweenEngine, MovesLinearlyAndCompletesInTheFrameItEnds) {
    Rig rig;
    Sprite s;
    int done = 0;
    rig.tweens.start(&s, 0.4, {tx(s, 120)}, {.onComplete = [&] { ++done; }});
    rig.frames(12);
    EXPECT_NEAR(s.x(), 60, 1e-3);
    rig.frames(11);  // 23 frames: one short of 0.4 s
    EXPECT_LT(s.x(), 120);
    EXPECT_EQ(done, 0);
    rig.frames(1);
    EXPECT_EQ(s.x(), 120.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(rig.tweens.count(), 0u);
}

TEST(TweenEngine, DefaultEasingAppliesToTweensThatNameNone) {
    TweenEngine tweens;
    double named = 0;
    double unnamed = 0;
    tweens.setDefaultEasing(Easing::QuadOut);
    tweens.start(&named, 1.0, {property("v", named, 1.0)}, {.easing = Easing::Linear});
    tweens.start(&unnamed, 1.0, {property("v", unnamed, 1.0)});
    tweens.update(0.5);
    EXPECT_DOUBLE_EQ(named, 0.5);
    EXPECT_DOUBLE_EQ(unnamed, 0.75);
}

TEST(TweenEngine, NewTweenOfAPropertyReplacesTheRunningOne) {
    TweenEngine tweens;
    Sprite s;
    Sprite other;
    std::vector<std::string> done;
    auto both = tweens.start(&s, 1.0, {tx(s, 100), ty(s, 100)},
                             {.onComplete = [&] { done.push_back("both"); }});
    auto whole = tweens.start(&other, 1.0, {tx(other, 100)},
                              {.onComplete = [&] { done.push_back("other"); }});
    tweens.update(0.5);

    // Taking over x leaves the first tween driving y; the other object is not touched.
    tweens.start(&s, 1.0, {tx(s, -50)}, {.onComplete = [&] { done.push_back("x"); }});
    EXPECT_TRUE(tweens.isActive(both));
    tweens.update(0.5);
    EXPECT_EQ(s.y(), 100.0f);
    EXPECT_NEAR(s.x(), 50 + (-50 - 50) * 0.5, 1e-4);
    EXPECT_EQ(other.x(), 100.0f);
    EXPECT_EQ(done, (std::vector<std::string>{"both", "other"}));

    // Taking over every property drops the old tween where it is, without its completion.
    tweens.start(&s, 1.0, {ty(s, 0)}, {.onComplete = [&] { done.push_back("y"); }});
    auto last = tweens.start(&s, 1.0, {ty(s, 300)});
    tweens.update(0.5);
    EXPECT_FALSE(tweens.isActive(whole));
    EXPECT_TRUE(tweens.isActive(last));
    EXPECT_EQ(s.y(), 200.0f);
    tweens.update(0.5);
    EXPECT_EQ(done, (std::vector<std::string>{"both", "other", "x"}));
    EXPECT_EQ(s.y(), 300.0f);
}

TEST(TweenEngine, DelayedTweenStartsFromWhereThePropertyStandsWhenTheDelayEnds) {
    TweenEngine tweens;
    Sprite s;
    int slideDone = 0;
    // A slide out, and a return scheduled at once behind it: the return takes x over only once it
    // starts, so the slide still completes.
    tweens.start(&s, 0.1, {tx(s, 496)}, {.onComplete = [&] { ++slideDone; }});
    tweens.start(&s, 0.1, {tx(s, 710)}, {.delay = 1.6});
    tweens.update(0.1);
    EXPECT_EQ(s.x(), 496.0f);
    EXPECT_EQ(slideDone, 1);
    s.setX(500);
    tweens.update(1.5);
    EXPECT_EQ(s.x(), 500.0f);  // still waiting
    tweens.update(0.05);
    EXPECT_NEAR(s.x(), 605, 1e-3);
    tweens.update(0.05);
    EXPECT_EQ(s.x(), 710.0f);
}

TEST(TweenEngine, StoppingAnObjectsTweensCancelsThoseStillWaiting) {
    TweenEngine tweens;
    Sprite s;
    Sprite other;
    int done = 0;
    tweens.start(&s, 0.2, {tx(s, 10)}, {.onComplete = [&] { ++done; }});
    tweens.start(&s, 0.2, {ty(s, 10)}, {.delay = 1.0, .onComplete = [&] { ++done; }});
    tweens.start(&s, 0.0, {}, {.delay = 0.5, .onComplete = [&] { ++done; }});
    auto kept = tweens.start(&other, 0.2, {tx(other, 10)});
    tweens.update(0.1);
    tweens.stopTweensOf(&s);
    EXPECT_FALSE(tweens.hasTweensOf(&s));
    tweens.update(2.0);
    EXPECT_EQ(done, 0);
    EXPECT_NEAR(s.x(), 5, 1e-4);
    EXPECT_EQ(s.y(), 0.0f);
    EXPECT_FALSE(tweens.isActive(kept));  // completed normally
    EXPECT_EQ(other.x(), 10.0f);
}

TEST(TweenEngine, ZeroDurationAppliesAtTheNextUpdate) {
    Rig rig;
    Sprite s;
    std::vector<int> landed;
    // A flight of no distance: two legs of no duration, the second started by the first.
    rig.tweens.start(&s, 0.0, {tx(s, 5)}, {.onComplete = [&] {
        landed.push_back(1);
        rig.tweens.start(&s, 0.0, {tx(s, 7)}, {.onComplete = [&] { landed.push_back(2); }});
    }});
    EXPECT_EQ(s.x(), 0.0f);
    rig.frames(1);
    EXPECT_EQ(s.x(), 5.0f);
    EXPECT_EQ(landed, (std::vector<int>{1}));
    rig.frames(1);
    EXPECT_EQ(s.x(), 7.0f);
    EXPECT_EQ(landed, (std::vector<int>{1, 2}));
}

TEST(TweenEngine, PauseHoldsOnlyTheTweensThatExistedAndResetDropsAll) {
    TweenEngine tweens;
    double held = 0;
    double fresh = 0;
    int done = 0;
    tweens.start(&held, 1.0, {property("v", held, 1.0)}, {.onComplete = [&] { ++done; }});
    tweens.update(0.25);
    tweens.pauseAll(0);
    tweens.start(&fresh, 1.0, {property("v", fresh, 1.0)}, {.onComplete = [&] { ++done; }});
    tweens.update(0.5);
    EXPECT_DOUBLE_EQ(held, 0.25);
    EXPECT_DOUBLE_EQ(fresh, 0.5);
    tweens.pauseAll(0);  // pausing again, as a paused game does every frame, changes nothing
    tweens.resumeAll(0);
    tweens.update(0.25);
    EXPECT_DOUBLE_EQ(held, 0.5);
    EXPECT_DOUBLE_EQ(fresh, 0.75);
    tweens.reset();
    tweens.update(1.0);
    EXPECT_DOUBLE_EQ(held, 0.5);
    EXPECT_DOUBLE_EQ(fresh, 0.75);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tweens.count(), 0u);
}

// Two holders, as the application in the background and the paused game: each resume lifts only
// its own hold, and a group's pause leaves the other groups moving.
TEST(TweenEngine, EachHolderLiftsOnlyItsOwnPause) {
    constexpr PauseHolder kApp = 0;
    constexpr PauseHolder kGame = 1;
    constexpr TweenGroup kGameGroup = 7;
    struct Step {
        const char* what;
        std::function<void(TweenEngine&)> act;
        bool gameMoves;
        bool overlayMoves;
    };
    const std::vector<Step> steps = {
        {"nothing held", [](TweenEngine&) {}, true, true},
        {"game pauses its group", [&](TweenEngine& t) { t.pauseGroup(kGame, kGameGroup); }, false,
         true},
        {"application goes to the background", [&](TweenEngine& t) { t.pauseAll(kApp); }, false,
         false},
        {"application comes back", [&](TweenEngine& t) { t.resumeAll(kApp); }, false, true},
        {"application away again", [&](TweenEngine& t) { t.pauseAll(kApp); }, false, false},
        {"game resumes while away", [&](TweenEngine& t) { t.resumeAll(kGame); }, false, false},
        {"application back", [&](TweenEngine& t) { t.resumeAll(kApp); }, true, true},
        {"a holder out of range changes nothing", [&](TweenEngine& t) { t.pauseAll(32); }, true,
         true},
    };
    TweenEngine tweens;
    double game = 0;
    double overlay = 0;
    const TweenId walk =
        tweens.start(&game, 100.0, {property("v", game, 100.0)}, {.group = kGameGroup});
    tweens.start(&overlay, 100.0, {property("v", overlay, 100.0)});
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(tweens);
        const double gameBefore = game;
        const double overlayBefore = overlay;
        tweens.update(1.0);
        EXPECT_EQ(game > gameBefore, step.gameMoves);
        EXPECT_EQ(overlay > overlayBefore, step.overlayMoves);
        EXPECT_EQ(tweens.isPaused(walk), !step.gameMoves);
    }
}

TEST(TweenEngine, ChainedStepsLandExactlyOnEveryTarget) {
    Rig rig;
    Sprite s;
    const std::vector<float> path = {133.7f, 246.1f, 359.9f, 0.3f};
    std::size_t next = 0;
    std::vector<std::uint64_t> arrivals;
    std::function<void()> step = [&] {
        if (next > 0) {
            EXPECT_EQ(s.x(), path[next - 1]);
            arrivals.push_back(rig.loop.frameCount());
        }
        if (next < path.size()) {
            rig.tweens.start(&s, 0.4, {tx(s, path[next++])}, {.onComplete = step});
        }
    };
    step();
    rig.frames(24 * 4 + 5);
    // Each step starts in the frame after the previous one ended, so none is lost or gained.
    EXPECT_EQ(arrivals, (std::vector<std::uint64_t>{24, 48, 72, 96}));
}

TEST(TweenEngine, CompletionsMayStopReplaceAndResetTweens) {
    TweenEngine tweens;
    Sprite a;
    Sprite b;
    double waiting = 0;
    std::vector<std::string> log;
    // Started in this order, so a's completion runs first in the update in which all of them end.
    tweens.start(&a, 1.0, {tx(a, 10)}, {.onComplete = [&] {
        log.push_back("a");
        // Replaces b's running x before b's tween gets its turn in this update...
        tweens.start(&b, 1.0, {tx(b, -10)}, {.onComplete = [&] { log.push_back("b2"); }});
        // ...and stops a tween of its own object and one that waits.
        tweens.stopTweensOf(&a);
        tweens.stopTweensOf(&waiting);
    }});
    tweens.start(&a, 1.0, {ty(a, 10)}, {.onComplete = [&] { log.push_back("a.y"); }});
    tweens.start(&b, 1.0, {tx(b, 10)}, {.onComplete = [&] { log.push_back("b"); }});
    tweens.start(&waiting, 0.0, {}, {.delay = 2.0, .onComplete = [&] { log.push_back("w"); }});
    tweens.update(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_EQ(a.x(), 10.0f);
    EXPECT_EQ(b.x(), 0.0f);  // where the replaced tween left it: its turn never came
    EXPECT_EQ(a.y(), 0.0f);
    EXPECT_EQ(tweens.count(), 1u);

    tweens.start(&a, 0.5, {tx(a, 0)}, {.onComplete = [&] {
        log.push_back("reset");
        tweens.reset();
        tweens.start(&a, 0.5, {tx(a, 99)});
    }});
    tweens.update(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "reset"}));
    EXPECT_EQ(b.x(), -5.0f);  // moved before the reset, then held there
    // Only the tween started after the reset is left.
    EXPECT_EQ(tweens.count(), 1u);
    tweens.update(0.5);
    EXPECT_EQ(a.x(), 99.0f);
}

TEST(TweenEngine, BadArgumentsAreLoggedAndHarmless) {
    LogCapture log;
    TweenEngine tweens;
    Sprite s;
    int done = 0;
    tweens.start(&s, -1.0, {tx(s, 3), TweenProperty{"alpha", nullptr, nullptr, 1.0}},
                 {.onComplete = [&] { ++done; }});
    EXPECT_EQ(log.countStartingWith("ERROR :: tween"), 2);
    tweens.update(0.0);
    EXPECT_EQ(s.x(), 3.0f);
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace platform
