/*
 * Blends rows of RGBA texels over pixels in memory with integer arithmetic, and finds out whether
 * SDL's software renderer gives the same bytes. The vector code and blendOver round alike, so a
 * row can be cut into eights, fours and single texels without a seam. The finding comes from
 * drawing one test picture both ways; SdlRenderBackend asks for it when constructed and writes
 * texels to the surface itself only if the answer is yes.
 */
#include "platform/display/PixelBlend.h"

#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "platform/runtime/Log.h"

namespace platform::display {

void blendRowOver(const std::uint8_t* texels, std::uint8_t* pixels, int count) {
    for (int i = 0; i < count; ++i, texels += 4, pixels += 4) {
        blendTexelOver(texels, pixels);
    }
}

#if defined(__SSE2__)
namespace {

// Two texels over two pixels, their channels widened to 16 bits: the products stay below 2^16.
__m128i blendTwo(__m128i texels, __m128i pixels) {
    // Each texel's alpha in all four of its lanes; the alpha lane's own source is 255.
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(texels, 0xFF), 0xFF);
    // The arguments run from the highest lane down, so 255 lands in lanes 3 and 7, the alphas;
    // or-ing a byte with 255 gives 255.
    const __m128i full = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i source = _mm_or_si128(texels, full);
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    // The shift must be logical: 255 * 200 = 51000 would be negative as a signed 16-bit number.
    // The two shifted parts add up to at most 254, so packing them to bytes later never saturates.
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(source, alpha), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(pixels, rest), 8));
}

// Four texels over four pixels, widened as blendTwo's.
[[gnu::target("avx2")]] __m256i blendFour(__m256i texels, __m256i pixels) {
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(texels, 0xFF), 0xFF);
    const __m256i full = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
    return _mm256_add_epi16(
        _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_or_si256(texels, full), alpha), 8),
        _mm256_srli_epi16(_mm256_mullo_epi16(pixels, rest), 8));
}

// Eight texels at a time where the processor can; returns how many were blended.
[[gnu::target("avx2")]] int blendEights(const std::uint8_t* texels, std::uint8_t* pixels,
                                        int count) {
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + i * 4));
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + i * 4));
        // Both halves are widened and packed again within each 128-bit lane, keeping the order.
        const __m256i low = blendFour(_mm256_unpacklo_epi8(t, zero), _mm256_unpacklo_epi8(p, zero));
        const __m256i high =
            blendFour(_mm256_unpackhi_epi8(t, zero), _mm256_unpackhi_epi8(p, zero));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + i * 4),
                            _mm256_packus_epi16(low, high));
    }
    return i;
}

}  // namespace
#endif

// Clear and opaque texels must be kept out, since the formula alone alters them: a clear texel
// turns a 200 below it into 200 * 255 >> 8 = 199, and an opaque 255 arrives as 254. With AVX2, a
// row of 23 goes as 16 in eights, then 4 together, then 3 singly.
void blendTranslucentRow(const std::uint8_t* texels, std::uint8_t* pixels, int count) {
    int i = 0;
#if defined(__SSE2__)
    // blendEights holds AVX2 instructions whatever the rest is built for, so it may run only after
    // the processor has been asked; the answer is kept for later rows.
    static const bool eights = __builtin_cpu_supports("avx2");
    if (eights && count >= 8) {
        i = blendEights(texels, pixels, count);
    }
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
    // The width gives each alpha its own column, as x becomes the texel's alpha below; the rows
    // vary the colours.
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
                    // The casts keep the low byte, which scatters the values: x 100, y 1, c 2
                    // gives 500 + 37 + 182 = 719, stored as 207.
                    t[c] = std::uint8_t(x * (c + 3) + y * 37 + c * 91);
                    p[c] = std::uint8_t(x * (7 - c) + y * 53 + c * 29);
                }
                t[3] = std::uint8_t(x);
            }
        }
        std::memcpy(target->pixels, pixels.data(), pixels.size());
        SDL_UpdateTexture(texture, nullptr, texels.data(), kWidth * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // Copying and comparing both take the rows as lying end to end, so a surface with padded
        // rows counts as no match.
        if (target->pitch == kWidth * 4 &&
            SDL_RenderCopy(renderer, texture, nullptr, nullptr) == 0) {
            // SDL may hold the copy back in its queue; the surface can be read only once it has
            // been carried out.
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
    // Only a software renderer gets this far, so others neither run the trial nor cause the log
    // line.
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
