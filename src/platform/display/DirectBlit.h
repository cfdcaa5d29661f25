#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>

#include "platform/display/OpaqueTexels.h"
#include "platform/display/PixelBlend.h"

// Blits and fills drawn straight into a frame's RGBA pixels, as SDL's software renderer draws
// them, cut to an area: untinted, unscaled texels blended normally over the pixels (see
// PixelBlend) or copied over them; tinted or added ones; and filled rectangles. Blending, the
// texels' rows are walked by the runs their OpaqueTexels know: clear runs are skipped and opaque
// ones copied whole.

namespace platform::display {

struct TexelRows {
    const std::uint8_t* pixels = nullptr;
    int pitch = 0;
    OpaqueTexels* runs = nullptr;  // of the same texels; needed when blending
};

// Pixels to draw into (RGBA bytes) and where drawing may go in them.
struct PixelArea {
    std::uint8_t* pixels = nullptr;  // the pixel at (0, 0)
    int pitch = 0;                   // bytes from one row of pixels to the next
    SDL_Rect area{};                 // within the pixels
};

// Texels [left, right) of one row drawn normally over the pixels from `pixels` on (where texel
// `left` goes), walked by the row's spans: clear runs skipped, opaque ones copied whole.
// `texels` is the row's first texel.
void blendBySpans(std::span<const OpaqueTexels::Span> spans, const std::uint8_t* texels, int left,
                  int right, std::uint8_t* pixels);

// `src` (in the texels) and `dst` (in the pixels) have one size.
void blitTexels(const TexelRows& from, const SDL_Rect& src, const PixelArea& to,
                const SDL_Rect& dst, bool blend);

// A tinted blit, drawn normally or added, as SDL's blitter draws one: the texels times the tint,
// blended by its rule (see PixelBlend). Where `dst` is of another size than `src`, each pixel
// takes the nearest texel as SDL's blitter steps through them, which holds only for a `dst` that
// is not cut (it cuts the texels otherwise) unless every texel is `oneTexel`. `oneTexel`, when
// given, is what every texel of `src` holds. Clear runs that the rows' runs know are skipped.
struct TintedBlit {
    Tint tint;
    bool add = false;
    const std::uint8_t* oneTexel = nullptr;
};
void blitTinted(const TexelRows& from, const SDL_Rect& src, const PixelArea& to,
                const SDL_Rect& dst, const TintedBlit& how);

// A rectangle filled with a colour as SDL fills one: blended by its rule, or written as it is.
void fillPixels(const PixelArea& to, const SDL_Rect& rect, Tint colour, bool blend);

}  // namespace platform::display
