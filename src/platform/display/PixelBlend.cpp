/*
 * Blends rows of RGBA texels, tinted texels or a single colour into pixels in memory, by the
 * integer rules of PixelBlend.h. Where SSE2 is compiled in, the translucent, tinted and
 * single-colour rows pass through stages that share one index: eight or more pixels a turn if the
 * processor has AVX2, then four, then one. Each stage starts where the last one stopped, and all
 * must give the same bytes, or a pixel's colour would depend on its place in the row and on the
 * processor. The last part draws a test picture both with SDL and with these rows, and reports
 * whether the two agree.
 */
#include "platform/display/PixelBlend.h"

#include <cstring>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "platform/runtime/Log.h"

namespace platform::display {

// Goes by each texel's alpha, because the plain formula is not exact at the ends: an opaque 200
// would come out as (200 * 255) >> 8 = 199.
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
    // The highest lane is named first, so the 255s land in lanes 7 and 3, the two alpha lanes.
    // OR-ing 255 onto a byte value gives 255, so the alpha lane yields 255 * alpha and not alpha
    // squared.
    const __m128i full = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i source = _mm_or_si128(texels, full);
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    // The terms are shifted apart, as in blendOver; adding first would round differently. Source
    // 200 at alpha 130 over 100 gives (26000 >> 8) + (12500 >> 8) = 101 + 48 = 149, while 38500 >>
    // 8 would be 150.
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(source, alpha), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(pixels, rest), 8));
}

// Four texels over four pixels, widened as blendTwo's.
[[gnu::target("avx2")]] __m256i blendFour(__m256i texels, __m256i pixels) {
    // The target attribute lets this function alone use AVX2, so it may be reached only after the
    // processor was asked. The shuffles work within each 128-bit half, which holds two whole
    // texels, so each texel still gets its own alpha.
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
    // With fewer than eight texels this blends nothing and returns 0; otherwise the result is a
    // multiple of eight, from which the caller goes on.
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + i * 4));
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + i * 4));
        // Both halves are widened and packed again within each 128-bit lane, keeping the order.
        const __m256i low = blendFour(_mm256_unpacklo_epi8(t, zero), _mm256_unpacklo_epi8(p, zero));
        const __m256i high =
            blendFour(_mm256_unpackhi_epi8(t, zero), _mm256_unpackhi_epi8(p, zero));
        // The sums are at most 254, so the saturating pack merely narrows them back to bytes.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + i * 4),
                            _mm256_packus_epi16(low, high));
    }
    return i;
}

}  // namespace
#endif

// The formula is applied without looking at the alpha, so the caller must keep clear and opaque
// texels out: a clear one over a pixel of 100 would leave (100 * 255) >> 8 = 99.
void blendTranslucentRow(const std::uint8_t* texels, std::uint8_t* pixels, int count) {
    int i = 0;
#if defined(__SSE2__)
    // Asked on the first call and kept. Without this test a processor lacking AVX2 would stop at
    // an illegal instruction.
    static const bool eights = __builtin_cpu_supports("avx2");
    if (eights && count >= 8) {
        i = blendEights(texels, pixels, count);
    }
    const __m128i zero = _mm_setzero_si128();
    // After the AVX2 loop at most seven texels are left, so this runs once or not at all; without
    // AVX2 it does the bulk of the row.
    for (; i + 4 <= count; i += 4) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i * 4));
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i * 4));
        const __m128i low = blendTwo(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(p, zero));
        const __m128i high = blendTwo(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(p, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i * 4), _mm_packus_epi16(low, high));
    }
#endif
    // The last three texels at most, or the whole row where SSE2 is not compiled in. It uses
    // blendOver, not blendTexelOver, to follow the same rule as the loops above.
    for (; i < count; ++i) {
        blendOver(texels + i * 4, pixels + i * 4);
    }
}

#if defined(__SSE2__)
namespace {

// x / 255 in each 16-bit lane, rounded down, exact for every x: (x * 0x8081) >> 23.
__m128i divide255(__m128i x) {
    // The high half of the product is already the shift by 16, and 7 more make 23. The multiplier
    // is negative as a short, but the multiplication reads its bits as unsigned. 254 gives 8355838
    // >> 23 = 0 and 255 gives 8388735 >> 23 = 1.
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(short(0x8081))), 7);
}

// Two pixels' channels widened to 16 bits, with a premultiplied colour of the same width and
// what is left of them, 255 - its alpha, in every lane.
__m128i blendTwoPremultiplied(__m128i colour, __m128i rest, __m128i pixels) {
    // Needs colour channels no greater than their alpha. Then the sum is at most alpha + (255 -
    // alpha) = 255, and the saturating pack in the callers agrees with the byte cast in
    // blendPremultiplied.
    return _mm_add_epi16(colour, divide255(_mm_mullo_epi16(pixels, rest)));
}

