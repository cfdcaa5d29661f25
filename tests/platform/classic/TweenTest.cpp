/*
 * Runs slides, fades and scalings of one sprite on the runtime's tween engine, stepping frames and
 * reading the properties in between. The phases share the panel, so each starts from the values
 * the last one left.
 */
#include "platform/classic/TweenProperties.h"

#include <gtest/gtest.h>

#include "platform/classic/Sprite.h"
#include "platform/runtime/Harness.h"

namespace platform::classic {
namespace {

TEST(ClassicTween, PanelsSlideFadeAndGrowOnTheProgramsTweenEngine) {
    Harness harness;
    TweenEngine& tweens = harness.runtime().tweens();
    auto panel = std::make_unique<Sprite>();
    panel->setY(-285);
    panel->setScale(0, 0);
    panel->setAlpha(1);
    bool done = false;
    tweens.start(panel.get(), 0.4, {tweenY(*panel, -110)},
                 {.easing = Easing::ElasticOut, .onComplete = [&] { done = true; }});
    tweens.start(panel.get(), 0.2,
                 {tweenScaleX(*panel, 1), tweenScaleY(*panel, 1), tweenAlpha(*panel, 0.01)},
                 {.easing = Easing::QuadOut});
    harness.stepFrames(6);
    // Elastic: past the end first.
    EXPECT_GT(panel->y(), -100);
    harness.stepFrames(6);
    EXPECT_FLOAT_EQ(panel->scaleX(), 1);
    EXPECT_FLOAT_EQ(panel->alpha(), 0.01f);
    EXPECT_FALSE(done);
    harness.stepFrames(12);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(panel->y(), -110);

    // A new slide takes the property over where it stands; x and rotation are untouched.
    tweens.start(panel.get(), 0.4, {tweenY(*panel, -285)});
    harness.stepFrames(6);
    const float halfway = panel->y();
    tweens.start(panel.get(), 0.4, {tweenY(*panel, -110)});
    harness.stepFrames(1);
    // The panel was on its way down to -285; one frame later it is already heading back up, so the
    // newer tween has replaced the older.
    EXPECT_GT(panel->y(), halfway);
    EXPECT_FLOAT_EQ(panel->x(), 0);

    // Destroyed while it slides: its tweens go with it.
    tweens.start(panel.get(), 1.0, {tweenX(*panel, 50), tweenRotation(*panel, 90)});
    EXPECT_TRUE(tweens.hasTweensOf(panel.get()));
    const void* key = panel.get();
    panel.reset();
    // The address serves only as a key here; the sprite behind it is gone.
    EXPECT_FALSE(tweens.hasTweensOf(key));
    harness.stepFrames(2);
}

}  // namespace
}  // namespace platform::classic
