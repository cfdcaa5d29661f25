#include "platform/classic/Sprite.h"

namespace platform::classic {

Sprite::~Sprite() {
    for (auto& child : mChildren) {
        child->mParent = nullptr;
    }
}

void Sprite::insert(std::unique_ptr<DisplayObject> child) {
    if (!child) {
        return;
    }
    child->mParent = this;
    mChildren.push_back(std::move(child));
}

std::unique_ptr<DisplayObject> Sprite::removeChild(DisplayObject* child) {
    for (auto it = mChildren.begin(); it != mChildren.end(); ++it) {
        if (it->get() == child) {
            std::unique_ptr<DisplayObject> out = std::move(*it);
            mChildren.erase(it);
            out->mParent = nullptr;
            return out;
        }
    }
    return nullptr;
}

DisplayObject* Sprite::getChildAt(int index) const {
    return index >= 0 && index < numChildren() ? mChildren[index].get() : nullptr;
}

void Sprite::render(Painter& painter, const Matrix& matrix, float alpha) {
    for (const auto& child : mChildren) {
        if (child->visible() && child->alpha() > 0) {
            child->render(painter, child->transformationMatrix().then(matrix), alpha);
        }
    }
}

}  // namespace platform::classic
