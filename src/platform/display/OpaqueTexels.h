#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/display/Geometry.h"

// Which texels of a picture are wholly opaque and which wholly clear, learnt row by row as they
// are asked about: each row is read once, as runs of texels that show (opaque ones, and ones
// neither opaque nor clear), however often the picture is drawn. The picture must not change
// while it is known.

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

    // The largest rectangle within `rect`, shrunk by as many texels on every side, whose texels
    // are all opaque; nothing when there is none. Remembered for the last few rectangles asked.
    std::optional<PixelRect> opaqueCore(const PixelRect& rect, const Reader& read);

    // Texels [begin, end) of a row that are not wholly clear, all opaque or none.
    struct Span {
        int begin = 0;
        int end = 0;
        bool opaque = false;
    };
    // A row's spans, left to right, neighbours of one kind joined; none for a row outside the
    // picture or one that cannot be read. `read` is called only when the row is not yet known.
    std::span<const Span> shown(int row, const Reader& read) {
        // Inline for a row already known: every row of every blit asks.
        if (unsigned(row) < unsigned(mHeight) && mRows[std::size_t(row)].first != kUnknown) {
            const auto& [begin, end] = mRows[std::size_t(row)];
            return {mSpans.data() + begin, end - begin};
        }
        return learnt(row, read);
    }

  private:
    std::span<const Span> learnt(int row, const Reader& read);
    static constexpr std::uint32_t kUnknown = ~std::uint32_t{0};
    void learn(int row, const Texels& texels);
    // Learns the row if needed; false when it cannot be read.
    bool known(int row, const Reader& read, Texels& texels, bool& asked);

    int mWidth;
    int mHeight;
    // Each row's spans, [begin, end) in mSpans.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> mRows;
    std::vector<Span> mSpans;
    struct Core {
        PixelRect rect;
        std::optional<PixelRect> core;
    };
    std::vector<Core> mCores;
};

}  // namespace platform::display
