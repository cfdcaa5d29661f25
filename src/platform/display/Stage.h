#pragma once

#include <cstdint>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/runtime/Touch.h"

// The top of the GPU display list. Its coordinates are view-port pixels. It turns the runtime's
// touch points into touch events and sends the enter-frame event to everything on it; a touch
// that hits nothing has the stage itself as its target, so listeners on the stage hear every
// touch.
//
// A touch stays with the object it began on only while that object still takes it: while a touch
// at the point where it was pressed (which moves with the object) would still reach the object.
// Once the object is made untouchable or invisible (itself or a container above it), is covered
// by something that takes touches, or leaves the stage, its touch ends as cancelled and the
// finger's later phases are ignored, so that a press is never let go as a release on an object
// that no longer answers to touches. A touch on the stage itself is never covered: whatever
// comes over it lies on the stage.

namespace platform::display {

class Stage : public DisplayObjectContainer {
  public:
    Stage(float width, float height);

    float stageWidth() const { return mWidth; }
    float stageHeight() const { return mHeight; }
    void setStageSize(float width, float height) {
        mWidth = width;
        mHeight = height;
    }
    std::uint32_t color() const { return mColor; }
    void setColor(std::uint32_t rgb) { mColor = rgb; }

    // With multi-touch off, only one touch is followed at a time; others are ignored until it
    // ends.
    bool multiTouch() const { return mMultiTouch; }
    void setMultiTouch(bool on) { mMultiTouch = on; }

    // A touch point in stage coordinates.
    void dispatchTouch(const TouchPoint& point);
    // Ends every touch in progress: each target is sent its touch as Cancelled, at the place it
    // was seen last, and later phases of those touches are ignored. The hover target is
    // forgotten.
    void cancelTouches();
    // The pointer went where this stage cannot see it (above it, onto the classic list): the
    // object it hovered over gets a hover touch that is no longer its own.
    void endHover();

    // First ends the touches whose targets no longer take them, as their own later phases would:
    // so a press let go by its object is let go by the next frame, even if the finger stays still.
    void broadcastEnterFrame(double passedTime);

    DisplayObject* hitTest(Point local) override;
    Stage* asStage() override { return this; }

  private:
    struct ActiveTouch {
        int id;
        DisplayObject::Handle target;
        float x, y;
        // Where the touch began, in the target's own space.
        Point pressed;
    };
    ActiveTouch* findTouch(int id);
    // Whether a touch at the place the touch was pressed would still reach its target.
    bool stillTaken(const ActiveTouch& touch);
    // Ends, as cancelled, every touch whose target no longer takes it.
    void cancelLostTouches();
    // Forgets the touch, then tells its target that it was cancelled.
    void cancel(int id);
    void sendCancelled(const ActiveTouch& touch);
    void send(DisplayObject* target, int id, TouchPhase phase, Point at, Point previous,
              DisplayObject* touchTarget);

    float mWidth;
    float mHeight;
    std::uint32_t mColor = 0x000000;
    bool mMultiTouch = false;
    std::vector<ActiveTouch> mTouches;
    DisplayObject::Handle mHoverTarget;
    Point mHoverAt;
    int mHoverId = 0;
};

}  // namespace platform::display
