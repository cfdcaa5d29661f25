#pragma once

#include <memory>
#include <string>

#include "platform/display/Geometry.h"

// The classic display list, drawn above the GPU scene in screen pixels: positions, scales and
// rotations in degrees, as the start-up's splash and bands use them. It draws through the same
// painter and textures as the GPU list.

namespace platform::display {
class Painter;
}

namespace platform::classic {

using display::Matrix;
using display::Painter;
using display::Point;
using display::Rectangle;

class Sprite;

class DisplayObject {
  public:
    DisplayObject() = default;
    virtual ~DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    float x() const { return mX; }
    float y() const { return mY; }
    void setPosition(float x, float y) {
        mX = x;
        mY = y;
    }
    float scaleX() const { return mScaleX; }
    float scaleY() const { return mScaleY; }
    void setScale(float sx, float sy) {
        mScaleX = sx;
        mScaleY = sy;
    }
    // Degrees, clockwise on screen, about the object's own top-left corner.
    float rotation() const { return mRotation; }
    void setRotation(float degrees) { mRotation = degrees; }
    float alpha() const { return mAlpha; }
    void setAlpha(float alpha) { mAlpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
    bool visible() const { return mVisible; }
    void setVisible(bool visible) { mVisible = visible; }
    const std::string& name() const { return mName; }
    void setName(std::string name) { mName = std::move(name); }

    Sprite* parent() const { return mParent; }
    // Hands the object back to the caller; null when it has no parent.
    std::unique_ptr<DisplayObject> removeFromParent();

    // From this object's space to its parent's.
    Matrix transformationMatrix() const;
    virtual void render(Painter& painter, const Matrix& matrix, float alpha) = 0;

  private:
    friend class Sprite;
    float mX = 0, mY = 0, mScaleX = 1, mScaleY = 1, mRotation = 0, mAlpha = 1;
    bool mVisible = true;
    std::string mName;
    Sprite* mParent = nullptr;
};

}  // namespace platform::classic
