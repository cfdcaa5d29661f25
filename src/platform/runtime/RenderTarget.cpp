/*
 * Creates the SDL objects a frame is drawn with, either a window and its renderer or a memory
 * surface and a software renderer, and offers the same clear, present and capture on both. Members
 * are filled in as each object is made, so an early return on failure lets the destructor release
 * just what exists.
 */
#include "platform/runtime/RenderTarget.h"

#include <SDL.h>

#include "platform/runtime/SoftwareSurfaces.h"

namespace platform {

std::unique_ptr<RenderTarget> RenderTarget::createWindow(const std::string& title, int width,
                                                         int height, std::string& error) {
    std::unique_ptr<RenderTarget> target(new RenderTarget);
    target->mWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
    if (!target->mWindow) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    target->mRenderer = SDL_CreateRenderer(target->mWindow, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!target->mRenderer) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        return nullptr;
    }
    // The size is read back from the renderer, since its output need not match the window size
    // requested.
    SDL_GetRendererOutputSize(target->mRenderer, &target->mWidth, &target->mHeight);
    return target;
}

std::unique_ptr<RenderTarget> RenderTarget::createHeadless(int width, int height,
                                                           std::string& error) {
    std::unique_ptr<RenderTarget> target(new RenderTarget);
    target->mSurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target->mSurface) {
        error = std::string("cannot make a frame of that size: ") + SDL_GetError();
        return nullptr;
    }
    target->mRenderer = SDL_CreateSoftwareRenderer(target->mSurface);
    if (!target->mRenderer) {
        error = std::string("cannot make a software renderer: ") + SDL_GetError();
        return nullptr;
    }
    setSoftwareSurface(target->mRenderer, target->mSurface);
    target->mWidth = width;
    target->mHeight = height;
    return target;
}

RenderTarget::~RenderTarget() {
    if (mRenderer) {
        // The surface association is dropped while the renderer pointer is still valid. The
        // renderer goes before the surface or window it draws to.
        setSoftwareSurface(mRenderer, nullptr);
        SDL_DestroyRenderer(mRenderer);
    }
    if (mSurface) {
        SDL_FreeSurface(mSurface);
    }
    if (mWindow) {
        SDL_DestroyWindow(mWindow);
    }
}

void RenderTarget::clear() {
    // A null target selects the default one, in case drawing was last directed to a texture.
    SDL_SetRenderTarget(mRenderer, nullptr);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderClear(mRenderer);
}

void RenderTarget::present() {
    SDL_RenderPresent(mRenderer);
}

bool RenderTarget::capture(Image& out) const {
    Image image;
    image.width = mWidth;
    image.height = mHeight;
    // Four bytes per pixel without row padding: 800 x 1232 needs 3,942,400 bytes.
    image.rgba.resize(static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight) * 4);
    if (SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             mWidth * 4) != 0) {
        return false;
    }
    // Assigned only after a successful read, so a failure leaves the caller's image as it was.
    out = std::move(image);
    return true;
}

}  // namespace platform
