#pragma once

#include <optional>
#include <vector>

#include "platform/classic/TextFormat.h"
#include "platform/texture/Image.h"

// Draws lines of formatted runs into a picture of a text field's box, at a scale from the
// field's units to pixels. Text starts 2 units inside the box's edges; what passes the box is
// cut off (no wrapping). Lines stand on a common baseline per line.

namespace platform::classic {

class DeviceFonts;

// Nothing for an empty box, a scale of 0, or no text to show. `empty` gives an empty line its
// height.
std::optional<Image> rasterizeText(DeviceFonts& fonts, const std::vector<TextLine>& lines,
                                   const TextFormat& empty, float boxWidth, float boxHeight,
                                   float scale);

// Text begins this far inside the box's edges, in the field's units.
inline constexpr float kTextGutter = 2;
// The largest side of a text picture, in pixels.
inline constexpr int kMaxTextPixels = 4096;

}  // namespace platform::classic
