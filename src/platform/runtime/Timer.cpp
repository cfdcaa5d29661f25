/*
 * Runs repeating timers on logic time that moves only when tick() is called. The registry holds
 * weak references to timer states and a timer holds a weak one to the registry, so either side may
 * be destroyed first. start() sets a due time and lists the state; tick() advances the clock,
 * fires what is due and then unlists what no longer runs.
 */
#include "platform/runtime/Timer.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {
// Keeps a timer whose due time is a sum of steps from missing its frame by rounding.
constexpr double kEpsilon = 1e-9;
}  // namespace

struct Timer::State {
    double delay = 0;  // seconds
    int repeatCount = 0;
    int count = 0;
    bool running = false;
    bool listed = false;
    bool destroyed = false;
    double nextDue = 0;
    std::function<void()> onTick;
    std::function<void()> onComplete;

    void fire(double now);
};

struct TimerService::Registry {
    double now = 0;
    std::vector<std::weak_ptr<Timer::State>> active;
};

TimerService::TimerService() : mRegistry(std::make_shared<Registry>()) {}

TimerService::~TimerService() = default;

double TimerService::now() const {
    return mRegistry->now;
}

void TimerService::tick(double seconds) {
    // Keeps the registry alive for the whole call, even if a handler destroys the service.
    auto registry = mRegistry;
    registry->now += seconds;
    // Timers started by a tick handler are not in the snapshot: their first delay starts now.
    auto snapshot = registry->active;
    for (auto& weak : snapshot) {
        if (auto state = weak.lock()) {
            state->fire(registry->now);
        }
    }
    // Clearing listed lets a later start() add the state again. A timer stopped and restarted
    // before this sweep keeps its one entry.
    std::erase_if(registry->active, [](const std::weak_ptr<Timer::State>& weak) {
        auto state = weak.lock();
        if (state && state->running && !state->destroyed) {
            return false;
        }
        if (state) {
            state->listed = false;
        }
        return true;
    });
}

void Timer::State::fire(double now) {
    // A zero delay ticks once a frame rather than without end.
    const int limit = delay > 0 ? std::numeric_limits<int>::max() : 1;
    for (int ticks = 0; ticks < limit && running && !destroyed && now + kEpsilon >= nextDue;
         ++ticks) {
        ++count;
        // Steps from the due time, not from now, so late ticks do not drift: with a 0.1 s delay
        // started at 0, a step of 0.25 s ticks twice and leaves nextDue at 0.3.
        nextDue += delay;
        const bool last = repeatCount > 0 && count >= repeatCount;
        if (last) {
            running = false;
        }
        // Calls a copy, so the handler may replace itself through setOnTick() while it runs.
        if (auto handler = onTick) {
            handler();
        }
        // Unless the tick handler restarted or reset the timer.
        if (last && !destroyed && !running && count >= repeatCount) {
            if (auto handler = onComplete) {
                handler();
            }
        }
    }
}

Timer::Timer(TimerService& service, double delayMs, int repeatCount)
    : mRegistry(service.mRegistry), mState(std::make_shared<State>()) {
    setDelay(delayMs);
    setRepeatCount(repeatCount);
}

Timer::~Timer() {
    // tick() may hold the state locked while a handler destroys the timer; the flag then ends the
    // loop in fire().
    mState->destroyed = true;
}

void Timer::start() {
    auto registry = mRegistry.lock();
    if (!registry || mState->running) {
        return;
    }
    if (mState->repeatCount > 0 && mState->count >= mState->repeatCount) {
        mState->count = 0;
    }
    mState->running = true;
    mState->nextDue = registry->now + mState->delay;
    if (!mState->listed) {
        mState->listed = true;
        registry->active.push_back(mState);
    }
}

void Timer::stop() {
    mState->running = false;
}

void Timer::reset() {
    mState->running = false;
    mState->count = 0;
}

bool Timer::running() const {
    return mState->running;
}
int Timer::currentCount() const {
    return mState->count;
}
double Timer::delay() const {
    return mState->delay * 1000.0;
}
int Timer::repeatCount() const {
    return mState->repeatCount;
}
// Negative delays become 0. A running timer keeps its pending due time; the new delay counts from
// that tick on.
void Timer::setDelay(double delayMs) {
    mState->delay = std::max(0.0, delayMs) / 1000.0;
}
void Timer::setRepeatCount(int repeatCount) {
    mState->repeatCount = std::max(0, repeatCount);
}
void Timer::setOnTick(std::function<void()> handler) {
    mState->onTick = std::move(handler);
}
void Timer::setOnComplete(std::function<void()> handler) {
    mState->onComplete = std::move(handler);
}

}  // namespace platform
