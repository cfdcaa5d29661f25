#pragma once

#include <cstdint>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/runtime/Touch.h"

// The top of the GPU display list. Its coordinates are view-port pixels. It turns the runtime's
// touch points into touch events and sends the enter-frame event to everything on it; a touch
// that hits nothing has the stage itself as its target, so listeners on the stage hear every
// touch.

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

    void broadcastEnterFrame(double passedTime);

    DisplayObject* hitTest(Point local) override;
    Stage* asStage() override { return this; }

  private:
    struct ActiveTouch {
        int id;
        DisplayObject::Handle target;
        float x, y;
    };
    ActiveTouch* findTouch(int id);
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
