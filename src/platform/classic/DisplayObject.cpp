#include "platform/classic/DisplayObject.h"

#include <cmath>
#include <numbers>

#include "platform/classic/Sprite.h"

namespace platform::classic {

std::unique_ptr<DisplayObject> DisplayObject::removeFromParent() {
    return mParent ? mParent->removeChild(this) : nullptr;
}

Matrix DisplayObject::transformationMatrix() const {
    double radians = mRotation * std::numbers::pi / 180.0;
    float cosR = float(std::cos(radians)), sinR = float(std::sin(radians));
    // Quarter turns stay exact, so that turned pictures land on whole pixels.
    if (std::fabs(cosR) < 1e-6f) {
        cosR = 0;
    }
    if (std::fabs(sinR) < 1e-6f) {
        sinR = 0;
    }
    return {mScaleX * cosR, mScaleX * sinR, -mScaleY * sinR, mScaleY * cosR, mX, mY};
}

}  // namespace platform::classic
