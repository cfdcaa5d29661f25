#include "platform/display/DirectBlit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/display/PixelBlend.h"

namespace platform::display {

namespace {

// The first of a row's spans (left to right, apart) that reaches past `left`: a row of an atlas
// holds the spans of every picture across it.
const OpaqueTexels::Span* firstPast(std::span<const OpaqueTexels::Span> spans, int left) {
    return std::partition_point(
        spans.data(), spans.data() + spans.size(),
        [left](const OpaqueTexels::Span& span) { return span.end <= left; });
}

// `draw(begin, end, opaque)` for each span's texels within [left, right).
template <typename Draw>
void forShownRuns(std::span<const OpaqueTexels::Span> spans, int left, int right, Draw draw) {
    const OpaqueTexels::Span* const last = spans.data() + spans.size();
    for (const OpaqueTexels::Span* span = firstPast(spans, left);
         span != last && span->begin < right; ++span) {
        draw(std::max(span->begin, left), std::min(span->end, right), span->opaque);
    }
}

}  // namespace

void blendBySpans(std::span<const OpaqueTexels::Span> spans, const std::uint8_t* texels, int left,
                  int right, std::uint8_t* pixels) {
    // Written out rather than through forShownRuns: every blit of a frame comes here, and through
    // the callback the game's frame took 6% more instructions.
    const OpaqueTexels::Span* const last = spans.data() + spans.size();
    for (const OpaqueTexels::Span* span = firstPast(spans, left);
         span != last && span->begin < right; ++span) {
        const int begin = std::max(span->begin, left), end = std::min(span->end, right);
        const std::uint8_t* t = texels + std::ptrdiff_t(begin) * 4;
        std::uint8_t* p = pixels + std::ptrdiff_t(begin - left) * 4;
        if (span->opaque) {
            std::memcpy(p, t, std::size_t(end - begin) * 4);
        } else {
            blendTranslucentRow(t, p, end - begin);
        }
    }
}

namespace {

// The part of a blit that the pixel area shows: where it starts in the texels, and row by row the
// texels and the pixels they go to.
class ShownPart {
  public:
    ShownPart(const TexelRows& from, const SDL_Rect& src, const PixelArea& to, const SDL_Rect& dst,
              const SDL_Rect& shown)
        : left(src.x + (shown.x - dst.x)),
          top(src.y + (shown.y - dst.y)),
          right(left + shown.w),
          mFrom(from),
          mTo(to),
          mShown(shown),
          mRead([&from] {
              return OpaqueTexels::Texels{from.pixels, from.pitch};
          }) {}

    // In the texels.
    const int left, top, right;

    // A shown row's texels, from the texture's left edge.
    const std::uint8_t* texels(int row) const {
        return mFrom.pixels + std::ptrdiff_t(top + row) * mFrom.pitch;
    }
    // The pixel a shown row's first texel goes to.
    std::uint8_t* pixels(int row) const {
        return mTo.pixels + std::ptrdiff_t(mShown.y + row) * mTo.pitch +
               std::ptrdiff_t(mShown.x) * 4;
    }
    // A shown row's spans; the texels must have their runs.
    std::span<const OpaqueTexels::Span> spans(int row) const {
        return mFrom.runs->shown(top + row, mRead);
    }

