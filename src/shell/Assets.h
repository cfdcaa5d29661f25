#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Texture.h"

namespace platform::display {
class RenderContext;
}

// The one place where built-in art and the files of the asset folder become textures, atlases
// and bitmap fonts. Callers ask by name; a texture or atlas is made at the first request, kept
// under that name and released only when a caller removes it by the same name. Files of the
// asset folder load one at a time, between frames; ONLOADPROGRESS() tells when one is pending.

namespace velmora {

class Assets {
  public:
    using TexturePtr = std::shared_ptr<platform::display::Texture>;

    Assets() = delete;

    // The render context that textures are made in (the GPU scene's). Every cached texture and
    // atlas and any load in flight belong to the context before, so they are released here.
    // Null detaches; detach before the context is destroyed.
    static void attach(platform::display::RenderContext* context);

    static void loadAtlas(const std::string& atlasName);
    static void unloadAtlas(const std::string& name);
    // Registers both bitmap fonts by the face names their descriptions carry.
    static void loadFont();

    // The cached texture of a built-in picture or compressed texture, made at the first request;
    // null, with a log line, when the program has no such asset.
    static TexturePtr getImage(const std::string& name);
    static void removeImage(const std::string& name);
    // Whether a texture is cached under the name (pictures and atlas textures alike).
    static bool hasTexture(const std::string& name);

    // Null when the atlas is not loaded or has no sub-texture of that name.
    static TexturePtr getTexture(const std::string& atlas, const std::string& name);
    // Every sub-texture whose name begins with the prefix, in ascending order of the lower-cased
    // names; nothing (not an empty list) when the atlas is not loaded.
    static std::optional<std::vector<TexturePtr>> getClip(const std::string& atlas,
                                                          const std::string& prefix);

    // Starts loading a file of the asset folder and builds the atlas `name` from it and the
    // built-in description name + "_XML". `url` is the asset folder's address followed by the
    // file name; `kind` is "IMAGE" (a PNG or JPEG picture) or "ATF" (compressed texture data).
    // Returns at once; nothing is loaded when the name's texture is already cached.
    static void loadExtenalAsset(const std::string& url, const std::string& name,
                                 std::string_view kind);
    // True while a load from the asset folder is pending; every load, also one that fails,
    // clears it when it ends.
    static bool ONLOADPROGRESS();
    static bool finishLoad() { return !ONLOADPROGRESS(); }
};

}  // namespace velmora
