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
    return t * (2 - t);
}
double easeInOut(double t) {
    return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
}
}  // namespace transitions

namespace {

float read(const DisplayObject& o, TweenProperty p) {
    switch (p) {
        case TweenProperty::X:
            return o.x();
        case TweenProperty::Y:
            return o.y();
        case TweenProperty::ScaleX:
            return o.scaleX();
        case TweenProperty::ScaleY:
            return o.scaleY();
        case TweenProperty::Rotation:
            return o.rotation();
        case TweenProperty::Alpha:
            return o.alpha();
        case TweenProperty::PivotX:
            return o.pivotX();
        case TweenProperty::PivotY:
            return o.pivotY();
    }
    return 0;
}

void write(DisplayObject& o, TweenProperty p, float v) {
    switch (p) {
        case TweenProperty::X:
            o.setX(v);
            break;
        case TweenProperty::Y:
            o.setY(v);
            break;
        case TweenProperty::ScaleX:
            o.setScaleX(v);
            break;
        case TweenProperty::ScaleY:
            o.setScaleY(v);
            break;
        case TweenProperty::Rotation:
            o.setRotation(v);
            break;
        case TweenProperty::Alpha:
            o.setAlpha(v);
            break;
        case TweenProperty::PivotX:
            o.setPivotX(v);
            break;
        case TweenProperty::PivotY:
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
    mTotal = std::max(0.0, seconds);
    mCurrent = 0;
    mDelay = 0;
    mStarted = false;
    mTransition = transition ? std::move(transition) : transitions::linear;
    mChannels.clear();
    mOnComplete = nullptr;
    mOnUpdate = nullptr;
}

Tween& Tween::animate(TweenProperty property, float endValue) {
    for (Channel& c : mChannels) {
        if (c.property == property) {
            c.end = endValue;
            return *this;
        }
    }
    mChannels.push_back({property, 0, endValue});
    return *this;
}

Tween& Tween::moveTo(float x, float y) {
    return animate(TweenProperty::X, x).animate(TweenProperty::Y, y);
}

Tween& Tween::scaleTo(float scale) {
    return animate(TweenProperty::ScaleX, scale).animate(TweenProperty::ScaleY, scale);
}

Tween& Tween::fadeTo(float alpha) {
    return animate(TweenProperty::Alpha, alpha);
}

void Tween::advanceTime(double seconds) {
    DisposalScope scope;
    DisplayObject* target = mTarget.get();
    if (!target) {
        // Its object is gone: nothing left to animate or to report.
        removeFromJugglers();
        return;
    }
    if (seconds <= 0 || (mStarted && mCurrent >= mTotal)) {
        return;
    }
    if (mDelay > 0) {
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
    double share = mTotal > 0 ? mTransition(mCurrent / mTotal) : 1.0;
    for (const Channel& c : mChannels) {
        write(*target, c.property, float(c.start + (c.end - c.start) * share));
    }
    if (mOnUpdate) {
        mOnUpdate();
    }
    if (mCurrent >= mTotal) {
        removeFromJugglers();
        if (mOnComplete) {
            // The callback may re-aim this tween; call a copy.
            auto callback = mOnComplete;
            callback();
        }
    }
}

}  // namespace platform::display
