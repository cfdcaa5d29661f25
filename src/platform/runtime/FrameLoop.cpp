/*
 * Keeps handlers in one list per phase and runs those lists in a fixed order for each logic frame.
 * A registration puts an entry with a new id in the shared registry and hands back a subscription
 * that holds only a weak reference plus that id, so either side may go first. Ending a
 * subscription blanks its entry, and the next run of that phase sweeps it out. Elapsed time enters
 * through the accumulator, which decides how many logic frames run before a single render.
 */
#include "platform/runtime/FrameLoop.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace platform {

struct FrameSubscription::Registry {
    struct Entry {
        std::uint64_t id;
        FrameLoop::Handler handler;
    };
    std::array<std::vector<Entry>, kFramePhaseCount> phases;
    // Starts at 1 so that id 0, held by empty, reset and moved-from subscriptions, matches no
    // entry.
    std::uint64_t nextId = 1;

    void remove(std::uint64_t id) {
        for (auto& list : phases) {
            for (auto& e : list) {
                if (e.id == id) {
                    // Cleared rather than erased: a phase may be iterating this list right now.
                    e.handler = nullptr;
                }
            }
        }
    }
    bool contains(std::uint64_t id) const {
        for (const auto& list : phases) {
            for (const auto& e : list) {
                // A blanked entry may still await its sweep, so the id alone does not prove a live
                // registration.
                if (e.id == id && e.handler) {
                    return true;
                }
            }
        }
        return false;
    }
};

FrameSubscription::FrameSubscription(std::weak_ptr<Registry> registry, std::uint64_t id)
    : mRegistry(std::move(registry)), mId(id) {}

FrameSubscription::~FrameSubscription() {
    reset();
}

FrameSubscription::FrameSubscription(FrameSubscription&& other) noexcept
    : mRegistry(std::move(other.mRegistry)), mId(std::exchange(other.mId, 0)) {}

FrameSubscription& FrameSubscription::operator=(FrameSubscription&& other) noexcept {
    if (this != &other) {
        // The old handler must go first; once the id is overwritten nothing could unregister it.
        reset();
        mRegistry = std::move(other.mRegistry);
        mId = std::exchange(other.mId, 0);
    }
    return *this;
}

void FrameSubscription::reset() {
    if (auto registry = mRegistry.lock()) {
        registry->remove(mId);
    }
    mRegistry.reset();
    mId = 0;
}

bool FrameSubscription::active() const {
    auto registry = mRegistry.lock();
    return registry && registry->contains(mId);
}

FrameLoop::FrameLoop(EventQueue& queue)
    : mQueue(queue), mRegistry(std::make_shared<FrameSubscription::Registry>()) {}

FrameLoop::~FrameLoop() = default;

FrameSubscription FrameLoop::on(FramePhase phase, Handler handler) {
    std::uint64_t id = mRegistry->nextId++;
    mRegistry->phases[static_cast<int>(phase)].push_back({id, std::move(handler)});
    return FrameSubscription(mRegistry, id);
}

void FrameLoop::runPhase(FramePhase phase, double dt) {
    // Keep the registry alive even if a handler destroys the loop's owner's subscriptions.
    auto registry = mRegistry;
    auto& list = registry->phases[static_cast<int>(phase)];
    // Handlers added to this phase while it runs land beyond count and wait for its next run.
    // Indexing, unlike iterators, survives the reallocation such an addition may cause.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (list[i].handler) {
            // Copy: the handler may remove itself (clearing list[i].handler) while it runs.
            auto handler = list[i].handler;
            handler(dt);
        }
    }
    std::erase_if(list, [](const auto& e) { return !e.handler; });
}

void FrameLoop::runLogicFrame() {
    ++mFrames;
    runPhase(FramePhase::Input, kStep);
    mQueue.deliver();
    runPhase(FramePhase::Completions, kStep);
    runPhase(FramePhase::Timers, kStep);
    runPhase(FramePhase::EnterFrame, kStep);
    runPhase(FramePhase::Animation, kStep);
}

void FrameLoop::step() {
    runLogicFrame();
    runPhase(FramePhase::Render, kStep);
}

int FrameLoop::advance(double seconds) {
    if (seconds > 0) {
        mAccumulator += seconds;
    }
    int steps = 0;
    // A small tolerance keeps a 60 Hz display from dropping a step to rounding.
    constexpr double kEpsilon = 1e-9;
    while (mAccumulator + kEpsilon >= kStep && steps < kMaxStepsPerFrame) {
        mAccumulator -= kStep;
        runLogicFrame();
        ++steps;
    }
    // After 0.14 s, about 8.4 steps, 8 run and the remaining 0.4 step carries over. After 1 s, 8
    // run and the other 52 are discarded here.
    if (mAccumulator + kEpsilon >= kStep) {
        mAccumulator = 0.0;  // dropped: too far behind
    }
    // The tolerance can let a step be paid for slightly early, leaving a tiny negative balance.
    if (mAccumulator < 0) {
        mAccumulator = 0.0;
    }
    if (steps > 0) {
        runPhase(FramePhase::Render, kStep);
    }
    return steps;
}

}  // namespace platform
