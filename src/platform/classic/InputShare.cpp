/*
 * Offers each touch to the classic list first; the scene gets what the list declines, or a hover's
 * end.
 */
#include "platform/classic/InputShare.h"

#include "platform/classic/Stage.h"
#include "platform/display/GpuScene.h"

namespace platform::classic {

void InputShare::dispatch(const TouchPoint& point) {
    if (!mClassic.dispatchTouch(point)) {
        mScene.dispatchTouch(point);
    } else if (point.phase == TouchPhase::Hover) {
        mScene.endHover();
    }
}

}  // namespace platform::classic
