/*
 * Owns an ordered list of children and walks it for bounds, hit tests and drawing. List order is
 * stacking order: drawing runs from first to last above the sprite's own content, hit testing from
 * last to first, so the topmost child is asked first. A child's mParent points here while it is in
 * the list; insert() sets it, and removal and destruction clear it. All three walks leave out
 * invisible children and masks, and respect the sprite's clip rectangle.
 */
#include "platform/classic/Sprite.h"

#include <algorithm>
#include <string>

#include "platform/display/Disposal.h"
#include "platform/display/Painter.h"
#include "platform/runtime/Log.h"

namespace platform::classic {

namespace {

// With `dispose` the child goes to destroyLater() and the caller gets null; otherwise the caller
// becomes the owner. The shared_ptr<void> keeps the deleter, so the child is still destroyed as a
// DisplayObject.
std::unique_ptr<DisplayObject> handOver(std::unique_ptr<DisplayObject> child, bool dispose) {
    if (dispose) {
        display::destroyLater(std::shared_ptr<void>(std::move(child)));
        return nullptr;
    }
    return child;
}

}  // namespace

// Runs before mChildren is destroyed, so no child sees a pointer to a half-destroyed parent.
Sprite::~Sprite() {
    for (auto& child : mChildren) {
        child->mParent = nullptr;
    }
}

int Sprite::indexOf(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i) {
        if (mChildren[i].get() == child) {
            return i;
        }
    }
    return -1;
}

void Sprite::insert(std::unique_ptr<DisplayObject> child, int index) {
    if (!child) {
        return;
    }
    if (index < 0 || index > numChildren()) {
        Log::write("child index " + std::to_string(index) + " outside 0.." +
                   std::to_string(numChildren()) + ": added on top");
        index = numChildren();
    }
    // Must come before the move, which leaves `child` null.
    child->mParent = this;
    mChildren.insert(mChildren.begin() + index, std::move(child));
}

std::unique_ptr<DisplayObject> Sprite::removeChild(DisplayObject* child, bool dispose) {
    // For an object that is not a child, indexOf() gives -1, which removeChildAt() answers with
    // null.
    return removeChildAt(indexOf(child), dispose);
}

std::unique_ptr<DisplayObject> Sprite::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) {
        return nullptr;
    }
    // Moved out first, because erasing the slot would otherwise destroy the child.
    std::unique_ptr<DisplayObject> out = std::move(mChildren[index]);
    mChildren.erase(mChildren.begin() + index);
    out->mParent = nullptr;
    return handOver(std::move(out), dispose);
}

void Sprite::removeChildren() {
    std::vector<std::unique_ptr<DisplayObject>> all;
    // The list is emptied before any child is handed over, so the sprite has no children from here
    // on.
    all.swap(mChildren);
    for (auto& child : all) {
        child->mParent = nullptr;
        handOver(std::move(child), true);
    }
}

DisplayObject* Sprite::getChildAt(int index) const {
    return index >= 0 && index < numChildren() ? mChildren[index].get() : nullptr;
}

DisplayObject* Sprite::getChildByName(const std::string& name) const {
    for (const auto& child : mChildren) {
        if (child->name() == name) {
            return child.get();
        }
    }
    return nullptr;
}

int Sprite::getChildIndex(const DisplayObject* child) const {
    return indexOf(child);
}

void Sprite::setChildIndex(DisplayObject* child, int index) {
    const int from = indexOf(child);
    if (from < 0 || index < 0 || index >= numChildren()) {
        Log::write("cannot move a child to index " + std::to_string(index) + " of " +
                   std::to_string(numChildren()) + (from < 0 ? " (not a child)" : ""));
        return;
    }
    // `index` is the place after the removal: in A, B, C, moving A to 2 leaves B, C and then gives
    // B, C, A. The highest index allowed is the end of the shortened list.
    auto moved = std::move(mChildren[from]);
    mChildren.erase(mChildren.begin() + from);
    mChildren.insert(mChildren.begin() + index, std::move(moved));
}

