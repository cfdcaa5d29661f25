/*
 * Runs the root of a classic display list: draws it, turns touches into mouse events and steps its
 * clips each frame. A touch enters through dispatchTouch, which finds the target under the point,
 * lets hover send the leave and enter events, and then sends the event of the phase itself.
 * mOwnsTouch, set by a press on a target, decides whether later phases are consumed, and
 * mPressTarget ties a release to its press for a click. Listeners may destroy objects during a
 * dispatch, so objects are held as handles across it and looked up again.
 */
#include "platform/classic/Stage.h"

#include <algorithm>
#include <vector>

#include "platform/classic/MouseEvent.h"
#include "platform/classic/MovieClip.h"
#include "platform/display/Disposal.h"
#include "platform/display/Painter.h"
#include "platform/display/SdlRenderBackend.h"

namespace platform::classic {

namespace {

using Chain = std::vector<DisplayObject::Handle>;

bool inChain(const Chain& chain, const DisplayObject* object) {
    return std::any_of(chain.begin(), chain.end(),
                       [&](const DisplayObject::Handle& h) { return h.get() == object; });
}

}  // namespace

Stage::Stage(SDL_Renderer* renderer)
    : mContext(std::make_unique<display::RenderContext>(
          std::make_unique<display::SdlRenderBackend>(renderer))) {}

Stage::~Stage() {
    // Children (and their textures) go before the context.
    while (numChildren() > 0) {
        // The child comes back as a temporary owner, and dropping that destroys it right here. The
        // base class is destroyed after mContext, so children left in place would outlive the
        // context.
        removeChildAt(numChildren() - 1);
    }
}

void Stage::render() {
    display::Painter painter(mContext->backend());
    render(painter, transformationMatrix(), 1.0f);
}

void Stage::handleContextLoss(bool simulate) {
    if (simulate) {
        mContext->loseTextures();
    }
    mContext->restoreTextures();
}

// ---- Pointer input
// ------------------------------------------------------------------------------------

InteractiveObject* Stage::targetAt(Point global) {
    // A hidden stage takes no pointer: the callers read the stage itself as no target.
    if (!visible()) {
        return this;
    }
    const Hit hit = hitTest(globalToLocal(global), global);
    return hit.target ? hit.target : this;
}

void Stage::send(InteractiveObject* target, const char* type, Point at, DisplayObject* related) {
    MouseEvent event(type, true, at, related);
    target->dispatchEvent(event);
}

// Compares the parent chains of the old and the new target. Moving from A to its sibling B inside
// P gives the chains A, P and B, P: A hears mouseOut and rollOut, then B hears mouseOver and
// rollOver. P is in both chains and gets no roll event.
void Stage::hover(InteractiveObject* target, Point at) {
    DisplayObject* now = target == this ? nullptr : target;
    DisplayObject* before = mOver.get();
    if (before == now) {
        return;
    }
    // Innermost first, the stage left out: it contains everything and is never entered or left.
    auto chainOf = [this](DisplayObject* o) {
        Chain chain;
        for (; o && o != this; o = o->parent()) {
            chain.push_back(o->handle());
        }
        return chain;
    };
    const Chain left = chainOf(before);
    const Chain entered = chainOf(now);
    // Stored before the first event, so a listener that causes another dispatch is compared with
    // the new target.
    mOver = now ? now->handle() : Handle{};
    auto first = [](const Chain& chain) { return chain.empty() ? nullptr : chain.front().get(); };
    // Listeners may destroy objects of either chain; each is looked up again before use.
    if (DisplayObject* o = first(left)) {
        MouseEvent out(MouseEvent::kMouseOut, true, at, first(entered));
        o->dispatchEvent(out);
    }
    for (const Handle& h : left) {
        DisplayObject* o = h.get();
        if (o && !inChain(entered, o)) {
            // Passes false where mouseOut passes true: each object on the chain is sent a roll
            // event of its own.
            MouseEvent out(MouseEvent::kRollOut, false, at, first(entered));
            o->dispatchEvent(out);
        }
    }
    if (DisplayObject* o = first(entered)) {
        MouseEvent over(MouseEvent::kMouseOver, true, at, first(left));
        o->dispatchEvent(over);
    }
    // Walked backwards, so a container hears rollOver before what lies inside it.
    for (auto it = entered.rbegin(); it != entered.rend(); ++it) {
        DisplayObject* o = it->get();
        if (o && !inChain(left, o)) {
            MouseEvent over(MouseEvent::kRollOver, false, at, first(left));
            o->dispatchEvent(over);
        }
    }
}

bool Stage::dispatchTouch(const TouchPoint& point) {
    display::DisposalScope scope;
    const Point at{point.x, point.y};
    mPointer = at;
    // The target under the pointer after the over and out events, which may destroy it.
    auto pointAt = [&]() -> InteractiveObject* {
        // Null tells the caller that a listener destroyed the target, and the event of the phase
        // is then dropped.
        InteractiveObject* target = targetAt(at);
        const Handle h = target->handle();
        hover(target, at);
        return static_cast<InteractiveObject*>(h.get());
    };
    switch (point.phase) {
        case TouchPhase::Hover: {
            // During an owned touch its Moved phases drive the hover; a Hover phase is consumed
            // and changes only mPointer.
            if (mOwnsTouch) {
                return true;
            }
            if (targetAt(at) == this) {
                hover(this, at);
                return false;
            }
            if (InteractiveObject* target = pointAt()) {
                send(target, MouseEvent::kMouseMove, at);
            }
            return true;
        }
        case TouchPhase::Began: {
            // A new press decides afresh, also after a touch whose end was lost.
            mOwnsTouch = false;
            mPressTarget = {};
            if (targetAt(at) == this) {
                hover(this, at);
                return false;
            }
            // Owned even if the over listeners destroy the target, so the rest of the touch still
            // does not go below.
            mOwnsTouch = true;
            InteractiveObject* target = pointAt();
            if (target) {
                mPressTarget = target->handle();
                send(target, MouseEvent::kMouseDown, at);
            }
            return true;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            if (!mOwnsTouch) {
                return false;
            }
            // A stationary touch is consumed without an event. A drag off every target sends
            // mouseMove to the stage itself, since ownership does not end there.
            if (point.phase == TouchPhase::Moved) {
                if (InteractiveObject* target = pointAt()) {
                    send(target, MouseEvent::kMouseMove, at);
                }
            }
            return true;
        }
        case TouchPhase::Ended: {
            if (!mOwnsTouch) {
                return false;
            }
            // Forgotten before the listeners run, so that they may start a new touch.
            mOwnsTouch = false;
            const Handle pressed = mPressTarget;
            mPressTarget = {};
            InteractiveObject* target = pointAt();
            if (!target) {
                return true;
            }
            const Handle released = target->handle();
            send(target, MouseEvent::kMouseUp, at);
            // A click needs press and release on the same surviving object: pressed on A and
            // released on B, B hears mouseUp alone. The null check keeps two emptied handles from
            // comparing equal.
            if (DisplayObject* still = released.get(); still && pressed.get() == still) {
                send(static_cast<InteractiveObject*>(still), MouseEvent::kClick, at);
            }
            return true;
        }
        case TouchPhase::Cancelled: {
            if (!mOwnsTouch) {
                return false;
            }
            // Ended without a release: what was under it hears the pointer leave, nothing more.
            mOwnsTouch = false;
            mPressTarget = {};
            hover(this, at);
            return true;
        }
    }
    return false;
}

// ---- Frames
// ------------------------------------------------------------------------------------------

void Stage::advanceFrame(double passedTime) {
    display::DisposalScope scope;
    // Collected first: clips and listeners may add, move and remove objects.
    std::vector<Handle> clips;
    std::vector<Handle> listeners;
    std::vector<DisplayObject*> pending{this};
    while (!pending.empty()) {
        DisplayObject* o = pending.back();
        pending.pop_back();
        // Gathered before the clips step, so a listener that a clip adds now hears its first
        // enterFrame in the next frame.
        if (o->hasEventListener(display::Event::kEnterFrame)) {
            listeners.push_back(o->handle());
        }
        if (Sprite* s = o->asSprite()) {
            if (dynamic_cast<MovieClip*>(s)) {
                clips.push_back(o->handle());
            }
            // Pushed last to first so that they are popped first to last: a stage with children A
            // and B, where A holds C, is visited as stage, A, C, B.
            for (int i = s->numChildren() - 1; i >= 0; --i) {
                pending.push_back(s->getChildAt(i));
            }
        }
    }
    // What an earlier listener took off the stage (or destroyed) is left out.
    for (const Handle& h : clips) {
        if (auto* clip = static_cast<MovieClip*>(h.get()); clip && clip->stage() == this) {
            clip->advanceTime(passedTime);
        }
    }
    for (const Handle& h : listeners) {
        if (DisplayObject* o = h.get(); o && o->stage() == this) {
            // A new event for each listener, so nothing one dispatch leaves in it reaches the
            // next.
            display::EnterFrameEvent event(passedTime);
            o->dispatchEvent(event);
        }
    }
}

// Both handlers hold the stage by reference, so the returned hooks must be let go before the stage
// is destroyed.
StageFrameHooks attachToFrameLoop(Stage& stage, FrameLoop& loop) {
    StageFrameHooks hooks;
    hooks.enterFrame =
        loop.on(FramePhase::EnterFrame, [&stage](double dt) { stage.advanceFrame(dt); });
    hooks.render = loop.on(FramePhase::Render, [&stage](double) { stage.render(); });
    return hooks;
}

}  // namespace platform::classic
