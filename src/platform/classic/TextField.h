#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/classic/DisplayObject.h"
#include "platform/classic/TextFormat.h"
#include "platform/display/Texture.h"

namespace platform::display {
class RenderContext;
}

// A box of text in a device font (see DeviceFonts), plain or in the HTML subset of HtmlText.h,
// drawn anti-aliased at the pixel size it is shown at. The box is the field's size and bounds:
// text starts 2 units inside it and is cut off at its edges, without wrapping; a line break
// starts a new line, which shows only if the box is tall enough. Nothing can be selected or
// edited. A field is a pointer target of its own.

namespace platform::classic {

class TextField : public InteractiveObject {
  public:
    explicit TextField(float width = 100, float height = 100);

    float boxWidth() const { return mWidth; }
    float boxHeight() const { return mHeight; }
    void setBoxSize(float width, float height);

    // The format of text without markup, and the base of HTML text's; it restyles the whole
    // text, whether set before or after it.
    const TextFormat& defaultTextFormat() const { return mFormat; }
    void setDefaultTextFormat(const TextFormat& format);

    // Shown as written.
    void setText(std::string text);
    // Markup of the subset is applied; the rest is shown as written.
    void setHtmlText(std::string html);
    // The characters shown, lines joined by "\n".
    const std::string& text() const { return mText; }
    const std::vector<TextLine>& lines() const { return mLines; }

    Rectangle contentBounds() const override { return {0, 0, mWidth, mHeight}; }
    Hit hitTest(Point local, Point global) override;
    void render(Painter& painter, const Matrix& matrix, float alpha) override;

  private:
    void relayout();

    float mWidth;
    float mHeight;
    TextFormat mFormat;
    std::string mSource;
    bool mHtml = false;
    std::vector<TextLine> mLines;
    std::string mText;

    // The picture drawn last, and what it was drawn for.
    std::shared_ptr<display::Texture> mTexture;
    const display::RenderContext* mTextureContext = nullptr;
    float mTextureScale = 0;
    bool mDirty = true;
};

}  // namespace platform::classic
