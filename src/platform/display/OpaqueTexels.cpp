/*
 * Answers questions about a picture's opacity from runs of texels gathered lazily, one row at a
 * time. Each question goes through known, which fetches the texels through the caller's reader if
 * a row is new and has learn append its runs to one shared list. Rows refer to that list by index,
 * so it can grow without disturbing them. opaqueCore searches by repeated calls to opaque and
 * keeps its answers.
 */
#include "platform/display/OpaqueTexels.h"

#include <algorithm>

namespace platform::display {

OpaqueTexels::OpaqueTexels(int width, int height)
    : mWidth(std::max(width, 0)),
      mHeight(std::max(height, 0)),
      mRows(std::size_t(mHeight), {kUnknown, kUnknown}) {}

// Must run only once for a row, as its runs are appended. Alpha values 0, 255, 255, 128, 0 give
// [1, 3) opaque and [3, 4) not; a wholly clear row gets an empty range, which still counts as
// known.
void OpaqueTexels::learn(int row, const Texels& texels) {
    const std::uint8_t* p = texels.pixels + std::ptrdiff_t(row) * texels.pitch;
    auto alpha = [p](int x) { return p[std::size_t(x) * 4 + 3]; };
    const auto begin = std::uint32_t(mSpans.size());
    for (int x = 0; x < mWidth;) {
        if (alpha(x) == 0) {
            ++x;
            continue;
        }
        const bool opaque = alpha(x) == 255;
        int end = x + 1;
        while (end < mWidth && alpha(end) != 0 && (alpha(end) == 255) == opaque) {
            ++end;
        }
        mSpans.push_back({x, end, opaque});
        x = end;
    }
    mRows[std::size_t(row)] = {begin, std::uint32_t(mSpans.size())};
}

bool OpaqueTexels::known(int row, const Reader& read, Texels& texels, bool& asked) {
    if (mRows[std::size_t(row)].first != kUnknown) {
        return true;
    }
    // The caller keeps texels and asked across its rows, so a reader that fails is not asked again
    // within the same question. The row stays unknown and a later question may try again.
    if (!asked) {
        texels = read();
        asked = true;
    }
    if (!texels.pixels) {
        return false;
    }
    learn(row, texels);
    return true;
}

bool OpaqueTexels::opaque(const PixelRect& rect, const Reader& read) {
    if (rect.isEmpty() || rect.left < 0 || rect.top < 0 || rect.right > mWidth ||
        rect.bottom > mHeight) {
        return false;
    }
    Texels texels;
    bool asked = false;
    for (int y = rect.top; y < rect.bottom; ++y) {
        if (!known(y, read, texels, asked)) {
            return false;
        }
        // The last span starting at or before the rectangle's left edge must be opaque and reach
        // its right edge.
        const auto& row = mRows[std::size_t(y)];
        // Taken anew for each row, because learning a row may move the list's storage.
        auto first = mSpans.begin() + row.first, last = mSpans.begin() + row.second;
        auto after = std::upper_bound(first, last, rect.left,
                                      [](int x, const Span& span) { return x < span.begin; });
        // Neighbouring opaque texels always share one span, so a single span must cover the whole
        // width. With [1, 3) opaque, columns 1 to 3 pass, while starting at 0 finds no span before
        // it.
        if (after == first || !std::prev(after)->opaque || std::prev(after)->end < rect.right) {
            return false;
        }
    }
    return true;
}

std::optional<PixelRect> OpaqueTexels::opaqueCore(const PixelRect& rect, const Reader& read) {
    for (const Core& known : mCores) {
        if (known.rect.left == rect.left && known.rect.top == rect.top &&
            known.rect.right == rect.right && known.rect.bottom == rect.bottom) {
            return known.core;
        }
    }
    const auto inset = [&rect](int by) {
        return PixelRect{rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
    };
    // Shrunk further, an opaque rectangle stays opaque: the least shrinking is found by halving.
    int low = 0, high = std::min(rect.right - rect.left, rect.bottom - rect.top) / 2;
    std::optional<PixelRect> core;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (opaque(inset(middle), read)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    // The starting value of high was never tried, so the result needs this test; for even sizes it
    // may be an empty rectangle, which opaque refuses.
    if (opaque(inset(low), read)) {
        core = inset(low);
    }
    // The oldest answer makes room; answers of nothing are kept as well.
    if (mCores.size() >= 8) {
        mCores.erase(mCores.begin());
    }
    mCores.push_back({rect, core});
    return core;
}

std::span<const OpaqueTexels::Span> OpaqueTexels::learnt(int row, const Reader& read) {
    Texels texels;
    bool asked = false;
    if (row < 0 || row >= mHeight || !known(row, read, texels, asked)) {
        return {};
    }
    const auto& [begin, end] = mRows[std::size_t(row)];
    // The view points into mSpans and holds only until another row is learnt.
    return std::span<const Span>(mSpans).subspan(begin, end - begin);
}

}  // namespace platform::display
