#include "shell/Assets.h"

#include <exception>
#include <map>

#include "platform/display/BitmapFont.h"
#include "platform/display/RenderContext.h"
#include "platform/display/TextureAtlas.h"
#include "platform/runtime/AtfLoader.h"
#include "platform/runtime/ImageLoader.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "shell/AssetsBuiltin.h"
#include "shell/Constant.h"

namespace velmora {

namespace {

using platform::Log;
using platform::display::TextureAtlas;
using platform::display::TextureOptions;
using platform::display::TextureSource;
using TexturePtr = Assets::TexturePtr;

constexpr std::string_view kFontNames[] = {"atlas_font", "atlas_font2"};

// Everything the store holds; one instance for the run, emptied when the render context changes.
struct Store {
    platform::display::RenderContext* context = nullptr;
    std::map<std::string, TexturePtr> _texture;
    std::map<std::string, std::unique_ptr<TextureAtlas>> _textureAtlas;
    bool finishLoad = true;
    // The load in progress: its texture name, its file and the kind of file, and the two loaders
    // that read and decode the files off the frame thread, one for each kind.
    std::string textureName;
    std::string loadFile;
    TextureFile::Kind loadKind = TextureFile::Kind::Picture;
    std::unique_ptr<platform::ImageLoader> loaderIMG;
    std::unique_ptr<platform::AtfLoader> loaderATF;
    platform::Runtime* loaderRuntime = nullptr;
};

Store& store() {
    static Store s;
    return s;
}

std::optional<AssetsBuiltin> builtinFolder(std::string& error) {
    platform::Runtime* runtime = platform::Runtime::current();
    if (!runtime) {
        error = "no runtime to read built-in assets from";
        return std::nullopt;
    }
    return AssetsBuiltin(runtime->builtin());
}

// A built-in texture file, decoded and uploaded; its source reads the file again after a loss
// of the render context.
TexturePtr makeBuiltinTexture(const std::string& name, bool mipmaps, std::string& error) {
    Store& s = store();
    if (!s.context) {
        error = "no render context for " + name;
        return nullptr;
    }
    auto builtin = builtinFolder(error);
    if (!builtin) {
        return nullptr;
    }
    auto file = builtin->texture(name, error);
    if (!file) {
        return nullptr;
    }
    auto image = decodeTextureFile(*file, error);
    // The bytes are not needed once the picture is decoded.
    file.reset();
    if (!image) {
        return nullptr;
    }
    TextureSource source = [builtin = *builtin, name]() -> std::optional<platform::Image> {
        std::string why;
        auto again = builtin.texture(name, why);
        return again ? decodeTextureFile(*again, why) : std::nullopt;
    };
    TexturePtr texture = s.context->createTexture(*image, TextureOptions{mipmaps}, source);
    if (!texture) {
        error = "the renderer refused the texture " + name;
    }
    return texture;
}

// getImage without its failure line, for callers that report failures their own way.
TexturePtr cachedOrBuiltin(const std::string& name, std::string& error) {
    Store& s = store();
    if (auto it = s._texture.find(name); it != s._texture.end()) {
        return it->second;
    }
    Log::write("LOAD = " + name);
    TexturePtr texture = makeBuiltinTexture(name, false, error);
    if (texture) {
        s._texture[name] = texture;
    }
    return texture;
}

std::unique_ptr<TextureAtlas> parseAtlas(const std::string& name, const TexturePtr& texture,
                                         std::string& error) {
    auto builtin = builtinFolder(error);
    if (!builtin) {
        return nullptr;
    }
    auto xml = builtin->text(name + "_XML", error);
    return xml ? TextureAtlas::fromXml(texture, *xml, &error) : nullptr;
}

// Drops the texture from the cache and frees it, for an atlas that could not be built.
void discardTexture(const std::string& name) {
    Store& s = store();
    if (auto it = s._texture.find(name); it != s._texture.end()) {
        TexturePtr texture = std::move(it->second);
        s._texture.erase(it);
        texture->dispose();
    }
}

std::string printed(const TexturePtr& texture) {
    if (!texture) {
        return "[none]";
    }
    return "[Texture " + std::to_string(texture->root().width()) + "x" +
           std::to_string(texture->root().height()) + "]";
}

void endLoad() {
    Store& s = store();
    s.finishLoad = true;
    s.textureName.clear();
    s.loadFile.clear();
}

void failLoad(const std::string& error) {
    Log::write("ERROR LOADING ASSET :: " + error);
    endLoad();
}

// The end of every successful file load: the atlas is built on the new texture and both are
// stored under the load's name.
void storeExternal(TexturePtr texture, const std::string& error) {
    Store& s = store();
    const std::string name = s.textureName;
    if (!texture) {
        failLoad(s.loadFile + ": " + error);
        return;
    }
    std::string why;
    auto atlas = parseAtlas(name, texture, why);
    if (!atlas) {
        texture->dispose();
        Log::write("EMPTY ATLAS :::" + why);
        endLoad();
        return;
    }
    s._texture[name] = std::move(texture);
    s._textureAtlas[name] = std::move(atlas);
    endLoad();
}

TextureSource externalSource(const platform::Folder& folder, const std::string& file,
                             TextureFile::Kind kind) {
    return [folder, file, kind]() -> std::optional<platform::Image> {
        TextureFile again{kind, {}};
        std::string why;
        if (!folder.read(file, again.bytes, why)) {
            return std::nullopt;
        }
        return decodeTextureFile(again, why);
    };
}

// The file's picture is decoded: its texture is made, the picture let go of at once, and the
// atlas is built.
void completeLoad(platform::Image image, bool mipmaps) {
    Store& s = store();
    Log::write("LOAD = " + s.textureName);
    platform::Runtime* runtime = platform::Runtime::current();
    if (!s.context || !runtime) {
        failLoad(s.loadFile + ": no render context");
        return;
    }
    TexturePtr texture = s.context->createTexture(
        image, TextureOptions{mipmaps}, externalSource(runtime->assets(), s.loadFile, s.loadKind));
    image = platform::Image{};
    storeExternal(std::move(texture), "the renderer refused the picture");
}

void onCompleteLoadIMG() {
    completeLoad(store().loaderIMG->takeImage(), false);
}

void onCompleteLoadATF() {
    Store& s = store();
    completeLoad(s.loaderATF->takeImage(), s.loaderATF->mipmaps());
}

void makeLoaders(platform::Runtime& runtime) {
    Store& s = store();
    // The loaders belong to the runtime whose queue reports to them; attach() drops them, and a
    // new runtime comes with a new render context to attach.
    if (s.loaderRuntime == &runtime && s.loaderIMG && s.loaderATF) {
        return;
    }
    s.loaderIMG = std::make_unique<platform::ImageLoader>(runtime.events(), runtime.clock());
    s.loaderIMG->onComplete = onCompleteLoadIMG;
    s.loaderIMG->onError = failLoad;
    s.loaderATF = std::make_unique<platform::AtfLoader>(runtime.events(), runtime.clock());
    s.loaderATF->onComplete = onCompleteLoadATF;
    s.loaderATF->onError = failLoad;
    s.loaderRuntime = &runtime;
}

}  // namespace

void Assets::attach(platform::display::RenderContext* context) {
    Store& s = store();
    s._textureAtlas.clear();
    for (auto& [name, texture] : s._texture) {
        texture->dispose();
    }
    s._texture.clear();
    // The loader goes too: a report of the old run must not land in the new one.
    s.loaderIMG.reset();
    s.loaderATF.reset();
    s.loaderRuntime = nullptr;
    endLoad();
    s.context = context;
}

void Assets::loadAtlas(const std::string& atlasName) {
    Store& s = store();
    if (s._textureAtlas.contains(atlasName)) {
        return;
    }
    const bool madeHere = !s._texture.contains(atlasName);
    std::string error;
    TexturePtr texture = cachedOrBuiltin(atlasName, error);
    std::unique_ptr<TextureAtlas> atlas = texture ? parseAtlas(atlasName, texture, error) : nullptr;
    if (!atlas) {
        Log::write("EMPTY ATLAS :::" + error);
        // A texture made only for this atlas would otherwise stay cached with nothing to free it.
        if (madeHere) {
            discardTexture(atlasName);
        }
        return;
    }
    s._textureAtlas[atlasName] = std::move(atlas);
}

void Assets::unloadAtlas(const std::string& name) {
    Store& s = store();
    auto it = s._textureAtlas.find(name);
    if (it == s._textureAtlas.end()) {
        return;
    }
    // The atlas is dropped without freeing its texture: removeImage frees that, once.
    s._textureAtlas.erase(it);
    removeImage(name);
}

void Assets::loadFont() {
    auto builtin = [] {
        std::string error;
        return builtinFolder(error);
    }();
    for (std::string_view font : kFontNames) {
        const std::string name(font);
        std::string error;
        TexturePtr page = makeBuiltinTexture(name, true, error);
        std::optional<std::string> xml;
        if (page && builtin) {
            xml = builtin->text(name + "_XML", error);
        }
        auto bitmapFont =
            xml ? platform::display::BitmapFont::fromXml(page, *xml, &error) : nullptr;
        if (!bitmapFont) {
            if (page) {
                page->dispose();
            }
            Log::write("ERROR LOADING FONT :: " + name + ": " + error);
            continue;
        }
        platform::display::BitmapFont::registerFont(std::move(bitmapFont));
    }
}

Assets::TexturePtr Assets::getImage(const std::string& name) {
    std::string error;
    TexturePtr texture = cachedOrBuiltin(name, error);
    if (!texture) {
        Log::write("ERROR LOADING IMAGE :: " + error);
    }
    return texture;
}

void Assets::removeImage(const std::string& name) {
    Store& s = store();
    auto it = s._texture.find(name);
    Log::write("TRY = " + name + " " + printed(it == s._texture.end() ? nullptr : it->second));
    if (it != s._texture.end()) {
        try {
            TexturePtr texture = std::move(it->second);
            s._texture.erase(it);
            texture->dispose();
        } catch (const std::exception& e) {
            Log::write(std::string("ERROR REMOVING IMAGE :: ") + e.what());
        }
    }
    Log::write("\n");
}

bool Assets::hasTexture(const std::string& name) {
    return store()._texture.contains(name);
}

Assets::TexturePtr Assets::getTexture(const std::string& atlas, const std::string& name) {
    Store& s = store();
    auto it = s._textureAtlas.find(atlas);
    return it == s._textureAtlas.end() ? nullptr : it->second->getTexture(name);
}

std::optional<std::vector<Assets::TexturePtr>> Assets::getClip(const std::string& atlas,
                                                               const std::string& prefix) {
    Store& s = store();
    auto it = s._textureAtlas.find(atlas);
    if (it == s._textureAtlas.end()) {
        return std::nullopt;
    }
    return it->second->getTextures(prefix);
}

void Assets::loadExtenalAsset(const std::string& url, const std::string& name,
                              std::string_view kind) {
    Store& s = store();
    if (!s.finishLoad) {
        // One load at a time: a second one would be stored under the first one's name.
        Log::write("ERROR LOADING ASSET :: " + url + " refused while " + s.textureName +
                   " is loading");
        return;
    }
    if (s._texture.contains(name)) {
        s.finishLoad = true;
        return;
    }
    const std::string_view base = Constant::ASSET_BASE;
    std::string file = url.starts_with(base) ? url.substr(base.size()) : std::string();
    if (file.empty() || !platform::Folder::isPlainName(file)) {
        Log::write("ERROR LOADING ASSET :: " + url + " is not a file of the asset folder");
        return;
    }
    if (kind != "IMAGE" && kind != "ATF") {
        Log::write("ERROR LOADING ASSET :: " + url + ": unknown kind " + std::string(kind));
        return;
    }
    platform::Runtime* runtime = platform::Runtime::current();
    if (!runtime || !s.context) {
        Log::write("ERROR LOADING ASSET :: " + url + ": no runtime or render context");
        return;
    }
    makeLoaders(*runtime);
    // Pending before the load starts, so that nothing sees the load begun but not pending.
    s.finishLoad = false;
    s.textureName = name;
    s.loadFile = file;
    if (kind == "IMAGE") {
        s.loadKind = TextureFile::Kind::Picture;
        s.loaderIMG->load(runtime->assets(), file);
    } else {
        s.loadKind = TextureFile::Kind::Compressed;
        s.loaderATF->load(runtime->assets(), file);
    }
}

bool Assets::ONLOADPROGRESS() {
    return !store().finishLoad;
}

}  // namespace velmora
