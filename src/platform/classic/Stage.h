#pragma once

#include <SDL.h>

#include <memory>

#include "platform/classic/DeviceFonts.h"
#include "platform/classic/Sprite.h"
#include "platform/display/RenderContext.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/Touch.h"

// The top of the classic display list: screen pixels, drawn after (above) the GPU scene. It has
// a render context of its own over the same renderer, as it exists before the GPU scene does,
// and the device fonts of its text fields.
//
// Every frame it steps the playing clips on it and then sends "enterFrame" to every object on
// it that listens (the stage included). It turns the runtime's touches into pointer events
// (MouseEvent.h): a touch whose press lands on a pointer target of this list belongs to this
// list for all its phases; a press on no target (only the stage itself) is not this list's, and
// neither are its later phases. See InputShare for how the rest reaches the GPU scene.

namespace platform::classic {

class Stage : public Sprite {
  public:
    // The renderer must outlive the stage.
    explicit Stage(SDL_Renderer* renderer);
    ~Stage() override;

    display::RenderContext& context() { return *mContext; }
    DeviceFonts& fonts() { return mFonts; }

    void render();
    // See GpuScene::handleContextLoss.
    void handleContextLoss(bool simulate = false);

    // Whether the touch is this list's (true) or should go below it.
    bool dispatchTouch(const TouchPoint& point);
    // The pointer's last position, in global pixels.
    Point pointer() const { return mPointer; }

    void advanceFrame(double passedTime);

    using Sprite::render;
    Stage* asStage() override { return this; }

  private:
    // The pointer target at a global point; the stage itself where there is none.
    InteractiveObject* targetAt(Point global);
    // Sends the over, out and roll events for the pointer now being over `target`.
    void hover(InteractiveObject* target, Point at);
    void send(InteractiveObject* target, const char* type, Point at,
              DisplayObject* related = nullptr);

    // Declared before the context so that text pictures' sources never outlive the fonts.
    DeviceFonts mFonts;
    std::unique_ptr<display::RenderContext> mContext;
    Point mPointer;
    // A touch this list owns, with the object its press was on.
    bool mOwnsTouch = false;
    Handle mPressTarget;
    // The pointer target under the pointer; empty over nothing of this list.
    Handle mOver;
};

// Keeps a classic stage hooked to the frame loop's enter-frame and render phases.
struct StageFrameHooks {
    FrameSubscription enterFrame;
    FrameSubscription render;
};
// Render handlers run in registration order: attach after the GPU scene to draw above it.
[[nodiscard]] StageFrameHooks attachToFrameLoop(Stage& stage, FrameLoop& loop);

}  // namespace platform::classic
