/*
 * Draws a textured quad whose four corners each carry a position, a colour and texture
 * coordinates, in the order top left, top right, bottom left, bottom right. render() moves the
 * corners inwards for a trimmed texture and then picks one of two ways: emit() sends a single
 * quad, while emitWrapped() cuts it into a grid when a repeating texture has coordinates outside
 * 0..1. Both put positions through the matrix and coordinates through the texture's rootU() and
 * rootV() before the painter gets them.
 */
#include "platform/display/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/display/Painter.h"
#include "platform/runtime/Log.h"

namespace platform::display {

namespace {

// A repeating quad is cut into one piece per repeat. Beyond 2^22 a float cannot count whole
// repeats reliably, and a quad of more pieces than this would stall the frame.
constexpr float kMaxCoordinate = 4194304.0f;
constexpr double kMaxPieces = 65536;

// Counts the whole-number cells a span touches, parts included: 0.5 to 2.25 gives 3 - 0 = 3, the
// number of pieces it is cut into.
float repeats(float a, float b) {
    return std::ceil(std::max(a, b)) - std::floor(std::min(a, b));
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

// The base is initialised before mTexture, so the size is read before the pointer is moved away.
// Without a texture the size is 0 by 0.
Image::Image(std::shared_ptr<Texture> texture)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0),
      mTexture(std::move(texture)) {}

// The corners stay as they are; readjustSize() fits the quad to the new texture.
void Image::setTexture(std::shared_ptr<Texture> texture) {
    mTexture = std::move(texture);
}

void Image::readjustSize() {
    setRect(mTexture ? mTexture->width() : 0, mTexture ? mTexture->height() : 0);
}

Point Image::texCoords(int corner) const {
    const Corner& c = mCorners[clampCorner(corner)];
    return {c.u, c.v};
}

void Image::setTexCoords(int corner, float u, float v) {
    Corner& c = mCorners[clampCorner(corner)];
    c.u = u;
    c.v = v;
}

void Image::render(Painter& painter, const Matrix& matrix, float alpha, BlendMode blend) {
    if (!mTexture) {
        return;
    }
    // Trimming works on a copy, as changing mCorners would move the corners further in with every
    // frame.
    Corner corners[4] = {mCorners[0], mCorners[1], mCorners[2], mCorners[3]};
    if (const auto& frame = mTexture->frame()) {
        // A trimmed picture: the region sits inside its frame, so the corners move inwards.
        const Rectangle& region = mTexture->region();
        // What is left free on the right: a frame 40 wide with x -5 round a region 30 wide gives
        // 40 - 5 - 30 = 5, so a quad from 0 to 40 is drawn from 5 to 35.
        float right = frame->width + frame->x - region.width;
        float bottom = frame->height + frame->y - region.height;
        corners[0].x -= frame->x;
        corners[0].y -= frame->y;
        corners[1].x -= right;
        corners[1].y -= frame->y;
        corners[2].x -= frame->x;
        corners[2].y -= bottom;
        corners[3].x -= right;
        corners[3].y -= bottom;
    }
    bool outside = false;
    // Takes the same corners as emitWrapped(), so the product is the number of quads it would add.
    bool wrappable =
        double(repeats(corners[0].u, corners[1].u)) * repeats(corners[0].v, corners[2].v) <=
        kMaxPieces;
    for (const Corner& c : corners) {
        outside = outside || c.u < 0 || c.u > 1 || c.v < 0 || c.v > 1;
        // The limit also keeps the loop in emitWrapped() finite: from 2^24 on, adding 1 to a float
        // no longer changes it.
        wrappable =
            wrappable && std::fabs(c.u) <= kMaxCoordinate && std::fabs(c.v) <= kMaxCoordinate;
    }
    if (outside && mTexture->repeat() && !wrappable) {
        if (!mWrapRefusedLogged) {
            Log::write("Image: texture coordinates too far out to repeat; drawn without repeat");
            mWrapRefusedLogged = true;
        }
        // Sends the quad to emit() below, with its coordinates unchanged.
        outside = false;
    }
    if (outside && mTexture->repeat()) {
        emitWrapped(painter, matrix, alpha * this->alpha(), resolveBlend(blend), corners);
    } else {
        emit(painter, matrix, alpha * this->alpha(), resolveBlend(blend), corners);
    }
}

void Image::emit(Painter& painter, const Matrix& matrix, float alpha, BlendMode blend,
                 const Corner (&corners)[4]) const {
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        const Corner& c = corners[i];
        Point p = matrix.apply(c.x, c.y);
        quad[i] =
            Vertex{p.x, p.y, toRgba(c.color, alpha), mTexture->rootU(c.u), mTexture->rootV(c.v)};
    }
    painter.addQuad(mTexture.get(), blend, mSmoothing, quad);
}

void Image::emitWrapped(Painter& painter, const Matrix& matrix, float alpha, BlendMode blend,
                        const Corner (&corners)[4]) const {
    // The backend cannot wrap within a sub-texture's region, so the quad is cut where the
    // coordinates cross a whole number, and each piece maps into 0..1 again. This assumes the
    // coordinates run along the quad's edges, as the clipped image sets them.
    float u0 = corners[0].u, u1 = corners[1].u, v0 = corners[0].v, v1 = corners[2].v;
    if (u0 == u1 || v0 == v1) {
        return;
    }
    // Gives the positions along an edge, from 0 to 1, at which the coordinate crosses a whole
    // number: 0 to 2.5 gives 0, 0.4, 0.8, 1.
    auto cuts = [](float a, float b) {
        std::vector<float> at{0.0f};
        float lo = std::min(a, b), hi = std::max(a, b);
        for (float k = std::floor(lo) + 1; k < hi; k += 1) {
            float t = (k - a) / (b - a);
            at.push_back(t);
        }
        at.push_back(1.0f);
        // When the coordinate falls along the edge the cuts are found in reverse: 2.5 to 0 yields
        // 0.6 before 0.2.
        std::sort(at.begin(), at.end());
        return at;
    };
    std::vector<float> ts = cuts(u0, u1), ss = cuts(v0, v1);
    // Blends along the top and bottom edges by t, then between them by s, so that neighbouring
    // pieces share their corners even when the quad is not a rectangle.
    auto position = [&](float t, float s) {
        float topX = lerp(corners[0].x, corners[1].x, t),
              topY = lerp(corners[0].y, corners[1].y, t);
        float botX = lerp(corners[2].x, corners[3].x, t),
              botY = lerp(corners[2].y, corners[3].y, t);
        return matrix.apply(lerp(topX, botX, s), lerp(topY, botY, s));
    };
    Rgba8 color = toRgba(corners[0].color, alpha);
    for (std::size_t i = 0; i + 1 < ts.size(); ++i) {
        float ua = lerp(u0, u1, ts[i]), ub = lerp(u0, u1, ts[i + 1]);
        // The middle of the piece names its cell, since its ends lie on whole numbers: 1 to 2 has
        // its middle at 1.5, so cell 1 is taken off and the piece maps to 0..1. Flooring the far
        // end would give 2.
        float cellU = std::floor((ua + ub) / 2);
        for (std::size_t j = 0; j + 1 < ss.size(); ++j) {
            float va = lerp(v0, v1, ss[j]), vb = lerp(v0, v1, ss[j + 1]);
            float cellV = std::floor((va + vb) / 2);
            const float pt[4] = {ts[i], ts[i + 1], ts[i], ts[i + 1]};
            const float ps[4] = {ss[j], ss[j], ss[j + 1], ss[j + 1]};
            const float pu[4] = {ua, ub, ua, ub};
            const float pv[4] = {va, va, vb, vb};
            Vertex quad[4];
            for (int k = 0; k < 4; ++k) {
                Point p = position(pt[k], ps[k]);
                quad[k] = Vertex{p.x, p.y, color, mTexture->rootU(pu[k] - cellU),
                                 mTexture->rootV(pv[k] - cellV)};
            }
            painter.addQuad(mTexture.get(), blend, mSmoothing, quad);
        }
    }
}

}  // namespace platform::display
