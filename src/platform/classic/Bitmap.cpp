/*
 * Shows one shared texture on the classic display list: pictureRect() works out where the pixels
 * lie, contentBounds() reports the full size, and render() hands the rectangle and the combined
 * opacity to drawPicture().
 */
#include "platform/classic/Bitmap.h"

#include "platform/display/Painter.h"

namespace platform::classic {

Rectangle pictureRect(const display::Texture& texture) {
    if (const auto& frame = texture.frame()) {
        // A frame at (-10, -5) around an 80 by 40 region gives {10, 5, 80, 40}: the trimmed margin
        // comes back as an offset.
        return {-frame->x, -frame->y, texture.region().width, texture.region().height};
    }
    return {0, 0, texture.width(), texture.height()};
}

void drawPicture(Painter& painter, const display::Texture& texture, const Matrix& matrix,
                 const Rectangle& rect, float alpha, bool smoothing) {
    painter.addTextureRect(texture, matrix, rect, display::toRgba(0xFFFFFF, alpha),
                           display::BlendMode::Normal, smoothing);
}

Bitmap::Bitmap(std::shared_ptr<display::Texture> texture) : mTexture(std::move(texture)) {}

Rectangle Bitmap::contentBounds() const {
    // The frame is the picture's size, trimmed or not.
    return mTexture ? Rectangle{0, 0, mTexture->width(), mTexture->height()} : Rectangle{};
}

void Bitmap::dispose() {
    if (mTexture) {
        // This acts on the shared texture itself, so other holders of it are affected too.
        mTexture->dispose();
        mTexture.reset();
    }
}

void Bitmap::render(Painter& painter, const Matrix& matrix, float parentAlpha) {
    if (mTexture) {
        drawPicture(painter, *mTexture, matrix, pictureRect(*mTexture), parentAlpha * alpha(),
                    mSmoothing);
    }
}

}  // namespace platform::classic
