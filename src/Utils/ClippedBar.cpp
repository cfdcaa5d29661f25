/*
 * Crops a textured quad from the right by moving its two right-hand vertices and their texture
 * coordinates together, so the visible part keeps its scale.
 */
#include "Utils/ClippedBar.h"

#include <algorithm>

namespace velmora {

ClippedBar::ClippedBar(std::shared_ptr<platform::display::Texture> texture)
    : Image(std::move(texture)), mRight(Image::texture() ? Image::texture()->width() : 0) {}

void ClippedBar::setClipMaskRight(double right) {
    const float width = texture() ? texture()->width() : 0;
    const float height = texture() ? texture()->height() : 0;
    mRight = std::clamp(right, 0.0, double(width));
    const float r = float(mRight);
    // A 200 wide texture cut at 50 gives u = 0.25; a zero width skips the division.
    const float u = width > 0 ? r / width : 0;
    setVertexPosition(0, 0, 0);
    setVertexPosition(1, r, 0);
    setVertexPosition(2, 0, height);
    setVertexPosition(3, r, height);
    setTexCoords(0, 0, 0);
    setTexCoords(1, u, 0);
    setTexCoords(2, 0, 1);
    setTexCoords(3, u, 1);
}

}  // namespace velmora
