#pragma once

#include <optional>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Event.h"
#include "platform/runtime/Touch.h"

// Touches on the GPU stage. A touch keeps the object it began on as its target for all its later
// phases, for as long as that object takes it (see Stage.h); its positions are in stage
// coordinates and can be read in any object's space.

namespace platform::display {

class Touch {
  public:
    Touch(int id, TouchPhase phase, Point global, Point previous, DisplayObject* target)
        : mId(id),
          mPhase(phase),
          mGlobal(global),
          mPrevious(previous),
          mTarget(target ? target->handle() : DisplayObject::Handle{}) {}

    int id() const { return mId; }
    TouchPhase phase() const { return mPhase; }
    float globalX() const { return mGlobal.x; }
    float globalY() const { return mGlobal.y; }
    // Null once the target has been destroyed.
    DisplayObject* target() const { return mTarget.get(); }

    Point getLocation(const DisplayObject* space) const { return space->globalToLocal(mGlobal); }
    Point getPreviousLocation(const DisplayObject* space) const {
        return space->globalToLocal(mPrevious);
    }
    // Whether the touch's target is `object` or lies below it.
    bool isTouching(const DisplayObject* object) const;

  private:
    int mId;
    TouchPhase mPhase;
    Point mGlobal;
    Point mPrevious;
    DisplayObject::Handle mTarget;
};

class TouchEvent : public Event {
  public:
    explicit TouchEvent(std::vector<Touch> touches)
        : Event(kTouch, true), mTouches(std::move(touches)) {}

    const std::vector<Touch>& touches() const { return mTouches; }
    // The first touch on `object` or below it (in the given phase); null when there is none,
    // as for a hovering pointer that has just left the object.
    const Touch* getTouch(const DisplayObject* object,
                          std::optional<TouchPhase> phase = std::nullopt) const;
    std::vector<const Touch*> getTouches(const DisplayObject* object,
                                         std::optional<TouchPhase> phase = std::nullopt) const;

  private:
    std::vector<Touch> mTouches;
};

}  // namespace platform::display
