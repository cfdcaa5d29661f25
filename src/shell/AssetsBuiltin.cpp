/*
 * Finds a built-in asset by name and hands back its bytes or text, and turns texture bytes into an
 * image. Lookup and decoding are separate steps: texture() reads the file and tags it with its
 * kind, and decodeTextureFile() picks the decoder by that tag, so the bytes can be decoded later
 * or on another thread.
 */
#include "shell/AssetsBuiltin.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "platform/runtime/ImageCodec.h"
#include "platform/runtime/ImageLoader.h"
#include "platform/texture/Atf.h"

namespace velmora {

namespace {

// Pictures are capped where the loader of the asset folder caps them.
constexpr int kMaxPictureSide = platform::ImageLoader::kDefaultMaxSide;

struct Ending {
    std::string_view suffix;
    TextureFile::Kind kind;
};
// The order is the precedence: where both NAME.png and NAME.atf exist, the picture is returned.
constexpr std::array<Ending, 3> kTextureEndings{{
    {".png", TextureFile::Kind::Picture},
    {".jpg", TextureFile::Kind::Picture},
    {".atf", TextureFile::Kind::Compressed},
}};

}  // namespace

std::optional<platform::Image> decodeTextureFile(const TextureFile& file, std::string& error) {
    if (file.kind == TextureFile::Kind::Compressed) {
        return platform::decodeAtf(file.bytes, &error);
    }
    platform::Image image;
    if (!platform::ImageCodec::decode(file.bytes, kMaxPictureSide, image, error)) {
        return std::nullopt;
    }
    return image;
}

std::optional<TextureFile> AssetsBuiltin::texture(std::string_view name, std::string& error) const {
    if (!platform::Folder::isPlainName(name)) {
        error = "no built-in asset may be named \"" + std::string(name) + "\"";
        return std::nullopt;
    }
    for (const Ending& ending : kTextureEndings) {
        std::string file = std::string(name) + std::string(ending.suffix);
        std::error_code ec;
        // With the error_code overload a failed query does not throw; it counts as no file and the
        // next ending is tried.
        if (!std::filesystem::is_regular_file(mFolder.root() / file, ec)) {
            continue;
        }
        TextureFile found{ending.kind, {}};
        // A file that exists but cannot be read ends the search, leaving the folder's reason in
        // error.
        if (!mFolder.read(file, found.bytes, error)) {
            return std::nullopt;
        }
        return found;
    }
    error = "no built-in picture or texture named " + std::string(name);
    return std::nullopt;
}

std::optional<std::string> AssetsBuiltin::text(std::string_view name, std::string& error) const {
    if (!platform::Folder::isPlainName(name)) {
        error = "no built-in description may be named \"" + std::string(name) + "\"";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    if (!mFolder.read(std::string(name) + ".xml", bytes, error)) {
        // The right side is built before the assignment, so the folder's reason survives inside
        // the brackets.
        error = "no built-in description " + std::string(name) + " (" + error + ")";
        return std::nullopt;
    }
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace velmora
