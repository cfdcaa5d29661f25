#pragma once

#include <functional>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Juggler.h"

// A simple tween of display properties run by an animation clock. It starts with the first step
// after its delay, takes itself off its clocks when it ends, and calls its completion in that
// same step. A tween may be re-aimed with reset() and run again.

namespace platform::display {

// Maps the share of time passed (0..1) to the share of the change made.
using Transition = std::function<double(double)>;

namespace transitions {
double linear(double t);
double easeIn(double t);
double easeOut(double t);
double easeInOut(double t);
}  // namespace transitions

class Tween : public Animatable {
  public:
    // The display properties a tween of the display list can drive. (Tweens of the shared tween
    // engine name theirs with platform::TweenProperty.)
    enum class Property { X, Y, ScaleX, ScaleY, Rotation, Alpha, PivotX, PivotY };

    Tween(DisplayObject* target, double seconds, Transition transition = transitions::linear);

    // Aims the tween anew: no properties, no delay, no callbacks, time 0.
    void reset(DisplayObject* target, double seconds, Transition transition = transitions::linear);

    Tween& animate(Property property, float endValue);
    Tween& moveTo(float x, float y);
    Tween& scaleTo(float scale);
    Tween& fadeTo(float alpha);
    void setDelay(double seconds) { mDelay = seconds; }
    void setOnComplete(std::function<void()> callback) { mOnComplete = std::move(callback); }
    void setOnUpdate(std::function<void()> callback) { mOnUpdate = std::move(callback); }

    DisplayObject* target() const { return mTarget.get(); }
    double totalTime() const { return mTotal; }
    double currentTime() const { return mCurrent; }
    bool isComplete() const { return mCurrent >= mTotal && mStarted; }

    void advanceTime(double seconds) override;

  private:
    struct Channel {
        Property property;
        float start;
        float end;
    };

    DisplayObject::Handle mTarget;
    double mTotal = 0;
    double mCurrent = 0;
    double mDelay = 0;
    bool mStarted = false;
    Transition mTransition;
    std::vector<Channel> mChannels;
    std::function<void()> mOnComplete;
    std::function<void()> mOnUpdate;
};

}  // namespace platform::display
