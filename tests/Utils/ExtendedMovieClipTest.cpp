/*
 * Steps an ExtendedMovieClip through time by hand and checks which frame, texture and sound a step
 * leads to. A clip holds named animations and at most one current one; play picks it, advanceTime
 * moves the time along it, and reaching its end either wraps or completes it. The fixture puts a
 * fake audio backend into the harness's runtime and can count complete events, so tests compare
 * sounds and events with the steps that caused them. Frame times follow from the rate: at 10
 * frames per second frame 2 starts at 0.2.
 */
#include "Utils/ExtendedMovieClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WidgetScene.h"
#include "platform/audio/FakeAudioBackend.h"
#include "platform/display/Juggler.h"
#include "platform/runtime/Harness.h"

namespace velmora {
namespace {

using platform::display::Event;
using testing_widgets::expectRefused;

class ExtendedMovieClipTest : public ::testing::Test {
  protected:
    ExtendedMovieClipTest() {
        auto fake = std::make_unique<platform::FakeAudioBackend>(harness.clock(),
                                                                 harness.runtime().events());
        // Taken before the move, which empties the unique_ptr; the runtime owns the backend from
        // then on, and this pointer is used to add sounds and read the plays.
        audio = fake.get();
        harness.runtime().setAudio(std::move(fake));
        clip = world.root().addChild(std::make_unique<ExtendedMovieClip>());
    }

    std::vector<Animation::TexturePtr> frames(int n, int size = 4) {
        std::vector<Animation::TexturePtr> result;
        for (int i = 0; i < n; ++i) {
            result.push_back(world.solid(size, size));
        }
        return result;
    }

    // Gives each frame of the animation a sound named after its index.
    void giveSounds(Animation& animation) {
        for (int i = 0; i < animation.numFrames(); ++i) {
            const std::string name = "frame" + std::to_string(i);
            audio->addSound(name, 1.0);
            animation.setFrameSound(i, audio->load(name));
        }
    }

    std::vector<std::string> soundsPlayed() const {
        std::vector<std::string> names;
        for (const auto& play : audio->plays()) {
            names.push_back(play.sound);
        }
        return names;
    }

    // The listener goes on the clip of the moment, so a test that replaces the clip has to call
    // this again.
    void countCompletes() {
        clip->addEventListener(Event::kComplete, [this](Event&) { ++completes; });
    }

