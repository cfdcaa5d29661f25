#pragma once

#include <algorithm>
#include <cmath>
#include <span>

// Plain 2D geometry of the display list: points, rectangles and affine matrices.

namespace platform::display {

struct Point {
    float x = 0;
    float y = 0;
};

struct Rectangle {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float left() const { return x; }
    float top() const { return y; }
    float right() const { return x + width; }
    float bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // Left and top edges inside, right and bottom edges outside.
    bool contains(float px, float py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
};

// The first pixel column (or row) at or after a coordinate whose centre lies inside: pixels whose
// centres lie within [a, b) are those from pixelEdge(a) up to, not including, pixelEdge(b). Every
// rule that turns an edge into pixels uses it, so two shapes that meet at a coordinate meet at
// the same pixel, with no gap and no overlap, wherever the edge falls.
inline int pixelEdge(float v) {
    return int(std::ceil(v - 0.5f));
}

// The smallest rectangle holding both; an empty rectangle still counts with its position, as the
// bounds of an empty container do.
Rectangle unite(const Rectangle& a, const Rectangle& b);
// The part both cover; empty (with no width or height) when they do not overlap.
Rectangle intersect(const Rectangle& a, const Rectangle& b);

// Whole pixels (or texels), the right and bottom edges outside.
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool isEmpty() const { return right <= left || bottom <= top; }
};

// An affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point apply(float x, float y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    Point apply(Point p) const { return apply(p.x, p.y); }

    // This transform followed by `next`.
    Matrix then(const Matrix& next) const;
    Matrix inverted() const;

    static Matrix translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
};

// The smallest rectangle holding every point (empty at the origin for no points).
Rectangle boundsOf(std::span<const Point> points);
// The bounds of a rectangle after a transform.
Rectangle transformBounds(const Matrix& m, const Rectangle& r);

}  // namespace platform::display
