#pragma once

#include "platform/classic/DisplayObject.h"
#include "platform/tween/TweenProperty.h"

// Classic objects' properties for the program's tween engine, keyed by the object's address:
//   runtime.tweens().start(panel, 0.4, {classic::tweenY(*panel, -110)}, options);
// A new tween of the same property of the same object takes it over. Destroying the object
// stops its tweens.

namespace platform::classic {

inline TweenProperty tweenX(DisplayObject& o, double end) {
    return property(o, "x", &DisplayObject::x, &DisplayObject::setX, end);
}
inline TweenProperty tweenY(DisplayObject& o, double end) {
    return property(o, "y", &DisplayObject::y, &DisplayObject::setY, end);
}
inline TweenProperty tweenAlpha(DisplayObject& o, double end) {
    return property(o, "alpha", &DisplayObject::alpha, &DisplayObject::setAlpha, end);
}
inline TweenProperty tweenScaleX(DisplayObject& o, double end) {
    return property(o, "scaleX", &DisplayObject::scaleX, &DisplayObject::setScaleX, end);
}
inline TweenProperty tweenScaleY(DisplayObject& o, double end) {
    return property(o, "scaleY", &DisplayObject::scaleY, &DisplayObject::setScaleY, end);
}
inline TweenProperty tweenRotation(DisplayObject& o, double end) {
    return property(o, "rotation", &DisplayObject::rotation, &DisplayObject::setRotation, end);
}

}  // namespace platform::classic