  private:
    const TexelRows& mFrom;
    const PixelArea& mTo;
    const SDL_Rect& mShown;
    OpaqueTexels::Reader mRead;
};

}  // namespace

void blitTexels(const TexelRows& from, const SDL_Rect& src, const PixelArea& to,
                const SDL_Rect& dst, bool blend) {
    SDL_Rect shown;
    if (!SDL_IntersectRect(&dst, &to.area, &shown) || (blend && !from.runs)) {
        return;
    }
    const ShownPart part(from, src, to, dst, shown);
    for (int row = 0; row < shown.h; ++row) {
        if (!blend) {
            std::memcpy(part.pixels(row), part.texels(row) + std::ptrdiff_t(part.left) * 4,
                        std::size_t(shown.w) * 4);
            continue;
        }
        blendBySpans(part.spans(row), part.texels(row), part.left, part.right, part.pixels(row));
    }
}

namespace {

void drawTintedRow(const std::uint8_t* texels, const TintedBlit& how, std::uint8_t* pixels,
                   int count) {
    if (how.add) {
        addTintedRow(texels, how.tint, pixels, count);
    } else {
        blendTintedRow(texels, how.tint, pixels, count);
    }
}

// SDL's blitter steps through the texels of a scaled blit in 16.16 fixed point, starting half a
// step in.
struct Steps {
    unsigned step;
    unsigned first;
    Steps(int texels, int pixels, int skipped)
        : step((unsigned(texels) << 16) / unsigned(pixels)),
          first(step / 2 + unsigned(skipped) * step) {}
};

}  // namespace

void blitTinted(const TexelRows& from, const SDL_Rect& src, const PixelArea& to,
                const SDL_Rect& dst, const TintedBlit& how) {
    SDL_Rect shown;
    if (!SDL_IntersectRect(&dst, &to.area, &shown)) {
        return;
    }
    const ShownPart part(from, src, to, dst, shown);
    if (how.oneTexel) {
        const TintedTexel colour = tinted(how.oneTexel, how.tint);
        for (int row = 0; row < shown.h; ++row) {
            std::uint8_t* pixels = part.pixels(row);
            if (how.add) {
                for (int i = 0; i < shown.w; ++i) {
                    addPremultiplied(colour, pixels + i * 4);
                }
            } else {
                blendColourRow(colour, pixels, shown.w);
            }
        }
        return;
    }
    if (src.w != dst.w || src.h != dst.h) {
        const Steps across(src.w, dst.w, shown.x - dst.x);
        unsigned down = Steps(src.h, dst.h, shown.y - dst.y).first;
        const unsigned downStep = Steps(src.h, dst.h, 0).step;
        std::vector<std::uint8_t> row(std::size_t(shown.w) * 4);
        for (int y = 0; y < shown.h; ++y, down += downStep) {
            const std::uint8_t* texels = from.pixels +
                                         std::ptrdiff_t(src.y + int(down >> 16)) * from.pitch +
                                         std::ptrdiff_t(src.x) * 4;
            unsigned at = across.first;
            for (int x = 0; x < shown.w; ++x, at += across.step) {
                std::memcpy(&row[std::size_t(x) * 4], texels + std::ptrdiff_t(at >> 16) * 4, 4);
            }
            drawTintedRow(row.data(), how, part.pixels(y), shown.w);
        }
        return;
    }
    for (int row = 0; row < shown.h; ++row) {
        const std::uint8_t* texels = part.texels(row);
        std::uint8_t* pixels = part.pixels(row);
        if (!from.runs) {
            drawTintedRow(texels + std::ptrdiff_t(part.left) * 4, how, pixels, shown.w);
            continue;
        }
        // A clear texel stays clear however it is tinted, and leaves the pixel as it was.
        forShownRuns(part.spans(row), part.left, part.right, [&](int begin, int end, bool) {
            drawTintedRow(texels + std::ptrdiff_t(begin) * 4, how,
                          pixels + std::ptrdiff_t(begin - part.left) * 4, end - begin);
        });
    }
}

void fillPixels(const PixelArea& to, const SDL_Rect& rect, Tint colour, bool blend) {
    SDL_Rect shown;
    if (!SDL_IntersectRect(&rect, &to.area, &shown)) {
        return;
    }
    const TintedTexel premultiplied = fillColour(colour);
    const bool opaque = !blend || colour.a == 255;
    const std::uint8_t bytes[4] = {colour.r, colour.g, colour.b,
                                   blend ? std::uint8_t(255) : colour.a};
    std::uint32_t word = 0;
    std::memcpy(&word, bytes, 4);
    for (int row = 0; row < shown.h; ++row) {
        std::uint8_t* pixels =
            to.pixels + std::ptrdiff_t(shown.y + row) * to.pitch + std::ptrdiff_t(shown.x) * 4;
        if (!opaque) {
            blendColourRow(premultiplied, pixels, shown.w);
        } else if (row > 0) {
            // Like the row above it.
            std::memcpy(pixels, pixels - to.pitch, std::size_t(shown.w) * 4);
        } else {
            std::uint32_t* words = reinterpret_cast<std::uint32_t*>(pixels);
            std::fill(words, words + shown.w, word);
        }
    }
}

}  // namespace platform::display
