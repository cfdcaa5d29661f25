#pragma once

#include <optional>
#include <string>

#include "platform/texture/Image.h"

// Whether two pictures of a screen show the same thing, allowing for what moves on it (a
// character's frame, a swinging leaf) and for renderers that blend a little differently: both
// are cut into blocks, and the blocks' average colours are compared.

namespace touchgen {

// Side of the compared blocks, in pixels.
constexpr int kBlockSide = 8;
// The largest difference of two pictures of one screen: an animated page differs from itself by
// about 1, the title from the level-pack page by about 25.
constexpr double kSamePicture = 6;

// The mean difference of the blocks' red, green and blue averages, 0 (alike) to 255; -1 when the
// sizes differ or a picture is empty. Alpha is left out.
double pictureDifference(const platform::Image& a, const platform::Image& b);

// A PNG or JPEG file as RGBA; nothing when it cannot be read.
std::optional<platform::Image> readPicture(const std::string& path);
// As a PNG file; false when it cannot be written.
bool writePicture(const std::string& path, const platform::Image& image);

}  // namespace touchgen
