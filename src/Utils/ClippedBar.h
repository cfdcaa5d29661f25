#pragma once

#include <memory>

#include "platform/display/Image.h"

// A bar's fill: a picture drawn from its left edge up to a right edge that can be moved, without
// stretching the texture.

namespace velmora {

class ClippedBar : public platform::display::Image {
  public:
    // A null texture gives a bar that draws nothing.
    explicit ClippedBar(std::shared_ptr<platform::display::Texture> texture);

    double clipMaskRight() const { return mRight; }
    // Kept within 0 .. the texture's width.
    void setClipMaskRight(double right);

  private:
    double mRight;
};

}  // namespace velmora
