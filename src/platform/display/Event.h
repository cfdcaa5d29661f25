#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/runtime/Lifeline.h"
#include "platform/runtime/Signal.h"

// Events of the display list: a type name, whether it bubbles up the tree, and optional data
// (a display object or a text). Listeners may be added and removed at any time, also while an
// event is being dispatched: a listener removed during a dispatch is not called again, one added
// during a dispatch is first called by the next one.
//
// A listener added with addEventListener stays for the object's life (or until all of its type
// are removed); one added with on() stays for as long as the Connection it returns, which takes
// it off when it is reset or destroyed, like the runtime's connections.

namespace platform::display {

class DisplayObject;
class EventDispatcher;

using EventData = std::variant<std::monostate, DisplayObject*, std::string>;

class Event {
  public:
    static constexpr const char* kEnterFrame = "enterFrame";
    static constexpr const char* kTouch = "touch";
    static constexpr const char* kComplete = "complete";
    static constexpr const char* kTriggered = "triggered";
    static constexpr const char* kContextCreated = "context3DCreate";

    explicit Event(std::string type, bool bubbles = false, EventData data = {})
        : mType(std::move(type)), mBubbles(bubbles), mData(std::move(data)) {}
    virtual ~Event() = default;

    const std::string& type() const { return mType; }
    bool bubbles() const { return mBubbles; }
    const EventData& data() const { return mData; }
    // The data as a display object or as a text; null when it is something else.
    DisplayObject* dataObject() const;
    const std::string* dataText() const { return std::get_if<std::string>(&mData); }

    // The object the event was dispatched on, and the one whose listeners run now. The target is
    // null once a listener has destroyed it (see DisplayObject::removeFromParent).
    EventDispatcher* target() const { return mTarget; }
    EventDispatcher* currentTarget() const { return mCurrentTarget; }

    // Listeners of the current object still run; no further object is visited.
    void stopPropagation() { mStopped = true; }
    // Not even the remaining listeners of the current object run.
    void stopImmediatePropagation() { mStopped = mStoppedNow = true; }
    bool propagationStopped() const { return mStopped; }

  private:
    friend class EventDispatcher;
    std::string mType;
    bool mBubbles;
    EventData mData;
    EventDispatcher* mTarget = nullptr;
    EventDispatcher* mCurrentTarget = nullptr;
    bool mStopped = false;
    bool mStoppedNow = false;
};

// Sent to every object on the stage once per frame, with the seconds passed since the last one.
class EnterFrameEvent : public Event {
  public:
    explicit EnterFrameEvent(double passedTime) : Event(kEnterFrame), mPassedTime(passedTime) {}
    double passedTime() const { return mPassedTime; }

  private:
    double mPassedTime;
};

class EventDispatcher {
  public:
    using Listener = std::function<void(Event&)>;

    EventDispatcher() = default;
    virtual ~EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListener(const std::string& type, Listener listener);
    [[nodiscard]] Connection on(const std::string& type, Listener listener);
    void removeEventListeners(const std::string& type);
    void removeEventListeners();
    bool hasEventListener(const std::string& type) const;

    // Runs the listeners of this object (and, for a bubbling event, those of the objects above it).
    virtual void dispatchEvent(Event& event);
    void dispatchEventWith(const std::string& type, bool bubbles = false, EventData data = {});

  protected:
    // Runs this object's listeners for the event with this object as current target.
    void invokeListeners(Event& event);
    // Runs a bubbling event with this object as its target along a chain of handles fixed
    // before the first listener runs (this object first, then its ancestors); objects destroyed
    // meanwhile are passed over.
    template <class Handle>
    void bubble(Event& event, const std::vector<Handle>& chain) {
        setTarget(event, this);
        for (const Handle& h : chain) {
            if (EventDispatcher* o = h.get()) {
                o->invokeListeners(event);
                if (event.propagationStopped()) {
                    break;
                }
            }
        }
    }
    static void setTarget(Event& event, EventDispatcher* target) { event.mTarget = target; }

  private:
    using ListenerId = std::uint64_t;
    ListenerId add(const std::string& type, Listener listener);
    void removeEventListener(ListenerId id);

    struct Entry {
        ListenerId id;
        Listener listener;
        bool removed = false;
    };
    struct TypeListeners {
        std::string type;
        std::vector<std::shared_ptr<Entry>> entries;
    };
    TypeListeners* find(const std::string& type);
    const TypeListeners* find(const std::string& type) const;
    void compact();

    std::vector<TypeListeners> mListeners;
    // Tells a dispatch whether a listener destroyed this object.
    Lifeline mLife;
    int mDispatching = 0;
    bool mNeedsCompact = false;
};

}  // namespace platform::display
