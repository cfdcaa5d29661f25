#pragma once

#include <cstdint>
#include <span>

#include "platform/texture/Image.h"

// The kind of PNG the game's own art is, decoded straight into a picture: 8-bit RGBA, not
// interlaced, made of IHDR, IDAT and IEND alone, with nothing after it. Its rows are unfiltered
// several bytes at a time and its data checked four bytes at a time (Adler-32), which the
// general decoder does one byte at a time. Every check the general decoder makes of such a file
// is made here too: each chunk's CRC, the header's fields, the compressed data and its Adler-32,
// each row's filter and the data's length. A file that fails one, or that is of another kind, is
// not decoded here, so that the general decoder decodes it or says why it cannot.

namespace platform {

// How rows are unfiltered: several bytes at a time, or one at a time as the format defines it.
enum class PngRows { Wide, ByteByByte };

// True with `out` holding the picture for such a PNG, whole and sound; false otherwise, with
// `out` as it was. The picture is made at the size its header gives: the caller bounds that
// first, as ImageCodec::decode does.
bool decodeRgbaPng(std::span<const std::uint8_t> bytes, Image& out, PngRows rows = PngRows::Wide);

// The Adler-32 of `bytes` continued from `adler` (1 for none yet), as zlib's adler32 gives it.
std::uint32_t adler32Of(std::uint32_t adler, std::span<const std::uint8_t> bytes);

}  // namespace platform
