#pragma once

#include <functional>
#include <vector>

#include "platform/runtime/Touch.h"

// Turns pointer reports (the mouse, or the first finger on a touch screen) into the one touch the
// game sees, and hands the touches gathered since the last frame to the stage in the Input phase.
//
// Moves between two other reports are merged into one, so a touch is reported moved at most once
// per frame and the stage sees where the pointer is now; merged moves that end where they began
// are reported as stationary. Moves while no button is down are hovers, merged the same way.
// Multi-touch is off: a second press while one is down is ignored.

namespace platform {

class Input {
  public:
    using TouchHandler = std::function<void(const TouchPoint&)>;

    // The stage registers here; one handler.
    void setTouchHandler(TouchHandler handler) { mHandler = std::move(handler); }

    // Pointer reports in stage pixels.
    void pointerDown(float x, float y);
    void pointerMove(float x, float y);
    void pointerUp(float x, float y);
    bool pointerIsDown() const { return mDown; }

    // A ready-made touch, passed on unchanged at the next Input phase (tests).
    void inject(const TouchPoint& touch) {
        mPending.push_back(touch);
        mMerging = false;
    }

    // Hands on the touches gathered since the last call, in order; the frame loop calls it.
    void dispatch();

    // The one touch id.
    static constexpr int kTouchId = 0;

  private:
    void push(TouchPhase phase, float x, float y);
    void merge(TouchPhase movePhase, float x, float y);

    TouchHandler mHandler;
    std::vector<TouchPoint> mPending;
    bool mDown = false;
    // Where the touch was before the moves now being merged.
    float mAnchorX = 0;
    float mAnchorY = 0;
    // Whether the last pending touch is a merged move or hover that later moves may extend.
    bool mMerging = false;
};

}  // namespace platform
