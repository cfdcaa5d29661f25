#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/display/Geometry.h"
#include "platform/display/RenderBackend.h"
#include "platform/texture/Image.h"

// Textures of the display lists. A root texture holds the pixels in the backend; a sub-texture
// is a region of another texture with an optional frame (the untrimmed size of a trimmed picture).
// Textures are shared by every image that shows them; dispose() frees the memory at once, after
// which the images that still refer to it draw nothing.

namespace platform::display {

class RenderContext;

// Gives the picture again when the backend has lost its textures.
using TextureSource = std::function<std::optional<platform::Image>()>;

struct TextureOptions {
    // Recorded for callers; SDL's renderer samples without mipmaps.
    bool mipmaps = false;
};

// The backend memory of one root texture and what is needed to build it again.
class TextureRoot {
  public:
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    bool mipmaps() const { return mMipmaps; }
    bool disposed() const { return mDisposed; }
    // Null while the backend holds no copy (disposed, lost and not restored).
    BackendTexture* handle() const { return mHandle.get(); }

  private:
    friend class RenderContext;
    friend class Texture;
    int mWidth = 0;
    int mHeight = 0;
    bool mMipmaps = false;
    bool mDisposed = false;
    TextureSource mSource;
    std::unique_ptr<BackendTexture> mHandle;
};

class Texture {
  public:
    // A region of `parent` (in the parent's own units); `frame` places the region inside a
    // larger box: frame.x and frame.y are the negated offsets of the region within it.
    static std::shared_ptr<Texture> sub(const std::shared_ptr<Texture>& parent,
                                        const Rectangle& region,
                                        std::optional<Rectangle> frame = std::nullopt);

    // The size of the frame when there is one, else of the region.
    float width() const { return mFrame ? mFrame->width : mRegion.width; }
    float height() const { return mFrame ? mFrame->height : mRegion.height; }
    // The region in root texture pixels.
    const Rectangle& region() const { return mRegion; }
    const std::optional<Rectangle>& frame() const { return mFrame; }

    // Wrap-around sampling: texture coordinates beyond 0..1 repeat this texture's own region.
    bool repeat() const { return mRepeat; }
    void setRepeat(bool repeat) { mRepeat = repeat; }

    const TextureRoot& root() const { return *mRoot; }
    const std::shared_ptr<TextureRoot>& sharedRoot() const { return mRoot; }
    bool isRoot() const { return mIsRoot; }

    // Texture coordinates of this texture (0..1 over its region) to those of the root.
    float rootU(float u) const { return (mRegion.x + u * mRegion.width) / float(mRoot->mWidth); }
    float rootV(float v) const { return (mRegion.y + v * mRegion.height) / float(mRoot->mHeight); }

    // Frees the backend memory of a root texture; a sub-texture leaves its root alone.
    // Safe to call more than once.
    void dispose();

  private:
    friend class RenderContext;
    Texture(std::shared_ptr<TextureRoot> root, Rectangle region, std::optional<Rectangle> frame,
            bool isRoot)
        : mRoot(std::move(root)), mRegion(region), mFrame(frame), mIsRoot(isRoot) {}

    std::shared_ptr<TextureRoot> mRoot;
    Rectangle mRegion;
    std::optional<Rectangle> mFrame;
    bool mIsRoot;
    bool mRepeat = false;
};

}  // namespace platform::display
