#pragma once

#include <memory>
#include <string>

#include "platform/display/Event.h"
#include "platform/display/Geometry.h"
#include "platform/display/Handle.h"
#include "platform/display/RenderBackend.h"

// The base of everything on the GPU display list: a transform (position, pivot, scale, rotation
// in radians), opacity multiplied down the tree, visibility and touchability, a name, a blend
// mode, bounds and hit testing. Parents own their children; an object is destroyed when it is
// disposed, but never in the middle of a dispatch (see Disposal.h).

namespace platform::display {

class DisplayObjectContainer;
class Painter;
class Stage;

class DisplayObject : public EventDispatcher {
  public:
    // A reference that notices when its object has been destroyed.
    using Handle = display::Handle<DisplayObject>;

    DisplayObject();
    ~DisplayObject() override;

    float x() const { return mX; }
    float y() const { return mY; }
    void setX(float x) { set(mX, x); }
    void setY(float y) { set(mY, y); }
    void setPosition(float x, float y) {
        setX(x);
        setY(y);
    }
    float pivotX() const { return mPivotX; }
    float pivotY() const { return mPivotY; }
    void setPivotX(float v) { set(mPivotX, v); }
    void setPivotY(float v) { set(mPivotY, v); }
    void setPivot(float x, float y) {
        setPivotX(x);
        setPivotY(y);
    }
    float scaleX() const { return mScaleX; }
    float scaleY() const { return mScaleY; }
    void setScaleX(float v) { set(mScaleX, v); }
    void setScaleY(float v) { set(mScaleY, v); }
    void setScale(float both) {
        setScaleX(both);
        setScaleY(both);
    }
    // Radians, clockwise on the y-down screen.
    float rotation() const { return mRotation; }
    void setRotation(float radians) { set(mRotation, radians); }

    float alpha() const { return mAlpha; }
    void setAlpha(float alpha);
    bool visible() const { return mVisible; }
    void setVisible(bool visible) { mVisible = visible; }
    bool touchable() const { return mTouchable; }
    void setTouchable(bool touchable) { mTouchable = touchable; }
    const std::string& name() const { return mName; }
    void setName(std::string name) { mName = std::move(name); }
    BlendMode blendMode() const { return mBlendMode; }
    void setBlendMode(BlendMode mode) { mBlendMode = mode; }

    // Size of the bounds in the parent's space; setting one scales the object to it.
    float width() const { return getBounds(parentSpace()).width; }
    float height() const { return getBounds(parentSpace()).height; }
    void setWidth(float width);
    void setHeight(float height);

    // From this object's space to its parent's.
    const Matrix& transformationMatrix() const;
    // From this object's space to `targetSpace`'s; null means the space at the top of the tree
    // (the stage's, when the object is on the stage).
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    // Bounds in `targetSpace` (null: the top of the tree).
    virtual Rectangle getBounds(const DisplayObject* targetSpace) const = 0;
    // The topmost visible, touchable object at a point of this object's space, or null.
    virtual DisplayObject* hitTest(Point local);
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;

    DisplayObjectContainer* parent() const { return mParent; }
    // The topmost ancestor (this object when it has no parent).
    DisplayObject* base() const;
    // Null when the object is not on a stage.
    Stage* stage() const;

    // Detaches the object. Without `dispose` the caller gets it back; with it, it is disposed and
    // destroyed (after the running dispatch) and null is returned.
    std::unique_ptr<DisplayObject> removeFromParent(bool dispose = false);
    // Moves the object to the front of its parent.
    void raiseToTop();

    // Drops every listener and releases what the object holds; containers dispose their
    // children too. The object itself is destroyed by its owner.
    virtual void dispose();

    Handle handle() const { return mLife.handle(); }

    // Bubbling events climb from this object through its ancestors.
    void dispatchEvent(Event& event) override;

    // Draws the object; `matrix` maps its space to the output, `alpha` is the parents' opacity
    // and `blend` the parents' resolved blend mode.
    virtual void render(Painter& painter, const Matrix& matrix, float alpha, BlendMode blend) = 0;

    bool hasVisibleArea() const { return mVisible && mAlpha > 0 && mScaleX != 0 && mScaleY != 0; }
    BlendMode resolveBlend(BlendMode parentBlend) const {
        return mBlendMode == BlendMode::Auto ? parentBlend : mBlendMode;
    }

    virtual Stage* asStage() { return nullptr; }
    virtual DisplayObjectContainer* asContainer() { return nullptr; }

  private:
    friend class DisplayObjectContainer;
    const DisplayObject* parentSpace() const;
    void set(float& field, float value) {
        if (field != value) {
            field = value;
            mMatrixDirty = true;
        }
    }

    float mX = 0, mY = 0, mPivotX = 0, mPivotY = 0;
    float mScaleX = 1, mScaleY = 1, mRotation = 0;
    float mAlpha = 1;
    bool mVisible = true;
    bool mTouchable = true;
    BlendMode mBlendMode = BlendMode::Auto;
    std::string mName;
    DisplayObjectContainer* mParent = nullptr;
    mutable Matrix mMatrix;
    mutable bool mMatrixDirty = false;
    Life<DisplayObject> mLife{this};
};

}  // namespace platform::display
