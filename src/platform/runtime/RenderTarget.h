#pragma once

#include <memory>
#include <string>

#include "platform/runtime/Settings.h"
#include "platform/texture/Image.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

// What a frame is drawn into: a window with an accelerated renderer (vsync on); or a software
// renderer over a surface in memory, headless or shown in a window at every present (a window
// whose only renderer draws on the processor draws faster so, by the same path as headless
// frames, than through that renderer).

namespace platform {

class RenderTarget {
  public:
    // Nothing, with error set, when the window or the renderer cannot be made.
    static std::unique_ptr<RenderTarget> createWindow(const std::string& title, int width,
                                                      int height, WindowDrawing drawing,
                                                      std::string& error);
    static std::unique_ptr<RenderTarget> createHeadless(int width, int height, std::string& error);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    SDL_Renderer* renderer() const { return mRenderer; }
    SDL_Window* window() const { return mWindow; }
    // Frames are drawn into pixels in memory (headless, or shown in the window).
    bool drawsInMemory() const { return mSurface != nullptr; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }

    void clear();
    void present();
    // The pixels drawn so far in this frame, as RGBA.
    bool capture(Image& out) const;

  private:
    RenderTarget() = default;
    // The surface in memory and its software renderer; false with error set when they cannot be
    // made.
    bool makeFrame(int width, int height, std::string& error);
    // The frame in memory copied into the window's own surface, which is then shown.
    void showFrame();
    SDL_Window* mWindow = nullptr;
    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    int mWidth = 0;
    int mHeight = 0;
};

}  // namespace platform
