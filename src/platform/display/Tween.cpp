/*
 * Moves chosen properties of one display object from their current values to given ends over a set
 * time. Setters gather one channel for each property, and advanceTime does the rest: it spends the
 * delay, reads the start values once, then writes blended values at every later step until the
 * time is used up. Properties must be added before the first step after the delay, since only that
 * step reads starts. The read and write switches must cover the same properties.
 */
#include "platform/display/Tween.h"

#include <algorithm>

#include "platform/display/Disposal.h"

namespace platform::display {

namespace transitions {
double linear(double t) {
    return t;
}
double easeIn(double t) {
    return t * t;
}
double easeOut(double t) {
    // The mirror of easeIn, fast first: at t = 0.5 it gives 0.75 where easeIn gives 0.25.
    return t * (2 - t);
}
double easeInOut(double t) {
    // Two parabolas that meet at t = 0.5, where both give 0.5; at 0.75 the second gives -1 + 2.5 *
    // 0.75 = 0.875.
    return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
}
}  // namespace transitions

namespace {

float read(const DisplayObject& o, Tween::Property p) {
    switch (p) {
        case Tween::Property::X:
            return o.x();
        case Tween::Property::Y:
            return o.y();
        case Tween::Property::ScaleX:
            return o.scaleX();
        case Tween::Property::ScaleY:
            return o.scaleY();
        case Tween::Property::Rotation:
            return o.rotation();
        case Tween::Property::Alpha:
            return o.alpha();
        case Tween::Property::PivotX:
            return o.pivotX();
        case Tween::Property::PivotY:
            return o.pivotY();
    }
    return 0;
}

void write(DisplayObject& o, Tween::Property p, float v) {
    switch (p) {
        case Tween::Property::X:
            o.setX(v);
            break;
        case Tween::Property::Y:
            o.setY(v);
            break;
        case Tween::Property::ScaleX:
            o.setScaleX(v);
            break;
        case Tween::Property::ScaleY:
            o.setScaleY(v);
            break;
        case Tween::Property::Rotation:
            o.setRotation(v);
            break;
        case Tween::Property::Alpha:
            o.setAlpha(v);
            break;
        case Tween::Property::PivotX:
            o.setPivotX(v);
            break;
        case Tween::Property::PivotY:
            o.setPivotY(v);
            break;
    }
}

}  // namespace

Tween::Tween(DisplayObject* target, double seconds, Transition transition) {
    reset(target, seconds, std::move(transition));
}

void Tween::reset(DisplayObject* target, double seconds, Transition transition) {
    mTarget = target ? target->handle() : DisplayObject::Handle{};
    // A negative duration counts as 0, which puts the end values in place at the first step after
    // the delay.
    mTotal = std::max(0.0, seconds);
    mCurrent = 0;
    mDelay = 0;
    mStarted = false;
    mTransition = transition ? std::move(transition) : transitions::linear;
    mChannels.clear();
    mOnComplete = nullptr;
    mOnUpdate = nullptr;
}

Tween& Tween::animate(Tween::Property property, float endValue) {
    for (Channel& c : mChannels) {
        // One channel per property: naming a property again replaces its end value, so two
        // channels never write the same one.
        if (c.property == property) {
            c.end = endValue;
            return *this;
        }
    }
    mChannels.push_back({property, 0, endValue});
    return *this;
}

Tween& Tween::moveTo(float x, float y) {
    return animate(Tween::Property::X, x).animate(Tween::Property::Y, y);
}

Tween& Tween::scaleTo(float scale) {
    return animate(Tween::Property::ScaleX, scale).animate(Tween::Property::ScaleY, scale);
}

Tween& Tween::fadeTo(float alpha) {
    return animate(Tween::Property::Alpha, alpha);
}

void Tween::advanceTime(double seconds) {
    DisposalScope scope;
    DisplayObject* target = mTarget.get();
    if (!target) {
        // Its object is gone: nothing left to animate or to report.
        removeFromJugglers();
        return;
    }
    // mStarted is needed here because a tween of length 0 has mCurrent >= mTotal before it has run
    // at all.
    if (seconds <= 0 || (mStarted && mCurrent >= mTotal)) {
        return;
    }
    if (mDelay > 0) {
        // The delay takes its part of the step and the rest animates: with 0.3 left and a step of
        // 0.5, the tween moves on by 0.2.
        double used = std::min(mDelay, seconds);
        mDelay -= used;
        seconds -= used;
        if (mDelay > 0 || seconds <= 0) {
            return;
        }
    }
    if (!mStarted) {
        mStarted = true;
        for (Channel& c : mChannels) {
            c.start = read(*target, c.property);
        }
    }
    mCurrent = std::min(mTotal, mCurrent + seconds);
    // A total of 0 goes straight to the end without dividing by it. Otherwise a move from 10 to 30
    // with easeIn, half way through, has share 0.25 and writes 15.
    double share = mTotal > 0 ? mTransition(mCurrent / mTotal) : 1.0;
    for (const Channel& c : mChannels) {
        write(*target, c.property, float(c.start + (c.end - c.start) * share));
    }
    if (mOnUpdate) {
        mOnUpdate();
    }
    if (mCurrent >= mTotal) {
        // Leaves the clocks before the callback, so a callback that puts the tween on a clock
        // again is not undone afterwards.
        removeFromJugglers();
        if (mOnComplete) {
            // The callback may re-aim this tween; call a copy.
            auto callback = mOnComplete;
            callback();
        }
    }
}

}  // namespace platform::display
