/*
 * Combines rectangles and carries them through affine transforms: transformBounds() sends a
 * rectangle's corners through Matrix::apply(), and boundsOf() fits an upright box round the
 * results.
 */
#include "platform/display/Geometry.h"

namespace platform::display {

Rectangle unite(const Rectangle& a, const Rectangle& b) {
    float left = std::min(a.x, b.x);
    float top = std::min(a.y, b.y);
    float right = std::max(a.right(), b.right());
    float bottom = std::max(a.bottom(), b.bottom());
    return {left, top, right - left, bottom - top};
}

Rectangle intersect(const Rectangle& a, const Rectangle& b) {
    float left = std::max(a.x, b.x);
    float top = std::max(a.y, b.y);
    float right = std::min(a.right(), b.right());
    float bottom = std::min(a.bottom(), b.bottom());
    // Rectangles that miss each other give a negative difference, held at 0: spans 0..10 and
    // 15..20 give left 15, right 10, width 0.
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

// The order matters: a shift by 5 and then a doubling gives tx 10, the other way round tx 5.
Matrix Matrix::then(const Matrix& n) const {
    return {a * n.a + b * n.c, a * n.b + b * n.d,          c * n.a + d * n.c,
            c * n.b + d * n.d, tx * n.a + ty * n.c + n.tx, tx * n.b + ty * n.d + n.ty};
}

Matrix Matrix::inverted() const {
    float det = a * d - b * c;
    if (det == 0) {
        // A transform that squashes everything to a line has no inverse; nothing maps back.
        return {0, 0, 0, 0, -tx, -ty};
    }
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The shift is undone after the linear part: for scale 2 and tx 10 this gives -5, so 14 maps
    // back to 7 - 5 = 2.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rectangle boundsOf(std::span<const Point> points) {
    if (points.empty()) {
        return {};
    }
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const Point& q : points) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Rectangle transformBounds(const Matrix& m, const Rectangle& r) {
    // A rotation or mirroring can make any corner the outermost, so two opposite ones would not
    // do.
    const Point p[4] = {m.apply(r.x, r.y), m.apply(r.right(), r.y), m.apply(r.x, r.bottom()),
                        m.apply(r.right(), r.bottom())};
    return boundsOf(p);
}

}  // namespace platform::display
