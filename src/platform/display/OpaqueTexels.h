#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/display/Geometry.h"

// Which texels of a picture are wholly opaque, learnt row by row as rectangles are asked about:
// each row is read once, as runs of opaque texels, however often the picture is drawn. The
// picture must not change while it is known.

namespace platform::display {

class OpaqueTexels {
  public:
    // Texels as RGBA bytes, `pitch` bytes from one row to the next; null when they cannot be read.
    struct Texels {
        const std::uint8_t* pixels = nullptr;
        int pitch = 0;
    };
    using Reader = std::function<Texels()>;

    OpaqueTexels(int width, int height);

    // Whether every texel of `rect` has full opacity; false for an empty rectangle, one reaching
    // beyond the picture, or when rows not yet learnt cannot be read. `read` is called at most
    // once, and only when a row of `rect` is not yet known.
    bool opaque(const PixelRect& rect, const Reader& read);

  private:
    static constexpr std::uint32_t kUnknown = ~std::uint32_t{0};
    void learn(int row, const Texels& texels);

    int mWidth;
    int mHeight;
    // Each row's runs of opaque texels, [begin, end) in mRuns, left to right.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> mRows;
    std::vector<std::pair<int, int>> mRuns;
};

}  // namespace platform::display
