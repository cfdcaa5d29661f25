/*
 * Counts real seconds from a MonotonicClock's construction, and lets a VirtualClock move only
 * forward.
 */
#include "platform/runtime/Clock.h"

#include <chrono>

namespace platform {

namespace {
double monotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

MonotonicClock::MonotonicClock() : mOrigin(monotonicSeconds()) {}

double MonotonicClock::now() const {
    return monotonicSeconds() - mOrigin;
}

void VirtualClock::advance(double seconds) {
    if (seconds > 0) {
        mNow += seconds;
    }
}

void VirtualClock::set(double seconds) {
    // An earlier time is ignored: at 5.0, set(3.0) leaves 5.0.
    if (seconds > mNow) {
        mNow = seconds;
    }
}

}  // namespace platform
