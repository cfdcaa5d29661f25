/*
 * Drives the frame loop by hand and checks what its handlers leave in local variables. step() runs
 * one frame directly, while advance() turns elapsed seconds into a number of whole steps and keeps
 * the remainder for the next call. Handlers registered with on() stay reachable through the
 * subscription it returns, so the tests hold these in locals. Each loop is built on an event queue
 * declared before it, so the queue is destroyed after the loop. The last test uses the queue
 * alone, since its delivery rule does not depend on frames.
 */
#include "platform/runtime/FrameLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

TEST(FrameLoop, RunsPhasesInDocumentedOrder) {
    EventQueue queue;
    FrameLoop loop(queue);
    std::vector<std::string> order;
    // Registered out of phase order, so the expected sequence can come only from the phases and
    // not from the order of the on() calls.
    auto render = loop.on(FramePhase::Render, [&](double) { order.push_back("render"); });
    auto anim = loop.on(FramePhase::Animation, [&](double) { order.push_back("animation"); });
    auto enter = loop.on(FramePhase::EnterFrame, [&](double) { order.push_back("enter"); });
    auto timers = loop.on(FramePhase::Timers, [&](double) { order.push_back("timers"); });
    auto done = loop.on(FramePhase::Completions, [&](double) { order.push_back("completions"); });
    auto input = loop.on(FramePhase::Input, [&](double) {
        order.push_back("input");
        queue.post([&] { order.push_back("report"); });
    });
    loop.step();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "report", "completions", "timers", "enter",
                                               "animation", "render"}));
}

TEST(FrameLoop, AccumulatorPaysWholeStepsAndRendersOnce) {
    EventQueue queue;
    FrameLoop loop(queue);
    int logic = 0;
    int renders = 0;
    auto a = loop.on(FramePhase::EnterFrame, [&](double dt) {
        EXPECT_DOUBLE_EQ(dt, FrameLoop::kStep);
        ++logic;
    });
    auto b = loop.on(FramePhase::Render, [&](double) { ++renders; });

    EXPECT_EQ(loop.advance(1.0 / 120.0), 0);  // half a step: nothing yet
    EXPECT_EQ(renders, 0);
    EXPECT_EQ(loop.advance(1.0 / 120.0), 1);  // now a whole one
    EXPECT_EQ(loop.advance(3.0 / 60.0), 3);   // a slow display frame pays three steps
    EXPECT_EQ(logic, 4);
    // The half step rendered nothing; the one-step and the three-step advance rendered once each.
    EXPECT_EQ(renders, 2);
    // One second at 60 Hz is exactly 60 logic frames.
    for (int i = 0; i < 60; ++i) {
        loop.advance(1.0 / 60.0);
    }
    EXPECT_EQ(logic, 64);
    // A long stall is capped rather than replayed.
    EXPECT_EQ(loop.advance(10.0), FrameLoop::kMaxStepsPerFrame);
    // No backlog survives the cap: if the rest of the ten seconds were kept, this call would still
    // pay steps.
    EXPECT_EQ(loop.advance(0.0), 0);
}

TEST(FrameLoop, HandlersMayRemoveThemselvesAndOthersDuringAFrame) {
    EventQueue queue;
    FrameLoop loop(queue);
    int first = 0;
    int second = 0;
    int added = 0;
    FrameSubscription subSecond;
    FrameSubscription subAdded;
    FrameSubscription subFirst = loop.on(FramePhase::EnterFrame, [&](double) {
        ++first;
        // The handler goes on using its captures after this, so the loop must keep the callable
        // alive until it returns.
        subFirst.reset();   // itself
        subSecond.reset();  // a later handler of the same phase
        subAdded = loop.on(FramePhase::EnterFrame, [&](double) { ++added; });
    });
    subSecond = loop.on(FramePhase::EnterFrame, [&](double) { ++second; });
    loop.step();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(added, 0);  // first runs next frame
    loop.step();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 1);
    EXPECT_FALSE(subFirst.active());
    EXPECT_TRUE(subAdded.active());
}

TEST(FrameLoop, SubscriptionOutlivingLoopIsHarmless) {
    FrameSubscription sub;
    {
        EventQueue queue;
        FrameLoop loop(queue);
        sub = loop.on(FramePhase::Render, [](double) {});
        EXPECT_TRUE(sub.active());
    }
    EXPECT_FALSE(sub.active());
    sub.reset();
}

TEST(EventQueue, ReportsPostedDuringDeliveryWaitForNextDelivery) {
    EventQueue queue;
    std::vector<int> seen;
    queue.post([&] {
        seen.push_back(1);
        queue.post([&] { seen.push_back(3); });
    });
    queue.post([&] { seen.push_back(2); });
    queue.deliver();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    // Only the nested report is left: deliver() takes what was queued when it started, so a report
    // that posts again cannot keep it running forever.
    EXPECT_EQ(queue.pending(), 1u);
    queue.deliver();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace platform
