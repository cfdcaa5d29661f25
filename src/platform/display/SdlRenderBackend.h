#pragma once

#include <SDL.h>

#include <vector>

#include "platform/display/RenderBackend.h"

// Draws through an SDL_Renderer with SDL_RenderGeometry, so nested rotation and scale are exact.
// The renderer belongs to the caller and must outlive this backend and every texture it made.

namespace platform::display {

class SdlRenderBackend final : public RenderBackend {
  public:
    explicit SdlRenderBackend(SDL_Renderer* renderer);
    ~SdlRenderBackend() override;

    std::unique_ptr<BackendTexture> createTexture(const platform::Image& image) override;
    void drawTriangles(const DrawState& state, std::span<const Vertex> vertices,
                       std::span<const int> indices) override;
    void pushClip(const Rectangle& rect) override;
    void popClip() override;
    int liveTextureCount() const override { return *mLiveTextures; }

    SDL_Renderer* renderer() const { return mRenderer; }

  private:
    void applyClip();

    SDL_Renderer* mRenderer;
    std::vector<SDL_Rect> mClips;
    std::vector<Vertex> mSplit;
    // Shared with the textures, which may outlive the backend's counting.
    std::shared_ptr<int> mLiveTextures = std::make_shared<int>(0);
};

}  // namespace platform::display
