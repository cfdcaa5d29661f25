/*
 * Tracks the application's state and notifies listeners only when a report changes it; raise
 * requests are counted even without a raiser.
 */
#include "platform/runtime/Lifecycle.h"

namespace platform {

Connection Lifecycle::onActivate(std::function<void()> listener) {
    return mActivate.connect(std::move(listener));
}

Connection Lifecycle::onDeactivate(std::function<void()> listener) {
    return mDeactivate.connect(std::move(listener));
}

void Lifecycle::activate() {
    if (mState == State::Active) {
        return;
    }
    // Set before emitting, so listeners see the new state and a nested activate() returns at once.
    mState = State::Active;
    mActivate.emit();
}

void Lifecycle::deactivate() {
    if (mState == State::Inactive) {
        return;
    }
    mState = State::Inactive;
    mDeactivate.emit();
}

void Lifecycle::bringToFront() {
    ++mBringToFrontRequests;
    if (mRaiser) {
        mRaiser();
    }
}

}  // namespace platform