// Two texels widened to 16 bits, tinted by `tint` (its lanes r g b a, twice) and premultiplied;
// `rest` gets 255 - their alpha in every lane of each.
__m128i tintTwo(__m128i texels, __m128i tint, __m128i* rest) {
    // Rounds down after the tint and again after the alpha, as tinted does. Red 200 and alpha 180
    // under a tint of red 99 and alpha 77 become 77 and 54; red is then 77 * 54 / 255 = 16 and the
    // rest is 201. Over a red of 100 that gives 16 + 78 = 94.
    const __m128i t = divide255(_mm_mullo_epi16(texels, tint));
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, 0xFF), 0xFF);
    *rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    // The alpha lane is multiplied by 255, which keeps it.
    const __m128i keepAlpha = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    // Colour lanes take the texel's tinted alpha, alpha lanes 255. An opaque result needs no case
    // of its own, unlike in tinted, since x * 255 / 255 is x.
    const __m128i by = _mm_or_si128(_mm_andnot_si128(keepAlpha, alpha),
                                    _mm_and_si128(keepAlpha, _mm_set1_epi16(255)));
    return divide255(_mm_mullo_epi16(t, by));
}

// The same, four pixels or texels at a time, where the processor can.
[[gnu::target("avx2")]] __m256i divide255(__m256i x) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(short(0x8081))), 7);
}

[[gnu::target("avx2")]] __m256i blendFourPremultiplied(__m256i colour, __m256i rest,
                                                       __m256i pixels) {
    return _mm256_add_epi16(colour, divide255(_mm256_mullo_epi16(pixels, rest)));
}

// Has to round exactly as tintTwo and tinted do. A change to the order of the divisions in one
// belongs in all three, or the end of a row would differ from its start.
[[gnu::target("avx2")]] __m256i tintFour(__m256i texels, __m256i tint, __m256i* rest) {
    const __m256i t = divide255(_mm256_mullo_epi16(texels, tint));
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(t, 0xFF), 0xFF);
    *rest = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
    const __m256i keepAlpha = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    const __m256i by = _mm256_or_si256(_mm256_andnot_si256(keepAlpha, alpha),
                                       _mm256_and_si256(keepAlpha, _mm256_set1_epi16(255)));
    return divide255(_mm256_mullo_epi16(t, by));
}

// Eight tinted texels at a time; returns how many were blended.
[[gnu::target("avx2")]] int blendTintedEights(const std::uint8_t* texels, Tint tint,
                                              std::uint8_t* pixels, int count) {
    const __m256i zero = _mm256_setzero_si256();
    // Red ends up in the lowest lane of each group of four, matching the byte order of the texels
    // once they are widened.
    const __m256i lanes =
        _mm256_set_epi16(tint.a, tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a,
                         tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + i * 4));
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + i * 4));
        __m256i restLow, restHigh;
        // Each half gets its own rest, written here and used below when the pixels of the same
        // half are blended.
        const __m256i low = tintFour(_mm256_unpacklo_epi8(t, zero), lanes, &restLow);
        const __m256i high = tintFour(_mm256_unpackhi_epi8(t, zero), lanes, &restHigh);
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(pixels + i * 4),
            _mm256_packus_epi16(
                blendFourPremultiplied(low, restLow, _mm256_unpacklo_epi8(p, zero)),
                blendFourPremultiplied(high, restHigh, _mm256_unpackhi_epi8(p, zero))));
    }
    return i;
}

// Eight pixels under one colour (`lanes`, with `rest` as blendFourPremultiplied takes them).
[[gnu::target("avx2")]] inline void blendEightUnder(__m256i lanes, __m256i rest,
                                                    std::uint8_t* pixels) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels));
    _mm256_storeu_si256(
        reinterpret_cast<__m256i*>(pixels),
        _mm256_packus_epi16(blendFourPremultiplied(lanes, rest, _mm256_unpacklo_epi8(p, zero)),
                            blendFourPremultiplied(lanes, rest, _mm256_unpackhi_epi8(p, zero))));
}

// Eight pixels at a time under one colour; returns how many were blended.
[[gnu::target("avx2")]] int blendColourEights(const TintedTexel& colour, std::uint8_t* pixels,
                                              int count) {
    // The channels must fit a byte, as those from tinted and fillColour do; the casts only suit
    // the lane type.
    const auto r = short(colour.r), g = short(colour.g), b = short(colour.b), a = short(colour.a);
    const __m256i lanes = _mm256_set_epi16(a, b, g, r, a, b, g, r, a, b, g, r, a, b, g, r);
    // One colour covers the whole row, so its lanes and its rest are worked out once, outside the
    // loops.
    const __m256i rest = _mm256_set1_epi16(short(255 - colour.a));
    int i = 0;
    // Sixteen a turn: covers span the whole frame, and the loop's own steps count.
    for (; i + 16 <= count; i += 16) {
        blendEightUnder(lanes, rest, pixels + i * 4);
        // Eight pixels of four bytes each, hence 32 bytes further on.
        blendEightUnder(lanes, rest, pixels + i * 4 + 32);
    }
    // At most fifteen pixels are left, so this runs once or not at all.
    for (; i + 8 <= count; i += 8) {
        blendEightUnder(lanes, rest, pixels + i * 4);
    }
    return i;
}

