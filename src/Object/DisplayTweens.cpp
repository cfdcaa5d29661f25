/*
 * Gives board objects and characters one way to reach the runtime's tween engine and to describe
 * their tweens. A caller gets the engine from programTweens(), takes options from
 * gameTweenOptions(), and passes a property list built by scaleTo() or moveAndScaleTo(). The
 * properties refer to the object itself, so its tweens must be stopped before it is destroyed.
 */
#include "Object/DisplayTweens.h"

#include <string>

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "shell/Constant.h"

namespace velmora {

using platform::display::DisplayObject;

platform::TweenEngine* programTweens(const char* who) {
    platform::Runtime* runtime = platform::Runtime::current();
    if (!runtime) {
        platform::Log::write(std::string(who) + ": no runtime to tween on");
        return nullptr;
    }
    return &runtime->tweens();
}

platform::TweenOptions gameTweenOptions() {
    platform::TweenOptions options;
    options.group = Constant::GAME_TWEENS;
    return options;
}

// Silent without a runtime, unlike programTweens(), so destructors can call it late.
void stopProgramTweensOf(const void* target) {
    if (platform::Runtime* runtime = platform::Runtime::current()) {
        runtime->tweens().stopTweensOf(target);
    }
}

std::vector<platform::TweenProperty> scaleTo(DisplayObject& object, float scale) {
    return {
        platform::property(object, "scaleX", &DisplayObject::scaleX, &DisplayObject::setScaleX,
                           scale),
        platform::property(object, "scaleY", &DisplayObject::scaleY, &DisplayObject::setScaleY,
                           scale),
    };
}

// Builds on scaleTo(), so the list holds both scales first, then x and y.
std::vector<platform::TweenProperty> moveAndScaleTo(DisplayObject& object, float x, float y,
                                                    float scale) {
    std::vector<platform::TweenProperty> properties = scaleTo(object, scale);
    properties.push_back(
        platform::property(object, "x", &DisplayObject::x, &DisplayObject::setX, x));
    properties.push_back(
        platform::property(object, "y", &DisplayObject::y, &DisplayObject::setY, y));
    return properties;
}

}  // namespace velmora
