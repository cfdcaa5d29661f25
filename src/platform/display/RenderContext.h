#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/display/RenderBackend.h"
#include "platform/display/Texture.h"

// Owns a render backend and every root texture made through it, so that all of them can be built
// again from their sources when the backend loses its textures (a lost GPU context).

namespace platform::display {

class RenderContext {
  public:
    explicit RenderContext(std::unique_ptr<RenderBackend> backend);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    // The picture is uploaded at once and not kept; `source` rebuilds it after a loss.
    // Nothing when the backend refuses the picture (logged by the backend).
    std::shared_ptr<Texture> createTexture(const platform::Image& image,
                                           TextureOptions options = {}, TextureSource source = {});

    // Our compressed texture container, decoded to RGBA; it keeps the mipmap flag the data
    // carries. Nothing, with the reason in *error, for damaged data.
    std::shared_ptr<Texture> createTextureFromAtf(std::span<const std::uint8_t> bytes,
                                                  TextureSource source, std::string* error);

    // What a device reset does: the backend copy of every texture is gone.
    void loseTextures();
    // Builds every live, undisposed texture again from its source. A texture without a source,
    // or whose source fails, stays empty and is logged.
    void restoreTextures();

    RenderBackend& backend() { return *mBackend; }
    int liveTextureCount() const { return mBackend->liveTextureCount(); }

  private:
    std::unique_ptr<RenderBackend> mBackend;
    std::vector<std::weak_ptr<TextureRoot>> mRoots;
};

}  // namespace platform::display
