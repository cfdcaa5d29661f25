#pragma once

#include <optional>
#include <string>
#include <string_view>

// Base64 with the standard alphabet and "=" padding, written without line breaks: the encoding of
// the hint counter and, twice over, of the save file.

namespace velmora {

class Base64 {
  public:
    Base64() = delete;

    static std::string encode(std::string_view bytes);
    // White space (spaces, tabs, line breaks) is skipped wherever it stands, as a text editor or
    // a mail program may break lines or end the text with a line break. Nothing for text that is
    // not Base64 besides: a length that is not a multiple of four, a character outside the
    // alphabet, or padding anywhere but at the end.
    static std::optional<std::string> decode(std::string_view text);
};

}  // namespace velmora