    // Declared first, so it is destroyed last and the runtime's audio outlasts the scene and the
    // clip in it.
    platform::Harness harness;
    platform::FakeAudioBackend* audio = nullptr;
    testing_widgets::WidgetScene world;
    ExtendedMovieClip* clip = nullptr;
    int completes = 0;
};

TEST_F(ExtendedMovieClipTest, TheFirstAnimationMakesThePictureAndBecomesCurrentWithoutPlaying) {
    auto walk = frames(2, 8);
    clip->addAnimation("WALK", walk);
    clip->addAnimation("FLY", frames(3));
    ASSERT_NE(clip->picture(), nullptr);
    EXPECT_EQ(clip->numChildren(), 1);
    EXPECT_EQ(clip->picture()->texture(), walk[0]);
    EXPECT_EQ(clip->currentAnimation(), clip->getAnimation("WALK"));
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_FLOAT_EQ(clip->width(), 8);

    // play takes the new animation's size
    clip->play("FLY");
    EXPECT_FLOAT_EQ(clip->width(), 4);
    EXPECT_EQ(clip->numFrames(), 3);
}

TEST_F(ExtendedMovieClipTest, BadNamesAndEmptyAnimationsAreRefusedAndChangeNothing) {
    // With no animation yet, an empty name has nothing to resume and is refused like an unknown
    // one. The refused empty animation must not leave its name behind either, which the failing
    // getAnimation shows.
    expectRefused([&] { clip->play(""); }, "Invalid animation name");
    expectRefused([&] { clip->addAnimation("A", {}); }, "Empty texture array");
    EXPECT_EQ(clip->picture(), nullptr);
    expectRefused([&] { clip->getAnimation("A"); }, "Invalid animation name");

    clip->addAnimation("A", frames(2));
    clip->play("A");
    clip->advanceTime(1.0 / 12);
    expectRefused([&] { clip->play("B"); }, "Invalid animation name");
    expectRefused([&] { clip->setCurrentAnimation("B"); }, "Invalid animation name");
    expectRefused([&] { clip->setCurrentFrame(2); }, "Invalid frame id");
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_DOUBLE_EQ(clip->currentTime(), 1.0 / 12);
    EXPECT_TRUE(clip->isPlaying());
}

TEST_F(ExtendedMovieClipTest, AStepOfNoTimeChangesNothing) {
    clip->addAnimation("A", frames(2), 4);
    clip->play("A");
    clip->advanceTime(0.3);
    clip->advanceTime(0);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_DOUBLE_EQ(clip->currentTime(), 0.3);
}

TEST_F(ExtendedMovieClipTest, WrappingAtTheEndEndsOnFrameZeroWithOrWithoutAListener) {
    for (bool listening : {false, true}) {
        SCOPED_TRACE(listening ? "with a listener" : "without a listener");
        world.root().removeChildren(0, -1, true);
        clip = world.root().addChild(std::make_unique<ExtendedMovieClip>());
        auto textures = frames(2);
        clip->addAnimation("A", textures, 4);
        if (listening) {
            countCompletes();
        }
        clip->play("A");
        // Two frames of 0.25 end at exactly 0.5: the step lands on the end itself, which has to
        // count as a wrap to time 0 and not as a rest on the last frame.
        clip->advanceTime(0.5);
        EXPECT_EQ(clip->currentFrame(), 0);
        EXPECT_DOUBLE_EQ(clip->currentTime(), 0);
        EXPECT_EQ(clip->picture()->texture(), textures[0]);
        EXPECT_EQ(completes, listening ? 1 : 0);
        completes = 0;
    }
}

TEST_F(ExtendedMovieClipTest, ALongStepPassesTheEndOfALoopOnceForEveryPass) {
    clip->addAnimation("A", frames(2), 4);
    countCompletes();
    clip->play("A");
    clip->advanceTime(1.6);  // three passes, then 0.1 into frame 0
    EXPECT_EQ(completes, 3);
    EXPECT_EQ(clip->currentFrame(), 0);
    EXPECT_NEAR(clip->currentTime(), 0.1, 1e-9);
}

TEST_F(ExtendedMovieClipTest, EveryEnteredFramePlaysItsSoundOnceInOrderButWrappingPlaysNone) {
    auto& animation = *clip->addAnimation("A", frames(4), 10);
    giveSounds(animation);
    clip->play("A");
    EXPECT_TRUE(soundsPlayed().empty());  // starting plays no sound
    // Frames 1 to 3 start at 0.1, 0.2 and 0.3, so this one step enters all three, and those it
    // merely passes through must still sound.
    clip->advanceTime(0.35);
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"frame1", "frame2", "frame3"}));
    clip->advanceTime(0.1);  // wraps to frame 0
    EXPECT_EQ(clip->currentFrame(), 0);
    EXPECT_EQ(soundsPlayed().size(), 3u);
}

TEST_F(ExtendedMovieClipTest, StopShowsFrameZeroAndPlaysItsSound) {
    auto textures = frames(3);
    auto& animation = *clip->addAnimation("A", textures, 10);
    giveSounds(animation);
    clip->play("A");
    clip->advanceTime(0.15);
    // Unlike wrapping, stop sounds frame 0, so frame0 follows the frame1 that the step to 0.15
    // played.
    clip->stop();
    EXPECT_EQ(clip->currentFrame(), 0);
    EXPECT_EQ(clip->picture()->texture(), textures[0]);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"frame1", "frame0"}));
}

TEST_F(ExtendedMovieClipTest, SettingTheFrameStartsItThereAndPlaysItsSound) {
    auto textures = frames(3);
    auto& animation = *clip->addAnimation("A", textures, 10);
    giveSounds(animation);
    clip->setCurrentFrame(2);
    EXPECT_DOUBLE_EQ(clip->currentTime(), 0.2);
    EXPECT_EQ(clip->picture()->texture(), textures[2]);
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"frame2"}));
    // An empty name keeps the position, so playback goes on from 0.2; another 0.1 reaches the end
    // at 0.3 and wraps.
    clip->play("");
    clip->advanceTime(0.1);
    EXPECT_EQ(clip->currentFrame(), 0);
}

