/*
 * Drives property setters towards their end values, one step for each update. start() adds a tween
 * and, without a delay, begins it at once; begin() takes properties from older tweens of the same
 * target and reads the start values, and advance() sets the values and completes. A tween that
 * ends is only marked done, and dropFinished() deletes it once no update is walking mTweens, so
 * completions may start or stop tweens in the middle of an update. Queries treat a done tween as
 * gone already.
 */
#include "platform/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/runtime/Log.h"

namespace platform {

namespace {
// Frame steps of 1/60 s do not add up exactly to durations such as 0.4 s; without this a tween
// would end one frame late.
constexpr double kTimeEpsilon = 1e-9;

double validSeconds(double seconds, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0.0) {
        return seconds;
    }
    Log::write(std::string("ERROR :: tween ") + what + " " + std::to_string(seconds) +
               " is not a time; 0 is used");
    return 0.0;
}
}  // namespace

struct TweenEngine::Tween {
    struct Track {
        TweenProperty property;
        double from = 0.0;
    };

    TweenId id = 0;
    const void* target = nullptr;
    double duration = 0.0;
    double delay = 0.0;
    Easing easing = Easing::Linear;
    std::function<void()> onComplete;
    std::vector<Track> tracks;
    TweenGroup group = kNoGroup;
    // Includes the delay; updates during which the tween is held do not add to it.
    double elapsed = 0.0;
    bool started = false;
    // One bit per holder that holds it.
    std::uint32_t holds = 0;
    bool done = false;
    // Made during the update under way: it first moves at the next one.
    bool fresh = false;
};

TweenEngine::TweenEngine() = default;
TweenEngine::~TweenEngine() = default;

TweenId TweenEngine::start(const void* target, double duration,
                           std::vector<TweenProperty> properties, TweenOptions options) {
    auto tween = std::make_unique<Tween>();
    tween->id = mNextId++;
    tween->target = target;
    tween->duration = validSeconds(duration, "duration");
    tween->delay = validSeconds(options.delay, "delay");
    tween->easing = options.easing.value_or(mDefaultEasing);
    tween->onComplete = std::move(options.onComplete);
    tween->group = options.group;
    tween->fresh = mUpdating;
    for (auto& p : properties) {
        if (!p.get || !p.set) {
            Log::write("ERROR :: tween property \"" + p.name + "\" cannot be read or written");
            continue;
        }
        tween->tracks.push_back({std::move(p), 0.0});
    }
    Tween& added = *tween;
    mTweens.push_back(std::move(tween));
    const TweenId id = added.id;
    if (added.delay <= 0.0) {
        // Runs even inside an update, so a tween started by a completion takes over its properties
        // at once although it first moves later.
        begin(added);
        dropFinished();
    }
    return id;
}

void TweenEngine::begin(Tween& tween) {
    tween.started = true;
    // Tweens still waiting out a delay are passed over; they take over in turn when they begin.
    // Tweens without properties are passed over too, as the empty check below would end them.
    for (auto& other : mTweens) {
        if (other.get() == &tween || other->done || !other->started ||
            other->target != tween.target || other->tracks.empty()) {
            continue;
        }
        // Only shared names go: if the other drives x and y and this one x, the other goes on with
        // y.
        std::erase_if(other->tracks, [&](const Tween::Track& theirs) {
            return std::any_of(tween.tracks.begin(), tween.tracks.end(), [&](const auto& mine) {
                return mine.property.name == theirs.property.name;
            });
        });
        if (other->tracks.empty()) {
            other->done = true;  // replaced: it stops where it is and does not complete
        }
    }
    for (auto& track : tween.tracks) {
        track.from = track.property.get();
    }
}

void TweenEngine::advance(Tween& tween, double dt) {
    tween.elapsed += dt;
    if (!tween.started) {
        if (tween.elapsed + kTimeEpsilon < tween.delay) {
            return;
        }
        begin(tween);
    }
    // Time past the delay counts towards the run: delay 0.1, duration 0.3 and a first step of 0.25
    // give a run of 0.15, half the progress.
    const double run = tween.elapsed - tween.delay;
    if (run + kTimeEpsilon < tween.duration) {
        const double k = ease(tween.easing, run / tween.duration);
        for (auto& track : tween.tracks) {
            track.property.set(track.from + (track.property.end - track.from) * k);
        }
        return;
    }
    // The end values are set as given, not computed, so that callers may compare them.
    for (auto& track : tween.tracks) {
        track.property.set(track.property.end);
    }
    // Marked before the completion runs, so the callback already sees this tween as inactive.
    tween.done = true;
    // Moved out first: the completion may start, stop or replace tweens, this object's included.
    auto onComplete = std::move(tween.onComplete);
    if (onComplete) {
        onComplete();
    }
}

