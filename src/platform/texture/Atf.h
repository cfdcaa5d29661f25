#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/texture/Image.h"

// Our compressed texture container, the ".atf" files of the asset folder.
//
// Layout, little-endian:
//   offset 0   4 bytes  magic "VATF"
//   offset 4   u8       version (1)
//   offset 5   u8       format: 0 = raw RGBA8, 1 = BC3 (DXT5) blocks
//   offset 6   u16      reserved (0)
//   offset 8   u32      width in pixels (level 0)
//   offset 12  u32      height in pixels (level 0)
//   offset 16  u32      mipmap level count (at least 1)
//   then per level, largest first: u32 byte size, followed by that many bytes of data.
// Each level halves the one before (rounded down, at least 1 pixel).

namespace platform {

enum class AtfFormat : std::uint8_t { Rgba8 = 0, Bc3 = 1 };

struct AtfInfo {
    AtfFormat format = AtfFormat::Bc3;
    int width = 0;
    int height = 0;
    int mipCount = 0;
};

// Pictures larger than this on either side are refused.
inline constexpr int kAtfMaxSide = 4096;

// Reads the header only.
std::optional<AtfInfo> readAtfInfo(std::span<const std::uint8_t> bytes, std::string* error);

// Decodes level 0 to RGBA. Returns nothing, with a reason in *error, for a damaged file.
std::optional<Image> decodeAtf(std::span<const std::uint8_t> bytes, std::string* error);

// One DXT5 (BC3) block of 16 bytes decoded as squish decodes it, its top-left `width` x
// `height` texels (at most 4 x 4) written as RGBA from `out` on, rows `pitch` bytes apart.
void decodeDxt5Block(const std::uint8_t* block, std::uint8_t* out, std::ptrdiff_t pitch, int width,
                     int height);

// Encodes a picture with the given number of mipmap levels (1 = none).
std::vector<std::uint8_t> encodeAtf(const Image& image, AtfFormat format, int mipCount);

}  // namespace platform
