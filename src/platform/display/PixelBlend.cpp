#include "platform/display/PixelBlend.h"

#include <cstring>
#include <vector>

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