void TweenEngine::update(double dt) {
    // A nested call would advance tweens twice and clear mUpdating while the outer loop still
    // relies on it.
    if (mUpdating) {
        Log::write("ERROR :: tween update called during a tween update; ignored");
        return;
    }
    // A bad step still runs the update with 0, so tweens of zero duration can complete.
    if (!std::isfinite(dt) || dt < 0.0) {
        dt = 0.0;
    }
    mUpdating = true;
    for (auto& tween : mTweens) {
        tween->fresh = false;
    }
    // By index: completions may append tweens, which moves the vector's storage.
    const std::size_t existing = mTweens.size();
    for (std::size_t i = 0; i < existing; ++i) {
        Tween& tween = *mTweens[i];
        // Tested as the loop arrives, so a completion that stops or pauses a later tween takes
        // effect in this same update.
        if (!tween.done && tween.holds == 0 && !tween.fresh) {
            advance(tween, dt);
        }
    }
    // Cleared first, or dropFinished() would do nothing.
    mUpdating = false;
    dropFinished();
}

void TweenEngine::dropFinished() {
    // During an update the loop above still walks the list; it tidies up when it is done.
    if (!mUpdating) {
        std::erase_if(mTweens, [](const auto& t) { return t->done; });
    }
}

TweenEngine::Tween* TweenEngine::find(TweenId id) const {
    for (const auto& tween : mTweens) {
        if (tween->id == id && !tween->done) {
            return tween.get();
        }
    }
    return nullptr;
}

void TweenEngine::stop(TweenId id) {
    if (Tween* tween = find(id)) {
        tween->done = true;
    }
    dropFinished();
}

void TweenEngine::stopTweensOf(const void* target) {
    for (auto& tween : mTweens) {
        if (tween->target == target) {
            tween->done = true;
        }
    }
    dropFinished();
}

bool TweenEngine::isActive(TweenId id) const {
    return find(id) != nullptr;
}

bool TweenEngine::isPaused(TweenId id) const {
    const Tween* tween = find(id);
    return tween && tween->holds != 0;
}

bool TweenEngine::hasTweensOf(const void* target) const {
    return std::any_of(mTweens.begin(), mTweens.end(),
                       [&](const auto& t) { return !t->done && t->target == target; });
}

std::size_t TweenEngine::count() const {
    return static_cast<std::size_t>(
        std::count_if(mTweens.begin(), mTweens.end(), [](const auto& t) { return !t->done; }));
}

namespace {
// The range guards the shifts in hold() and resumeAll(): shifting a 32-bit value by 32 or more, or
// by a negative count, is undefined.
bool validHolder(PauseHolder holder) {
    if (holder >= 0 && holder < kPauseHolders) {
        return true;
    }
    Log::write("ERROR :: tween pause holder " + std::to_string(holder) + " is not one of 0.." +
               std::to_string(kPauseHolders - 1) + "; ignored");
    return false;
}
}  // namespace

// A null group means every tween. Each holder owns one bit: holders 0 and 2 together give holds 5,
// and lifting 2 leaves 1, so the tween stays paused.
void TweenEngine::hold(PauseHolder holder, const TweenGroup* group) {
    if (!validHolder(holder)) {
        return;
    }
    const std::uint32_t bit = std::uint32_t{1} << holder;
    for (auto& tween : mTweens) {
        if (!group || tween->group == *group) {
            tween->holds |= bit;
        }
    }
}

void TweenEngine::pauseAll(PauseHolder holder) {
    hold(holder, nullptr);
}

void TweenEngine::pauseGroup(PauseHolder holder, TweenGroup group) {
    hold(holder, &group);
}

void TweenEngine::resumeAll(PauseHolder holder) {
    if (!validHolder(holder)) {
        return;
    }
    const std::uint32_t bit = std::uint32_t{1} << holder;
    for (auto& tween : mTweens) {
        tween->holds &= ~bit;
    }
}

// mNextId runs on, so an id from before the reset does not name a later tween. The default easing
// and the frame subscription stay as well.
void TweenEngine::reset() {
    for (auto& tween : mTweens) {
        tween->done = true;
    }
    dropFinished();
}

// The callback captures this; mFrames is declared last in the class and so is destroyed before the
// tweens it would update.
void TweenEngine::attach(FrameLoop& loop) {
    mFrames = loop.on(FramePhase::Animation, [this](double dt) { update(dt); });
}

}  // namespace platform
