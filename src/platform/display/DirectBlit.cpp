/*
 * Draws a rectangle of texels into a frame without scaling. blitTexels() cuts the target to the
 * allowed area and moves the source start by the same amount, then copies each row or passes it to
 * blendBySpans() with that row's runs.
 */
#include "platform/display/DirectBlit.h"

#include <algorithm>
#include <cstring>

#include "platform/display/PixelBlend.h"

namespace platform::display {

// The spans must be in ascending order, as the walk stops at the first one starting at or after
// `right`. With left 10, right 20 and a span 5 to 15, five texels from 10 on go to pixel 0
// onwards.
void blendBySpans(std::span<const OpaqueTexels::Span> spans, const std::uint8_t* texels, int left,
                  int right, std::uint8_t* pixels) {
    for (const OpaqueTexels::Span& span : spans) {
        const int begin = std::max(span.begin, left), end = std::min(span.end, right);
        if (begin >= end) {
            if (span.begin >= right) {
                break;
            }
            continue;
        }
        const std::uint8_t* t = texels + std::ptrdiff_t(begin) * 4;
        std::uint8_t* p = pixels + std::ptrdiff_t(begin - left) * 4;
        if (span.opaque) {
            std::memcpy(p, t, std::size_t(end - begin) * 4);
        } else {
            blendTranslucentRow(t, p, end - begin);
        }
    }
}

void blitTexels(const TexelRows& from, const SDL_Rect& src, const PixelArea& to,
                const SDL_Rect& dst, bool blend) {
    SDL_Rect shown;
    // Blending without runs draws nothing.
    if (!SDL_IntersectRect(&dst, &to.area, &shown) || (blend && !from.runs)) {
        return;
    }
    // Where the shown part starts in the texels.
    const int left = src.x + (shown.x - dst.x);
    const int top = src.y + (shown.y - dst.y);
    const int right = left + shown.w;
    const OpaqueTexels::Reader read = [&from] {
        return OpaqueTexels::Texels{from.pixels, from.pitch};
    };
    for (int row = 0; row < shown.h; ++row) {
        const std::uint8_t* texels = from.pixels + std::ptrdiff_t(top + row) * from.pitch;
        // The pixel the row's first shown texel goes to.
        std::uint8_t* pixels =
            to.pixels + std::ptrdiff_t(shown.y + row) * to.pitch + std::ptrdiff_t(shown.x) * 4;
        if (!blend) {
            std::memcpy(pixels, texels + std::ptrdiff_t(left) * 4, std::size_t(shown.w) * 4);
            continue;
        }
        blendBySpans(from.runs->shown(top + row, read), texels, left, right, pixels);
    }
}

}  // namespace platform::display