TEST_F(ExtendedMovieClipTest, ANonLoopingAnimationRestsOnItsLastFrameUntilRestarted) {
    auto textures = frames(3);
    clip->addAnimation("ONCE", textures, 10, false);
    clip->play("ONCE");
    // The animation lasts 0.3, so the step overshoots by 0.2; the time is held at the total
    // instead of running on, and playing stops.
    clip->advanceTime(0.5);
    EXPECT_TRUE(clip->isComplete());
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_DOUBLE_EQ(clip->currentTime(), clip->totalTime());

    clip->advanceTime(0.5);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_DOUBLE_EQ(clip->currentTime(), clip->totalTime());

    clip->play("ONCE");
    EXPECT_EQ(clip->currentFrame(), 0);
    EXPECT_EQ(clip->picture()->texture(), textures[0]);
    EXPECT_FALSE(clip->isComplete());
    EXPECT_TRUE(clip->isPlaying());
}

TEST_F(ExtendedMovieClipTest, ANonLoopingAnimationWithAListenerCompletesOnce) {
    clip->addAnimation("ONCE", frames(2), 10, false);
    countCompletes();
    clip->play("ONCE");
    clip->advanceTime(0.5);
    clip->advanceTime(0.5);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(clip->isComplete());
    EXPECT_EQ(clip->currentFrame(), 1);
}

// Pausing at 0.25 makes the next step count for nothing, so 0.1 more after resuming gives 0.35,
// which is frame 3. Naming the animation starts it over even though it is already the current one.
TEST_F(ExtendedMovieClipTest, PlayWithoutANameResumesAndWithTheCurrentNameRewinds) {
    clip->addAnimation("A", frames(4), 10);
    clip->play("A");
    clip->advanceTime(0.25);
    clip->pause();
    clip->advanceTime(0.1);
    EXPECT_EQ(clip->currentFrame(), 2);
    clip->play("");
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_DOUBLE_EQ(clip->currentTime(), 0.25);
    clip->advanceTime(0.1);
    EXPECT_EQ(clip->currentFrame(), 3);
    clip->play("A");
    EXPECT_EQ(clip->currentFrame(), 0);
    EXPECT_DOUBLE_EQ(clip->currentTime(), 0);
}

// The listener calls play from inside advanceTime, so the step has to go by the new current
// animation after the event. RUN lasts 0.5 and its two passes take 1.0 of the 1.3; the remaining
// 0.3 lies past 0.25, the start of frame 1 of TIRED.
TEST_F(ExtendedMovieClipTest, TheRestOfAStepRunsOnTheAnimationTheListenerStarts) {
    auto run = frames(2), tired = frames(3);
    clip->addAnimation("RUN", run, 4);
    clip->addAnimation("TIRED", tired, 4);
    int passes = 0;
    clip->addEventListener(Event::kComplete, [&](Event&) {
        if (++passes == 2) {
            clip->play("TIRED");
        }
    });
    clip->play("RUN");
    clip->advanceTime(1.3);  // two passes of RUN, then 0.3 of TIRED
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(clip->currentAnimation(), clip->getAnimation("TIRED"));
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->picture()->texture(), tired[1]);
}

// The step of 2.0 covers four passes of 0.5, but the first complete event disposes the clip, so
// the rest must be dropped without using it. The juggler must let go of it as well.
TEST_F(ExtendedMovieClipTest, AListenerMayDisposeTheSprite) {
    clip->addAnimation("A", frames(2), 4);
    clip->addEventListener(Event::kComplete, [&](Event&) { clip->removeFromParent(true); });
    clip->play("A");
    platform::display::Juggler clock;
    clock.add(clip);
    clock.advanceTime(2.0);
    EXPECT_EQ(world.root().numChildren(), 0);
    EXPECT_TRUE(clock.empty());
}

