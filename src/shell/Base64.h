#pragma once

#include <optional>
#include <string>
#include <string_view>

// Base64 with the standard alphabet and "=" padding, no line breaks: the encoding of the hint
// counter and, twice over, of the save file.

namespace velmora {

class Base64 {
  public:
    Base64() = delete;

    static std::string encode(std::string_view bytes);
    // Nothing for text that is not canonical Base64: a length that is not a multiple of four, a
    // character outside the alphabet, or padding anywhere but at the end.
    static std::optional<std::string> decode(std::string_view text);
};

}  // namespace velmora
