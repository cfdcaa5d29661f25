#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Canvas.h"
#include "platform/display/DirectBlit.h"
#include "platform/display/PixelBlend.h"

namespace platform::display {
namespace {

// Every translucent alpha over a spread of colours: eight or four at a time as one at a time.
// Rows of other lengths leave texels for the four-at-a-time and one-at-a-time tails.
TEST(PixelBlend, TranslucentRowsBlendAsSingleTexels) {
    for (int length : {1, 3, 4, 7, 8, 13, 254}) {
        std::vector<std::uint8_t> texels(std::size_t(length) * 4), pixels(texels.size());
        for (int shift = 0; shift < 256; shift += 5) {
            for (int i = 0; i < length; ++i) {
                for (int c = 0; c < 4; ++c) {
                    texels[i * 4 + c] = std::uint8_t(i * (c + 5) + shift * 3 + c * 71);
                    pixels[i * 4 + c] = std::uint8_t(i * (11 - c) + shift * 7 + c * 13);
                }
                texels[i * 4 + 3] = std::uint8_t(1 + (i + shift) % 254);
            }
            std::vector<std::uint8_t> want = pixels;
            for (int i = 0; i < length; ++i) {
                blendOver(&texels[i * 4], &want[i * 4]);
            }
            blendTranslucentRow(texels.data(), pixels.data(), length);
            ASSERT_EQ(pixels, want) << length << " texels, shift " << shift;
        }
    }
}

TEST(PixelBlend, OnlyASoftwareRendererBlendsAsItsOwnRule) {
    testing_display::Canvas canvas(4, 4);
    EXPECT_TRUE(blendsLikeSoftwareRenderer(canvas.renderer()));
    EXPECT_FALSE(blendsLikeSoftwareRenderer(nullptr));
}

// A 40 x 30 picture of clear, opaque and translucent runs of random lengths.
std::vector<std::uint8_t> patchyTexels(int width, int height) {
    std::mt19937 random(7);
    std::vector<std::uint8_t> texels(std::size_t(width) * height * 4);
    for (std::size_t i = 0; i < texels.size();) {
        const int kind = int(random() % 3), run = 1 + int(random() % 9);
        for (int n = 0; n < run && i < texels.size(); ++n, i += 4) {
            for (int c = 0; c < 3; ++c) {
                texels[i + c] = std::uint8_t(random());
            }
            texels[i + 3] = kind == 0 ? 0 : kind == 1 ? 255 : std::uint8_t(1 + random() % 254);
        }
    }
    return texels;
}

// Blits drawn into the pixels directly match SDL's own blits of the same texels byte for byte:
// blended or copied, from a part of the picture, reaching beyond the frame on each side, and
// cut to a clip.
TEST(DirectBlit, DrawsWhatSdlsBlitDraws) {
    constexpr int kWidth = 40, kHeight = 30, kFrame = 64;
    const std::vector<std::uint8_t> texels = patchyTexels(kWidth, kHeight);
    struct Case {
        const char* name;
        SDL_Rect src;
        SDL_Point at;
        SDL_Rect clip;  // empty: none
    };
    const SDL_Rect none{0, 0, 0, 0};
    for (bool blend : {true, false}) {
        for (const Case& c :
             {Case{"Whole", {0, 0, kWidth, kHeight}, {5, 9}, none},
              Case{"Part", {7, 4, 21, 17}, {30, 2}, none},
              Case{"BeyondTheTopLeft", {0, 0, kWidth, kHeight}, {-13, -8}, none},
              Case{"BeyondTheBottomRight", {3, 2, 30, 25}, {50, 45}, none},
              Case{"Clipped", {0, 0, kWidth, kHeight}, {10, 10}, {17, 12, 9, 30}},
              Case{"ClippedAway", {0, 0, kWidth, kHeight}, {10, 10}, {0, 0, 5, 5}}}) {
            SCOPED_TRACE(testing::Message() << c.name << (blend ? " blended" : " copied"));
            testing_display::Canvas sdl(kFrame, kFrame);
            SDL_SetRenderDrawColor(sdl.renderer(), 90, 60, 200, 120);
            SDL_RenderClear(sdl.renderer());
            std::vector<std::uint8_t> pixels = sdl.pixels();

            SDL_Texture* texture = SDL_CreateTexture(sdl.renderer(), SDL_PIXELFORMAT_RGBA32,
                                                     SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
            SDL_UpdateTexture(texture, nullptr, texels.data(), kWidth * 4);
            SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            const SDL_Rect dst{c.at.x, c.at.y, c.src.w, c.src.h};
            SDL_Rect area{0, 0, kFrame, kFrame};
            if (c.clip.w > 0) {
                SDL_RenderSetClipRect(sdl.renderer(), &c.clip);
                area = c.clip;
            }
            SDL_RenderCopy(sdl.renderer(), texture, &c.src, &dst);
            SDL_DestroyTexture(texture);

            OpaqueTexels runs(kWidth, kHeight);
            blitTexels({texels.data(), kWidth * 4, &runs}, c.src, {pixels.data(), kFrame * 4, area},
                       dst, blend);
            EXPECT_EQ(testing_display::differingBytes(pixels, sdl.pixels()), 0u);
        }
    }
}

}  // namespace
}  // namespace platform::display
