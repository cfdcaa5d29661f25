#pragma once

#include <functional>

#include "platform/runtime/Signal.h"

// The application's going to the background (deactivate) and coming back (activate). The runtime
// reports window events here between frames; tests call activate() and deactivate() directly.

namespace platform {

class Lifecycle {
  public:
    [[nodiscard]] Connection onActivate(std::function<void()> listener);
    [[nodiscard]] Connection onDeactivate(std::function<void()> listener);

    // A repeated report of the state the application is already in is dropped, except the first
    // activation, which is passed on even though the application starts active: platforms send
    // one at launch, and listeners must cope with it.
    void activate();
    void deactivate();
    bool active() const { return mState != State::Inactive; }

    // Asks the platform to raise the application's window; the runtime installs the raiser.
    void bringToFront();
    void setRaiser(std::function<void()> raiser) { mRaiser = std::move(raiser); }
    int bringToFrontRequests() const { return mBringToFrontRequests; }

  private:
    enum class State { Launched, Active, Inactive };
    State mState = State::Launched;
    Signal<> mActivate;
    Signal<> mDeactivate;
    std::function<void()> mRaiser;
    int mBringToFrontRequests = 0;
};

}  // namespace platform
