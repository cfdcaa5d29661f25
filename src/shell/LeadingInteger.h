#pragma once

#include <optional>
#include <string_view>

namespace velmora {

// The integer a text starts with: white space, an optional minus sign, then the decimal digits
// before the first other character ("20.5" gives 20, " -3x" gives -3). Nothing when no digit
// follows. Values beyond the range of int are held at its nearest end, and `beyondRange` (when
// given) tells whether that happened.
std::optional<int> leadingInteger(std::string_view text, bool* beyondRange = nullptr);

}  // namespace velmora
