#include "platform/display/Event.h"

#include <algorithm>

#include "platform/display/DisplayObject.h"
#include "platform/display/Disposal.h"

namespace platform::display {

namespace {
std::uint64_t gNextListenerId = 1;
}

DisplayObject* Event::dataObject() const {
    auto* object = std::get_if<DisplayObject*>(&mData);
    return object ? *object : nullptr;
}

EventDispatcher::TypeListeners* EventDispatcher::find(const std::string& type) {
    for (auto& list : mListeners) {
        if (list.type == type) {
            return &list;
        }
    }
    return nullptr;
}

const EventDispatcher::TypeListeners* EventDispatcher::find(const std::string& type) const {
    return const_cast<EventDispatcher*>(this)->find(type);
}

void EventDispatcher::addEventListener(const std::string& type, Listener listener) {
    add(type, std::move(listener));
}

Connection EventDispatcher::on(const std::string& type, Listener listener) {
    const ListenerId id = add(type, std::move(listener));
    return Connection([alive = mLife.watch(), this, id] {
        if (alive.alive()) {
            removeEventListener(id);
        }
    });
}

EventDispatcher::ListenerId EventDispatcher::add(const std::string& type, Listener listener) {
    ListenerId id = gNextListenerId++;
    TypeListeners* list = find(type);
    if (!list) {
        mListeners.push_back({type, {}});
        list = &mListeners.back();
    }
    list->entries.push_back(std::make_shared<Entry>(Entry{id, std::move(listener)}));
    return id;
}

void EventDispatcher::removeEventListener(ListenerId id) {
    for (auto& list : mListeners) {
        for (auto& entry : list.entries) {
            if (entry->id == id) {
                entry->removed = true;
                mNeedsCompact = true;
            }
        }
    }
    compact();
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    if (TypeListeners* list = find(type)) {
        for (auto& entry : list->entries) {
            entry->removed = true;
        }
        mNeedsCompact = true;
    }
    compact();
}

void EventDispatcher::removeEventListeners() {
    for (auto& list : mListeners) {
        for (auto& entry : list.entries) {
            entry->removed = true;
        }
    }
    mNeedsCompact = true;
    compact();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    const TypeListeners* list = find(type);
    if (!list) {
        return false;
    }
    return std::any_of(list->entries.begin(), list->entries.end(),
                       [](const auto& e) { return !e->removed; });
}

void EventDispatcher::compact() {
    // Lists are only shortened while nothing iterates them.
    if (mDispatching > 0 || !mNeedsCompact) {
        return;
    }
    for (auto& list : mListeners) {
        std::erase_if(list.entries, [](const auto& e) { return e->removed; });
    }
    std::erase_if(mListeners, [](const TypeListeners& l) { return l.entries.empty(); });
    mNeedsCompact = false;
}

void EventDispatcher::invokeListeners(Event& event) {
    TypeListeners* list = find(event.type());
    if (!list) {
        return;
    }
    event.mCurrentTarget = this;
    // A listener may destroy this object outright, e.g. by dropping what removeFromParent()
    // handed back; then nothing of it may be touched any more.
    const Lifeline::Watch alive = mLife.watch();
    ++mDispatching;
    // Listeners added during the dispatch wait for the next one.
    std::size_t count = list->entries.size();
    for (std::size_t i = 0; i < count && !event.mStoppedNow; ++i) {
        // The list may grow (and move) while a listener runs: look it up again each time, and
        // hold the entry so that its listener outlives its own removal.
        std::shared_ptr<Entry> entry = find(event.type())->entries[i];
        if (!entry->removed) {
            entry->listener(event);
            if (!alive.alive()) {
                // Listeners further up a bubbling chain must not reach the destroyed object.
                if (event.mTarget == this) {
                    event.mTarget = nullptr;
                }
                event.mCurrentTarget = nullptr;
                return;
            }
        }
    }
    --mDispatching;
    compact();
}

void EventDispatcher::dispatchEvent(Event& event) {
    DisposalScope scope;
    event.mTarget = this;
    invokeListeners(event);
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles, EventData data) {
    Event event(type, bubbles, std::move(data));
    dispatchEvent(event);
}

}  // namespace platform::display
