#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// A decoded picture: 8-bit RGBA, straight (not premultiplied) alpha, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace platform
