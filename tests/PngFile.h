#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/ImageCodec.h"
#include "platform/texture/Image.h"

// PNG files put together piece by piece, for tests of the game's own PNG decoder: chunks with
// their CRCs (or a wrong one), rows behind their filters, and what SDL_image makes of a file,
// which that decoder must agree with.

namespace testing_support {

using Bytes = std::vector<std::uint8_t>;

inline void put32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

// A chunk of the four-letter type and the data, with its CRC right unless asked otherwise.
inline void putChunk(Bytes& out, const std::string& type, const Bytes& data, bool crcRight = true) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typed = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, out.data() + typed, static_cast<uInt>(4 + data.size())));
    put32(out, crcRight ? crc : crc ^ 1u);
}

// What a row filter predicts a byte to be from the bytes to its left (a), above (b) and above
// left (c).
inline int pngPredictor(int filter, int a, int b, int c) {
    switch (filter) {
        case 1:
            return a;
        case 2:
            return b;
        case 3:
            return (a + b) / 2;
        case 4: {
            const int p = a + b - c;
            const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
        }
        default:
            return 0;
    }
}

// The rows of an RGBA picture, each behind its filter byte and filtered by it.
inline Bytes filteredRows(int width, int height, const Bytes& rgba,
                          const std::function<int(int row)>& filterOf) {
    const int rowBytes = width * 4;
    Bytes out;
    for (int y = 0; y < height; ++y) {
        const int filter = filterOf(y);
        out.push_back(static_cast<std::uint8_t>(filter));
        const auto at = [&](int row, int column) {
            return row >= 0 && column >= 0 ? rgba[static_cast<std::size_t>(row) * rowBytes + column]
                                           : 0;
        };
        for (int i = 0; i < rowBytes; ++i) {
            out.push_back(static_cast<std::uint8_t>(
                at(y, i) - pngPredictor(filter, at(y, i - 4), at(y - 1, i), at(y - 1, i - 4))));
        }
    }
    return out;
}

// What SDL_image makes of the file, as RGBA; nothing when it refuses it.
inline std::optional<platform::Image> sdlImage(const Bytes& file) {
    platform::ImageCodec::prepareDecoders();
    SDL_Surface* decoded =
        IMG_LoadTyped_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, "PNG");
    if (!decoded) {
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        return std::nullopt;
    }
    platform::Image out{rgba->w, rgba->h, {}};
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        out.rgba.insert(out.rgba.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace testing_support
