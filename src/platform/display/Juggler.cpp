/*
 * Steps a list of animated objects it does not own. Each link is recorded on both sides, in the
 * juggler's list and in the object's, so whichever is destroyed first unhooks itself from the
 * other.
 */
#include "platform/display/Juggler.h"

#include <algorithm>

#include "platform/display/Disposal.h"

namespace platform::display {

Animatable::~Animatable() {
    removeFromJugglers();
}

void Animatable::removeFromJugglers() {
    // remove() edits mJugglers; work on a copy.
    std::vector<Juggler*> jugglers = mJugglers;
    for (Juggler* j : jugglers) {
        j->remove(this);
    }
}

Juggler::~Juggler() {
    purge();
}

void Juggler::add(Animatable* object) {
    // Added to itself, a juggler would step itself without end; a duplicate would be stepped twice
    // per tick.
    if (!object || object == this || contains(object)) {
        return;
    }
    mObjects.push_back(object);
    object->mJugglers.push_back(this);
}

void Juggler::remove(Animatable* object) {
    if (!object) {
        // Also while a step walks the list, whose gaps must not be taken for it.
        return;
    }
    auto it = std::find(mObjects.begin(), mObjects.end(), object);
    if (it == mObjects.end()) {
        return;
    }
    // Cleared rather than erased while a step walks the list.
    *it = nullptr;
    std::erase(object->mJugglers, this);
    if (mAdvancing == 0) {
        std::erase(mObjects, nullptr);
    }
}

bool Juggler::contains(const Animatable* object) const {
    return object && std::find(mObjects.begin(), mObjects.end(), object) != mObjects.end();
}

void Juggler::purge() {
    for (Animatable*& object : mObjects) {
        if (object) {
            std::erase(object->mJugglers, this);
            object = nullptr;
        }
    }
    // A running step still indexes up to its starting count, so the list must not shrink under it.
    if (mAdvancing == 0) {
        mObjects.clear();
    }
}

bool Juggler::empty() const {
    return std::none_of(mObjects.begin(), mObjects.end(), [](auto* o) { return o != nullptr; });
}

void Juggler::advanceTime(double seconds) {
    // Declared first, so it closes last, after the gaps are erased.
    DisposalScope scope;
    mElapsed += seconds;
    ++mAdvancing;
    // Objects added meanwhile wait for the next step: with three listed, a fourth added by the
    // first is not reached.
    std::size_t count = mObjects.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Animatable* object = mObjects[i]) {
            object->advanceTime(seconds);
        }
    }
    --mAdvancing;
    if (mAdvancing == 0) {
        std::erase(mObjects, nullptr);
    }
}

}  // namespace platform::display
