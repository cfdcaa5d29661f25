#pragma once

#include <array>
#include <cstdint>

#include "platform/display/DisplayObject.h"

// A rectangle of plain colour, the base of the textured image. Its four corners, in the order
// top-left, top-right, bottom-left, bottom-right, have writable positions and colours.

namespace platform::display {

class Texture;

class Quad : public DisplayObject {
  public:
    Quad(float width, float height, std::uint32_t color = 0xFFFFFF);

    // The colour of the top-left corner; setting it colours all four.
    std::uint32_t color() const { return mCorners[0].color; }
    void setColor(std::uint32_t rgb);
    std::uint32_t vertexColor(int corner) const { return mCorners[clampCorner(corner)].color; }
    void setVertexColor(int corner, std::uint32_t rgb) {
        mCorners[clampCorner(corner)].color = rgb;
    }

    Point vertexPosition(int corner) const;
    void setVertexPosition(int corner, float x, float y);

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(Painter& painter, const Matrix& matrix, float alpha, BlendMode blend) override;

  protected:
    struct Corner {
        float x = 0, y = 0, u = 0, v = 0;
        std::uint32_t color = 0xFFFFFF;
    };
    static int clampCorner(int corner) { return corner < 0 ? 0 : (corner > 3 ? 3 : corner); }
    // The rectangle spanned by the corners' positions.
    Rectangle localBounds() const;
    // Corners on the rectangle (0, 0, width, height), texture coordinates over 0..1.
    void setRect(float width, float height);
    std::array<Corner, 4> mCorners;
};

}  // namespace platform::display
