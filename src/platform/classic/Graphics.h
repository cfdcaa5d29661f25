#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display/Geometry.h"

// The drawing of a shape: filled and outlined rectangles, with or without rounded corners, in
// the order drawn. A fill or a line style applies to the rectangles drawn after it is set.
// A fill at alpha 0 draws nothing but still takes the pointer, so it can make a hit area.

namespace platform::display {
class Painter;
}

namespace platform::classic {

class Graphics {
  public:
    void clear();
    // 0xRRGGBB and an opacity 0..1, for the rectangles drawn from now on.
    void beginFill(std::uint32_t rgb, float alpha = 1);
    void endFill();
    // An outline of `thickness` units centred on the edges (it reaches half of it outside);
    // a thickness below 0 (or NaN) draws none.
    void lineStyle(float thickness, std::uint32_t rgb = 0, float alpha = 1);
    void clearLineStyle();

    void drawRect(float x, float y, float width, float height);
    // Corners are quarter ellipses of the given diameters; without a height, circles.
    void drawRoundRect(float x, float y, float width, float height, float ellipseWidth,
                       float ellipseHeight = -1);

    bool empty() const { return mItems.empty(); }
    // Everything drawn, outlines included.
    display::Rectangle bounds() const;
    // On a fill, or on an outline.
    bool hits(display::Point local) const;
    void render(display::Painter& painter, const display::Matrix& matrix, float alpha) const;

  private:
    struct Paint {
        std::uint32_t rgb = 0;
        float alpha = 1;
    };
    struct Item {
        display::Rectangle rect;
        float radiusX = 0;
        float radiusY = 0;
        std::optional<Paint> fill;
        std::optional<Paint> line;
        float thickness = 0;
    };
    void add(Item item);

    std::vector<Item> mItems;
    std::optional<Paint> mFill;
    std::optional<Paint> mLine;
    float mThickness = 0;
};

}  // namespace platform::classic
