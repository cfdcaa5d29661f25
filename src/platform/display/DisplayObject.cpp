/*
 * Keeps an object's transform, converts between spaces and sends events up the tree. Setters only
 * mark the matrix as stale, and transformationMatrix() rebuilds it when asked. Conversions chain
 * these matrices up to the topmost object, whose own transform is left out, and go down into a
 * target through an inverse.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Disposal.h"
#include "platform/display/Stage.h"

namespace platform::display {

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() = default;

void DisplayObject::setAlpha(float alpha) {
    mAlpha = std::clamp(alpha, 0.0f, 1.0f);
}

// Measures the object at scale 1 and divides: a natural width of 50 set to 100 gives scale 2. With
// no natural width the old scale comes back, which avoids a division by zero.
void DisplayObject::setWidth(float width) {
    // Scale from the unscaled size, so that a zero scale can grow back.
    float saved = mScaleX;
    setScaleX(1);
    float natural = this->width();
    setScaleX(natural != 0 ? width / natural : saved);
}

void DisplayObject::setHeight(float height) {
    float saved = mScaleY;
    setScaleY(1);
    float natural = this->height();
    setScaleY(natural != 0 ? height / natural : saved);
}

const Matrix& DisplayObject::transformationMatrix() const {
    if (mMatrixDirty) {
        float cosR = std::cos(mRotation), sinR = std::sin(mRotation);
        // Quarter turns stay exact, so that turned pictures land on whole pixels.
        if (std::fabs(cosR) < 1e-6f) {
            cosR = 0;
        }
        if (std::fabs(sinR) < 1e-6f) {
            sinR = 0;
        }
        Matrix m;
        m.a = mScaleX * cosR;
        m.b = mScaleX * sinR;
        m.c = -mScaleY * sinR;
        m.d = mScaleY * cosR;
        // The pivot lands on (x, y).
        m.tx = mX - (m.a * mPivotX + m.c * mPivotY);
        m.ty = mY - (m.b * mPivotX + m.d * mPivotY);
        mMatrix = m;
        mMatrixDirty = false;
    }
    return mMatrix;
}

// The target must share this object's topmost ancestor, as the two chains meet there.
Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
    if (targetSpace == this) {
        return {};
    }
    // The second test matters for an object without a parent and a null target: they would compare
    // equal, and its own transform would wrongly be applied.
    if (targetSpace == mParent && mParent) {
        return transformationMatrix();
    }
    // Up to the top of the tree, then down into the target's space.
    auto toTop = [](const DisplayObject* object) {
        Matrix m;
        for (const DisplayObject* o = object; o->mParent; o = o->mParent) {
            m = m.then(o->transformationMatrix());
        }
        return m;
    };
    Matrix up = toTop(this);
    if (!targetSpace) {
        return up;
    }
    return up.then(toTop(targetSpace).inverted());
}

DisplayObject* DisplayObject::hitTest(Point local) {
    if (!mVisible || !mTouchable) {
        return nullptr;
    }
    // The whole bounding rectangle counts as hit, whatever is drawn in it.
    return getBounds(this).contains(local.x, local.y) ? this : nullptr;
}

Point DisplayObject::localToGlobal(Point local) const {
    return getTransformationMatrix(nullptr).apply(local);
}

Point DisplayObject::globalToLocal(Point global) const {
    return getTransformationMatrix(nullptr).inverted().apply(global);
}

DisplayObject* DisplayObject::base() const {
    const DisplayObject* o = this;
    while (o->mParent) {
        o = o->mParent;
    }
    return const_cast<DisplayObject*>(o);
}

Stage* DisplayObject::stage() const {
    return base()->asStage();
}

const DisplayObject* DisplayObject::parentSpace() const {
    return mParent ? mParent : this;
}

std::unique_ptr<DisplayObject> DisplayObject::removeFromParent(bool dispose) {
    if (!mParent) {
        return nullptr;
    }
    return mParent->removeChild(this, dispose);
}

// Later children are drawn over earlier ones, so the last index is the front.
void DisplayObject::raiseToTop() {
    if (mParent) {
        mParent->setChildIndex(this, mParent->numChildren() - 1);
    }
}

void DisplayObject::dispose() {
    removeEventListeners();
}

void DisplayObject::dispatchEvent(Event& event) {
    // Opened before any listener runs, so an object disposed by one is destroyed only after the
    // dispatch.
    DisposalScope scope;
    if (!event.bubbles()) {
        EventDispatcher::dispatchEvent(event);
        return;
    }
    // The chain is fixed before the first listener runs, as listeners may move objects around.
    std::vector<Handle> chain;
    // Handles instead of plain pointers, since a handle notices when its object is gone.
    for (DisplayObject* o = this; o; o = o->mParent) {
        chain.push_back(o->handle());
    }
    bubble(event, chain);
}

}  // namespace platform::display
