/*
 * Finds the touches of an event that concern an object, by walking up the parents of each touch's
 * target. The pointers returned lead into the event's own list and are valid only while the event
 * lives.
 */
#include "platform/display/TouchEvent.h"

#include "platform/display/DisplayObjectContainer.h"

namespace platform::display {

bool Touch::isTouching(const DisplayObject* object) const {
    // The object itself counts as touched. A destroyed target is null, so the loop does not run
    // and the answer is false.
    for (const DisplayObject* o = target(); o; o = o->parent()) {
        if (o == object) {
            return true;
        }
    }
    return false;
}

const Touch* TouchEvent::getTouch(const DisplayObject* object,
                                  std::optional<TouchPhase> phase) const {
    for (const Touch& t : mTouches) {
        // Without a phase, touches in any phase match.
        if ((!phase || t.phase() == *phase) && t.isTouching(object)) {
            return &t;
        }
    }
    return nullptr;
}

std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject* object,
                                                 std::optional<TouchPhase> phase) const {
    std::vector<const Touch*> found;
    for (const Touch& t : mTouches) {
        if ((!phase || t.phase() == *phase) && t.isTouching(object)) {
            found.push_back(&t);
        }
    }
    return found;
}

}  // namespace platform::display
