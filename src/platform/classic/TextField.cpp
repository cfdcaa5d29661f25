/*
 * Turns a field's source text into lines and shows them as one cached texture. Changes of text or
 * format go through relayout, which splits the source again and marks the picture dirty. render
 * draws a new picture when it is dirty, the render context differs or the shown scale has moved
 * too far, and otherwise reuses the last.
 */
#include "platform/classic/TextField.h"

#include <cmath>

#include "platform/classic/Bitmap.h"
#include "platform/classic/HtmlText.h"
#include "platform/classic/Stage.h"
#include "platform/classic/TextRaster.h"

namespace platform::classic {

namespace {
// A change of the shown scale smaller than this keeps the picture (scaled); a growing popup
// would otherwise draw its text again every frame.
constexpr float kScaleTolerance = 0.02f;
}  // namespace

TextField::TextField(float width, float height) : mWidth(width), mHeight(height) {
    relayout();
}

void TextField::setBoxSize(float width, float height) {
    mWidth = width;
    mHeight = height;
    // Nothing wraps, so the lines do not depend on the box and only the picture is redrawn.
    mDirty = true;
}

void TextField::setDefaultTextFormat(const TextFormat& format) {
    mFormat = format;
    relayout();
}

void TextField::setText(std::string text) {
    mSource = std::move(text);
    mHtml = false;
    relayout();
}

void TextField::setHtmlText(std::string html) {
    mSource = std::move(html);
    mHtml = true;
    relayout();
}

void TextField::relayout() {
    mLines = mHtml ? htmlTextLines(mSource, mFormat) : plainTextLines(mSource, mFormat);
    mText = linesText(mLines);
    mDirty = true;
}

Hit TextField::hitTest(Point local, Point) {
    if (!contentBounds().contains(local.x, local.y)) {
        return {};
    }
    return {true, mouseEnabled() ? this : nullptr};
}

void TextField::render(Painter& painter, const Matrix& matrix, float parentAlpha) {
    Stage* onStage = stage();
    // Glyphs are drawn at the pixel size the text is shown at vertically.
    const float scale = std::hypot(matrix.c, matrix.d);
    if (!onStage || !(scale > 0)) {
        return;
    }
    display::RenderContext& context = onStage->context();
    // mDirty starts true, which keeps the division from being reached while mTextureScale is 0. A
    // picture drawn at scale 2 serves from about 1.96 to 2.04.
    if (mDirty || mTextureContext != &context ||
        std::fabs(scale / mTextureScale - 1) > kScaleTolerance) {
        mDirty = false;
        mTextureContext = &context;
        mTextureScale = scale;
        mTexture.reset();
        DeviceFonts& fonts = onStage->fonts();
        // Copies everything but the fonts, so the texture can be drawn again from this source
        // whatever has become of the field.
        auto draw = [&fonts, lines = mLines, format = mFormat, w = mWidth, h = mHeight, scale] {
            return rasterizeText(fonts, lines, format, w, h, scale);
        };
        if (std::optional<Image> image = draw()) {
            mTexture = context.createTexture(*image, {}, draw);
        }
    }
    if (mTexture) {
        const Rectangle shown{0, 0, mTexture->width() / mTextureScale,
                              mTexture->height() / mTextureScale};
        drawPicture(painter, *mTexture, matrix, shown, parentAlpha * alpha(), true);
    }
}

}  // namespace platform::classic
