/*
 * Lays text out lazily: setters that affect the layout only mark the field dirty, and relayout()
 * rebuilds the placed glyphs when textBounds() or render() next needs them, or when the font
 * registry's version has changed. render() then gives the painter one tinted rectangle per glyph,
 * while getBounds() uses the box and needs no layout.
 */
#include "platform/display/TextField.h"

#include "platform/display/Painter.h"
#include "platform/runtime/Log.h"

namespace platform::display {

TextField::TextField(float width, float height, std::string text, std::string fontName,
                     float fontSize, std::uint32_t color, bool bold)
    : mText(std::move(text)), mFontName(std::move(fontName)), mColor(color), mBold(bold) {
    mRequest.width = width;
    mRequest.height = height;
    mRequest.fontSize = fontSize;
}

void TextField::setBoxSize(float width, float height) {
    change(mRequest.width, width);
    change(mRequest.height, height);
}

void TextField::relayout() {
    if (!mDirty && mFontVersion == BitmapFont::registryVersion()) {
        return;
    }
    mDirty = false;
    mFontVersion = BitmapFont::registryVersion();
    mFont = BitmapFont::find(mFontName);
    mGlyphs.clear();
    if (!mFont) {
        // The last missing name is remembered, so repeated layouts log it once; an empty text logs
        // nothing.
        if (!mText.empty() && mMissingFontLogged != mFontName) {
            Log::write("TextField: no bitmap font registered as \"" + mFontName + "\"");
            mMissingFontLogged = mFontName;
        }
        return;
    }
    mGlyphs = mFont->layout(mText, mRequest);
}

Rectangle TextField::textBounds() {
    relayout();
    if (mGlyphs.empty()) {
        return {};
    }
    Rectangle bounds;
    // The first glyph replaces the default rectangle, so the origin is not drawn into the result:
    // glyphs over x 10 to 15 and 15 to 20 give a width of 10.
    bool first = true;
    for (const auto& g : mGlyphs) {
        Rectangle r{g.x, g.y, g.glyph->texture->width() * g.scale,
                    g.glyph->texture->height() * g.scale};
        bounds = first ? r : unite(bounds, r);
        first = false;
    }
    return bounds;
}

Rectangle TextField::getBounds(const DisplayObject* targetSpace) const {
    return transformBounds(getTransformationMatrix(targetSpace),
                           {0, 0, mRequest.width, mRequest.height});
}

void TextField::render(Painter& painter, const Matrix& matrix, float alpha, BlendMode blend) {
    relayout();
    // Colour and opacity are read at each draw, so changing them needs no new layout. An alpha of
    // 0.5 passed in and 0.5 of its own give 0.25.
    Rgba8 color = toRgba(mColor, alpha * this->alpha());
    BlendMode mode = resolveBlend(blend);
    for (const auto& g : mGlyphs) {
        const Texture& t = *g.glyph->texture;
        float w = t.width() * g.scale, h = t.height() * g.scale;
        if (w <= 0 || h <= 0) {
            continue;
        }
        painter.addTextureRect(t, matrix, {g.x, g.y, w, h}, color, mode, true);
    }
}

}  // namespace platform::display
