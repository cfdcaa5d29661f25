#include "platform/classic/Bitmap.h"

#include <cmath>

#include "platform/display/Painter.h"

namespace platform::classic {

Bitmap::Bitmap(std::shared_ptr<display::Texture> texture) : mTexture(std::move(texture)) {}

float Bitmap::width() const {
    return mTexture ? mTexture->width() * std::fabs(scaleX()) : 0;
}

float Bitmap::height() const {
    return mTexture ? mTexture->height() * std::fabs(scaleY()) : 0;
}

void Bitmap::dispose() {
    if (mTexture) {
        mTexture->dispose();
        mTexture.reset();
    }
}

void Bitmap::render(Painter& painter, const Matrix& matrix, float parentAlpha) {
    if (!mTexture) {
        return;
    }
    float w = mTexture->width(), h = mTexture->height();
    const float xs[4] = {0, w, 0, w}, ys[4] = {0, 0, h, h};
    const float us[4] = {0, 1, 0, 1}, vs[4] = {0, 0, 1, 1};
    display::Rgba8 color = display::toRgba(0xFFFFFF, parentAlpha * alpha());
    display::Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        Point p = matrix.apply(xs[i], ys[i]);
        quad[i] = {p.x, p.y, color, mTexture->rootU(us[i]), mTexture->rootV(vs[i])};
    }
    painter.addQuad(mTexture.get(), display::BlendMode::Normal, mSmoothing, quad);
}

}  // namespace platform::classic
