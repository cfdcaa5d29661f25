#pragma once

// One touch as the runtime hands it to the display list: mouse and touch screens both end up here.

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Hover };

struct TouchPoint {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    // Stage (screen) pixels.
    float x = 0;
    float y = 0;
};

}  // namespace platform
