#include "platform/display/Quad.h"

#include "platform/display/Painter.h"

namespace platform::display {

Quad::Quad(float width, float height, std::uint32_t color) {
    mCorners[1].x = width;
    mCorners[2].y = height;
    mCorners[3].x = width;
    mCorners[3].y = height;
    mCorners[1].u = mCorners[3].u = 1;
    mCorners[2].v = mCorners[3].v = 1;
    setColor(color);
}

void Quad::setColor(std::uint32_t rgb) {
    for (Corner& c : mCorners) {
        c.color = rgb;
    }
}

Point Quad::vertexPosition(int corner) const {
    const Corner& c = mCorners[clampCorner(corner)];
    return {c.x, c.y};
}

void Quad::setVertexPosition(int corner, float x, float y) {
    Corner& c = mCorners[clampCorner(corner)];
    c.x = x;
    c.y = y;
}

Rectangle Quad::localBounds() const {
    float minX = mCorners[0].x, maxX = minX, minY = mCorners[0].y, maxY = minY;
    for (const Corner& c : mCorners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Rectangle Quad::getBounds(const DisplayObject* targetSpace) const {
    Matrix m = getTransformationMatrix(targetSpace);
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        Point p = m.apply(mCorners[i].x, mCorners[i].y);
        if (i == 0 || p.x < minX)
            minX = p.x;
        if (i == 0 || p.x > maxX)
            maxX = p.x;
        if (i == 0 || p.y < minY)
            minY = p.y;
        if (i == 0 || p.y > maxY)
            maxY = p.y;
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void Quad::render(Painter& painter, const Matrix& matrix, float alpha, BlendMode blend) {
    float a = alpha * this->alpha();
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        Point p = matrix.apply(mCorners[i].x, mCorners[i].y);
        quad[i] = Vertex{p.x, p.y, toRgba(mCorners[i].color, a), 0, 0};
    }
    painter.addQuad(nullptr, resolveBlend(blend), true, quad);
}

}  // namespace platform::display
