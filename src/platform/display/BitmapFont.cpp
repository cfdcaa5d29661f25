/*
 * Turns a font description and its page texture into glyphs and kerning pairs, then places text in
 * a box with them. layout() decodes the UTF-8 text, lets arrange() break it into lines in the
 * font's own units, and repeats that at smaller sizes when the request allows shrinking. Only then
 * are the lines aligned and the coordinates scaled to the box. Fonts are shared through one map
 * for the whole process, and a counter tells callers that kept a font when to look it up again.
 */
#include "platform/display/BitmapFont.h"

#include <pugixml.hpp>

#include <cmath>
#include <optional>

namespace platform::display {

namespace {

// Built on the first call, so fonts can be registered even while other globals are still being set
// up.
std::map<std::string, std::shared_ptr<BitmapFont>>& registry() {
    static std::map<std::string, std::shared_ptr<BitmapFont>> fonts;
    return fonts;
}
int gRegistryVersion = 0;

// Malformed sequences become U+FFFD, which no font has, so they are skipped.
std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // The last follower, at i + extra, must lie inside the text, so a sequence cut off at the
        // end counts as malformed.
        if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For C3 A9, extra is 1, 0xC3 & 0x1F gives 3,
        // and (3 << 6) | 0x29 gives 0xE9.
        std::uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto n = static_cast<unsigned char>(s[i + k]);
            ok = ok && (n >> 6) == 2;
            cp = (cp << 6) | (n & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad follower only the lead byte is passed over, so a valid character right
        // behind it is still read.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

}  // namespace

std::shared_ptr<BitmapFont> BitmapFont::fromXml(std::shared_ptr<Texture> page, std::string_view xml,
                                                std::string* error) {
    auto fail = [&](std::string why) {
        if (error) {
            *error = std::move(why);
        }
        return nullptr;
    };
    if (!page) {
        return fail("the font has no page texture");
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        return fail(std::string("font description does not parse: ") + parsed.description());
    }
    pugi::xml_node root = doc.child("font");
    if (!root || !root.child("info") || !root.child("common")) {
        return fail("font description lacks font, info or common");
    }
    auto font = std::make_shared<BitmapFont>();
    font->mFace = root.child("info").attribute("face").as_string();
    // Descriptions made to match character heights carry a negative size.
    font->mSize = std::fabs(root.child("info").attribute("size").as_float());
    font->mLineHeight = root.child("common").attribute("lineHeight").as_float();
    // A missing attribute reads as 0 and is caught here; layout() divides by mSize.
    if (font->mSize <= 0 || font->mLineHeight <= 0) {
        return fail("font description has no size or line height");
    }
    font->mPage = page;
    for (pugi::xml_node ch : root.child("chars").children("char")) {
        // There is one page texture, so glyphs on other pages are left out and treated like
        // characters the font lacks.
        if (ch.attribute("page").as_int() != 0) {
            continue;
        }
        Glyph g;
        Rectangle region{ch.attribute("x").as_float(), ch.attribute("y").as_float(),
                         ch.attribute("width").as_float(), ch.attribute("height").as_float()};
        g.texture = Texture::sub(page, region);
        g.xOffset = ch.attribute("xoffset").as_float();
        g.yOffset = ch.attribute("yoffset").as_float();
        g.xAdvance = ch.attribute("xadvance").as_float();
        font->mGlyphs[ch.attribute("id").as_uint()] = std::move(g);
    }
    for (pugi::xml_node k : root.child("kernings").children("kerning")) {
        font->mKerning[{k.attribute("first").as_uint(), k.attribute("second").as_uint()}] =
            k.attribute("amount").as_float();
    }
    return font;
}

// The pointer leads into mGlyphs, which fromXml() alone fills, so it and the placed glyphs that
// carry it are good for as long as the font lives.
const BitmapFont::Glyph* BitmapFont::glyph(std::uint32_t codePoint) const {
    auto it = mGlyphs.find(codePoint);
    return it == mGlyphs.end() ? nullptr : &it->second;
}

float BitmapFont::kerning(std::uint32_t first, std::uint32_t second) const {
    auto it = mKerning.find({first, second});
    return it == mKerning.end() ? 0.0f : it->second;
}

// Adds glyphs until one sticks out, then cuts the line and moves the text index back to the first
// character after the cut. *fits turns false when a line is dropped for lack of height or a lone
// glyph is wider than the box.
std::vector<std::vector<BitmapFont::PlacedGlyph>> BitmapFont::arrange(const std::u32string& text,
                                                                      float scale, float boxWidth,
                                                                      float boxHeight,
                                                                      bool useKerning,
                                                                      bool* fits) const {
    // Works in font units; the box is scaled down instead of every glyph up.
    float width = boxWidth / scale;
    float height = boxHeight / scale;
    std::vector<std::vector<PlacedGlyph>> lines;
    *fits = true;
    std::vector<PlacedGlyph> line;
    std::vector<std::size_t> sources;  // the text index of each glyph of the line
    float penX = 0;
    std::uint32_t previous = 0;
    constexpr std::size_t kNone = ~std::size_t(0);
    std::size_t lastSpace = kNone;  // position in the line of its last space

    auto closeLine = [&]() -> bool {
        // The line being closed counts too: with line height 20 and box height 50, a third line
        // would need 60, so it is dropped and arranging stops.
        if (float(lines.size() + 1) * mLineHeight > height) {
            *fits = false;
            return false;
        }
        lines.push_back(std::move(line));
        line.clear();
        sources.clear();
        penX = 0;
        previous = 0;
        lastSpace = kNone;
        return true;
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        if (c == '\n' || c == '\r') {
            if (!closeLine()) {
                return lines;
            }
            continue;
        }
        const Glyph* g = glyph(c);
        // The pen and `previous` stay as they are, so kerning applies between the glyphs on either
        // side of a skipped character.
        if (!g) {
            continue;
        }
        float kern = useKerning && previous ? kerning(previous, c) : 0.0f;
        // The picture's right edge decides, not the advance. A space may stick out, as layout()
        // strips spaces from line ends.
        float right = penX + kern + g->xOffset + g->texture->width();
        if (right > width && c != ' ') {
            // Placing the glyph anyway keeps the loop moving; a break here would restart at the
            // same character for ever.
            if (line.empty()) {
                // Wider than the box on its own: shown, but it does not fit.
                *fits = false;
            } else {
                // Break after the last space, or before this character when there is none;
                // the characters after the break are laid out again on the next line.
                std::size_t restart = i;
                // Take "ab cd" where d sticks out: the line holds "ab c", lastSpace is 2, restart
                // becomes 3 and the line is cut to "ab". The loop's ++i then lands on c. `sources`
                // is needed because skipped characters make line positions differ from text
                // positions, and it must be read before closeLine() clears it.
                if (lastSpace != kNone) {
                    restart = sources[lastSpace] + 1;
                    line.resize(lastSpace);
                }
                if (!closeLine()) {
                    return lines;
                }
                i = restart - 1;
                continue;
            }
        }
        if (c == ' ') {
            lastSpace = line.size();
        }
        penX += kern;
        // lines.size() is the index of the line being built, so it gives that line's top. The
        // scale of 1 is replaced in layout().
        line.push_back(
            {g, c, penX + g->xOffset, float(lines.size()) * mLineHeight + g->yOffset, 1});
        sources.push_back(i);
        penX += g->xAdvance;
        previous = c;
    }
    // Empty text still asks for one empty line, while a break at the very end adds none. The
    // result can be ignored, as *fits already records a failure.
    if (!line.empty() || lines.empty()) {
        closeLine();
    }
    return lines;
}

std::vector<BitmapFont::PlacedGlyph> BitmapFont::layout(std::string_view utf8,
                                                        const TextLayoutRequest& request) const {
    std::u32string text = decodeUtf8(utf8);
    float fontSize = request.fontSize > 0 ? request.fontSize : mSize;
    std::vector<std::vector<PlacedGlyph>> lines;
    float scale = 1;
    for (;;) {
        // With font size 16 and mSize 32 the scale is 0.5, so a box 100 wide offers 200 font
        // units.
        scale = fontSize / mSize;
        bool fits = true;
        lines = arrange(text, scale, request.width, request.height, request.kerning, &fits);
        // Shrinking ends after trying the first size of 3 or less; the lines that fitted by then
        // are kept.
        if (fits || !request.autoScale || fontSize <= 3) {
            break;
        }
        fontSize -= 1;
    }
    std::vector<PlacedGlyph> placed;
    float boxWidth = request.width / scale;
    float boxHeight = request.height / scale;
    float textHeight = float(lines.size()) * mLineHeight;
    float dy = request.vAlign == VAlign::Top      ? 0
               : request.vAlign == VAlign::Bottom ? boxHeight - textHeight
                                                  : (boxHeight - textHeight) / 2;
    for (auto& line : lines) {
        // Trailing spaces take no room when aligning.
        while (!line.empty() && line.back().codePoint == ' ') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        const PlacedGlyph& last = line.back();
        // Taking xOffset off x gives back the pen position, so the width runs to where the next
        // glyph would start.
        float lineWidth = last.x - last.glyph->xOffset + last.glyph->xAdvance;
        float dx = request.hAlign == HAlign::Left    ? 0
                   : request.hAlign == HAlign::Right ? boxWidth - lineWidth
                                                     : (boxWidth - lineWidth) / 2;
        // In a box of 200 units a line of 140 is centred with dx 30; at scale 0.5 a glyph at x 10
        // lands at 20.
        for (const PlacedGlyph& g : line) {
            placed.push_back({g.glyph, g.codePoint, (g.x + dx) * scale, (g.y + dy) * scale, scale});
        }
    }
    return placed;
}

// Replaces a font already held under that name. Null is ignored and leaves the version alone.
void BitmapFont::registerFont(std::shared_ptr<BitmapFont> font, const std::string& name) {
    if (!font) {
        return;
    }
    std::string key = name.empty() ? font->face() : name;
    registry()[key] = std::move(font);
    ++gRegistryVersion;
}

// The version rises even if the name was not registered. Whoever still holds the shared pointer
// keeps the font alive.
void BitmapFont::unregisterFont(const std::string& name) {
    registry().erase(name);
    ++gRegistryVersion;
}

std::shared_ptr<BitmapFont> BitmapFont::find(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

int BitmapFont::registryVersion() {
    return gRegistryVersion;
}

}  // namespace platform::display
