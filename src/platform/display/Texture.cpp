/*
 * Creates root textures in a render backend and carries them through a loss of its memory. Each
 * root is shared by its sub-textures, while the context holds only weak references, so a root dies
 * with its last user. loseTextures() drops the handles, and restoreTextures() builds them again
 * from each root's source; since sub-textures reach the handle through the root, they need no
 * update.
 */
#include "platform/display/Texture.h"

#include "platform/display/RenderContext.h"
#include "platform/runtime/Log.h"
#include "platform/texture/Atf.h"

namespace platform::display {

// A region at (10, 5) of a sub-texture that lies at (100, 50) is stored at (110, 55) in the root.
// The parent's frame plays no part in this.
std::shared_ptr<Texture> Texture::sub(const std::shared_ptr<Texture>& parent,
                                      const Rectangle& region, std::optional<Rectangle> frame) {
    // Regions nest: a region of a sub-texture is offset by the sub-texture's own region.
    Rectangle inRoot{parent->mRegion.x + region.x, parent->mRegion.y + region.y, region.width,
                     region.height};
    return std::shared_ptr<Texture>(new Texture(parent->mRoot, inRoot, frame, false));
}

// Dropping the source frees whatever it captured, and the disposed flag keeps restoreTextures()
// from bringing the root back.
void Texture::dispose() {
    if (mIsRoot && !mRoot->mDisposed) {
        mRoot->mDisposed = true;
        mRoot->mHandle.reset();
        mRoot->mSource = nullptr;
    }
}

RenderContext::RenderContext(std::unique_ptr<RenderBackend> backend)
    : mBackend(std::move(backend)) {}

// This body runs before the member mBackend is destroyed, so the handles are released while their
// backend still exists.
RenderContext::~RenderContext() {
    // The backend goes with the context; textures that outlive it keep their sizes only.
    for (auto& weak : mRoots) {
        if (auto root = weak.lock()) {
            root->mHandle.reset();
        }
    }
}

std::shared_ptr<Texture> RenderContext::createTexture(const platform::Image& image,
                                                      TextureOptions options,
                                                      TextureSource source) {
    auto handle = mBackend->createTexture(image);
    if (!handle) {
        return nullptr;
    }
    auto root = std::make_shared<TextureRoot>();
    root->mWidth = image.width;
    root->mHeight = image.height;
    root->mMipmaps = options.mipmaps;
    root->mSource = std::move(source);
    root->mHandle = std::move(handle);
    // Expired entries are swept at each creation, so the list does not grow with every texture
    // ever made.
    std::erase_if(mRoots, [](const std::weak_ptr<TextureRoot>& w) { return w.expired(); });
    mRoots.push_back(root);
    Rectangle whole{0, 0, float(image.width), float(image.height)};
    return std::shared_ptr<Texture>(new Texture(std::move(root), whole, std::nullopt, true));
}

std::shared_ptr<Texture> RenderContext::createTextureFromAtf(std::span<const std::uint8_t> bytes,
                                                             TextureSource source,
                                                             std::string* error) {
    auto info = readAtfInfo(bytes, error);
    if (!info) {
        return nullptr;
    }
    auto image = decodeAtf(bytes, error);
    if (!image) {
        return nullptr;
    }
    // The image's mip count serves only to set the recorded option: more than one level counts as
    // having mipmaps.
    auto texture = createTexture(*image, TextureOptions{info->mipCount > 1}, std::move(source));
    if (!texture && error) {
        *error = "the backend refused the texture";
    }
    return texture;
}

void RenderContext::loseTextures() {
    for (auto& weak : mRoots) {
        if (auto root = weak.lock()) {
            root->mHandle.reset();
        }
    }
}

void RenderContext::restoreTextures() {
    std::erase_if(mRoots, [](const std::weak_ptr<TextureRoot>& w) { return w.expired(); });
    for (auto& weak : mRoots) {
        auto root = weak.lock();
        // Roots that still have a handle are passed over, so a second call retries only those that
        // failed before.
        if (root->mDisposed || root->mHandle) {
            continue;
        }
        std::optional<platform::Image> image = root->mSource ? root->mSource() : std::nullopt;
        if (!image) {
            Log::write("Texture not restored after the loss of the render context: no source");
            continue;
        }
        // Regions are kept in pixels of the old size, so another size would shift them: x 64 is
        // the middle of a root 128 wide but a quarter of one 256 wide.
        if (image->width != root->mWidth || image->height != root->mHeight) {
            Log::write(
                "Texture not restored after the loss of the render context: its source "
                "changed size");
            continue;
        }
        root->mHandle = mBackend->createTexture(*image);
    }
}

}  // namespace platform::display
