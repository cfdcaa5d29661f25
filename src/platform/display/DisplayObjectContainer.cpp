/*
 * Owns an ordered list of children, where index 0 is drawn first and the last child is in front.
 * Rendering walks the list forwards and hit testing backwards, so the child seen on top is asked
 * first. Children enter through insert() and leave through detach(), which keep the list and each
 * child's parent pointer in step. Disposed children go to destroyLater() instead of being
 * destroyed on the spot.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>
#include <string>

#include "platform/display/Disposal.h"
#include "platform/runtime/Log.h"

namespace platform::display {

// The list is destroyed after this body, so the links are cut first and no child's destructor can
// reach a half-destroyed parent.
DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& child : mChildren) {
        child->mParent = nullptr;
    }
}

// Takes ownership. A bad index is logged and the child still goes in, at the front, while null is
// refused.
void DisplayObjectContainer::insert(std::unique_ptr<DisplayObject> child, int index) {
    if (!child) {
        Log::write("Display list: a null child was not added");
        return;
    }
    if (index < 0 || index > numChildren()) {
        Log::write("Display list: child index " + std::to_string(index) +
                   " out of range, the child is added in front");
        index = numChildren();
    }
    child->mParent = this;
    mChildren.insert(mChildren.begin() + index, std::move(child));
}

// The index must be valid; callers check it. The child is unlinked before dispose() runs, so by
// then it has no parent. Without disposal the caller becomes the owner.
std::unique_ptr<DisplayObject> DisplayObjectContainer::detach(int index, bool dispose) {
    std::unique_ptr<DisplayObject> child = std::move(mChildren[index]);
    mChildren.erase(mChildren.begin() + index);
    child->mParent = nullptr;
    if (dispose) {
        child->dispose();
        destroyLater(std::move(child));
        return nullptr;
    }
    return child;
}

// An object that is not a child gives null without a log entry, and its owner is unaffected.
std::unique_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child,
                                                                   bool dispose) {
    int index = getChildIndex(child);
    return index < 0 ? nullptr : detach(index, dispose);
}

std::unique_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) {
        Log::write("Display list: no child at index " + std::to_string(index) + " to remove");
        return nullptr;
    }
    return detach(index, dispose);
}

// `end` is exclusive, and a negative or too large one means up to the last child.
void DisplayObjectContainer::removeChildren(int begin, int end, bool dispose) {
    if (end < 0 || end > numChildren()) {
        end = numChildren();
    }
    begin = std::max(begin, 0);
    // Going backwards keeps the remaining indices right: for 1 to 3, child 2 goes first, then
    // child 1.
    for (int i = end - 1; i >= begin; --i) {
        // Children handed back without disposal are destroyed here, which is only safe outside
        // a dispatch; route them through the same deferral.
        std::unique_ptr<DisplayObject> child = detach(i, dispose);
        if (child) {
            destroyLater(std::move(child));
        }
    }
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) {
        return nullptr;
    }
    return mChildren[index].get();
}

DisplayObject* DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (const auto& child : mChildren) {
        if (child->name() == name) {
            return child.get();
        }
    }
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i) {
        if (mChildren[i].get() == child) {
            return i;
        }
    }
    return -1;
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0) {
        Log::write("Display list: setChildIndex of an object that is not a child");
        return;
    }
    // The object was found, so there is at least one child and the clamp's range is valid.
    index = std::clamp(index, 0, numChildren() - 1);
    std::unique_ptr<DisplayObject> moving = std::move(mChildren[from]);
    mChildren.erase(mChildren.begin() + from);
    // The index is the final position, counted after removal: moving A to 2 in A B C D leaves B C
    // D, then gives B C A D. The parent pointer needs no change.
    mChildren.insert(mChildren.begin() + index, std::move(moving));
}

void DisplayObjectContainer::swapChildren(DisplayObject* a, DisplayObject* b) {
    int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia < 0 || ib < 0) {
        Log::write("Display list: swapChildren of an object that is not a child");
        return;
    }
    std::swap(mChildren[ia], mChildren[ib]);
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) {
        Log::write("Display list: swapChildrenAt out of range");
        return;
    }
    std::swap(mChildren[a], mChildren[b]);
}

void DisplayObjectContainer::sortChildren(const Comparison& compare) {
    // Insertion sort: library sorts need a strict weak ordering and may misbehave without one;
    // the layers sorted here hold a few dozen children and are nearly sorted already.
    for (int i = 1; i < numChildren(); ++i) {
        int j = i;
        // Only a result above zero swaps, so children that compare equal keep their order.
        while (j > 0 && compare(*mChildren[j - 1], *mChildren[j]) > 0) {
            std::swap(mChildren[j - 1], mChildren[j]);
            --j;
        }
    }
}

// Climbs from the object, so the cost depends on its depth and not on the size of this tree. A
// container contains itself; null gives false.
bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o; o = o->parent()) {
        if (o == this) {
            return true;
        }
    }
    return false;
}

Rectangle DisplayObjectContainer::getBounds(const DisplayObject* targetSpace) const {
    // Without children the bounds are an empty rectangle at this container's origin, mapped to the
    // target space.
    if (mChildren.empty()) {
        Point p = getTransformationMatrix(targetSpace).apply(0, 0);
        return {p.x, p.y, 0, 0};
    }
    // Starts from a real child instead of an empty rectangle, so that only children shape the
    // result. Hidden children count too.
    Rectangle bounds = mChildren.front()->getBounds(targetSpace);
    for (std::size_t i = 1; i < mChildren.size(); ++i) {
        bounds = unite(bounds, mChildren[i]->getBounds(targetSpace));
    }
    return bounds;
}

// Returns what a child reports, never the container itself, so a point between children hits
// nothing. Each child checks its own visibility and touchability.
DisplayObject* DisplayObjectContainer::hitTest(Point local) {
    if (!visible() || !touchable()) {
        return nullptr;
    }
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject* child = mChildren[i].get();
        // Scaled to nothing, a child covers no point, and its transform has no inverse that
        // could map one into it.
        if (child->scaleX() == 0 || child->scaleY() == 0) {
            continue;
        }
        // For a child at x 30 with scale 2 and no pivot or rotation, a point at 50 becomes (50 -
        // 30) / 2 = 10 in its space.
        Point inChild = child->transformationMatrix().inverted().apply(local);
        if (DisplayObject* hit = child->hitTest(inChild)) {
            return hit;
        }
    }
    return nullptr;
}

void DisplayObjectContainer::render(Painter& painter, const Matrix& matrix, float alpha,
                                    BlendMode blend) {
    // Opacity multiplies down the tree: 0.5 inside 0.5 gives 0.25. The blend mode is resolved here
    // so that children set to Auto inherit it.
    renderChildren(painter, matrix, alpha * this->alpha(), resolveBlend(blend));
}

// `alpha` and `blend` already include this container's own values; each child adds its own in
// render().
void DisplayObjectContainer::renderChildren(Painter& painter, const Matrix& matrix, float alpha,
                                            BlendMode blend) {
    for (const auto& child : mChildren) {
        // Skipping a child skips everything below it as well.
        if (!child->hasVisibleArea()) {
            continue;
        }
        // The child's own transform applies first, then the one from this container to the output.
        child->render(painter, child->transformationMatrix().then(matrix), alpha, blend);
    }
}

// Children are disposed but stay in the list and remain owned. A child's dispose() must not add to
// or remove from this list, as the loop is walking it.
void DisplayObjectContainer::dispose() {
    for (auto& child : mChildren) {
        child->dispose();
    }
    DisplayObject::dispose();
}

}  // namespace platform::display