void Sprite::swapChildren(DisplayObject* a, DisplayObject* b) {
    const int ia = indexOf(a), ib = indexOf(b);
    if (ia < 0 || ib < 0) {
        Log::write("cannot swap children: not both are children of this sprite");
        return;
    }
    std::swap(mChildren[ia], mChildren[ib]);
}

void Sprite::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) {
        Log::write("cannot swap children " + std::to_string(a) + " and " + std::to_string(b) +
                   " of " + std::to_string(numChildren()));
        return;
    }
    std::swap(mChildren[a], mChildren[b]);
}

// Follows the parents upwards, so a sprite contains itself and null gives false.
bool Sprite::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o; o = o->parent()) {
        if (o == this) {
            return true;
        }
    }
    return false;
}

Rectangle Sprite::contentBounds() const {
    Rectangle result;
    bool any = false;
    auto add = [&](const Rectangle& r) {
        // An empty box has a position but no extent, and must not stretch the union to it. A box
        // with just one side at zero still counts.
        if (r.width == 0 && r.height == 0) {
            return;
        }
        result = any ? display::unite(result, r) : r;
        any = true;
    };
    add(ownContentBounds());
    for (const auto& child : mChildren) {
        if (!child->visible() || child->isMask()) {
            continue;
        }
        // The mask cuts in the child's own space, before the result is mapped into this one.
        add(display::transformBounds(child->transformationMatrix(),
                                     child->cutByMask(child->contentBounds())));
    }
    if (!any) {
        return {};
    }
    return mClipRect ? display::intersect(result, *mClipRect) : result;
}

Hit Sprite::hitTest(Point local, Point global) {
    if (mClipRect && !mClipRect->contains(local.x, local.y)) {
        return {};
    }
    // Null when this sprite takes no pointer input. The hit is still reported, without a target,
    // so the parent can become the target in its place.
    InteractiveObject* self = mouseEnabled() ? this : nullptr;
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject* child = mChildren[i].get();
        // Scaled to nothing, a child covers no point, and its transform has no inverse that
        // could map one into it.
        if (!child->visible() || child->isMask() || child->scaleX() == 0 || child->scaleY() == 0 ||
            !child->maskAdmits(global)) {
            continue;
        }
        const Point inChild = child->transformationMatrix().inverted().apply(local);
        const Hit hit = child->hitTest(inChild, global);
        if (!hit.hit) {
            continue;
        }
        // The first child hit ends the search, so it covers what lies beneath. Its target is used
        // only while mMouseChildren is set; otherwise, or when the child names none, as a Shape
        // does, this sprite answers.
        if (mMouseChildren && hit.target) {
            return hit;
        }
        return {true, self};
    }
    if (hitsOwnContent(local)) {
        return {true, self};
    }
    return {};
}

void Sprite::render(Painter& painter, const Matrix& matrix, float parentAlpha) {
    const float alpha = parentAlpha * this->alpha();
    if (mClipRect) {
        painter.pushClip(display::transformBounds(matrix, *mClipRect));
    }
    renderOwnContent(painter, matrix, alpha);
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        DisplayObject* child = mChildren[i].get();
        if (!child->visible() || child->alpha() <= 0 || child->isMask()) {
            continue;
        }
        DisplayObject* mask = child->mask();
        if (mask) {
            // Global space is the output's: the stage draws from its own transform down.
            painter.pushClip(mask->getBounds(nullptr));
        }
        // The child's matrix applies first, then this sprite's. Only this sprite's alpha is
        // passed, since the child multiplies in its own.
        child->render(painter, child->transformationMatrix().then(matrix), alpha);
        // The same local decides the push and the pop, which keeps the clips paired.
        if (mask) {
            painter.popClip();
        }
    }
    if (mClipRect) {
        painter.popClip();
    }
}

}  // namespace platform::classic
