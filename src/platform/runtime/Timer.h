#pragma once

#include <functional>
#include <memory>
#include <vector>

// Timers with a delay and a repeat count, on the runtime's logic time: the service advances one
// fixed step per logic frame, in the Timers phase, so a timer's ticks fall on exact frames
// whatever the display does. A timer never ticks inside the call that starts it.

namespace platform {

class Timer;

class TimerService {
  public:
    TimerService();
    ~TimerService();
    TimerService(const TimerService&) = delete;
    TimerService& operator=(const TimerService&) = delete;

    // Advances the logic time and runs the ticks that fall due; the frame loop calls it.
    void tick(double seconds);
    // Logic time in seconds since the service was made.
    double now() const;

  private:
    friend class Timer;
    struct Registry;
    std::shared_ptr<Registry> mRegistry;
};

class Timer {
  public:
    // delayMs between ticks; repeatCount ticks in all, 0 for no limit.
    Timer(TimerService& service, double delayMs, int repeatCount = 0);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Starts counting the delay from now. Does nothing while running; after the count has been
    // completed, starts a new count from 0.
    void start();
    // Stops; the tick count is kept, and a later start waits a whole delay again.
    void stop();
    // Stops and sets the tick count back to 0.
    void reset();

    bool running() const;
    int currentCount() const;
    double delay() const;
    int repeatCount() const;
    void setDelay(double delayMs);
    void setRepeatCount(int repeatCount);

    // Each tick; the last tick of a limited count is followed by the completion. The timer may
    // be stopped, restarted or destroyed from inside either.
    void setOnTick(std::function<void()> handler);
    void setOnComplete(std::function<void()> handler);

    struct State;

  private:
    std::weak_ptr<TimerService::Registry> mRegistry;
    std::shared_ptr<State> mState;
};

}  // namespace platform
