/*
 * Draws a four-corner picture whose corner positions and texture coordinates come from the same
 * clip edges, so moving an edge crops the picture instead of scaling it. Each setter stores one
 * value and has all four corners rebuilt from the shared edges, offsets and texture size. That
 * size is read once, at construction.
 */
#include "Utils/ScrollImage.h"

#include <cmath>

#include "platform/display/Texture.h"

namespace velmora {

namespace {

// Runs while the base class is being built, so the texture already repeats when Image receives it;
// a null texture passes through.
std::shared_ptr<platform::display::Texture> repeating(
    std::shared_ptr<platform::display::Texture> texture) {
    if (texture) {
        texture->setRepeat(true);
    }
    return texture;
}

}  // namespace

ScrollImage::ScrollImage(std::shared_ptr<platform::display::Texture> texture)
    : Image(repeating(std::move(texture))) {
    // The parameter has been moved from by now, so the size is read through the base class.
    if (this->texture()) {
        mTextureWidth = this->texture()->width();
        mTextureHeight = this->texture()->height();
    }
    mClipRight = mTextureWidth;
    mClipBottom = mTextureHeight;
    rebuildVertices();
}

void ScrollImage::setClipMaskLeft(double left) {
    mClipLeft = left;
    rebuildVertices();
}

void ScrollImage::setClipMaskTop(double top) {
    mClipTop = top;
    rebuildVertices();
}

void ScrollImage::setClipMaskRight(double right) {
    mClipRight = right;
    rebuildVertices();
}

void ScrollImage::setClipMaskBottom(double bottom) {
    mClipBottom = bottom;
    rebuildVertices();
}

void ScrollImage::setScrollX(int x) {
    // With a texture 200 wide, 250 is kept as 50 and -30 stays -30; a width of zero would make the
    // remainder NaN.
    mScrollX = mTextureWidth > 0 ? std::fmod(double(x), double(mTextureWidth)) : 0.0;
    rebuildVertices();
}

void ScrollImage::setScrollY(int y) {
    mScrollY = mTextureHeight > 0 ? std::fmod(double(y), double(mTextureHeight)) : 0.0;
    rebuildVertices();
}

void ScrollImage::rebuildVertices() {
    if (mTextureWidth <= 0 || mTextureHeight <= 0) {
        return;  // nothing to draw, and no size to map the corners into
    }
    const double xs[4] = {mClipLeft, mClipRight, mClipLeft, mClipRight};
    const double ys[4] = {mClipTop, mClipTop, mClipBottom, mClipBottom};
    for (int corner = 0; corner < 4; ++corner) {
        setVertexPosition(corner, float(xs[corner]), float(ys[corner]));
        // Texture 200 wide, offset 20, edges 0 and 50: u runs from 0.1 to 0.35, which is 50 texels
        // over 50 units.
        setTexCoords(corner, float((mScrollX + xs[corner]) / mTextureWidth),
                     float((mScrollY + ys[corner]) / mTextureHeight));
    }
}

void ScrollImage::dispose() {
    mClipLeft = mClipTop = mClipRight = mClipBottom = 0;
    Image::dispose();
}

}  // namespace velmora
