#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/display/RenderBackend.h"
#include "platform/runtime/SoftwareSurfaces.h"
#include "platform/texture/Image.h"

// A headless software renderer over a memory surface, with its pixels readable by tests. The
// renderer's surface is known, as the runtime's headless frame is, so that the backend may draw
// into it directly.

namespace testing_display {

using platform::Image;
using platform::display::Rgba8;

class Canvas {
  public:
    Canvas(int width, int height) {
        mSurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        mRenderer = SDL_CreateSoftwareRenderer(mSurface);
        platform::setSoftwareSurface(mRenderer, mSurface);
        clear();
    }
    ~Canvas() {
        platform::setSoftwareSurface(mRenderer, nullptr);
        SDL_DestroyRenderer(mRenderer);
        SDL_FreeSurface(mSurface);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    SDL_Renderer* renderer() const { return mRenderer; }
    int width() const { return mSurface->w; }
    int height() const { return mSurface->h; }

    void clear() {
        SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
        SDL_RenderClear(mRenderer);
    }

    // 0xRRGGBB of one pixel.
    std::uint32_t rgb(int x, int y) {
        SDL_RenderFlush(mRenderer);
        const auto* p =
            static_cast<const std::uint8_t*>(mSurface->pixels) + y * mSurface->pitch + x * 4;
        return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }

    std::vector<std::uint8_t> pixels() {
        SDL_RenderFlush(mRenderer);
        const auto* p = static_cast<const std::uint8_t*>(mSurface->pixels);
        return std::vector<std::uint8_t>(p, p + mSurface->pitch * mSurface->h);
    }

  private:
    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mRenderer = nullptr;
};

// How many of the bytes of two pictures of one size differ (all of them when the sizes differ);
// keeps a failing comparison of whole canvases short.
inline std::size_t differingBytes(const std::vector<std::uint8_t>& a,
                                  const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size()) {
        return std::max(a.size(), b.size());
    }
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        count += a[i] != b[i];
    }
    return count;
}

// A picture of one colour (0xRRGGBB) and opacity.
inline Image solidImage(int width, int height, std::uint32_t rgb, std::uint8_t alpha = 255) {
    Image image{width, height, {}};
    image.rgba.resize(std::size_t(width) * height * 4);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = std::uint8_t(rgb >> 16);
        image.rgba[i + 1] = std::uint8_t(rgb >> 8);
        image.rgba[i + 2] = std::uint8_t(rgb);
        image.rgba[i + 3] = alpha;
    }
    return image;
}

// A picture whose left half is one colour and right half another.
inline Image twoColourImage(int width, int height, std::uint32_t left, std::uint32_t right) {
    Image image = solidImage(width, height, left);
    for (int y = 0; y < height; ++y) {
        for (int x = width / 2; x < width; ++x) {
            std::uint8_t* p = &image.rgba[(std::size_t(y) * width + x) * 4];
            p[0] = std::uint8_t(right >> 16);
            p[1] = std::uint8_t(right >> 8);
            p[2] = std::uint8_t(right);
        }
    }
    return image;
}

}  // namespace testing_display
