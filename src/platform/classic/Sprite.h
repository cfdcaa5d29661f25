#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/classic/DisplayObject.h"

// A classic container: it owns its children and draws them in order (the last on top). Its
// content is its children's; a point on a child's content that no child takes (pictures and
// shapes take none) makes the sprite the target.
//
// Pointer input: with mouseChildren off the sprite is one pointer target (a press anywhere on
// it reports the sprite itself); with mouseEnabled off as well, nothing in it is a target and
// its parent takes the press.

namespace platform::classic {

class Sprite : public InteractiveObject {
  public:
    ~Sprite() override;

    // Adds on top of the children. The child may be one this sprite held before (taken out
    // with removeChild): adding it again puts it on top.
    template <class T>
    T* addChild(std::unique_ptr<T> child) {
        T* raw = child.get();
        insert(std::move(child), numChildren());
        return raw;
    }
    // An index outside 0 .. numChildren() is logged and the child goes on top.
    template <class T>
    T* addChildAt(std::unique_ptr<T> child, int index) {
        T* raw = child.get();
        insert(std::move(child), index);
        return raw;
    }
    // Without `dispose` the child is handed back; with it, it is destroyed after the running
    // dispatch. Null as well when `child` is not a child of this sprite.
    std::unique_ptr<DisplayObject> removeChild(DisplayObject* child, bool dispose = false);
    std::unique_ptr<DisplayObject> removeChildAt(int index, bool dispose = false);
    // Destroys every child (after the running dispatch).
    void removeChildren();

    int numChildren() const { return int(mChildren.size()); }
    DisplayObject* getChildAt(int index) const;
    // The first child of that name; null when there is none.
    DisplayObject* getChildByName(const std::string& name) const;
    // -1 when it is not a child.
    int getChildIndex(const DisplayObject* child) const;
    // Moves a child to an index (numChildren() - 1: on top); anything else is logged.
    void setChildIndex(DisplayObject* child, int index);
    // Exchanges two children's places; logged when either is not a child.
    void swapChildren(DisplayObject* a, DisplayObject* b);
    void swapChildrenAt(int a, int b);
    // This sprite itself or anything below it.
    bool contains(const DisplayObject* object) const;

    // Off: no child is a pointer target, the sprite takes the press for all of them.
    bool mouseChildren() const { return mMouseChildren; }
    void setMouseChildren(bool on) { mMouseChildren = on; }

    // A rectangle of the sprite's own space outside which nothing of it is drawn or hit; it
    // scrolls nothing. Empty optional: no clip.
    const std::optional<Rectangle>& clipRect() const { return mClipRect; }
    void setClipRect(std::optional<Rectangle> rect) { mClipRect = rect; }

    Rectangle contentBounds() const override;
    Hit hitTest(Point local, Point global) override;
    void render(Painter& painter, const Matrix& matrix, float alpha) override;
    Sprite* asSprite() override { return this; }

  protected:
    // Content of the sprite's own, beneath its children (a clip's frame picture).
    virtual Rectangle ownContentBounds() const { return {}; }
    virtual bool hitsOwnContent(Point) const { return false; }
    virtual void renderOwnContent(Painter&, const Matrix&, float) {}

  private:
    void insert(std::unique_ptr<DisplayObject> child, int index);
    int indexOf(const DisplayObject* child) const;

    std::vector<std::unique_ptr<DisplayObject>> mChildren;
    bool mMouseChildren = true;
    std::optional<Rectangle> mClipRect;
};

}  // namespace platform::classic
