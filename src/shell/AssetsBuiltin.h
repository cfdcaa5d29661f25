#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Folder.h"
#include "platform/texture/Image.h"

// The program's built-in assets, found by exact name in the built-in folder: a picture is the
// file NAME.png (or NAME.jpg), compressed texture data NAME.atf, a description NAME.xml.

namespace velmora {

// The bytes of a texture file and how to read them.
struct TextureFile {
    enum class Kind { Picture, Compressed };
    Kind kind = Kind::Picture;
    std::vector<std::uint8_t> bytes;
};

// Decodes a picture or compressed texture data to RGBA; nothing, with error set, when damaged.
std::optional<platform::Image> decodeTextureFile(const TextureFile& file, std::string& error);

class AssetsBuiltin {
  public:
    explicit AssetsBuiltin(platform::Folder folder) : mFolder(std::move(folder)) {}

    // The picture or compressed texture data of that name; nothing, with error set, when the
    // program has neither.
    std::optional<TextureFile> texture(std::string_view name, std::string& error) const;
    // The description of that name (an atlas's or a font's).
    std::optional<std::string> text(std::string_view name, std::string& error) const;

  private:
    platform::Folder mFolder;
};

}  // namespace velmora
