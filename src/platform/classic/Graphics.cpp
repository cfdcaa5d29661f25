/*
 * Records rectangles with optional fill and line, and draws them later as plain coloured
 * triangles. The drawing calls copy the current paints into an item, so a later style change
 * leaves earlier shapes alone. render(), bounds() and hits() then work from that list. For
 * drawing, an item becomes one or two outlines of equal point count, which fill() closes into a
 * fan and ring() joins into a band.
 */
#include "platform/classic/Graphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/Painter.h"

namespace platform::classic {

using display::Point;
using display::Rectangle;

namespace {

// Points per quarter ellipse; enough for the few-pixel corners of panels and scroll bars.
constexpr int kCornerSteps = 8;

// A negative amount shrinks: a 10 by 10 rectangle at the origin grown by -2 becomes 6 by 6 at (2,
// 2).
Rectangle grown(const Rectangle& r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// The rectangle's outline, clockwise from the left end of the top edge, with the same number of
// points whatever the radii, so that two outlines can be joined point by point.
std::vector<Point> outline(const Rectangle& r, float rx, float ry) {
    // Radii stop at half the side, where two corners meet: 15 on a side of 20 becomes 10.
    // std::clamp needs an upper bound of at least 0, so the size must not be negative.
    rx = std::clamp(rx, 0.0f, r.width / 2);
    ry = std::clamp(ry, 0.0f, r.height / 2);
    const Point centres[4] = {{r.x + rx, r.y + ry},
                              {r.right() - rx, r.y + ry},
                              {r.right() - rx, r.bottom() - ry},
                              {r.x + rx, r.bottom() - ry}};
    std::vector<Point> points;
    points.reserve(4 * (kCornerSteps + 1));
    for (int corner = 0; corner < 4; ++corner) {
        // On the y-down screen the top-left corner runs from 180 to 270 degrees.
        const double start = std::numbers::pi * (1 + corner * 0.5);
        // Both ends of the quarter are included, giving 9 points per corner and 36 in all; the
        // straight edges arise between one corner's last point and the next one's first.
        for (int i = 0; i <= kCornerSteps; ++i) {
            const double angle = start + std::numbers::pi / 2 * i / kCornerSteps;
            points.push_back({centres[corner].x + rx * float(std::cos(angle)),
                              centres[corner].y + ry * float(std::sin(angle))});
        }
    }
    return points;
}

// Fans triangles out from the average of the points. This covers the shape exactly because the
// outlines are convex.
void fill(display::Painter& painter, const display::Matrix& m, const std::vector<Point>& shape,
          display::Rgba8 color) {
    std::vector<display::Vertex> vertices;
    std::vector<int> indices;
    Point centre{0, 0};
    for (const Point& p : shape) {
        centre.x += p.x / float(shape.size());
        centre.y += p.y / float(shape.size());
    }
    const Point c = m.apply(centre);
    vertices.push_back({c.x, c.y, color, 0, 0});
    for (const Point& p : shape) {
        const Point q = m.apply(p);
        vertices.push_back({q.x, q.y, color, 0, 0});
    }
    const int n = int(shape.size());
    for (int i = 0; i < n; ++i) {
        // Vertex 0 is the centre, so outline points start at 1. The modulo closes the fan: with 36
        // points the last triangle is 0, 36, 1.
        indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % n});
    }
    painter.addTriangles(nullptr, display::BlendMode::Normal, true, vertices, indices);
}

// Needs outer and inner to have the same number of points, as point i of one is joined to point i
// of the other.
void ring(display::Painter& painter, const display::Matrix& m, const std::vector<Point>& outer,
          const std::vector<Point>& inner, display::Rgba8 color) {
    std::vector<display::Vertex> vertices;
    std::vector<int> indices;
    for (const Point& p : outer) {
        const Point q = m.apply(p);
        vertices.push_back({q.x, q.y, color, 0, 0});
    }
    for (const Point& p : inner) {
        const Point q = m.apply(p);
        vertices.push_back({q.x, q.y, color, 0, 0});
    }
    const int n = int(outer.size());
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        // Two triangles fill the strip between neighbouring points; inner points sit n places
        // after their outer partners.
        indices.insert(indices.end(), {i, j, n + j, i, n + j, n + i});
    }
    painter.addTriangles(nullptr, display::BlendMode::Normal, true, vertices, indices);
}

}  // namespace

void Graphics::clear() {
    // The current fill and line go as well, so shapes drawn next need a new style. The thickness
    // may stay, as it counts only with a line.
    mItems.clear();
    mFill.reset();
    mLine.reset();
}

