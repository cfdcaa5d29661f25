/*
 * Drains SDL's queue once per pump call and turns each event into a call on Input, Lifecycle or
 * the render-reset callback. Mouse and touch share one pointer: the left button drives it
 * directly, while a finger must first claim it and then owns it until lifted. mQuit is set by a
 * quit event and not cleared again, so every later pump returns false too.
 */
#include "platform/runtime/EventPump.h"

#include <SDL.h>

#include "platform/runtime/Input.h"
#include "platform/runtime/Lifecycle.h"

namespace platform {

EventPump::EventPump(Input& input, Lifecycle& lifecycle, std::function<void()> renderReset)
    : mInput(input), mLifecycle(lifecycle), mRenderReset(std::move(renderReset)) {
    // Fingers are handled as fingers; mouse events that SDL would make up from them are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

bool EventPump::pump(int stageWidth, int stageHeight) {
    SDL_Event event;
    // A quit event does not end the loop, so the events queued behind it are still handled.
    while (SDL_PollEvent(&event)) {
        handle(event, stageWidth, stageHeight);
    }
    return !mQuit;
}

void EventPump::handle(const SDL_Event& event, int stageWidth, int stageHeight) {
    switch (event.type) {
        case SDL_QUIT:
            mQuit = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            if (mRenderReset) {
                mRenderReset();
            }
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                // Losing the focus counts as leaving even while the window stays visible. One
                // switch away can send several of these events, so deactivate may be called
                // repeatedly without an activate between.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    mLifecycle.deactivate();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    mLifecycle.activate();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events made up from a touch carry SDL_TOUCH_MOUSEID; letting them through
            // would report the same touch twice.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                mInput.pointerDown(float(event.button.x), float(event.button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                mInput.pointerUp(float(event.button.x), float(event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                mInput.pointerMove(float(event.motion.x), float(event.motion.y));
            }
            break;
        case SDL_FINGERDOWN:
            // A finger that lands while another finger or the mouse holds the pointer is ignored
            // for its whole stay: its id is not recorded, so its motion and release fail the
            // checks below.
            if (!mFingerDown && !mInput.pointerIsDown()) {
                mFingerDown = true;
                mFinger = event.tfinger.fingerId;
                // SDL gives finger positions as fractions of the window, so they are scaled: x 0.5
                // on a stage 800 wide becomes 400. Mouse positions are passed on as they come.
                mInput.pointerDown(event.tfinger.x * stageWidth, event.tfinger.y * stageHeight);
            }
            break;
        case SDL_FINGERMOTION:
            if (mFingerDown && event.tfinger.fingerId == mFinger) {
                mInput.pointerMove(event.tfinger.x * stageWidth, event.tfinger.y * stageHeight);
            }
            break;
        case SDL_FINGERUP:
            if (mFingerDown && event.tfinger.fingerId == mFinger) {
                // Frees the pointer for the next finger that lands; one already resting on the
                // screen does not take over.
                mFingerDown = false;
                mInput.pointerUp(event.tfinger.x * stageWidth, event.tfinger.y * stageHeight);
            }
            break;
        default:
            break;
    }
}

}  // namespace platform
