#pragma once

#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/tween/TweenEngine.h"

// Tweens of board objects and characters, on the program's one tween engine (the runtime's), so
// that the game's pause, resume and reset of every tween reach them.

namespace velmora {

// Null, with a log line naming `who`, when no runtime runs.
platform::TweenEngine* programTweens(const char* who);

// Drops every tween of the object, if a runtime runs.
void stopProgramTweensOf(const void* target);

// Both scales of an object to one end value.
std::vector<platform::TweenProperty> scaleTo(platform::display::DisplayObject& object, float scale);
// Position and both scales.
std::vector<platform::TweenProperty> moveAndScaleTo(platform::display::DisplayObject& object,
                                                    float x, float y, float scale);

}  // namespace velmora