void Graphics::beginFill(std::uint32_t rgb, float alpha) {
    mFill = Paint{rgb, std::clamp(alpha, 0.0f, 1.0f)};
}

void Graphics::endFill() {
    mFill.reset();
}

void Graphics::lineStyle(float thickness, std::uint32_t rgb, float alpha) {
    // Written as a negation so that NaN, like a negative thickness, turns the line off.
    if (!(thickness >= 0)) {
        clearLineStyle();
        return;
    }
    mLine = Paint{rgb, std::clamp(alpha, 0.0f, 1.0f)};
    mThickness = thickness;
}

void Graphics::clearLineStyle() {
    mLine.reset();
}

void Graphics::add(Item item) {
    // With neither paint set the shape leaves no trace, in the bounds and hits as well.
    if (!item.fill && !item.line) {
        return;
    }
    // A negative size draws the same rectangle from its other corner.
    if (item.rect.width < 0) {
        // At x 50 with a width of -20, the rectangle becomes x 30 with a width of 20. The position
        // must move before the sign is flipped.
        item.rect.x += item.rect.width;
        item.rect.width = -item.rect.width;
    }
    if (item.rect.height < 0) {
        item.rect.y += item.rect.height;
        item.rect.height = -item.rect.height;
    }
    mItems.push_back(item);
}

void Graphics::drawRect(float x, float y, float width, float height) {
    add({{x, y, width, height}, 0, 0, mFill, mLine, mThickness});
}

void Graphics::drawRoundRect(float x, float y, float width, float height, float ellipseWidth,
                             float ellipseHeight) {
    // A negative or NaN height means the corner is as high as it is wide.
    if (!(ellipseHeight >= 0)) {
        ellipseHeight = ellipseWidth;
    }
    // The ellipse sizes are full diameters, so 10 gives a radius of 5.
    add({{x, y, width, height},
         std::max(0.0f, ellipseWidth / 2),
         std::max(0.0f, ellipseHeight / 2),
         mFill,
         mLine,
         mThickness});
}

Rectangle Graphics::bounds() const {
    Rectangle result;
    for (std::size_t i = 0; i < mItems.size(); ++i) {
        const Item& item = mItems[i];
        // The line is centred on the edge, so half of it lies outside: thickness 4 around 100 by
        // 50 makes 104 by 54.
        const Rectangle r = item.line ? grown(item.rect, item.thickness / 2) : item.rect;
        // The first rectangle replaces the default one, which would otherwise pull the origin into
        // the union.
        result = i == 0 ? r : display::unite(result, r);
    }
    return result;
}

// Tests rectangles only: rounded corners count as filled, and paint of zero opacity still hits.
bool Graphics::hits(Point p) const {
    for (const Item& item : mItems) {
        if (item.fill && item.rect.contains(p.x, p.y)) {
            return true;
        }
        // The line is hit between the outer and inner rectangles. At thickness 0 the two coincide,
        // so nothing is hit.
        if (item.line && grown(item.rect, item.thickness / 2).contains(p.x, p.y) &&
            !grown(item.rect, -item.thickness / 2).contains(p.x, p.y)) {
            return true;
        }
    }
    return false;
}

void Graphics::render(display::Painter& painter, const display::Matrix& m, float alpha) const {
    for (const Item& item : mItems) {
        // Items are drawn in the order they were added, each fill before its own line, so the line
        // covers the fill's edge.
        if (item.fill && item.fill->alpha * alpha > 0 && !item.rect.isEmpty()) {
            fill(painter, m, outline(item.rect, item.radiusX, item.radiusY),
                 display::toRgba(item.fill->rgb, item.fill->alpha * alpha));
        }
        if (item.line && item.line->alpha * alpha > 0 && item.thickness > 0) {
            const float half = item.thickness / 2;
            const auto color = display::toRgba(item.line->rgb, item.line->alpha * alpha);
            // Radii change with the edges to keep the band evenly wide: radius 8 with thickness 4
            // gives 10 outside and 6 inside.
            const auto outer =
                outline(grown(item.rect, half), item.radiusX + half, item.radiusY + half);
            const Rectangle hole = grown(item.rect, -half);
            // A line too thick to leave a hole is drawn as a solid shape.
            if (hole.isEmpty()) {
                fill(painter, m, outer, color);
            } else {
                ring(painter, m, outer,
                     outline(hole, std::max(0.0f, item.radiusX - half),
                             std::max(0.0f, item.radiusY - half)),
                     color);
            }
        }
    }
}

}  // namespace platform::classic
