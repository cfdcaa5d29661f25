#pragma once

#include <memory>
#include <vector>

#include "platform/classic/DisplayObject.h"

// A classic container; it owns its children and draws them in order.

namespace platform::classic {

class Sprite : public DisplayObject {
  public:
    ~Sprite() override;

    template <class T>
    T* addChild(std::unique_ptr<T> child) {
        T* raw = child.get();
        insert(std::move(child));
        return raw;
    }
    // Null when `child` is not a child of this sprite.
    std::unique_ptr<DisplayObject> removeChild(DisplayObject* child);
    int numChildren() const { return int(mChildren.size()); }
    DisplayObject* getChildAt(int index) const;

    void render(Painter& painter, const Matrix& matrix, float alpha) override;

  private:
    void insert(std::unique_ptr<DisplayObject> child);
    std::vector<std::unique_ptr<DisplayObject>> mChildren;
};

}  // namespace platform::classic
