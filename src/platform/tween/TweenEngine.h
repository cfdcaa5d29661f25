#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/runtime/FrameLoop.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenProperty.h"

// Moves numeric properties of objects from where they stand to given end values over time. The
// engine knows its objects only by an opaque key (usually the object's address); a property is
// identified by the key and the property's name, so that a new tween of a property takes it over
// from the tween that drove it before. The engine writes to its objects until their tweens end,
// so an object that goes away while tweened stops its tweens first (stopTweensOf).

namespace platform {

// 0 never names a tween.
using TweenId = std::uint64_t;

// A tween's group, given when it starts, so that a pause can hold one group alone (the game's own
// tweens, say, while an overlay's go on). Tweens of no particular group are in kNoGroup.
using TweenGroup = int;
inline constexpr TweenGroup kNoGroup = 0;

// Who holds a pause: 0 .. kPauseHolders - 1. A tween moves while no holder holds it, and each
// holder lifts only its own hold, so that one side's resume cannot undo another side's pause.
using PauseHolder = int;
inline constexpr PauseHolder kPauseHolders = 32;

struct TweenOptions {
    // Seconds to wait before the tween starts; its start values are read when the wait is over.
    double delay = 0.0;
    // None: the engine's default easing.
    std::optional<Easing> easing = std::nullopt;
    // Runs in the update in which the tween reaches its end, after the end values are set.
    std::function<void()> onComplete = nullptr;
    TweenGroup group = kNoGroup;
};

class TweenEngine {
  public:
    TweenEngine();
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // Tweens the properties of `target` to their end values over `duration` seconds. When the
    // tween starts (at once, or when its delay is over) it takes its properties over from every
    // started tween of the same target: such a tween stops driving them where they are, and one
    // left with nothing to drive is dropped without completing. A tween of zero duration sets its
    // end values and completes at the next update. A tween with no properties just waits and
    // completes.
    TweenId start(const void* target, double duration, std::vector<TweenProperty> properties,
                  TweenOptions options = {});

    // Drops a tween where it stands, without completing it.
    void stop(TweenId id);
    // Drops every tween of the target, also those still waiting out a delay.
    void stopTweensOf(const void* target);

    // Running, waiting out its delay, or paused.
    bool isActive(TweenId id) const;
    // Held by at least one holder.
    bool isPaused(TweenId id) const;
    bool hasTweensOf(const void* target) const;
    std::size_t count() const;

    // Holds every tween that exists now in the holder's name; tweens started later are not held.
    // Holding again what the holder already holds changes nothing. A holder outside
    // 0 .. kPauseHolders - 1 is refused with a log line.
    void pauseAll(PauseHolder holder);
    // The same, for the tweens of one group only.
    void pauseGroup(PauseHolder holder, TweenGroup group);
    // Lifts the holder's hold from every tween; what other holders hold stays held.
    void resumeAll(PauseHolder holder);
    // Drops every tween where it stands, without completions.
    void reset();

    void setDefaultEasing(Easing easing) { mDefaultEasing = easing; }
    Easing defaultEasing() const { return mDefaultEasing; }

    // Advances every tween that was there before this call and is not paused by dt seconds;
    // tweens started meanwhile (by completions, say) first move at the next update.
    void update(double dt);

    // Advances the engine in the animation phase of every logic frame, until detach() or the
    // engine's end; attaching again moves it to the new loop.
    void attach(FrameLoop& loop);
    void detach() { mFrames.reset(); }

  private:
    struct Tween;

    Tween* find(TweenId id) const;
    void hold(PauseHolder holder, const TweenGroup* group);
    void begin(Tween& tween);
    void advance(Tween& tween, double dt);
    void dropFinished();

    std::vector<std::unique_ptr<Tween>> mTweens;
    TweenId mNextId = 1;
    Easing mDefaultEasing = Easing::Linear;
    bool mUpdating = false;
    FrameSubscription mFrames;
};

}  // namespace platform
