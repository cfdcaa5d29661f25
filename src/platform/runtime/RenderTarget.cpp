/*
 * Puts frames on screen by one of two routes: a renderer bound to the window, or a software
 * renderer over mSurface whose pixels are copied to the window. mSurface is set only on the second
 * route, and present() goes on to showFrame() when there is a window as well. The factories fill a
 * half-built object step by step and return null on failure, leaving the destructor to free
 * whatever had been made by then. A frame is clear(), drawing through renderer(), then present().
 */
#include "platform/runtime/RenderTarget.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/runtime/Log.h"
#include "platform/runtime/SoftwareSurfaces.h"

namespace platform {

namespace {

std::string lowered(std::string text) {
    for (char& c : text) {
        // std::tolower takes only values of an unsigned char or EOF, so a negative char has to be
        // converted first.
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Whether a renderer draws on the processor: SDL's software renderer, or OpenGL whose driver is
// a rasteriser in software. `name` gets what the renderer is.
bool drawsOnProcessor(SDL_Renderer* renderer, std::string& name) {
    SDL_RendererInfo info;
    // With no answer from SDL the result is false and `name` stays empty, so createWindow() keeps
    // the renderer it has.
    if (SDL_GetRendererInfo(renderer, &info) != 0) {
        return false;
    }
    name = info.name;
    if (info.flags & SDL_RENDERER_SOFTWARE) {
        return true;
    }
    if (!lowered(name).starts_with("opengl")) {
        return false;
    }
    // The renderer's context is current once it is made.
    constexpr unsigned kGlRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* driver = getString ? getString(kGlRenderer) : nullptr;
    if (!driver) {
        return false;
    }
    // For example, "opengl" with a driver string that begins with "llvmpipe" becomes "opengl on
    // llvmpipe...", and the search below finds the lower-case word and returns true.
    name += std::string(" on ") + reinterpret_cast<const char*>(driver);
    const std::string known = lowered(reinterpret_cast<const char*>(driver));
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "software", "lavapipe"}) {
        if (known.find(software) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Whether the machine shows a graphics device that OpenGL could draw on (the kernel's render
// nodes, or a vendor's own device). Without one, any OpenGL draws on the processor, and trying
// it would only load its driver, which stays in memory.
bool hasGraphicsDevice() {
    namespace fs = std::filesystem;
    // The error code keeps a missing or unreadable folder from throwing; the loop then ends at
    // once and the last check decides.
    std::error_code ec;
    for (fs::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) {
            return true;
        }
    }
    return fs::exists("/dev/nvidiactl", ec);
}

}  // namespace

std::unique_ptr<RenderTarget> RenderTarget::createWindow(const std::string& title, int width,
                                                         int height, WindowDrawing drawing,
                                                         std::string& error) {
    std::unique_ptr<RenderTarget> target(new RenderTarget);
    target->mWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
    if (!target->mWindow) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    if (drawing == WindowDrawing::Auto && !hasGraphicsDevice()) {
        Log::write("No graphics device: the window's frames are drawn in memory and shown");
        drawing = WindowDrawing::Direct;
    }
    if (drawing != WindowDrawing::Direct) {
        target->mRenderer = SDL_CreateRenderer(target->mWindow, -1, SDL_RENDERER_PRESENTVSYNC);
        if (!target->mRenderer) {
            error = std::string("cannot make a renderer: ") + SDL_GetError();
            return nullptr;
        }
        std::string name;
        // Accelerated takes whatever renderer SDL made, without asking; Auto keeps it only if it
        // does not draw on the processor.
        if (drawing == WindowDrawing::Accelerated || !drawsOnProcessor(target->mRenderer, name)) {
            SDL_GetRendererOutputSize(target->mRenderer, &target->mWidth, &target->mHeight);
            return target;
        }
        Log::write("The window's only renderer (" + name +
                   ") draws on the processor: its frames are drawn in memory and shown");
        // SDL does not allow a window's surface to be used alongside a renderer on that window, so
        // the renderer goes first. The pointer is cleared because makeFrame() can fail before
        // setting it again, and the destructor would then destroy the old one twice.
        SDL_DestroyRenderer(target->mRenderer);
        target->mRenderer = nullptr;
    }
    // The frame takes the size the window really got, which may differ from the one asked for.
    SDL_GetWindowSize(target->mWindow, &width, &height);
    if (!target->makeFrame(width, height, error)) {
        return nullptr;
    }
    // The window's own pixels, not a texture of a renderer that SDL would make to show them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Asked for now so that a window without a usable surface fails here, not at the first
    // present. The hint above must come before this call, which is where SDL decides how the
    // surface is made.
    if (!SDL_GetWindowSurface(target->mWindow)) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    return target;
}

std::unique_ptr<RenderTarget> RenderTarget::createHeadless(int width, int height,
                                                           std::string& error) {
    std::unique_ptr<RenderTarget> target(new RenderTarget);
    if (!target->makeFrame(width, height, error)) {
        return nullptr;
    }
    return target;
}

// On failure, what was already made stays in the members for the destructor to free.
bool RenderTarget::makeFrame(int width, int height, std::string& error) {
    mSurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!mSurface) {
        error = std::string("cannot make a frame of that size: ") + SDL_GetError();
        return false;
    }
    mRenderer = SDL_CreateSoftwareRenderer(mSurface);
    if (!mRenderer) {
        error = std::string("cannot make a software renderer: ") + SDL_GetError();
        return false;
    }
    // Ties the renderer to the pixels it draws into; the destructor clears this before the
    // renderer is destroyed.
    setSoftwareSurface(mRenderer, mSurface);
    mWidth = width;
    mHeight = height;
    return true;
}

RenderTarget::~RenderTarget() {
    // The renderer goes before the surface or window it draws into.
    if (mRenderer) {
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
    // Drawing may have left a texture as the target, and the clear would then wipe that texture
    // and not the frame.
    SDL_SetRenderTarget(mRenderer, nullptr);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderClear(mRenderer);
}

void RenderTarget::present() {
    // SDL may hold drawing commands back until this call, so mSurface is complete only after it
    // and showFrame() must follow.
    SDL_RenderPresent(mRenderer);
    if (mWindow && mSurface) {
        showFrame();
    }
}

void RenderTarget::showFrame() {
    // Fetched anew at every present, since SDL replaces the surface when the window changes size.
    SDL_Surface* shown = SDL_GetWindowSurface(mWindow);
    if (!shown || SDL_MUSTLOCK(shown)) {
        return;
    }
    // The frame keeps its size when the window changes, so only the shared part is copied: a frame
    // of 800x600 in a window of 1024x500 gives 800x500.
    const int width = std::min(mWidth, shown->w), height = std::min(mHeight, shown->h);
    const Uint32 format = shown->format->format;
    const bool sameOrder = format == SDL_PIXELFORMAT_RGBA32 || format == SDL_PIXELFORMAT_XBGR8888;
    const bool swapped = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_XRGB8888;
    if (!sameOrder && !swapped) {
        // Any other format is converted by SDL. Blending is off because the frame's alpha would
        // otherwise mix it with what the window showed before.
        SDL_SetSurfaceBlendMode(mSurface, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(mSurface, nullptr, shown, nullptr);
        SDL_UpdateWindowSurface(mWindow);
        return;
    }
    for (int y = 0; y < height; ++y) {
        // The pitch is in bytes and may include padding, so each row is found by byte arithmetic
        // before the cast to words.
        const auto* from = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(mSurface->pixels) +
            std::ptrdiff_t(y) * mSurface->pitch);
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(shown->pixels) +
                                                    std::ptrdiff_t(y) * shown->pitch);
        if (sameOrder) {
            std::memcpy(to, from, std::size_t(width) * 4);
            continue;
        }
        // Red and blue change places; in words, as the window's pixels are.
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = from[x];
            // For example, 0xFF112233 keeps 0xFF002200, 0x11 moves to the bottom and 0x33 up to
            // bits 16 to 23, giving 0xFF332211.
            to[x] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        }
    }
    SDL_UpdateWindowSurface(mWindow);
}

bool RenderTarget::capture(Image& out) const {
    Image image;
    image.width = mWidth;
    image.height = mHeight;
    // Rows are packed without padding, which is why the read below passes mWidth * 4 as its pitch.
    // `out` is replaced only once the read succeeds.
    image.rgba.resize(static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight) * 4);
    if (SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             mWidth * 4) != 0) {
        return false;
    }
    out = std::move(image);
    return true;
}

}  // namespace platform
