#include "platform/display/OpaqueTexels.h"

#include <algorithm>

namespace platform::display {

OpaqueTexels::OpaqueTexels(int width, int height)
    : mWidth(std::max(width, 0)),
      mHeight(std::max(height, 0)),
      mRows(std::size_t(mHeight), {kUnknown, kUnknown}) {}

void OpaqueTexels::learn(int row, const Texels& texels) {
    const std::uint8_t* p = texels.pixels + std::ptrdiff_t(row) * texels.pitch;
    const auto begin = std::uint32_t(mRuns.size());
    for (int x = 0; x < mWidth;) {
        if (p[std::size_t(x) * 4 + 3] != 255) {
            ++x;
            continue;
        }
        int end = x + 1;
        while (end < mWidth && p[std::size_t(end) * 4 + 3] == 255) {
            ++end;
        }
        mRuns.emplace_back(x, end);
        x = end;
    }
    mRows[std::size_t(row)] = {begin, std::uint32_t(mRuns.size())};
}

bool OpaqueTexels::opaque(const PixelRect& rect, const Reader& read) {
    if (rect.isEmpty() || rect.left < 0 || rect.top < 0 || rect.right > mWidth ||
        rect.bottom > mHeight) {
        return false;
    }
    Texels texels;
    bool asked = false;
    for (int y = rect.top; y < rect.bottom; ++y) {
        auto& row = mRows[std::size_t(y)];
        if (row.first == kUnknown) {
            if (!asked) {
                texels = read();
                asked = true;
            }
            if (!texels.pixels) {
                return false;
            }
            learn(y, texels);
        }
        // The last run starting at or before the rectangle's left edge must reach its right edge.
        auto first = mRuns.begin() + row.first, last = mRuns.begin() + row.second;
        auto after =
            std::upper_bound(first, last, rect.left,
                             [](int x, const std::pair<int, int>& run) { return x < run.first; });
        if (after == first || std::prev(after)->second < rect.right) {
            return false;
        }
    }
    return true;
}

}  // namespace platform::display
