#pragma once

#include "platform/classic/DisplayObject.h"
#include "platform/display/Event.h"

// Pointer events of the classic display list. The target is the pointer target under the
// pointer (see Sprite for who that is); all but the roll events bubble up through its parents.
//   mouseDown, mouseUp, mouseMove - the pointer pressed, released, moved over the target
//   click                         - released on the object it was pressed on
//   mouseOver, mouseOut           - the target under the pointer changed; relatedObject is the
//                                   other one (null: no target of the classic list)
//   rollOver, rollOut             - sent, without bubbling, to each object the pointer entered
//                                   or left as a whole, the target and its ancestors included
// A touch cancelled while down sends only the out events, as if the pointer had left.

namespace platform::classic {

class MouseEvent : public display::Event {
  public:
    static constexpr const char* kMouseDown = "mouseDown";
    static constexpr const char* kMouseUp = "mouseUp";
    static constexpr const char* kMouseMove = "mouseMove";
    static constexpr const char* kClick = "click";
    static constexpr const char* kMouseOver = "mouseOver";
    static constexpr const char* kMouseOut = "mouseOut";
    static constexpr const char* kRollOver = "rollOver";
    static constexpr const char* kRollOut = "rollOut";

    MouseEvent(std::string type, bool bubbles, Point stage, DisplayObject* related = nullptr)
        : Event(std::move(type), bubbles),
          mStage(stage),
          mRelated(related ? related->handle() : DisplayObject::Handle{}) {}

    // Where the pointer is, in global (screen) pixels.
    float stageX() const { return mStage.x; }
    float stageY() const { return mStage.y; }
    // The same point in an object's space.
    Point localPoint(const DisplayObject& space) const { return space.globalToLocal(mStage); }
    // Null once it has been destroyed.
    DisplayObject* relatedObject() const { return mRelated.get(); }
    // The object the event was dispatched on, as a classic object; null once destroyed.
    DisplayObject* targetObject() const { return dynamic_cast<DisplayObject*>(target()); }

  private:
    Point mStage;
    DisplayObject::Handle mRelated;
};

}  // namespace platform::classic
