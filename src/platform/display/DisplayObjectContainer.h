#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"

// A display object with children, drawn in order (the last child in front). It owns them.

namespace platform::display {

class DisplayObjectContainer : public DisplayObject {
  public:
    // < 0 when a belongs before b, > 0 when after, 0 when either order is right.
    using Comparison = std::function<int(const DisplayObject& a, const DisplayObject& b)>;

    ~DisplayObjectContainer() override;

    template <class T>
    T* addChild(std::unique_ptr<T> child) {
        T* raw = child.get();
        insert(std::move(child), numChildren());
        return raw;
    }
    // An index outside 0 .. numChildren() is logged and the child goes to the front.
    template <class T>
    T* addChildAt(std::unique_ptr<T> child, int index) {
        T* raw = child.get();
        insert(std::move(child), index);
        return raw;
    }

    // Without `dispose` the child is handed back; with it, it is disposed and destroyed (after
    // the running dispatch). Null as well when `child` is not a child of this container.
    std::unique_ptr<DisplayObject> removeChild(DisplayObject* child, bool dispose = false);
    std::unique_ptr<DisplayObject> removeChildAt(int index, bool dispose = false);
    // Removes the children from `begin` up to, not including, `end` (-1: to the last) and
    // destroys them (after the running dispatch); `dispose` disposes them first.
    void removeChildren(int begin = 0, int end = -1, bool dispose = false);

    int numChildren() const { return int(mChildren.size()); }
    DisplayObject* getChildAt(int index) const;
    DisplayObject* getChildByName(const std::string& name) const;
    // -1 when it is not a child.
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(DisplayObject* child, int index);
    void swapChildren(DisplayObject* a, DisplayObject* b);
    void swapChildrenAt(int a, int b);
    // A stable sort that tolerates comparisons that are not strict orderings (a child that
    // compares equal to every other): a child passes another only when the comparison says it
    // belongs before it, and afterwards every child is in order with its neighbours.
    void sortChildren(const Comparison& compare);
    // This container itself or any object below it.
    bool contains(const DisplayObject* object) const;

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;
    void render(Painter& painter, const Matrix& matrix, float alpha, BlendMode blend) override;
    void dispose() override;
    DisplayObjectContainer* asContainer() override { return this; }

  protected:
    void renderChildren(Painter& painter, const Matrix& matrix, float alpha, BlendMode blend);

  private:
    void insert(std::unique_ptr<DisplayObject> child, int index);
    std::unique_ptr<DisplayObject> detach(int index, bool dispose);

    std::vector<std::unique_ptr<DisplayObject>> mChildren;
};

}  // namespace platform::display
