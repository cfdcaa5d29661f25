#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstring>

// Texels drawn normally over pixels in memory, both RGBA bytes, exactly as SDL's software
// renderer blends an untinted blit: each colour channel becomes
// ((source * alpha) >> 8) + ((destination * (255 - alpha)) >> 8), the alpha channel the same with
// 255 for its source; a clear texel leaves the pixel as it was and an opaque one replaces it.
// Drawing such blits here rather than through SDL lets clear and opaque runs of a picture be
// skipped or copied whole.

namespace platform::display {

inline void blendOver(const std::uint8_t* texel, std::uint8_t* pixel) {
    const unsigned alpha = texel[3];
    const unsigned rest = 255 - alpha;
    for (int c = 0; c < 3; ++c) {
        pixel[c] = std::uint8_t(((texel[c] * alpha) >> 8) + ((pixel[c] * rest) >> 8));
    }
    pixel[3] = std::uint8_t(((255 * alpha) >> 8) + ((pixel[3] * rest) >> 8));
}

// A texel of any opacity over a pixel: a clear one leaves it, an opaque one replaces it.
inline void blendTexelOver(const std::uint8_t* texel, std::uint8_t* pixel) {
    if (texel[3] == 255) {
        std::memcpy(pixel, texel, 4);
    } else if (texel[3] != 0) {
        blendOver(texel, pixel);
    }
}

// `count` texels over as many pixels; the texels may hold any opacity.
void blendRowOver(const std::uint8_t* texels, std::uint8_t* pixels, int count);
// The same for texels none of which is wholly clear or wholly opaque, eight or four at a time.
void blendTranslucentRow(const std::uint8_t* texels, std::uint8_t* pixels, int count);

// Whether the renderer blends as blendOver does, tried once per process on a small software
// renderer of its own; no on a renderer that is not SDL's software one.
bool blendsLikeSoftwareRenderer(SDL_Renderer* renderer);

}  // namespace platform::display