// Set during static initialisation. A call from another file's initialiser might come earlier and
// read false; it would take the four-wide path, with the same result.
const bool kEights = __builtin_cpu_supports("avx2");

}  // namespace
#endif

// Takes texels of any opacity, unlike blendTranslucentRow: with a clear texel the colour is 0 and
// the rest 255, and p * 255 / 255 leaves the pixel exact.
void blendTintedRow(const std::uint8_t* texels, Tint tint, std::uint8_t* pixels, int count) {
    int i = 0;
#if defined(__SSE2__)
    if (kEights && count >= 8) {
        i = blendTintedEights(texels, tint, pixels, count);
    }
    const __m128i zero = _mm_setzero_si128();
    const __m128i lanes =
        _mm_set_epi16(tint.a, tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r);
    for (; i + 4 <= count; i += 4) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i * 4));
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i * 4));
        __m128i restLow, restHigh;
        const __m128i low = tintTwo(_mm_unpacklo_epi8(t, zero), lanes, &restLow);
        const __m128i high = tintTwo(_mm_unpackhi_epi8(t, zero), lanes, &restHigh);
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(pixels + i * 4),
            _mm_packus_epi16(blendTwoPremultiplied(low, restLow, _mm_unpacklo_epi8(p, zero)),
                             blendTwoPremultiplied(high, restHigh, _mm_unpackhi_epi8(p, zero))));
    }
#endif
    // Also the reference for the loops above: whatever tinted and blendPremultiplied give here,
    // those must give too.
    for (; i < count; ++i) {
        blendPremultiplied(tinted(texels + std::ptrdiff_t(i) * 4, tint),
                           pixels + std::ptrdiff_t(i) * 4);
    }
}

// One texel at a time throughout. The colour is premultiplied before it is added, so a clear texel
// adds 0.
void addTintedRow(const std::uint8_t* texels, Tint tint, std::uint8_t* pixels, int count) {
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        addPremultiplied(tinted(texels + i * 4, tint), pixels + i * 4);
    }
}

// The colour must be premultiplied already, as fillColour returns it. A straight colour could
// exceed its alpha and push a sum past 255.
void blendColourRow(const TintedTexel& colour, std::uint8_t* pixels, int count) {
    int i = 0;
#if defined(__SSE2__)
    if (kEights && count >= 8) {
        i = blendColourEights(colour, pixels, count);
    }
    const __m128i zero = _mm_setzero_si128();
    const __m128i lanes =
        _mm_set_epi16(short(colour.a), short(colour.b), short(colour.g), short(colour.r),
                      short(colour.a), short(colour.b), short(colour.g), short(colour.r));
    const __m128i rest = _mm_set1_epi16(short(255 - colour.a));
    for (; i + 4 <= count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i * 4));
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(pixels + i * 4),
            _mm_packus_epi16(blendTwoPremultiplied(lanes, rest, _mm_unpacklo_epi8(p, zero)),
                             blendTwoPremultiplied(lanes, rest, _mm_unpackhi_epi8(p, zero))));
    }
#endif
    for (; i < count; ++i) {
        blendPremultiplied(colour, pixels + std::ptrdiff_t(i) * 4);
    }
}

