/*
 * Ties a stage, an animation clock and a painter to one SDL renderer and passes the runtime's
 * calls on to them. Touches, enter-frame events, clock steps and rendering are dropped until
 * start() sets mRunning. The view-port links the two coordinate spaces: its offset is taken off
 * incoming touches and added again when the stage is drawn.
 */
#include "platform/display/GpuScene.h"

#include "platform/display/Disposal.h"
#include "platform/display/Painter.h"
#include "platform/display/SdlRenderBackend.h"

namespace platform::display {

GpuScene::GpuScene(SDL_Renderer* renderer, const RootFactory& makeRoot, const Rectangle& viewPort)
    : mContext(std::make_unique<RenderContext>(std::make_unique<SdlRenderBackend>(renderer))),
      mPainter(std::make_unique<Painter>(mContext->backend())),
      mStage(std::make_unique<Stage>(viewPort.width, viewPort.height)),
      mViewPort(viewPort) {
    // Context, painter and stage exist by now, but root() is still null while the factory runs. A
    // factory that returns null leaves it so.
    if (makeRoot) {
        if (auto root = makeRoot(*this)) {
            mRoot = mStage->addChild(std::move(root));
        }
    }
}

GpuScene::~GpuScene() {
    // mJuggler itself is destroyed only after this body, so it is emptied by hand before the stage
    // goes.
    mJuggler.purge();
    // The stage and its textures go before the context that holds their memory.
    mStage.reset();
}

void GpuScene::stop() {
    // Held first, so that no listener of the cancellation starts a touch anew.
    mRunning = false;
    mStage->cancelTouches();
}

void GpuScene::setTouchable(bool on) {
    mTouchable = on;
    if (!on) {
        mStage->cancelTouches();
    }
}

void GpuScene::setViewPort(const Rectangle& viewPort) {
    mViewPort = viewPort;
    mStage->setStageSize(viewPort.width, viewPort.height);
}

void GpuScene::dispatchTouch(const TouchPoint& point) {
    if (!mRunning || !mTouchable) {
        return;
    }
    // Only the offset differs, as the stage has the view-port's size: with the view-port at x 100,
    // a touch at 130 reaches the stage at 30.
    TouchPoint local = point;
    local.x -= mViewPort.x;
    local.y -= mViewPort.y;
    mStage->dispatchTouch(local);
}

void GpuScene::dispatchEnterFrame(double passedTime) {
    if (mRunning) {
        mStage->broadcastEnterFrame(passedTime);
    }
}

void GpuScene::advanceClock(double passedTime) {
    if (mRunning) {
        mJuggler.advanceTime(passedTime);
    }
}

void GpuScene::advanceTime(double passedTime) {
    // Listeners run before the clock moves. If one of them stops the scene, advanceClock() sees it
    // and the clock stays put in the same call.
    dispatchEnterFrame(passedTime);
    advanceClock(passedTime);
}

void GpuScene::render() {
    if (!mRunning) {
        return;
    }
    RenderBackend& backend = mContext->backend();
    backend.pushClip(mViewPort);
    Painter& painter = *mPainter;
    const Rectangle& v = mViewPort;
    painter.setVisibleArea(v);
    Vertex fill[4] = {{v.x, v.y, toRgba(mStage->color(), 1), 0, 0},
                      {v.right(), v.y, toRgba(mStage->color(), 1), 0, 0},
                      {v.x, v.bottom(), toRgba(mStage->color(), 1), 0, 0},
                      {v.right(), v.bottom(), toRgba(mStage->color(), 1), 0, 0}};
    // Added before the stage, so that the background lies behind every object.
    painter.addQuad(nullptr, BlendMode::None, true, fill);
    mStage->render(painter, Matrix::translation(v.x, v.y), 1.0f, BlendMode::Normal);
    // Flushed while the clip is still pushed, so that what the painter sends now stays within the
    // view-port.
    mDrawCalls = painter.flush();
    backend.popClip();
    if (!mContextAnnounced) {
        // Set before the dispatch, so that a listener which renders again does not cause a second
        // announcement.
        mContextAnnounced = true;
        dispatchEventWith(Event::kContextCreated);
    }
}

void GpuScene::handleContextLoss(bool simulate) {
    if (simulate) {
        mContext->loseTextures();
    }
    mContext->restoreTextures();
}

SceneFrameHooks attachToFrameLoop(GpuScene& scene, FrameLoop& loop) {
    // The callbacks hold the scene by reference, so it must stay alive for as long as they can
    // run.
    SceneFrameHooks hooks;
    hooks.enterFrame =
        loop.on(FramePhase::EnterFrame, [&scene](double dt) { scene.dispatchEnterFrame(dt); });
    hooks.animation =
        loop.on(FramePhase::Animation, [&scene](double dt) { scene.advanceClock(dt); });
    hooks.render = loop.on(FramePhase::Render, [&scene](double) { scene.render(); });
    return hooks;
}

}  // namespace platform::display
