#pragma once

#include <cstdint>
#include <string>
#include <vector>

// How a piece of text is drawn: a device font family, a size in the field's units, a colour and
// a style.

namespace platform::classic {

enum class TextAlign { Left, Center, Right };

struct TextFormat {
    std::string font = "sans-serif";
    float size = 12;
    std::uint32_t color = 0x000000;  // 0xRRGGBB
    bool bold = false;
    bool italic = false;
    bool underline = false;
    TextAlign align = TextAlign::Left;

    bool operator==(const TextFormat&) const = default;
};

// Text of one format.
struct TextRun {
    std::string text;  // UTF-8
    TextFormat format;

    bool operator==(const TextRun&) const = default;
};

// The runs of one line, left to right.
using TextLine = std::vector<TextRun>;

}  // namespace platform::classic