TEST_F(ExtendedMovieClipTest, FramesOfNoTimeDoNotHangAStep) {
    for (bool listening : {false, true}) {
        SCOPED_TRACE(listening ? "with a listener" : "without a listener");
        world.root().removeChildren(0, -1, true);
        clip = world.root().addChild(std::make_unique<ExtendedMovieClip>());
        auto& animation = *clip->addAnimation("A", frames(3), 10);
        if (listening) {
            countCompletes();
        }
        clip->play("A");
        clip->advanceTime(0.15);
        // With all durations at 0 the total is 0, and a step that took the total off the remaining
        // time pass by pass would not come to an end.
        for (int i = 0; i < animation.numFrames(); ++i) {
            animation.setFrameDuration(i, 0);
        }
        clip->advanceTime(1.0 / 60);
        clip->advanceTime(1.0 / 60);
        EXPECT_LE(completes, 1);
    }
}

TEST_F(ExtendedMovieClipTest, AFrameRateOfZeroFreezesTheAnimation) {
    auto& animation = *clip->addAnimation("A", frames(3), 10);
    clip->play("A");
    clip->advanceTime(0.15);
    // The rate drops to 0 in the middle of frame 1, whose duration becomes the largest double. The
    // 600 steps add up to ten seconds, a hundred frames at the old rate, and must neither move the
    // clip on nor turn its time into NaN.
    animation.setFps(0);
    for (int i = 0; i < 600; ++i) {
        clip->advanceTime(1.0 / 60);
    }
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(std::isnan(clip->currentTime()));
}

// With no picture there is nothing to tint: the call leaves the colour white and logs a single
// line, whereas after the first addAnimation it reaches the picture.
TEST_F(ExtendedMovieClipTest, AnEmptySpriteIgnoresStepsAndTints) {
    clip->advanceTime(1);
    clip->setColor(0xFF0000);
    EXPECT_EQ(clip->color(), 0xFFFFFFu);
    EXPECT_TRUE(harness.log().countStartingWith("ExtendedMovieClip:") == 1);

    clip->addAnimation("A", frames(2));
    clip->setColor(0xFF0000);
    EXPECT_EQ(clip->picture()->color(), 0xFF0000u);
}

TEST_F(ExtendedMovieClipTest, EmptyingDisposesOwnAnimationsAndAFreshOneMakesANewPicture) {
    for (bool autoDiscard : {true, false}) {
        SCOPED_TRACE(autoDiscard ? "discarding" : "keeping");
        world.root().removeChildren(0, -1, true);
        clip = world.root().addChild(std::make_unique<ExtendedMovieClip>(autoDiscard));
        // walk is read again after the removal: with autoDiscard it has no frames left, because
        // the clip disposed it, and otherwise it still has its two.
        auto walk = clip->addAnimation("WALK", frames(2));
        clip->play("WALK");
        clip->removeAnimations();
        EXPECT_EQ(walk->numFrames(), autoDiscard ? 0 : 2);
        EXPECT_EQ(clip->picture(), nullptr);
        EXPECT_EQ(clip->currentAnimation(), nullptr);
        EXPECT_FALSE(clip->isPlaying());
        clip->advanceTime(1);  // nothing to advance

        clip->addAnimation("FLY", frames(3));
        ASSERT_NE(clip->picture(), nullptr);
        EXPECT_EQ(clip->numFrames(), 3);
    }
}

TEST_F(ExtendedMovieClipTest, RemovingTheCurrentAnimationLeavesNothingToAdvance) {
    clip->addAnimation("A", frames(2));
    clip->play("A");
    clip->removeAnimation("A");
    // An unknown name is ignored here, unlike in play. Once the current animation is gone, an
    // empty name has nothing to resume and is refused.
    clip->removeAnimation("nothing here");
    clip->advanceTime(1);
    EXPECT_FALSE(clip->isPlaying());
    expectRefused([&] { clip->play(""); }, "Invalid animation name");
}

TEST_F(ExtendedMovieClipTest, ASharedAnimationSurvivesAKeepingSprite) {
    auto shared = std::make_shared<Animation>(frames(2));
    {
        // Made with autoDiscard false, so disposing it must leave the shared animation's frames
        // intact for the second clip.
        ExtendedMovieClip keeper(false);
        keeper.addAnimationReference("A", shared);
        keeper.dispose();
    }
    clip->addAnimationReference("A", shared);
    clip->play("A");
    clip->advanceTime(1.0 / 12);
    EXPECT_EQ(clip->currentFrame(), 1);
}

}  // namespace
}  // namespace velmora
