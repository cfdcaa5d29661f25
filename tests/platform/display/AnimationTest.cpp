/*
 * Tests what moves on a clock: movie clips, jugglers that pass time on to their members, tweens,
 * and a scene driven by a frame loop. All tests but the last hand in the seconds themselves, so
 * the expected values follow from arithmetic. Three frames at 4 a second give a pass of 0.75 s,
 * with frame 1 starting at 0.25 and frame 2 at 0.5.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SceneFixture.h"
#include "platform/display/GpuScene.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tween.h"
#include "platform/runtime/EventQueue.h"
#include "platform/runtime/FrameLoop.h"

namespace platform::display {
namespace {

using testing_display::solidImage;

class AnimationTest : public ::testing::Test, protected testing_display::CanvasScene {
  protected:
    AnimationTest() : CanvasScene(16, 16) {
        // Stopped at first, so a test that needs the scene's own clock has to call start().
        scene.stop();
        for (std::uint32_t c : {0xFF0000u, 0x00FF00u, 0x0000FFu}) {
            frames.push_back(scene.context().createTexture(solidImage(4, 4, c)));
        }
    }

    std::vector<std::shared_ptr<Texture>> frames;
};

TEST_F(AnimationTest, AClipStepsThroughItsFramesAndLoops) {
    MovieClip clip(frames, 4);  // a quarter second a frame
    struct Step {
        double dt;
        int frame;
    };
    // The time adds up to 0, 0.2, 0.25, 0.75, 1.05 and 1.5 s. A boundary belongs to the frame
    // after it: 0.25 shows frame 1, while 0.75 and 1.5, both whole passes, show frame 0.
    const Step steps[] = {{0.0, 0}, {0.2, 0}, {0.05, 1}, {0.5, 0}, {0.3, 1}, {0.45, 0}};
    for (const Step& s : steps) {
        clip.advanceTime(s.dt);
        EXPECT_EQ(clip.currentFrame(), s.frame) << "after " << s.dt;
        EXPECT_EQ(clip.texture(), frames[s.frame]);
    }
}

TEST_F(AnimationTest, ANonLoopingClipCompletesOnceAndRests) {
    MovieClip clip(frames, 4);
    clip.setLoop(false);
    int completes = 0;
    clip.addEventListener(Event::kComplete, [&](Event&) { ++completes; });
    // Past the end at 0.75, so the clip completes and stays on its last frame instead of wrapping.
    clip.advanceTime(0.8);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(clip.currentFrame(), 2);
    EXPECT_TRUE(clip.isComplete());
    EXPECT_FALSE(clip.isPlaying());
    clip.advanceTime(1);
    EXPECT_EQ(completes, 1);
    // Stopping rewinds to frame 0, so the 0.3 s played next reach frame 1.
    clip.stop();
    EXPECT_EQ(clip.currentFrame(), 0);
    clip.play();
    clip.advanceTime(0.3);
    EXPECT_EQ(clip.currentFrame(), 1);
}

TEST_F(AnimationTest, ALoopingClipWithAListenerCompletesAtEveryPass) {
    MovieClip clip(frames, 4);
    int completes = 0;
    clip.addEventListener(Event::kComplete, [&](Event&) { ++completes; });
    clip.advanceTime(0.75);  // exactly the end
    EXPECT_EQ(completes, 1);
    // 1.6 s hold two more passes and 0.1 s of a third: one step reports both completions and ends
    // on frame 0.
    clip.advanceTime(0.75 * 2 + 0.1);
    EXPECT_EQ(completes, 3);
    EXPECT_EQ(clip.currentFrame(), 0);
}

TEST_F(AnimationTest, ClipsSetFramesAndFrameRates) {
    MovieClip clip(frames, 4);
    clip.pause();
    clip.setCurrentFrame(2);
    EXPECT_EQ(clip.texture(), frames[2]);
    // Setting the frame moves the time to where that frame starts, here 2 / 4 s.
    EXPECT_DOUBLE_EQ(clip.currentTime(), 0.5);
    clip.advanceTime(1);
    EXPECT_EQ(clip.currentFrame(), 2) << "paused";
    clip.setFps(2);
    // Three frames of half a second each.
    EXPECT_DOUBLE_EQ(clip.totalTime(), 1.5);
    clip.setFps(0);
    clip.play();
    clip.advanceTime(100);
    EXPECT_EQ(clip.currentFrame(), 2) << "rate 0 holds the frame";
    clip.setFps(4);
    EXPECT_DOUBLE_EQ(clip.totalTime(), 0.75) << "a clip held at rate 0 runs again";
    clip.setCurrentFrame(0);
    clip.advanceTime(0.25);
    EXPECT_EQ(clip.currentFrame(), 1);
}

TEST_F(AnimationTest, AClipMayDisposeItselfWhenItCompletes) {
    auto* clip = root().addChild(std::make_unique<MovieClip>(frames, 4));
    clip->setLoop(false);
    DisplayObject::Handle handle = clip->handle();
    scene.juggler().add(clip);
    // The listener destroys the clip while the clip is still being advanced by the juggler.
    // Afterwards both the handle and the juggler must have let go of it.
    clip->addEventListener(Event::kComplete, [clip](Event&) { clip->removeFromParent(true); });
    scene.start();
    scene.advanceTime(1);
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_TRUE(scene.juggler().empty());
}

TEST_F(AnimationTest, JugglersAddRemoveContainAndForgetDestroyedObjects) {
    Juggler own;
    auto clip = std::make_unique<MovieClip>(frames, 4);
    MovieClip other(frames, 4);
    own.add(clip.get());
    // A second add of the same clip must not advance it twice: 0.6 s instead of 0.3 would show
    // frame 2 below.
    own.add(clip.get());
    own.add(&other);
    EXPECT_TRUE(own.contains(clip.get()));
    own.advanceTime(0.3);
    EXPECT_EQ(clip->currentFrame(), 1);
    clip.reset();
    EXPECT_FALSE(own.empty());
    own.advanceTime(0.3);  // the destroyed clip left the clock
    EXPECT_EQ(other.currentFrame(), 2);

    // Removing an object from inside a step: it is not advanced again.
    MovieClip third(frames, 4);
    own.add(&third);
    // The other clip stands at 0.6 s, so the next 0.3 take it past 0.75 and fire this. The third
    // clip was added later and has not had its turn in that step; had it been advanced, it would
    // show frame 1.
    other.addEventListener(Event::kComplete, [&](Event&) { own.remove(&third); });
    own.advanceTime(0.3);
    EXPECT_FALSE(own.contains(&third));
    EXPECT_EQ(third.currentFrame(), 0);
    own.purge();
    EXPECT_TRUE(own.empty());
}

// Removing nothing does nothing, also in a step whose list holds the gap of an object removed
// during it.
TEST_F(AnimationTest, AJugglerRemovesNothingWhenGivenNothing) {
    Juggler own;
    MovieClip first(frames, 4), second(frames, 4);
    own.add(&first);
    own.add(&second);
    own.remove(nullptr);
    first.addEventListener(Event::kComplete, [&](Event&) {
        own.remove(&second);
        own.remove(nullptr);
    });
    // The first clip reaches 0.3, 0.6 and 0.9 s, so its listener runs in the third step.
    own.advanceTime(0.3);
    own.advanceTime(0.3);
    own.advanceTime(0.3);
    EXPECT_TRUE(own.contains(&first));
    EXPECT_FALSE(own.contains(&second));
}

TEST_F(AnimationTest, ATweenRunsOnAClockAndCompletesInItsLastStep) {
    auto* quad = root().addChild(std::make_unique<Quad>(4, 4));
    Tween tween(quad, 0.5);
    tween.fadeTo(0).moveTo(10, 20);
    tween.setDelay(0.25);
    bool done = false;
    // The end values are written before this is called, so the callback already sees alpha 0.
    tween.setOnComplete([&] {
        done = true;
        EXPECT_FLOAT_EQ(quad->alpha(), 0);
    });
    Juggler clock;
    clock.add(&tween);
    // This step is used up by the delay. The next is half of the 0.5 s run, giving x 5 and alpha
    // 0.5, and the third ends it and takes the tween off the clock.
    clock.advanceTime(0.25);
    EXPECT_FLOAT_EQ(quad->x(), 0);
    clock.advanceTime(0.25);
    EXPECT_FLOAT_EQ(quad->x(), 5);
    EXPECT_FLOAT_EQ(quad->alpha(), 0.5f);
    clock.advanceTime(0.25);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(quad->y(), 20);
    EXPECT_FALSE(clock.contains(&tween));

    // Re-aimed and run again; removed from the clock before its end, it never completes.
    done = false;
    tween.reset(quad, 0.5);
    tween.fadeTo(1);
    tween.setOnComplete([&] { done = true; });
    clock.add(&tween);
    clock.advanceTime(0.1);
    clock.remove(&tween);
    clock.advanceTime(1);
    EXPECT_FALSE(done);
}

TEST_F(AnimationTest, AStoppedSceneHaltsItsClockFramesAndRendering) {
    MovieClip clip(frames, 4);
    scene.juggler().add(&clip);
    int enterFrames = 0;
    root().addEventListener(Event::kEnterFrame, [&](Event&) { ++enterFrames; });
    int created = 0;
    scene.addEventListener(Event::kContextCreated, [&](Event&) { ++created; });

    EventQueue queue;
    FrameLoop loop(queue);
    SceneFrameHooks hooks = attachToFrameLoop(scene, loop);
    loop.step();
    EXPECT_EQ(enterFrames, 0);
    EXPECT_EQ(created, 0) << "no frame rendered yet";

    scene.start();
    // One enter-frame event comes with each step, and 0.3 s put the clip on frame 1.
    for (int i = 0; i < 18; ++i) {  // 0.3 s
        loop.step();
    }
    EXPECT_EQ(enterFrames, 18);
    EXPECT_EQ(clip.currentFrame(), 1);
    EXPECT_EQ(created, 1);

    scene.stop();
    // Another half second would have brought the clip to 0.8 s and back to frame 0, had its clock
    // still run.
    for (int i = 0; i < 30; ++i) {
        loop.step();
    }
    EXPECT_EQ(enterFrames, 18);
    EXPECT_EQ(clip.currentFrame(), 1);
    EXPECT_EQ(created, 1);
}

}  // namespace
}  // namespace platform::display
