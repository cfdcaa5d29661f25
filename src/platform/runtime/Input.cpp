#include "platform/runtime/Input.h"

namespace platform {

void Input::push(TouchPhase phase, float x, float y) {
    mPending.push_back({kTouchId, phase, x, y});
    mAnchorX = x;
    mAnchorY = y;
    mMerging = false;
}

void Input::merge(TouchPhase movePhase, float x, float y) {
    if (!mMerging) {
        mPending.push_back({kTouchId, movePhase, x, y});
        mMerging = true;
    }
    TouchPoint& last = mPending.back();
    last.x = x;
    last.y = y;
    const bool still = x == mAnchorX && y == mAnchorY;
    last.phase = movePhase == TouchPhase::Moved && still ? TouchPhase::Stationary : movePhase;
}

void Input::pointerDown(float x, float y) {
    if (mDown) {
        return;
    }
    mDown = true;
    push(TouchPhase::Began, x, y);
}

void Input::pointerMove(float x, float y) {
    // Presses and releases end a merge, so a hover is never merged into a move or back.
    merge(mDown ? TouchPhase::Moved : TouchPhase::Hover, x, y);
}

void Input::pointerUp(float x, float y) {
    if (!mDown) {
        return;
    }
    mDown = false;
    push(TouchPhase::Ended, x, y);
}

void Input::dispatch() {
    std::vector<TouchPoint> batch;
    batch.swap(mPending);
    if (mMerging) {
        // The next frame's moves start from where this frame left the touch.
        mAnchorX = batch.back().x;
        mAnchorY = batch.back().y;
        mMerging = false;
    }
    for (const auto& touch : batch) {
        if (auto handler = mHandler) {
            handler(touch);
        }
    }
}

}  // namespace platform
