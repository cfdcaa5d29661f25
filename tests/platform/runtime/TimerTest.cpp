#include "platform/runtime/Timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/runtime/Harness.h"

namespace platform {
namespace {

// Frame numbers (from 1) at which the timer ticked and completed.
struct Record {
    std::vector<int> ticks;
    int completedAt = 0;
};

void watch(Timer& timer, Harness& h, Record& r) {
    timer.setOnTick(
        [&] { r.ticks.push_back(static_cast<int>(h.runtime().frameLoop().frameCount())); });
    timer.setOnComplete(
        [&] { r.completedAt = static_cast<int>(h.runtime().frameLoop().frameCount()); });
}

TEST(Timer, TicksOnExactFrames) {
    struct Case {
        double delayMs;
        int repeat;
        int frames;
        std::vector<int> ticks;
        int completedAt;
    };
    const Case cases[] = {
        // A second is 60 frames.
        {1000, 2, 200, {60, 120}, 120},
        // Just below one step still waits for the frame on which it falls due.
        {16, 3, 10, {1, 2, 3}, 3},
        // 30 ms: every other frame.
        {30, 4, 10, {2, 4, 6, 8}, 8},
        // Unlimited.
        {500, 0, 121, {30, 60, 90, 120}, 0},
        // Shorter than a step: the ticks that fell due all run in that frame.
        {5, 6, 2, {1, 1, 1, 2, 2, 2}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delayMs);
        Harness h;
        Timer timer(h.runtime().timers(), c.delayMs, c.repeat);
        Record r;
        watch(timer, h, r);
        timer.start();
        EXPECT_TRUE(r.ticks.empty());  // never inside start()
        h.stepFrames(c.frames);
        EXPECT_EQ(r.ticks, c.ticks);
        EXPECT_EQ(r.completedAt, c.completedAt);
        EXPECT_EQ(timer.running(), c.completedAt == 0);
    }
}

TEST(Timer, TwentySecondCounterAndThreeSecondHold) {
    Harness h;
    Timer counter(h.runtime().timers(), 1000, 20);
    Timer hold(h.runtime().timers(), 30, 100);
    Record rc;
    Record rh;
    watch(counter, h, rc);
    watch(hold, h, rh);
    counter.start();
    hold.start();
    h.stepFrames(1300);
    EXPECT_EQ(rc.ticks.size(), 20u);
    EXPECT_EQ(rc.completedAt, 1200);
    EXPECT_EQ(rh.ticks.size(), 100u);
    EXPECT_EQ(rh.completedAt, 180);
    EXPECT_EQ(counter.currentCount(), 20);
}

TEST(Timer, StopStartAndReset) {
    Harness h;
    Timer timer(h.runtime().timers(), 100, 3);
    Record r;
    watch(timer, h, r);
    timer.start();
    h.stepFrames(7);  // 116 ms: one tick at frame 6
    EXPECT_EQ(r.ticks, std::vector<int>{6});
    timer.stop();
    h.stepFrames(20);
    EXPECT_EQ(r.ticks.size(), 1u);
    EXPECT_EQ(timer.currentCount(), 1);
    timer.start();  // a whole delay again, from frame 27
    h.stepFrames(12);
    EXPECT_EQ(r.ticks, (std::vector<int>{6, 33, 39}));
    EXPECT_EQ(r.completedAt, 39);
    EXPECT_FALSE(timer.running());

    // Restarting a completed timer counts anew from 0.
    timer.start();
    h.stepFrames(6);
    EXPECT_EQ(timer.currentCount(), 1);
    timer.reset();
    EXPECT_FALSE(timer.running());
    EXPECT_EQ(timer.currentCount(), 0);
    h.stepFrames(20);
    EXPECT_EQ(timer.currentCount(), 0);
}

TEST(Timer, HandlersMayRestartOrDestroyTheirTimer) {
    Harness h;
    // The hold pattern: a press restarts the count from tick 0 while it runs.
    Timer restarted(h.runtime().timers(), 1000 / 60.0, 5);
    int ticks = 0;
    int completions = 0;
    restarted.setOnTick([&] {
        if (++ticks == 3) {
            restarted.reset();
            restarted.start();
        }
    });
    restarted.setOnComplete([&] { ++completions; });
    restarted.start();
    h.stepFrames(20);
    EXPECT_EQ(ticks, 8);
    EXPECT_EQ(completions, 1);

    auto doomed = std::make_unique<Timer>(h.runtime().timers(), 1000 / 60.0, 0);
    int doomedTicks = 0;
    doomed->setOnTick([&] {
        ++doomedTicks;
        doomed.reset();
    });
    doomed->start();
    h.stepFrames(3);
    EXPECT_EQ(doomedTicks, 1);
    EXPECT_FALSE(doomed);
}

TEST(Timer, OutlivingItsServiceIsHarmless) {
    std::unique_ptr<Timer> timer;
    {
        TimerService service;
        timer = std::make_unique<Timer>(service, 10, 1);
        timer->start();
    }
    timer->start();
    timer->stop();
}

}  // namespace
}  // namespace platform
