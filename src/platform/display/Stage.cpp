#include "platform/display/Stage.h"

#include <algorithm>
#include <utility>

#include "platform/display/Disposal.h"
#include "platform/display/TouchEvent.h"

namespace platform::display {

Stage::Stage(float width, float height) : mWidth(width), mHeight(height) {}

DisplayObject* Stage::hitTest(Point local) {
    if (!visible() || !touchable()) {
        return nullptr;
    }
    DisplayObject* hit = DisplayObjectContainer::hitTest(local);
    return hit ? hit : this;
}

Stage::ActiveTouch* Stage::findTouch(int id) {
    for (ActiveTouch& t : mTouches) {
        if (t.id == id) {
            return &t;
        }
    }
    return nullptr;
}

void Stage::send(DisplayObject* target, int id, TouchPhase phase, Point at, Point previous,
                 DisplayObject* touchTarget) {
    if (!target) {
        return;
    }
    TouchEvent event({Touch(id, phase, at, previous, touchTarget)});
    target->dispatchEvent(event);
}

void Stage::dispatchTouch(const TouchPoint& point) {
    DisposalScope scope;
    Point at{point.x, point.y};
    if (point.phase == TouchPhase::Hover) {
        if (!mTouches.empty()) {
            return;
        }
        DisplayObject* target = hitTest(at);
        DisplayObject* previous = mHoverTarget.get();
        Point previousAt = mHoverAt;
        mHoverTarget = target ? target->handle() : DisplayObject::Handle{};
        mHoverAt = at;
        mHoverId = point.id;
        if (previous && previous != target) {
            // The old target learns that the pointer left: the touch it gets is not its own.
            send(previous, point.id, TouchPhase::Hover, at, previousAt, target);
            // Its listeners may have destroyed the new target.
            target = mHoverTarget.get();
        }
        send(target, point.id, TouchPhase::Hover, at, previousAt, target);
        return;
    }

    ActiveTouch* active = findTouch(point.id);
    if (point.phase == TouchPhase::Began) {
        if (active) {
            // The same finger again without having ended: its end was lost on the way, and
            // waiting for it would block every later touch.
            std::erase_if(mTouches, [&](const ActiveTouch& t) { return t.id == point.id; });
            active = nullptr;
        }
        if (!mMultiTouch && !mTouches.empty()) {
            return;
        }
        DisplayObject* target = hitTest(at);
        if (!target) {
            return;
        }
        mTouches.push_back({point.id, target->handle(), at.x, at.y, target->globalToLocal(at)});
        send(target, point.id, TouchPhase::Began, at, at, target);
        return;
    }
    if (!active) {
        return;
    }
    if (!stillTaken(*active)) {
        cancel(point.id);
        return;
    }
    DisplayObject* target = active->target.get();
    Point previous{active->x, active->y};
    active->x = at.x;
    active->y = at.y;
    if (point.phase == TouchPhase::Ended || point.phase == TouchPhase::Cancelled) {
        // Forgotten before the listeners run, so that they may start a new touch.
        std::erase_if(mTouches, [&](const ActiveTouch& t) { return t.id == point.id; });
    }
    send(target, point.id, point.phase, at, previous, target);
}

void Stage::cancelTouches() {
    DisposalScope scope;
    // Forgotten before the listeners run, as at an end.
    const std::vector<ActiveTouch> touches = std::exchange(mTouches, {});
    mHoverTarget = {};
    for (const ActiveTouch& touch : touches) {
        sendCancelled(touch);
    }
}

void Stage::sendCancelled(const ActiveTouch& touch) {
    const Point at{touch.x, touch.y};
    // A target destroyed by an earlier listener hears nothing.
    DisplayObject* target = touch.target.get();
    send(target, touch.id, TouchPhase::Cancelled, at, at, target);
}

bool Stage::stillTaken(const ActiveTouch& touch) {
    DisplayObject* target = touch.target.get();
    if (!target) {
        // Destroyed: there is no one left to tell.
        return true;
    }
    if (target->stage() != this) {
        return false;
    }
    // Within the target, as a touch event's own test has it: for the stage, anything on it.
    for (const DisplayObject* o = hitTest(target->localToGlobal(touch.pressed)); o;
         o = o->parent()) {
        if (o == target) {
            return true;
        }
    }
    return false;
}

void Stage::cancel(int id) {
    ActiveTouch* touch = findTouch(id);
    if (!touch) {
        return;
    }
    const ActiveTouch lost = *touch;
    // Forgotten before the listeners run, as at an end.
    std::erase_if(mTouches, [&](const ActiveTouch& t) { return t.id == id; });
    sendCancelled(lost);
}

void Stage::cancelLostTouches() {
    std::vector<int> lost;
    for (const ActiveTouch& touch : mTouches) {
        if (!stillTaken(touch)) {
            lost.push_back(touch.id);
        }
    }
    // One by one: a listener of one cancellation may end or change the others.
    for (const int id : lost) {
        if (const ActiveTouch* touch = findTouch(id); touch && !stillTaken(*touch)) {
            cancel(id);
        }
    }
}

void Stage::endHover() {
    DisposalScope scope;
    DisplayObject* previous = mHoverTarget.get();
    mHoverTarget = {};
    send(previous, mHoverId, TouchPhase::Hover, mHoverAt, mHoverAt, nullptr);
}

void Stage::broadcastEnterFrame(double passedTime) {
    DisposalScope scope;
    cancelLostTouches();
    // Collected first: listeners may add, move and remove objects.
    std::vector<DisplayObject::Handle> listeners;
    std::vector<DisplayObject*> pending{this};
    while (!pending.empty()) {
        DisplayObject* o = pending.back();
        pending.pop_back();
        if (o->hasEventListener(Event::kEnterFrame)) {
            listeners.push_back(o->handle());
        }
        if (DisplayObjectContainer* c = o->asContainer()) {
            for (int i = c->numChildren() - 1; i >= 0; --i) {
                pending.push_back(c->getChildAt(i));
            }
        }
    }
    for (const DisplayObject::Handle& h : listeners) {
        if (DisplayObject* o = h.get()) {
            EnterFrameEvent event(passedTime);
            o->dispatchEvent(event);
        }
    }
}

}  // namespace platform::display
