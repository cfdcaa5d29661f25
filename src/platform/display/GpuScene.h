#pragma once

#include <SDL.h>

#include <functional>
#include <memory>

#include "platform/display/Event.h"
#include "platform/display/Juggler.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Stage.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/Touch.h"

// The GPU 2D scene: a stage of the view-port's size with one root object, its own animation
// clock and a render context over the caller's SDL renderer. The runtime drives it with explicit
// calls (touches, enter-frame, clock, render), normally through attachToFrameLoop.
//
// It dispatches "context3DCreate" (Event::kContextCreated) once, after its first rendered frame.

namespace platform::display {

class Painter;

class GpuScene : public EventDispatcher {
  public:
    // Makes the root once the render context exists, so that it can create textures.
    using RootFactory = std::function<std::unique_ptr<DisplayObject>(GpuScene& scene)>;

    // `viewPort` is in the renderer's output pixels; the stage takes its size. The renderer must
    // outlive the scene.
    GpuScene(SDL_Renderer* renderer, const RootFactory& makeRoot, const Rectangle& viewPort);
    ~GpuScene() override;

    Stage& stage() { return *mStage; }
    DisplayObject* root() const { return mRoot; }
    Juggler& juggler() { return mJuggler; }
    RenderContext& context() { return *mContext; }

    const Rectangle& viewPort() const { return mViewPort; }
    void setViewPort(const Rectangle& viewPort);

    // Stopped: no enter-frame events, no touches, no rendering, and the clock halts. A touch that
    // is down when the scene stops is ended as cancelled (Stage::cancelTouches).
    void start() { mRunning = true; }
    void stop();
    bool isStarted() const { return mRunning; }

    bool multiTouch() const { return mStage->multiTouch(); }
    void setMultiTouch(bool on) { mStage->setMultiTouch(on); }
    // Off: every touch is ignored; one that is down is ended as cancelled.
    bool touchable() const { return mTouchable; }
    void setTouchable(bool on);

    // A touch in the renderer's output pixels; the view-port's offset is taken off here.
    void dispatchTouch(const TouchPoint& point);
    // The hovering pointer left the scene for something above it; see Stage::endHover.
    void endHover() { mStage->endHover(); }
    void dispatchEnterFrame(double passedTime);
    void advanceClock(double passedTime);
    // Both of the above.
    void advanceTime(double passedTime);
    // Fills the view-port with the stage colour and draws the stage into it.
    void render();
    // Draw calls of the last frame.
    int drawCalls() const { return mDrawCalls; }

    // The renderer lost its textures (a device reset; the runtime's render-reset notification):
    // rebuild every texture from its source. `simulate` first throws away every texture, as the
    // reset did.
    void handleContextLoss(bool simulate = false);

  private:
    std::unique_ptr<RenderContext> mContext;
    // Kept from frame to frame with its memory.
    std::unique_ptr<Painter> mPainter;
    std::unique_ptr<Stage> mStage;
    DisplayObject* mRoot = nullptr;
    Juggler mJuggler;
    Rectangle mViewPort;
    bool mRunning = false;
    bool mTouchable = true;
    bool mContextAnnounced = false;
    int mDrawCalls = 0;
};

// Keeps a scene hooked to the frame loop's enter-frame, animation and render phases.
struct SceneFrameHooks {
    FrameSubscription enterFrame;
    FrameSubscription animation;
    FrameSubscription render;
};
[[nodiscard]] SceneFrameHooks attachToFrameLoop(GpuScene& scene, FrameLoop& loop);

}  // namespace platform::display
