#include <gtest/gtest.h>

#include <vector>

#include "Canvas.h"
#include "platform/display/TexelCopies.h"

namespace platform::display {
namespace {

// A picture whose texels all differ, on a streaming texture of a software canvas.
class TexelCopiesTest : public ::testing::Test {
  protected:
    TexelCopiesTest() : canvas(64, 64) {
        texture = SDL_CreateTexture(canvas.renderer(), SDL_PIXELFORMAT_RGBA32,
                                    SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
        std::vector<std::uint8_t> texels(kWidth * kHeight * 4);
        for (int i = 0; i < kWidth * kHeight; ++i) {
            texels[i * 4] = std::uint8_t(i * 7);
            texels[i * 4 + 1] = std::uint8_t(i * 13 + 40);
            texels[i * 4 + 2] = std::uint8_t(255 - i * 3);
            texels[i * 4 + 3] = std::uint8_t(i % 5 == 0 ? 0 : 128 + i % 128);
        }
        SDL_UpdateTexture(texture, nullptr, texels.data(), kWidth * 4);
        copies = std::make_unique<TexelCopies>(canvas.renderer(), texture, kWidth, kHeight);
    }
    ~TexelCopiesTest() override {
        copies.reset();
        SDL_DestroyTexture(texture);
    }

    // What one blit of `source` gives over a grey canvas, blended and tinted.
    std::vector<std::uint8_t> blit(SDL_Texture* source, const SDL_Rect* src, const SDL_Rect& dst) {
        SDL_SetRenderDrawColor(canvas.renderer(), 90, 60, 30, 255);
        SDL_RenderClear(canvas.renderer());
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(source, SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(source, 200, 255, 100);
        SDL_SetTextureAlphaMod(source, 180);
        SDL_RenderCopy(canvas.renderer(), source, src, &dst);
        return canvas.pixels();
    }

    static constexpr int kWidth = 24, kHeight = 16;
    testing_display::Canvas canvas;
    SDL_Texture* texture = nullptr;
    std::unique_ptr<TexelCopies> copies;
};

TEST_F(TexelCopiesTest, AScaledCopyIsMadeForASizeAskedForTwiceAndBlitsAsSdlScales) {
    const SDL_Rect region{2, 3, 20, 12};
    const TexelCopies::Key key{region, 0, 13, 9};
    EXPECT_EQ(copies->get(key), nullptr) << "the first time, SDL scales it itself";
    SDL_Texture* copy = copies->get(key);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copies->get(key), copy);
    const SDL_Rect dst{5, 7, 13, 9};
    EXPECT_EQ(
        testing_display::differingBytes(blit(copy, nullptr, dst), blit(texture, &region, dst)), 0u);
}

TEST_F(TexelCopiesTest, ATurnedCopyIsMadeAtOnceWithEveryTexelInItsPlace) {
    // A quarter turn clockwise: u down the screen, mirrored left to right.
    const SDL_Rect region{4, 2, 6, 3};
    SDL_Texture* copy = copies->get(
        {region, TexelCopies::kTransposed | TexelCopies::kMirroredX, region.h, region.w});
    ASSERT_NE(copy, nullptr);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
    SDL_Rect dst{0, 0, region.h, region.w};
    SDL_RenderCopy(canvas.renderer(), copy, nullptr, &dst);
    auto turned = canvas.pixels();
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_Rect at{32, 32, kWidth, kHeight};
    SDL_RenderCopy(canvas.renderer(), texture, nullptr, &at);
    auto plain = canvas.pixels();
    auto texel = [&](const std::vector<std::uint8_t>& p, int x, int y) {
        return std::vector<std::uint8_t>(p.begin() + (y * 64 + x) * 4,
                                         p.begin() + (y * 64 + x) * 4 + 4);
    };
    for (int y = 0; y < region.w; ++y) {
        for (int x = 0; x < region.h; ++x) {
            // Turned clockwise, the region's left column becomes the top row, read leftwards.
            int u = region.x + y, v = region.y + region.h - 1 - x;
            EXPECT_EQ(texel(turned, x, y), texel(plain, 32 + u, 32 + v)) << x << " " << y;
        }
    }
}

TEST_F(TexelCopiesTest, CopiesStayWithinTheTexturesSizeGivingUpTheLeastRecentlyUsed) {
    const SDL_Rect region{0, 0, kWidth, kHeight};
    auto make = [&](int w) {
        copies->get({region, 0, w, 10});
        return copies->get({region, 0, w, 10});
    };
    // 100, 110 and 120 texels of the texture's 384; then the first is used again.
    for (int w : {10, 11, 12, 10}) {
        ASSERT_NE(make(w), nullptr) << w;
    }
    EXPECT_EQ(copies->texels(), 330);
    // 130 more do not fit: the copy of 110, the least recently used, goes.
    ASSERT_NE(make(13), nullptr);
    EXPECT_EQ(copies->texels(), 100 + 120 + 130);
    // One larger than the texture is never kept.
    EXPECT_EQ(make(40), nullptr);
    EXPECT_EQ(copies->texels(), 350);
}

}  // namespace
}  // namespace platform::display
