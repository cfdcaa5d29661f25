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
    painter.addTextureRect(*mTexture, matrix, {0, 0, mTexture->width(), mTexture->height()},
                           display::toRgba(0xFFFFFF, parentAlpha * alpha()),
                           display::BlendMode::Normal, mSmoothing);
}

}  // namespace platform::classic
