#pragma once

#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/tween/TweenEngine.h"

// Tweens of board objects and characters, on the program's one tween engine (the runtime's), so
// that the game's pause, resume and reset reach them. They are the game's own tweens (group
// Constant::GAME_TWEENS), which the game's pause holds.

namespace velmora {

// Null, with a log line naming `who`, when no runtime runs.
platform::TweenEngine* programTweens(const char* who);

// Options of a tween of the game's own group; the rest as the defaults.
platform::TweenOptions gameTweenOptions();

// Drops every tween of the object, if a runtime runs.
void stopProgramTweensOf(const void* target);

// Both scales of an object to one end value.
std::vector<platform::TweenProperty> scaleTo(platform::display::DisplayObject& object, float scale);
// Position and both scales.
std::vector<platform::TweenProperty> moveAndScaleTo(platform::display::DisplayObject& object,
                                                    float x, float y, float scale);

}  // namespace velmora
