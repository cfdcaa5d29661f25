#pragma once

#include <memory>

#include "platform/display/Image.h"

// A picture that draws only the part of its texture under a rectangle set by four edges, one
// texel per unit and never stretched, optionally shifted by a wrapping texture offset. Progress
// and patience bars move one edge as their value changes.

namespace velmora {

class ScrollImage : public platform::display::Image {
  public:
    // Switches the texture to wrap-around sampling; the rectangle starts as the whole texture.
    explicit ScrollImage(std::shared_ptr<platform::display::Texture> texture);

    // Edges in the image's own units; moving one leaves the opposite edge where it is.
    double clipMaskLeft() const { return mClipLeft; }
    double clipMaskTop() const { return mClipTop; }
    double clipMaskRight() const { return mClipRight; }
    double clipMaskBottom() const { return mClipBottom; }
    void setClipMaskLeft(double left);
    void setClipMaskTop(double top);
    void setClipMaskRight(double right);
    void setClipMaskBottom(double bottom);

    // Texel offsets, kept as the remainder by the texture's size (with the value's sign).
    int scrollX() const { return static_cast<int>(mScrollX); }
    int scrollY() const { return static_cast<int>(mScrollY); }
    void setScrollX(int x);
    void setScrollY(int y);

    void dispose() override;

  private:
    void rebuildVertices();

    double mScrollX = 0;
    double mScrollY = 0;
    // Kept as edges rather than a rectangle so that moving one never shifts the other.
    double mClipLeft = 0;
    double mClipTop = 0;
    double mClipRight = 0;
    double mClipBottom = 0;
    float mTextureWidth = 0;
    float mTextureHeight = 0;
};

}  // namespace velmora
