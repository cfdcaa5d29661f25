#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/display/OpaqueTexels.h"

// An untinted, unscaled blit drawn straight into a frame's RGBA pixels, as SDL's software
// renderer draws it: the texels blended normally over the pixels (see PixelBlend) or copied over
// them, cut to an area. Blending, the texels' rows are walked by the runs their OpaqueTexels
// know: clear runs are skipped and opaque ones copied whole.

namespace platform::display {

struct TexelRows {
    const std::uint8_t* pixels = nullptr;
    int pitch = 0;
    OpaqueTexels* runs = nullptr;  // of the same texels; needed when blending
};

struct PixelRows {
    std::uint8_t* pixels = nullptr;
    int pitch = 0;
};

// `src` (in the texels) and `dst` (in the pixels) have one size; `area` lies within the pixels.
void blitTexels(const TexelRows& from, const SDL_Rect& src, const PixelRows& to,
                const SDL_Rect& dst, const SDL_Rect& area, bool blend);

}  // namespace platform::display
