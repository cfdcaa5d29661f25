/*
 * Steps a Harness frame by frame to show that the runtime's own loop drives its tweens and its
 * audio, including a backend swapped in by the test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/FakeAudioBackend.h"
#include "platform/runtime/Harness.h"

namespace platform {
namespace {

TEST(RuntimeServices, TweenEngineRunsInTheFrameLoop) {
    Harness harness;
    double value = 0;
    bool done = false;
    harness.runtime().tweens().start(&value, 0.5, {property("value", value, 10.0)},
                                     {.onComplete = [&] { done = true; }});
    // At 60 frames a second, 0.5 s is 30 frames, so frame 29 must leave the tween short of its
    // end.
    harness.stepFrames(29);
    EXPECT_FALSE(done);
    EXPECT_GT(value, 0.0);
    harness.stepFrames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(value, 10.0);
}

TEST(RuntimeServices, AudioCanBeReplacedByAFake) {
    Harness harness;
    auto fake = std::make_unique<FakeAudioBackend>(harness.clock(), harness.runtime().events());
    fake->addSound("click", 0.1);
    // The move gives the backend away, so this pointer is taken first to read its plays
    // afterwards.
    FakeAudioBackend* raw = fake.get();
    harness.runtime().setAudio(std::move(fake));
    bool ended = false;
    auto& audio = harness.runtime().audio();
    audio.play(audio.load("click"), 0, 1, [&] { ended = true; });
    harness.stepFrames(8);
    EXPECT_TRUE(ended);
    EXPECT_EQ(raw->plays().size(), 1u);
}

}  // namespace
}  // namespace platform