namespace {

// A spread of colours and opacities over a spread of destinations, drawn by SDL and by the rules
// here: untinted blits, tinted and added ones, and blended fills. Returns the first that SDL
// draws otherwise, or null.
const char* differenceFromSdl() {
    // The width of 256 lets each row run through every alpha from 0 to 255, one per column.
    constexpr int kWidth = 256, kHeight = 16;
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    // Each step is tried only if the one before it succeeded, so a failure ends in a null texture
    // and the message below stays as the result.
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                                        SDL_TEXTUREACCESS_STATIC, kWidth, kHeight)
                                    : nullptr;
    const char* difference = "no software renderer to try";
    // The rows must lie without gaps, since the surface is filled and compared as one block of
    // bytes.
    if (texture && target->pitch == kWidth * 4) {
        std::vector<std::uint8_t> texels(kWidth * kHeight * 4), pixels(texels.size());
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                std::uint8_t* t = &texels[(y * kWidth + x) * 4];
                std::uint8_t* p = &pixels[(y * kWidth + x) * 4];
                for (int c = 0; c < 4; ++c) {
                    // The casts wrap modulo 256, which scatters the values. At x = 10, y = 2, c =
                    // 1 the texel gets 40 + 74 + 91 = 205 and the pixel 60 + 106 + 29 = 195.
                    t[c] = std::uint8_t(x * (c + 3) + y * 37 + c * 91);
                    p[c] = std::uint8_t(x * (7 - c) + y * 53 + c * 29);
                }
                // Replaces the alpha from the loop, so that each opacity meets sixteen different
                // rows of colours.
                t[3] = std::uint8_t(x);
            }
        }
        SDL_UpdateTexture(texture, nullptr, texels.data(), kWidth * 4);
        struct Trial {
            const char* name;
            SDL_BlendMode mode;
            Tint tint;
            bool fill;
        };
        const Trial trials[] = {
            {"untinted blits", SDL_BLENDMODE_BLEND, {}, false},
            {"tinted blits", SDL_BLENDMODE_BLEND, {201, 99, 255, 77}, false},
            {"translucent blits", SDL_BLENDMODE_BLEND, {255, 255, 255, 153}, false},
            {"added blits", SDL_BLENDMODE_ADD, {255, 255, 255, 255}, false},
            {"tinted added blits", SDL_BLENDMODE_ADD, {13, 255, 140, 200}, false},
            {"blended fills", SDL_BLENDMODE_BLEND, {230, 17, 99, 141}, true},
        };
        // From here on null means that no trial has differed so far.
        difference = nullptr;
        for (const Trial& trial : trials) {
            // Both sides start each trial from the same pixels, so no trial builds on the result
            // of another.
            std::vector<std::uint8_t> want = pixels;
            std::memcpy(target->pixels, pixels.data(), pixels.size());
            const int count = kWidth * kHeight;
            int drawn = 0;
            if (trial.fill) {
                SDL_SetRenderDrawBlendMode(renderer, trial.mode);
                SDL_SetRenderDrawColor(renderer, trial.tint.r, trial.tint.g, trial.tint.b,
                                       trial.tint.a);
                drawn = SDL_RenderFillRect(renderer, nullptr);
                blendColourRow(fillColour(trial.tint), want.data(), count);
            } else {
                SDL_SetTextureBlendMode(texture, trial.mode);
                SDL_SetTextureColorMod(texture, trial.tint.r, trial.tint.g, trial.tint.b);
                SDL_SetTextureAlphaMod(texture, trial.tint.a);
                drawn = SDL_RenderCopy(renderer, texture, nullptr, nullptr);
                const bool untinted = trial.tint.r == 255 && trial.tint.g == 255 &&
                                      trial.tint.b == 255 && trial.tint.a == 255;
                // Asked before the untinted case, because the plain added trial also has a tint of
                // all 255.
                if (trial.mode == SDL_BLENDMODE_ADD) {
                    addTintedRow(texels.data(), trial.tint, want.data(), count);
                } else if (untinted) {
                    blendRowOver(texels.data(), want.data(), count);
                } else {
                    blendTintedRow(texels.data(), trial.tint, want.data(), count);
                }
            }
            // SDL may queue its drawing. The flush makes the pixels final before they are
            // compared, and before the next trial overwrites them.
            SDL_RenderFlush(renderer);
            // A failed SDL call counts as a difference too. The comparison takes in the alpha
            // bytes and allows no tolerance.
            if (drawn != 0 || std::memcmp(target->pixels, want.data(), want.size()) != 0) {
                // The name is a string literal, so the pointer stays valid after the trials are
                // gone.
                difference = trial.name;
                break;
            }
        }
        // Goes before the renderer, which destroys the textures it still holds; that also covers a
        // texture left over when the pitch did not fit.
        SDL_DestroyTexture(texture);
    }
    if (renderer) {
        SDL_DestroyRenderer(renderer);
    }
    // Freed last, as the renderer draws into it; SDL accepts null here.
    SDL_FreeSurface(target);
    return difference;
}

}  // namespace

bool blendsLikeSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // Asked on every call, since the answer depends on the renderer passed in; only the comparison
    // below is kept.
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 ||
        !(info.flags & SDL_RENDERER_SOFTWARE)) {
        return false;
    }
    // Runs on the first call that gets a software renderer, so the message is logged at most once.
    // Later calls, from other threads too, get the stored answer.
    static const bool same = [] {
        const char* difference = differenceFromSdl();
        if (difference) {
            Log::write(std::string("SDL's software renderer draws ") + difference +
                       " otherwise than expected: its blits are left to it");
        }
        return difference == nullptr;
    }();
    return same;
}

}  // namespace platform::display
