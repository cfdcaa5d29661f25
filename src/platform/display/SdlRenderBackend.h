#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/display/RenderBackend.h"

// Draws through an SDL_Renderer with SDL_RenderGeometry, so nested rotation and scale are exact.
// The renderer belongs to the caller and must outlive this backend and every texture it made.

namespace platform::display {

class SdlTexture;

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
    struct Blit {
        SDL_Rect dst;
        SDL_Rect src;
        Rgba8 color;
    };
    std::optional<Blit> uprightRect(std::span<const Vertex> vertices, std::span<const int> six,
                                    const SdlTexture* texture) const;
    void drawRect(const Blit& blit, const SdlTexture* texture);
    void drawRun(const SdlTexture* texture, std::span<const Vertex> vertices);
    void applyClip();

    SDL_Renderer* mRenderer;
    std::vector<SDL_Rect> mClips;
    std::vector<Vertex> mSplit;
    std::vector<int> mRun;
    std::vector<int> mSequential;
    // Shared with the textures, which may outlive the backend's counting.
    std::shared_ptr<int> mLiveTextures = std::make_shared<int>(0);
};

}  // namespace platform::display
