#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/display/Texture.h"

// A bitmap font: one page picture and an AngelCode BMFont XML description. Fonts are registered
// by face name for the text fields, once for the whole run.

namespace platform::display {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct TextLayoutRequest {
    float width = 0;  // the box, in the text field's units
    float height = 0;
    float fontSize = 12;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Center;
    // Shrinks the size step by step until the text fits the box.
    bool autoScale = false;
    bool kerning = true;
};

class BitmapFont {
  public:
    struct Glyph {
        std::shared_ptr<Texture> texture;
        float xOffset = 0, yOffset = 0, xAdvance = 0;
    };
    // A glyph placed in the box, already scaled.
    struct PlacedGlyph {
        const Glyph* glyph;
        std::uint32_t codePoint;
        float x, y, scale;
    };

    // Null, with the reason in *error, for a description that does not parse.
    static std::shared_ptr<BitmapFont> fromXml(std::shared_ptr<Texture> page, std::string_view xml,
                                               std::string* error);

    const std::string& face() const { return mFace; }
    float size() const { return mSize; }
    float lineHeight() const { return mLineHeight; }
    const Glyph* glyph(std::uint32_t codePoint) const;
    float kerning(std::uint32_t first, std::uint32_t second) const;

    // Lines are broken at spaces where the box is too narrow and at line breaks; lines that do
    // not fit the box's height are left out. Characters the font lacks are skipped.
    std::vector<PlacedGlyph> layout(std::string_view utf8, const TextLayoutRequest& request) const;

    // The registry used by text fields. An empty name registers under the face name.
    static void registerFont(std::shared_ptr<BitmapFont> font, const std::string& name = "");
    static void unregisterFont(const std::string& name);
    static std::shared_ptr<BitmapFont> find(const std::string& name);
    // Changes whenever the registry changes.
    static int registryVersion();

  private:
    std::vector<std::vector<PlacedGlyph>> arrange(const std::u32string& text, float scale,
                                                  float boxWidth, float boxHeight, bool kerning,
                                                  bool* fits) const;

    std::string mFace;
    float mSize = 0;
    float mLineHeight = 0;
    std::shared_ptr<Texture> mPage;
    std::unordered_map<std::uint32_t, Glyph> mGlyphs;
    std::map<std::pair<std::uint32_t, std::uint32_t>, float> mKerning;
};

}  // namespace platform::display
