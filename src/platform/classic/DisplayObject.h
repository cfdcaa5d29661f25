#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/Event.h"
#include "platform/display/Geometry.h"
#include "platform/display/Handle.h"

// The classic display list, drawn above the GPU scene. Its global space is the screen's pixels;
// the start-up's splash and bands stand on it directly, the catalogue's panels inside a layer
// scaled to design units. Positions, scales, rotations in degrees about the object's own origin
// and opacity multiplied down the tree; masks and clip rectangles cut both drawing and pointer
// input. It draws through the same painter and textures as the GPU list, and uses its events:
// pointer events bubble from their target up through its parents.
//
// Parents own their children. An object removed with `dispose` is destroyed after the running
// dispatch, so a listener may remove its own object.

namespace platform::display {
class Painter;
}

namespace platform::classic {

using display::Matrix;
using display::Painter;
using display::Point;
using display::Rectangle;

class InteractiveObject;
class Sprite;
class Stage;

// What a point hits below an object: whether it lands on drawn content, and which object takes
// the pointer for it (null: the content's owner is not a pointer target, its parent decides).
struct Hit {
    bool hit = false;
    InteractiveObject* target = nullptr;
};

class DisplayObject : public display::EventDispatcher {
  public:
    using Handle = display::Handle<DisplayObject>;

    DisplayObject();
    // Stops the tweens that still drive the object and lets go of its mask.
    ~DisplayObject() override;

    float x() const { return mX; }
    float y() const { return mY; }
    void setX(float x) { mX = x; }
    void setY(float y) { mY = y; }
    void setPosition(float x, float y) {
        mX = x;
        mY = y;
    }
    float scaleX() const { return mScaleX; }
    float scaleY() const { return mScaleY; }
    void setScaleX(float s) { mScaleX = s; }
    void setScaleY(float s) { mScaleY = s; }
    void setScale(float sx, float sy) {
        mScaleX = sx;
        mScaleY = sy;
    }
    // Degrees, clockwise on screen, about the object's own origin.
    float rotation() const { return mRotation; }
    void setRotation(float degrees) { mRotation = degrees; }
    float alpha() const { return mAlpha; }
    void setAlpha(float alpha) { mAlpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
    // Hidden objects are neither drawn nor hit; an object at alpha 0 is not drawn but still hit.
    bool visible() const { return mVisible; }
    void setVisible(bool visible) { mVisible = visible; }
    const std::string& name() const { return mName; }
    void setName(std::string name) { mName = std::move(name); }

    // Size of the bounds in the parent's space; setting one scales the object to it.
    float width() const;
    float height() const;
    void setWidth(float width);
    void setHeight(float height);
    // Bounds in `targetSpace` (null: global space), as drawn: cut by masks and clip rectangles.
    Rectangle getBounds(const DisplayObject* targetSpace) const;
    // Bounds of what the object draws, in its own space.
    virtual Rectangle contentBounds() const = 0;

    // From this object's space to its parent's.
    Matrix transformationMatrix() const;
    // From this object's space to global space (the top of its tree's, the screen's on a stage).
    Matrix globalMatrix() const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;
    // The pointer's last position in this object's space; (0, 0) off the stage.
    float mouseX() const;
    float mouseY() const;

    // The mask's area (its global bounds) cuts what this object draws and where the pointer
    // finds it. The mask is not owned: it lives on the list wherever its owner put it (or off
    // it), is never drawn itself and takes no pointer input. Null removes the mask; a mask
    // destroyed first is removed on the way.
    DisplayObject* mask() const { return mMask; }
    void setMask(DisplayObject* mask);
    bool isMask() const { return mMaskOf != nullptr; }

    Sprite* parent() const { return mParent; }
    // The topmost ancestor (this object when it has no parent).
    DisplayObject* root() const;
    // Null when the object is not on a stage.
    Stage* stage() const;
    // Detaches the object. Without `dispose` the caller gets it back; with it, it is destroyed
    // after the running dispatch and null is returned.
    std::unique_ptr<DisplayObject> removeFromParent(bool dispose = false);

    Handle handle() const { return mLife.handle(); }

    // Bubbling events climb from this object through its parents.
    void dispatchEvent(display::Event& event) override;

    // `local` in this object's space, `global` the same point in global space (masks are
    // tested there). Visibility, masks and clip rectangles are the parent's business.
    virtual Hit hitTest(Point local, Point global);
    // Draws the object; `matrix` maps its space to the output, `alpha` is the parents' opacity.
    virtual void render(Painter& painter, const Matrix& matrix, float alpha) = 0;

    virtual Stage* asStage() { return nullptr; }
    virtual Sprite* asSprite() { return nullptr; }

  protected:
    // Whether the mask, if any, lets the global point through.
    bool maskAdmits(Point global) const;
    // Bounds in this object's space cut by its own mask.
    Rectangle cutByMask(const Rectangle& local) const;

  private:
    friend class Sprite;
    float mX = 0, mY = 0, mScaleX = 1, mScaleY = 1, mRotation = 0, mAlpha = 1;
    bool mVisible = true;
    std::string mName;
    Sprite* mParent = nullptr;
    DisplayObject* mMask = nullptr;
    // The object this one masks.
    DisplayObject* mMaskOf = nullptr;
    display::Life<DisplayObject> mLife{this};
};

// An object that can be the target of pointer events. With mouse input off it is never one; a
// press on its content then goes to the nearest ancestor that takes input.
class InteractiveObject : public DisplayObject {
  public:
    bool mouseEnabled() const { return mMouseEnabled; }
    void setMouseEnabled(bool on) { mMouseEnabled = on; }

  private:
    bool mMouseEnabled = true;
};

}  // namespace platform::classic
