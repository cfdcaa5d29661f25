#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

// Texels drawn normally over pixels in memory, both RGBA bytes, exactly as SDL's software
// renderer blends an untinted blit: each colour channel becomes
// ((source * alpha) >> 8) + ((destination * (255 - alpha)) >> 8), the alpha channel the same with
// 255 for its source; a clear texel leaves the pixel as it was and an opaque one replaces it.
// Drawing such blits here rather than through SDL lets clear and opaque runs of a picture be
// skipped or copied whole. Tinted blits, added ones and blended fills SDL takes by another rule,
// written out below as well.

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

// A colour that tints a blit, straight alpha: each texel's channels are multiplied by it.
struct Tint {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// A product of two channels divided by 255, as SDL's tinted blits and blended fills take it.
inline unsigned mul255(unsigned p, unsigned q) {
    return p * q / 255;
}

// What a tinted texel brings to a pixel it is blended over, as SDL's software renderer takes it:
// the texel's channels times the tint's, the colour then times that alpha (premultiplied).
struct TintedTexel {
    unsigned r = 0, g = 0, b = 0, a = 0;
};
inline TintedTexel tinted(const std::uint8_t* texel, Tint tint) {
    TintedTexel t{mul255(texel[0], tint.r), mul255(texel[1], tint.g), mul255(texel[2], tint.b),
                  mul255(texel[3], tint.a)};
    if (t.a < 255) {
        t.r = mul255(t.r, t.a);
        t.g = mul255(t.g, t.a);
        t.b = mul255(t.b, t.a);
    }
    return t;
}

// A premultiplied colour drawn normally over a pixel, as SDL blends a tinted blit or fills a
// rectangle: each channel becomes source + destination * (255 - alpha) / 255.
inline void blendPremultiplied(const TintedTexel& t, std::uint8_t* pixel) {
    const unsigned rest = 255 - t.a;
    pixel[0] = std::uint8_t(t.r + mul255(pixel[0], rest));
    pixel[1] = std::uint8_t(t.g + mul255(pixel[1], rest));
    pixel[2] = std::uint8_t(t.b + mul255(pixel[2], rest));
    pixel[3] = std::uint8_t(t.a + mul255(pixel[3], rest));
}

// Added, as SDL adds a blit: the colour onto the pixel's, each channel at most 255; the pixel's
// alpha stays.
inline void addPremultiplied(const TintedTexel& t, std::uint8_t* pixel) {
    pixel[0] = std::uint8_t(std::min(255u, t.r + pixel[0]));
    pixel[1] = std::uint8_t(std::min(255u, t.g + pixel[1]));
    pixel[2] = std::uint8_t(std::min(255u, t.b + pixel[2]));
}

// The colour a rectangle filled with `colour` (straight alpha) brings to each pixel.
inline TintedTexel fillColour(Tint colour) {
    return {mul255(colour.r, colour.a), mul255(colour.g, colour.a), mul255(colour.b, colour.a),
            colour.a};
}

// `count` tinted texels drawn normally over as many pixels, or added to them.
void blendTintedRow(const std::uint8_t* texels, Tint tint, std::uint8_t* pixels, int count);
void addTintedRow(const std::uint8_t* texels, Tint tint, std::uint8_t* pixels, int count);
// One premultiplied colour drawn normally over `count` pixels, several at a time.
void blendColourRow(const TintedTexel& colour, std::uint8_t* pixels, int count);

// Whether the renderer blends as the rules here do (untinted, tinted and added blits, and blended
// fills), tried once per process on a small software renderer of its own; no on a renderer that
// is not SDL's software one.
bool blendsLikeSoftwareRenderer(SDL_Renderer* renderer);

}  // namespace platform::display
