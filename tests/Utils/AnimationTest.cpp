/*
 * Checks how an Animation keeps the durations, start times, textures and sounds of its frames, and
 * what a change of frame rate does to them. The fixture's scene makes plain 4 x 4 textures, so a
 * test picks a number of frames and a rate and then reads the times back. Bad input is expected to
 * be refused with a set message and to leave the animation as it was.
 */
#include "Utils/Animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "WidgetScene.h"

namespace velmora {
namespace {

using testing_widgets::expectRefused;

class AnimationTest : public ::testing::Test {
  protected:
    std::vector<Animation::TexturePtr> frames(int n) {
        std::vector<Animation::TexturePtr> result;
        for (int i = 0; i < n; ++i) {
            result.push_back(world.solid(4, 4));
        }
        return result;
    }

    testing_widgets::WidgetScene world;
};

TEST_F(AnimationTest, WithoutTexturesIsRefused) {
    expectRefused([] { Animation(std::vector<Animation::TexturePtr>{}); }, "Empty texture array");
}

TEST_F(AnimationTest, FramesGetTheDefaultDurationAndStartOneAfterAnother) {
    Animation a(frames(3), 4);
    EXPECT_DOUBLE_EQ(a.defaultFrameDuration(), 0.25);
    EXPECT_DOUBLE_EQ(a.totalTime(), 0.75);
    EXPECT_DOUBLE_EQ(a.fps(), 4);
    EXPECT_TRUE(a.loop());

    // The durations become 0.5, 1.0, 0.25, 0.25 and 0.25, and the starts below are their running
    // sums. Index 4 equals the frame count at that moment, so the second insert appends a frame
    // with the default duration.
    a.addFrameAt(1, world.solid(4, 4), 7, 1.0);
    a.addFrameAt(4, world.solid(4, 4));
    a.setFrameDuration(0, 0.5);
    ASSERT_EQ(a.numFrames(), 5);
    const double starts[] = {0, 0.5, 1.5, 1.75, 2.0, 2.25};
    // Index 5 is one past the last frame and still valid here: it gives the end of the animation.
    for (int i = 0; i <= 5; ++i) {
        EXPECT_DOUBLE_EQ(a.getFrameStart(i), starts[i]) << "frame " << i;
    }
    EXPECT_DOUBLE_EQ(a.totalTime(), 2.25);
    EXPECT_EQ(a.getFrameSound(1), 7);
    EXPECT_EQ(a.getFrameSound(0), platform::kNoSound);
}

TEST_F(AnimationTest, FrameIndicesOutsideTheFramesAreRefusedAndChangeNothing) {
    Animation a(frames(2), 4);
    auto texture = world.solid(4, 4);
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"addFrameAt -1", [&] { a.addFrameAt(-1, texture); }},
        {"addFrameAt past the end", [&] { a.addFrameAt(3, texture); }},
        {"getFrameDuration", [&] { a.getFrameDuration(2); }},
        {"setFrameDuration", [&] { a.setFrameDuration(-1, 1); }},
        {"getFrameTexture", [&] { a.getFrameTexture(2); }},
        {"setFrameTexture", [&] { a.setFrameTexture(2, texture); }},
        {"getFrameSound", [&] { a.getFrameSound(-1); }},
        {"setFrameSound", [&] { a.setFrameSound(2, 1); }},
    };
    for (const auto& [what, call] : calls) {
        SCOPED_TRACE(what);
        expectRefused(call, "Invalid frame id");
    }
    EXPECT_EQ(a.numFrames(), 2);
    EXPECT_DOUBLE_EQ(a.totalTime(), 0.5);
}

TEST_F(AnimationTest, FrameRateRescalesEveryFrameAndZeroHoldsWithoutNaN) {
    Animation a(frames(3), 10);
    a.setFrameDuration(1, 0.2);  // twice the default
    a.setFrameDuration(2, 0);

    a.setFps(5);
    EXPECT_DOUBLE_EQ(a.getFrameDuration(0), 0.2);
    EXPECT_DOUBLE_EQ(a.getFrameDuration(1), 0.4);
    EXPECT_DOUBLE_EQ(a.totalTime(), 0.6);

    // The default duration becomes the largest double. Frame 1 is twice the default, so its
    // rescaling overflows to infinity, while a frame of 0 has to stay 0, although 0 times infinity
    // would be NaN.
    a.setFps(0);
    const double largest = std::numeric_limits<double>::max();
    EXPECT_EQ(a.defaultFrameDuration(), largest);
    EXPECT_EQ(a.getFrameDuration(0), largest);
    EXPECT_EQ(a.getFrameDuration(1), std::numeric_limits<double>::infinity());
    EXPECT_EQ(a.getFrameDuration(2), 0);
    EXPECT_EQ(a.totalTime(), std::numeric_limits<double>::infinity());

    // Frame 1 was infinite and has lost its old length, so the test asks just that it is not NaN.
    a.setFps(10);
    EXPECT_DOUBLE_EQ(a.getFrameDuration(0), 0.1);
    EXPECT_FALSE(std::isnan(a.getFrameDuration(1)));
    EXPECT_EQ(a.getFrameDuration(2), 0);
}

TEST_F(AnimationTest, DisposeDropsEveryFrame) {
    Animation a(frames(2));
    a.dispose();
    EXPECT_EQ(a.numFrames(), 0);
    EXPECT_EQ(a.totalTime(), 0);
}

}  // namespace
}  // namespace velmora
