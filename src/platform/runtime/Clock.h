#pragma once

// The runtime's sense of time. Nothing in the program reads the wall clock directly: the frame loop
// asks a Clock, and tests hand it a VirtualClock they advance by hand.

namespace platform {

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary, fixed origin; never goes backwards.
    virtual double now() const = 0;
};

// Follows the machine's monotonic time.
class MonotonicClock final : public Clock {
  public:
    MonotonicClock();
    double now() const override;

  private:
    double mOrigin;
};

// A clock that only moves when told to.
class VirtualClock final : public Clock {
  public:
    double now() const override { return mNow; }
    void advance(double seconds);
    void set(double seconds);

  private:
    double mNow = 0.0;
};

}  // namespace platform
