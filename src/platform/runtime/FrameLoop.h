#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/runtime/EventQueue.h"

// The fixed-step frame loop. Every logic frame is 1/60 s, whatever the display's refresh rate; the
// real time that passes is collected in an accumulator and paid out in whole steps.
//
// One logic frame runs its phases in this order:
//   1. Input        - touches gathered since the last frame are dispatched
//   2. Completions  - reports of asynchronous work queued on the EventQueue are delivered
//   3. Timers       - timer ticks and completions
//   4. EnterFrame   - enter-frame events to the display list
//   5. Animation    - the tween engine and the animation clocks advance
// Rendering (phase 6) runs once after the logic frames of one display frame.

namespace platform {

enum class FramePhase { Input = 0, Completions, Timers, EnterFrame, Animation, Render };
inline constexpr int kFramePhaseCount = 6;

class FrameLoop;

// Keeps a frame handler registered for as long as it lives. Safe to destroy during a frame, and
// after the loop itself is gone.
class FrameSubscription {
  public:
    FrameSubscription() = default;
    ~FrameSubscription();
    FrameSubscription(FrameSubscription&& other) noexcept;
    FrameSubscription& operator=(FrameSubscription&& other) noexcept;
    FrameSubscription(const FrameSubscription&) = delete;
    FrameSubscription& operator=(const FrameSubscription&) = delete;

    void reset();
    bool active() const;

  private:
    friend class FrameLoop;
    struct Registry;
    FrameSubscription(std::weak_ptr<Registry> registry, std::uint64_t id);
    std::weak_ptr<Registry> mRegistry;
    std::uint64_t mId = 0;
};

class FrameLoop {
  public:
    static constexpr double kStep = 1.0 / 60.0;
    // At most this many logic frames are run for one display frame; a longer stall is dropped, so
    // the game slows down instead of spiralling.
    static constexpr int kMaxStepsPerFrame = 8;

    using Handler = std::function<void(double dt)>;

    explicit FrameLoop(EventQueue& queue);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Handlers of one phase run in registration order. A handler added during a frame first runs
    // in the next frame; one removed during a frame is not called again.
    [[nodiscard]] FrameSubscription on(FramePhase phase, Handler handler);

    // Runs one logic frame followed by rendering.
    void step();

    // Adds real time to the accumulator and runs the logic frames it pays for, then renders once if
    // any ran. Returns the number of logic frames run.
    int advance(double seconds);

    // Logic frames run so far.
    std::uint64_t frameCount() const { return mFrames; }

    EventQueue& queue() { return mQueue; }

  private:
    void runLogicFrame();
    void runPhase(FramePhase phase, double dt);

    EventQueue& mQueue;
    std::shared_ptr<FrameSubscription::Registry> mRegistry;
    double mAccumulator = 0.0;
    std::uint64_t mFrames = 0;
};

}  // namespace platform
