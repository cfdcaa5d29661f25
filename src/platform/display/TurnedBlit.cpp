#include "platform/display/TurnedBlit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <numbers>

#include "platform/display/DirectBlit.h"
#include "platform/display/PixelBlend.h"

namespace platform::display {

namespace {

// Positions in the picture are fixed point, in texels with 32 fractional bits: stepping along a
// row adds exactly, and so the pixels of a row that fall inside can be counted beforehand.
using Fixed = std::int64_t;
constexpr int kFractionBits = 32;
constexpr double kOne = 4294967296.0;

// Far beyond any texture, and far from overflowing as a row is stepped along.
Fixed toFixed(double texels) {
    return Fixed(std::llround(std::clamp(texels, -1073741824.0, 1073741824.0) * kOne));
}

// floor(a / b) for b > 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

std::int64_t ceilDiv(std::int64_t a, std::int64_t b) {
    return -floorDiv(-a, b);
}

// Cuts [*first, *end) down to the steps i at which 0 <= start + i * step < limit.
void keepWithin(Fixed start, Fixed step, Fixed limit, int* first, int* end) {
    std::int64_t from = 0, to = 0;
    if (step == 0) {
        if (start >= 0 && start < limit) {
            return;
        }
        from = to = 0;
    } else if (step > 0) {
        from = ceilDiv(-start, step);
        to = ceilDiv(limit - start, step);
    } else {
        from = floorDiv(start - limit, -step) + 1;
        to = floorDiv(start, -step) + 1;
    }
    from = std::max<std::int64_t>(*first, from);
    to = std::min<std::int64_t>(*end, to);
    if (from >= to) {
        *first = *end;
        return;
    }
    *first = int(from);
    *end = int(to);
}

// One row of pixels, [first, end) of it inside the picture, the first at (u, v) in the picture.
struct Row {
    std::uint8_t* pixels;  // the row's pixel `first`
    int first, end;
    Fixed u, v;
};

// The texels one by one.
void drawEach(const Row& row, Fixed stepU, Fixed stepV, const std::uint8_t* texels,
              std::ptrdiff_t texelPitch) {
    std::uint8_t* pixel = row.pixels;
    Fixed u = row.u, v = row.v;
    for (int i = row.first; i < row.end; ++i, pixel += 4, u += stepU, v += stepV) {
        blendTexelOver(texels + (v >> kFractionBits) * texelPitch + (u >> kFractionBits) * 4,
                       pixel);
    }
}

// Pieces of the row that show texels side by side in one row of the picture, each drawn by
// that row's runs. `src` is where the picture lies in its texture.
void drawByRuns(const Row& row, Fixed stepU, Fixed stepV, const std::uint8_t* texture,
                std::ptrdiff_t texelPitch, const SDL_Rect& src, OpaqueTexels& runs,
                const OpaqueTexels::Reader& read) {
    constexpr Fixed kTexel = Fixed(1) << kFractionBits;
    Fixed u = row.u, v = row.v;
    // Where the pixels stop going on one texel per pixel, which they keep up far longer than
    // they stay in one row of texels.
    int steady = row.first;
    for (int i = row.first; i < row.end;) {
        const Fixed texelRow = v >> kFractionBits, texelColumn = u >> kFractionBits;
        if (i >= steady) {
            int from = 0, count = row.end - i;
            keepWithin(u - (texelColumn << kFractionBits), stepU - kTexel, kTexel, &from, &count);
            steady = i + std::max(count, 1);
        }
        // How far on the row stays in that texel row.
        int from = 0, end = steady - i;
        keepWithin(v - (texelRow << kFractionBits), stepV, kTexel, &from, &end);
        end = std::max(end, 1);
        const int top = src.y + int(texelRow), left = src.x + int(texelColumn);
        blendBySpans(runs.shown(top, read), texture + top * texelPitch, left, left + end,
                     row.pixels + std::ptrdiff_t(i - row.first) * 4);
        i += end;
        u += end * stepU;
        v += end * stepV;
    }
}

}  // namespace

void blitTurned(const TurnedPicture& picture, const PixelArea& target) {
    const SDL_Rect& src = picture.src;
    const SDL_Rect& dst = picture.dst;
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0 || target.area.w <= 0 ||
        target.area.h <= 0) {
        return;
    }
    const double radians = picture.degrees * std::numbers::pi / 180;
    const double cosine = std::cos(radians), sine = std::sin(radians);
    const double centreX = dst.x + dst.w / 2.0, centreY = dst.y + dst.h / 2.0;
    // The turned rectangle's bounds, cut to the area.
    const double reachX = (std::fabs(cosine) * dst.w + std::fabs(sine) * dst.h) / 2;
    const double reachY = (std::fabs(sine) * dst.w + std::fabs(cosine) * dst.h) / 2;
    const SDL_Rect& area = target.area;
    const int left = std::max(area.x, int(std::floor(std::max(centreX - reachX, -1e9))));
    const int right = std::min(area.x + area.w, int(std::ceil(std::min(centreX + reachX, 1e9))));
    const int top = std::max(area.y, int(std::floor(std::max(centreY - reachY, -1e9))));
    const int bottom = std::min(area.y + area.h, int(std::ceil(std::min(centreY + reachY, 1e9))));
    if (left >= right || top >= bottom) {
        return;
    }
    // A pixel's centre, its offset from the centre turned back, lands at (u, v) in the picture's
    // texels: one pixel to the right moves it by (stepU, stepV).
    const double scaleU = double(src.w) / dst.w, scaleV = double(src.h) / dst.h;
    const Fixed stepU = toFixed(scaleU * cosine), stepV = toFixed(-scaleV * sine);
    const Fixed limitU = Fixed(src.w) << kFractionBits, limitV = Fixed(src.h) << kFractionBits;
    const std::uint8_t* texels =
        picture.texels + std::ptrdiff_t(src.y) * picture.texelPitch + std::ptrdiff_t(src.x) * 4;
    const std::ptrdiff_t texelPitch = picture.texelPitch;
    // Runs pay where a row of pixels stays some eight pixels or more in one row of texels, one
    // texel per pixel.
    constexpr Fixed kEighth = Fixed(1) << (kFractionBits - 3);
    const bool byRuns = picture.runs && std::abs(stepV) <= kEighth &&
                        std::abs(stepU - (Fixed(1) << kFractionBits)) <= kEighth;
    const OpaqueTexels::Reader read = [&picture] {
        return OpaqueTexels::Texels{picture.texels, picture.texelPitch};
    };
    const double offsetX = left + 0.5 - centreX;
    for (int y = top; y < bottom; ++y) {
        const double offsetY = y + 0.5 - centreY;
        const Fixed startU = toFixed(src.w / 2.0 + scaleU * (cosine * offsetX + sine * offsetY));
        const Fixed startV = toFixed(src.h / 2.0 + scaleV * (cosine * offsetY - sine * offsetX));
        int first = 0, end = right - left;
        keepWithin(startU, stepU, limitU, &first, &end);
        keepWithin(startV, stepV, limitV, &first, &end);
        if (first >= end) {
            continue;
        }
        const Row row{
            target.pixels + std::ptrdiff_t(y) * target.pitch + std::ptrdiff_t(left + first) * 4,
            first, end, startU + first * stepU, startV + first * stepV};
        if (byRuns) {
            drawByRuns(row, stepU, stepV, picture.texels, texelPitch, src, *picture.runs, read);
        } else {
            drawEach(row, stepU, stepV, texels, texelPitch);
        }
    }
}

}  // namespace platform::display
