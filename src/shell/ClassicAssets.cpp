/*
 * Makes textures, bitmaps and clips for the classic stage, decoding the built-in file anew at each
 * request. getImage() and getClip() go through the getTexture() that takes just a name; it finds
 * the stage and folder and passes them to the other overload, which decodes and uploads.
 */
#include "shell/ClassicAssets.h"

#include <optional>

#include "platform/classic/ClipAtlas.h"
#include "platform/classic/Stage.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "shell/AssetsBuiltin.h"
#include "shell/Constant.h"

namespace velmora {

namespace {

// Serves both the first load and the later rebuild, so both find the same file by the same rules.
// Lookup and decoding report through the one error string.
std::optional<platform::Image> decodePicture(const platform::Folder& folder,
                                             const std::string& name, std::string& error) {
    const std::optional<TextureFile> file = AssetsBuiltin(folder).texture(name, error);
    return file ? decodeTextureFile(*file, error) : std::nullopt;
}

}  // namespace

std::shared_ptr<platform::display::Texture> ClassicAssets::getTexture(
    platform::classic::Stage& stage, const platform::Folder& builtin, const std::string& name) {
    std::string error;
    std::optional<platform::Image> image = decodePicture(builtin, name, error);
    if (!image) {
        platform::Log::write("cannot load the built-in picture " + name + ": " + error);
        return nullptr;
    }
    // The folder is copied: the texture may outlive whoever asked for it.
    auto source = [folder = builtin, name]() -> std::optional<platform::Image> {
        // A failed rebuild is not logged; the empty result is its only sign.
        std::string reason;
        return decodePicture(folder, name, reason);
    };
    return stage.context().createTexture(*image, {}, std::move(source));
}

std::shared_ptr<platform::display::Texture> ClassicAssets::getTexture(const std::string& name) {
    platform::Runtime* runtime = platform::Runtime::current();
    // Both are needed: the stage supplies the render context, the runtime the folder.
    if (!runtime || !Constant::STAGE) {
        platform::Log::write("cannot load the built-in picture " + name +
                             ": there is no classic stage to show it on");
        return nullptr;
    }
    return getTexture(*Constant::STAGE, runtime->builtin(), name);
}

std::unique_ptr<platform::classic::Bitmap> ClassicAssets::getImage(const std::string& name) {
    // A null texture is passed on, so the caller gets a bitmap object even when loading failed.
    return std::make_unique<platform::classic::Bitmap>(getTexture(name));
}

std::unique_ptr<platform::classic::MovieClip> ClassicAssets::getClip(const std::string& name) {
    // Both failure paths return this named empty clip, so callers need no null check.
    auto missing = [&name] {
        auto empty = std::make_unique<platform::classic::MovieClip>();
        empty->setName(name);
        return empty;
    };
    std::shared_ptr<platform::display::Texture> texture = getTexture(name);
    if (!texture) {
        return missing();
    }
    std::string error;
    std::optional<std::string> xml =
        AssetsBuiltin(platform::Runtime::current()->builtin()).text(name + "_XML", error);
    std::unique_ptr<platform::classic::ClipAtlas> atlas;
    if (xml) {
        atlas = platform::classic::ClipAtlas::fromXml(std::move(texture), *xml, &error);
    }
    // Reached for a missing description as well as for one that gives no atlas; error holds the
    // reason from whichever step failed.
    if (!atlas) {
        platform::Log::write("cannot load the built-in clip " + name + ": " + error);
        return missing();
    }
    return atlas->makeClip();
}

}  // namespace velmora
