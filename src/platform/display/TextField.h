#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapFont.h"
#include "platform/display/DisplayObject.h"

// A box of text drawn with a registered bitmap font, tinted by its colour and aligned inside the
// box. Its bounds are the box.

namespace platform::display {

class TextField : public DisplayObject {
  public:
    TextField(float width, float height, std::string text = "", std::string fontName = "Verdana",
              float fontSize = 12, std::uint32_t color = 0x000000, bool bold = false);

    const std::string& text() const { return mText; }
    void setText(std::string text) { change(mText, std::move(text)); }
    const std::string& fontName() const { return mFontName; }
    void setFontName(std::string name) { change(mFontName, std::move(name)); }
    float fontSize() const { return mRequest.fontSize; }
    void setFontSize(float size) { change(mRequest.fontSize, size); }
    std::uint32_t color() const { return mColor; }
    void setColor(std::uint32_t rgb) { mColor = rgb; }
    // Kept for callers; bitmap fonts carry their own weight.
    bool bold() const { return mBold; }
    void setBold(bool bold) { mBold = bold; }
    HAlign hAlign() const { return mRequest.hAlign; }
    void setHAlign(HAlign align) { change(mRequest.hAlign, align); }
    VAlign vAlign() const { return mRequest.vAlign; }
    void setVAlign(VAlign align) { change(mRequest.vAlign, align); }
    bool autoScale() const { return mRequest.autoScale; }
    void setAutoScale(bool on) { change(mRequest.autoScale, on); }
    bool kerning() const { return mRequest.kerning; }
    void setKerning(bool on) { change(mRequest.kerning, on); }

    float boxWidth() const { return mRequest.width; }
    float boxHeight() const { return mRequest.height; }
    void setBoxSize(float width, float height);

    // Where the glyphs lie, in the field's own space; empty without a font or text.
    Rectangle textBounds();

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(Painter& painter, const Matrix& matrix, float alpha, BlendMode blend) override;

  private:
    template <class T>
    void change(T& field, T value) {
        if (!(field == value)) {
            field = std::move(value);
            mDirty = true;
        }
    }
    void relayout();

    std::string mText;
    std::string mFontName;
    std::uint32_t mColor;
    bool mBold;
    TextLayoutRequest mRequest;
    bool mDirty = true;
    int mFontVersion = -1;
    std::shared_ptr<BitmapFont> mFont;
    std::vector<BitmapFont::PlacedGlyph> mGlyphs;
    std::string mMissingFontLogged;
};

}  // namespace platform::display
