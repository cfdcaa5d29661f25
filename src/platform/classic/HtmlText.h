#pragma once

#include <string_view>
#include <vector>

#include "platform/classic/TextFormat.h"

// Text fields' two kinds of text, turned into lines of formatted runs.
//
// HTML text is a strict subset: <b>, <i>, <u>, <font color="#RRGGBB" size="N|+N|-N"> (other
// attributes are ignored), <br> (also <br/>), their closing tags, and the entities &amp; &lt;
// &gt; &quot; &apos; &nbsp; &#N; &#xH;. Tag names are read in any case. Everything else is
// shown as written: any other tag (<script>, <img>, <a>), a malformed one, an unknown or invalid
// entity. Nothing in the text is fetched or followed. A closing tag without its opening one is
// dropped. Sizes are kept within 1..kMaxTextSize.
//
// In both kinds a line feed, a carriage return or both break the line; a tab is a space, and
// other control characters are dropped.

namespace platform::classic {

inline constexpr float kMaxTextSize = 128;
// A size kept within 1..kMaxTextSize (NaN gives 1).
float textSize(float size);

std::vector<TextLine> plainTextLines(std::string_view text, const TextFormat& format);
std::vector<TextLine> htmlTextLines(std::string_view html, const TextFormat& format);

// The characters of the lines, with "\n" between lines.
std::string linesText(const std::vector<TextLine>& lines);

}  // namespace platform::classic
