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

TEST_F(TexelCopiesTest, ACopyTellsWhetherEveryTexelOfItIsOpaque) {
    // The top left 12 x 8 texels made opaque.
    std::vector<std::uint8_t> opaque(12 * 8 * 4, 255);
    const SDL_Rect opaqueRect{0, 0, 12, 8};
    SDL_UpdateTexture(texture, &opaqueRect, opaque.data(), 12 * 4);
    struct Case {
        const char* name;
        TexelCopies::Key key;
        bool opaque;
    };
    for (const Case& c :
         {Case{"TurnedInside", {{1, 1, 6, 4}, TexelCopies::kTransposed, 4, 6}, true},
          Case{"TurnedAcrossTheEdge", {{8, 1, 6, 4}, TexelCopies::kMirroredX, 6, 4}, false},
          Case{"ScaledInside", {{0, 0, 12, 8}, 0, 6, 4}, true},
          Case{"ScaledAcrossTheEdge", {{0, 0, 12, 9}, 0, 6, 4}, false}}) {
        SCOPED_TRACE(c.name);
        bool told = !c.opaque;
        SDL_Texture* copy = copies->get(c.key, &told);
        if (!copy) {
            copy = copies->get(c.key, &told);
        }
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(told, c.opaque);
        told = !c.opaque;
        EXPECT_EQ(copies->get(c.key, &told), copy);
        EXPECT_EQ(told, c.opaque) << "found again";
    }
}

// SDL turns a part of a texture from a copy of it that it makes on each draw; turning the copy
// kept for it gives the same pixels, as it is and tinted. Only an unscaled copy is made.
TEST_F(TexelCopiesTest, ARegionForTurningTurnsAsSdlTurnsItInTheTexture) {
    const SDL_Rect region{3, 2, 15, 11};
    SDL_Texture* alone = copies->get({region, TexelCopies::kForTurning, region.w, region.h});
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(copies->get({region, TexelCopies::kForTurning, region.w, region.h}), alone);
    EXPECT_EQ(copies->get({region, TexelCopies::kForTurning, 2 * region.w, region.h}), nullptr);
    auto turned = [&](SDL_Texture* source, const SDL_Rect* src, bool tinted) {
        SDL_SetRenderDrawColor(canvas.renderer(), 90, 60, 30, 255);
        SDL_RenderClear(canvas.renderer());
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(source, SDL_ScaleModeNearest);
        SDL_SetTextureColorMod(source, tinted ? 200 : 255, 255, tinted ? 100 : 255);
        SDL_SetTextureAlphaMod(source, tinted ? 180 : 255);
        const SDL_Rect dst{-4, 20, region.w, region.h};
        const SDL_Point centre{region.w / 2, region.h / 2};
        SDL_RenderCopyEx(canvas.renderer(), source, src, &dst, 1.9, &centre, SDL_FLIP_NONE);
        return canvas.pixels();
    };
    for (bool tinted : {false, true}) {
        EXPECT_EQ(testing_display::differingBytes(turned(alone, nullptr, tinted),
                                                  turned(texture, &region, tinted)),
                  0u)
            << tinted;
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
