/*
 * Keeps a rectangle's four corners in local space and hands them to the painter as one untextured
 * quad. Drawing changes no corner: position and opacity are worked out into fresh vertices each
 * time. The corner order laid down in setRect is the one Painter::addQuad expects.
 */
#include "platform/display/Quad.h"

#include "platform/display/Painter.h"

namespace platform::display {

Quad::Quad(float width, float height, std::uint32_t color) {
    setRect(width, height);
    setColor(color);
}

void Quad::setColor(std::uint32_t rgb) {
    for (Corner& c : mCorners) {
        c.color = rgb;
    }
}

Point Quad::vertexPosition(int corner) const {
    // An index out of range falls on the nearest corner: 7 reads corner 3, -1 reads corner 0.
    const Corner& c = mCorners[clampCorner(corner)];
    return {c.x, c.y};
}

void Quad::setVertexPosition(int corner, float x, float y) {
    Corner& c = mCorners[clampCorner(corner)];
    c.x = x;
    c.y = y;
}

Rectangle Quad::localBounds() const {
    return getBounds(this);
}

Rectangle Quad::getBounds(const DisplayObject* targetSpace) const {
    // In its own space the corners count as they stand, which localBounds relies on.
    Matrix m = targetSpace == this ? Matrix{} : getTransformationMatrix(targetSpace);
    Point p[4];
    for (int i = 0; i < 4; ++i) {
        p[i] = m.apply(mCorners[i].x, mCorners[i].y);
    }
    return boundsOf(p);
}

void Quad::setRect(float width, float height) {
    const float xs[4] = {0, width, 0, width}, ys[4] = {0, 0, height, height};
    const float us[4] = {0, 1, 0, 1}, vs[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        mCorners[i].x = xs[i];
        mCorners[i].y = ys[i];
        mCorners[i].u = us[i];
        mCorners[i].v = vs[i];
    }
}

void Quad::render(Painter& painter, const Matrix& matrix, float alpha, BlendMode blend) {
    float a = alpha * this->alpha();
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        Point p = matrix.apply(mCorners[i].x, mCorners[i].y);
        quad[i] = Vertex{p.x, p.y, toRgba(mCorners[i].color, a), 0, 0};
    }
    // Smoothing has no effect without a texture, but one fixed value lets neighbouring quads of
    // equal blend share a batch.
    painter.addQuad(nullptr, resolveBlend(blend), true, quad);
}

}  // namespace platform::display
