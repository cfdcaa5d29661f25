#pragma once

#include <optional>
#include <vector>

// Packs rectangles into one texture of at most kMaxAtlasSide on each side, in shelves.

namespace assetgen {

inline constexpr int kMaxAtlasSide = 2048;
// Transparent-free border copied around every picture so filtering never reads a neighbour.
inline constexpr int kExtrude = 2;

struct PackedRect {
    int x = 0;  // top-left corner of the picture itself (inside its border)
    int y = 0;
};

struct Packing {
    int width = 0;
    int height = 0;
    std::vector<PackedRect> rects;  // in the order of the sizes given
};

struct Size {
    int width = 0;
    int height = 0;
};

// Returns nothing when the pictures do not fit in one texture.
std::optional<Packing> pack(const std::vector<Size>& sizes);

}  // namespace assetgen
