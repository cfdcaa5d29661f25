#pragma once

// One touch as the runtime hands it to the display list: mouse and touch screens both end up here.

namespace platform {

// Cancelled: the touch was ended for its finger, by the display list, because the scene stopped
// taking touches (it stopped, went to the background or became untouchable) or the object it
// began on did (made untouchable or invisible, covered, taken off the stage); no later phase of
// that touch follows.
enum class TouchPhase { Began, Moved, Stationary, Ended, Hover, Cancelled };

struct TouchPoint {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    // Stage (screen) pixels.
    float x = 0;
    float y = 0;
};

}  // namespace platform
