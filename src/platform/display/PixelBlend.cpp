#include "platform/display/PixelBlend.h"

#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/runtime/Log.h"

namespace platform::display {

void blendRowOver(const std::uint8_t* texels, std::uint8_t* pixels, int count) {
    for (int i = 0; i < count; ++i, texels += 4, pixels += 4) {
        const std::uint8_t alpha = texels[3];
        if (alpha == 255) {
            std::memcpy(pixels, texels, 4);
        } else if (alpha != 0) {
            blendOver(texels, pixels);
        }
    }
}

#if defined(__SSE2__)
namespace {

// Two texels over two pixels, their channels widened to 16 bits: the products stay below 2^16.
__m128i blendTwo(__m128i texels, __m128i pixels) {
    // Each texel's alpha in all four of its lanes; the alpha lane's own source is 255.
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(texels, 0xFF), 0xFF);
    const __m128i full = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i source = _mm_or_si128(texels, full);
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(source, alpha), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(pixels, rest), 8));
}

}  // namespace
#endif

void blendTranslucentRow(const std::uint8_t* texels, std::uint8_t* pixels, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i * 4));
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i * 4));
        const __m128i low = blendTwo(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(p, zero));
        const __m128i high = blendTwo(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(p, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i * 4), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i) {
        blendOver(texels + i * 4, pixels + i * 4);
    }
}

namespace {

// Every alpha over a spread of colours and destination opacities, drawn by SDL and by blendOver.
bool sameAsSdl() {
    constexpr int kWidth = 256, kHeight = 16;
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                                        SDL_TEXTUREACCESS_STATIC, kWidth, kHeight)
                                    : nullptr;
    bool same = false;
    if (texture) {
        std::vector<std::uint8_t> texels(kWidth * kHeight * 4), pixels(texels.size());
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                std::uint8_t* t = &texels[(y * kWidth + x) * 4];
                std::uint8_t* p = &pixels[(y * kWidth + x) * 4];
                for (int c = 0; c < 4; ++c) {
                    t[c] = std::uint8_t(x * (c + 3) + y * 37 + c * 91);
                    p[c] = std::uint8_t(x * (7 - c) + y * 53 + c * 29);
                }
                t[3] = std::uint8_t(x);
            }
        }
        std::memcpy(target->pixels, pixels.data(), pixels.size());
        SDL_UpdateTexture(texture, nullptr, texels.data(), kWidth * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        if (target->pitch == kWidth * 4 &&
            SDL_RenderCopy(renderer, texture, nullptr, nullptr) == 0) {
            SDL_RenderFlush(renderer);
            blendRowOver(texels.data(), pixels.data(), kWidth * kHeight);
            same = std::memcmp(target->pixels, pixels.data(), pixels.size()) == 0;
        }
        SDL_DestroyTexture(texture);
    }
    if (renderer) {
        SDL_DestroyRenderer(renderer);
    }
    SDL_FreeSurface(target);
    return same;
}

}  // namespace

bool blendsLikeSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 ||
        !(info.flags & SDL_RENDERER_SOFTWARE)) {
        return false;
    }
    static const bool same = [] {
        bool result = sameAsSdl();
        if (!result) {
            Log::write(
                "SDL's software renderer blends otherwise than expected: its blits are "
                "left to it");
        }
        return result;
    }();
    return same;
}

}  // namespace platform::display
