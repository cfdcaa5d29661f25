/*
 * Gives display objects their place, bounds, masks and event route. Local matrices chained up
 * through the parents form the global matrix, and point conversion, bounds and masking all build
 * on it. Nothing here is cached, so a changed position, parent or mask shows in the next query. A
 * mask and the object it cuts point at each other without ownership; setMask() and the destructor
 * keep both pointers in step.
 */
#include "platform/classic/DisplayObject.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/classic/Sprite.h"
#include "platform/classic/Stage.h"
#include "platform/display/Disposal.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace platform::classic {

namespace {
constexpr int kMaxMaskDepth = 16;
}  // namespace

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
    // Both ends of a mask pair are released: the mask that cuts this object, and the object that
    // this one cuts.
    setMask(nullptr);
    if (mMaskOf) {
        mMaskOf->mMask = nullptr;
    }
    // The engine would go on writing to the freed object.
    if (Runtime* runtime = Runtime::current()) {
        runtime->tweens().stopTweensOf(this);
    }
}

// Builds scale, then rotation, then position. The cosine of 90 degrees comes out near 6e-17
// instead of 0, hence the snapping below.
Matrix DisplayObject::transformationMatrix() const {
    double radians = mRotation * std::numbers::pi / 180.0;
    float cosR = float(std::cos(radians)), sinR = float(std::sin(radians));
    // Quarter turns stay exact, so that turned pictures land on whole pixels.
    if (std::fabs(cosR) < 1e-6f) {
        cosR = 0;
    }
    if (std::fabs(sinR) < 1e-6f) {
        sinR = 0;
    }
    return {mScaleX * cosR, mScaleX * sinR, -mScaleY * sinR, mScaleY * cosR, mX, mY};
}

Matrix DisplayObject::globalMatrix() const {
    Matrix m = transformationMatrix();
    for (const Sprite* p = mParent; p; p = p->mParent) {
        // An object at x 10 in a parent at x 100 with scale 2 lands at 10 * 2 + 100 = 120.
        m = m.then(p->transformationMatrix());
    }
    return m;
}

Point DisplayObject::localToGlobal(Point local) const {
    return globalMatrix().apply(local);
}

Point DisplayObject::globalToLocal(Point global) const {
    return globalMatrix().inverted().apply(global);
}

float DisplayObject::mouseX() const {
    const Stage* s = stage();
    return s ? globalToLocal(s->pointer()).x : 0;
}

float DisplayObject::mouseY() const {
    const Stage* s = stage();
    return s ? globalToLocal(s->pointer()).y : 0;
}

// Calls itself through the mask's getBounds(). The depth counter is shared by all objects, so
// bounds must be queried from one thread at a time.
Rectangle DisplayObject::cutByMask(const Rectangle& local) const {
    // Masks may themselves be masked or hold masked objects; a chain that comes back round to
    // where it started must end somewhere.
    static int depth = 0;
    if (!mMask || depth > kMaxMaskDepth) {
        return local;
    }
    // Lowers the count again on every way out of the function.
    struct Nesting {
        Nesting() { ++depth; }
        ~Nesting() { --depth; }
    } nesting;
    const Matrix toGlobal = globalMatrix();
    // A zero scale leaves no inverse to bring the mask into this space, so the bounds stay uncut.
    if (toGlobal.a * toGlobal.d - toGlobal.b * toGlobal.c == 0) {
        return local;
    }
    // The mask cuts by its bounding rectangle, not by its shape.
    Rectangle maskHere = display::transformBounds(toGlobal.inverted(), mMask->getBounds(nullptr));
    return display::intersect(local, maskHere);
}

bool DisplayObject::maskAdmits(Point global) const {
    return !mMask || mMask->getBounds(nullptr).contains(global.x, global.y);
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    const Rectangle local = cutByMask(contentBounds());
    // Answered without the trip through global space, which also works when a zero scale leaves
    // the matrix without an inverse.
    if (targetSpace == this) {
        return local;
    }
    Matrix m = globalMatrix();
    if (targetSpace) {
        m = m.then(targetSpace->globalMatrix().inverted());
    }
    return display::transformBounds(m, local);
}

float DisplayObject::width() const {
    if (mParent) {
        return getBounds(mParent).width;
    }
    // With no parent, the object's own matrix already leads to the space its size is measured in.
    return display::transformBounds(transformationMatrix(), cutByMask(contentBounds())).width;
}

float DisplayObject::height() const {
    if (mParent) {
        return getBounds(mParent).height;
    }
    return display::transformBounds(transformationMatrix(), cutByMask(contentBounds())).height;
}

void DisplayObject::setWidth(float width) {
    // Scale from the unscaled size, so that a zero scale can grow back.
    const float saved = mScaleX;
    mScaleX = 1;
    const float natural = this->width();
    // With a natural width of 50, asking for 100 gives a scale of 2. An object without width keeps
    // its scale, as no factor could reach the target.
    mScaleX = natural != 0 ? width / natural : saved;
}

void DisplayObject::setHeight(float height) {
    const float saved = mScaleY;
    mScaleY = 1;
    const float natural = this->height();
    mScaleY = natural != 0 ? height / natural : saved;
}

void DisplayObject::setMask(DisplayObject* mask) {
    if (mask == mMask) {
        return;
    }
    if (mask == this) {
        Log::write("an object cannot be its own mask: " + mName);
        return;
    }
    // The old mask is let go first, so it no longer counts as a mask.
    if (mMask) {
        mMask->mMaskOf = nullptr;
    }
    mMask = mask;
    if (mask) {
        // A mask cuts one object; the one it cut before loses it.
        if (mask->mMaskOf) {
            // If A is cut by M and B then takes M, A ends up without a mask and M points back to B
            // alone.
            mask->mMaskOf->mMask = nullptr;
        }
        mask->mMaskOf = this;
    }
}

DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->mParent) {
        o = o->mParent;
    }
    return const_cast<DisplayObject*>(o);
}

Stage* DisplayObject::stage() const {
    // A root that is not a stage answers null.
    return root()->asStage();
}

std::unique_ptr<DisplayObject> DisplayObject::removeFromParent(bool dispose) {
    return mParent ? mParent->removeChild(this, dispose) : nullptr;
}

void DisplayObject::dispatchEvent(display::Event& event) {
    // Opened before any listener runs, so that objects removed with dispose during the dispatch
    // outlive it.
    display::DisposalScope scope;
    if (!event.bubbles()) {
        EventDispatcher::dispatchEvent(event);
        return;
    }
    // The chain is fixed before the first listener runs, as listeners may move objects around.
    std::vector<Handle> chain;
    for (DisplayObject* o = this; o; o = o->mParent) {
        // Handles rather than plain pointers, since a listener may cause an object in the chain to
        // be destroyed.
        chain.push_back(o->handle());
    }
    bubble(event, chain);
}

Hit DisplayObject::hitTest(Point local, Point) {
    // The null target leaves it to the parent to decide who takes the pointer.
    return {contentBounds().contains(local.x, local.y), nullptr};
}

}  // namespace platform::classic
