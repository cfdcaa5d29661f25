/*
 * Reads picture sizes straight from PNG and JPEG header bytes, decodes through SDL_image into
 * tightly packed RGBA, and encodes through stb_image_write. Decoding goes through the size check
 * first, so data of another format or with sides out of range is refused before SDL_image sees it.
 * Both encoders return an empty vector for an image whose buffer is too short for its dimensions.
 */
#include "platform/runtime/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform {

namespace {

int be16(const std::uint8_t* p) {
    return (p[0] << 8) | p[1];
}

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           p[3];
}

bool isPng(std::span<const std::uint8_t> b) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes cover the signature (8), the chunk length (4), the IHDR tag (4), and the width and
    // height (4 each), so peekSize can read up to offset 23 without another check.
    return b.size() >= 24 && std::memcmp(b.data(), kSignature, 8) == 0 &&
           std::memcmp(b.data() + 12, "IHDR", 4) == 0;
}

bool isJpeg(std::span<const std::uint8_t> b) {
    return b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8;
}

// Walks the marker segments from just after the two-byte start marker until a frame header gives
// the size. Data that ends early, or has something other than 0xFF where a marker should start,
// yields nothing.
std::optional<ImageSize> jpegSize(std::span<const std::uint8_t> b) {
    std::size_t i = 2;
    while (i + 4 <= b.size()) {
        if (b[i] != 0xFF) {
            return std::nullopt;
        }
        const std::uint8_t marker = b[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no payload
            i += 2;
            continue;
        }
        const int length = be16(&b[i + 2]);
        // C4, C8 and CC lie inside the frame header range but are not frame headers, so they are
        // skipped by length like other segments.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (i + 9 > b.size()) {
                return std::nullopt;
            }
            // After the marker come length (2 bytes), precision (1), height (2) and width (2), so
            // height is at i + 5 and precedes width at i + 7.
            return ImageSize{be16(&b[i + 7]), be16(&b[i + 5])};
        }
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2) {
            return std::nullopt;
        }
        // The marker's two bytes are not part of the length: a segment at offset 2 with length 16
        // puts the next marker at 20.
        i += 2 + static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<const std::uint8_t*>(data);
    // The writer may deliver its output in several pieces, so each is added at the end.
    out->insert(out->end(), bytes, bytes + size);
}

// Guards the encoders, which read width * height * 4 bytes without knowing the buffer's real size.
bool complete(const Image& image) {
    return !image.empty() &&
           image.rgba.size() >= static_cast<std::size_t>(image.width) * image.height * 4;
}

}  // namespace

std::optional<ImageSize> ImageCodec::peekSize(std::span<const std::uint8_t> bytes) {
    if (isPng(bytes)) {
        const std::uint32_t w = be32(&bytes[16]);
        const std::uint32_t h = be32(&bytes[20]);
        // Larger values would not fit the int fields of ImageSize.
        if (w > 0x7FFFFFFF || h > 0x7FFFFFFF) {
            return std::nullopt;
        }
        return ImageSize{static_cast<int>(w), static_cast<int>(h)};
    }
    if (isJpeg(bytes)) {
        return jpegSize(bytes);
    }
    return std::nullopt;
}

void ImageCodec::prepareDecoders() {
    // A function-local static is initialised once, even when several threads arrive together.
    static const bool ready = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), true);
    (void)ready;
}

bool ImageCodec::decode(std::span<const std::uint8_t> bytes, int maxSide, Image& out,
                        std::string& error) {
    auto size = peekSize(bytes);
    if (!size) {
        error = "not a PNG or JPEG picture";
        return false;
    }
    if (size->width <= 0 || size->height <= 0 || size->width > maxSide || size->height > maxSide) {
        error = "picture of " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                " pixels is above the limit of " + std::to_string(maxSide);
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The argument 1 makes SDL_image close rw itself, on failure too, so it is not closed here.
    SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, isPng(bytes) ? "PNG" : "JPG");
    if (!loaded) {
        error = std::string("cannot decode the picture: ") + IMG_GetError();
        return false;
    }
    // RGBA32 means the bytes lie in R, G, B, A order in memory whatever the machine's byte order.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = std::string("cannot convert the picture: ") + SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(out.width) * 4;
    out.rgba.resize(row * static_cast<std::size_t>(out.height));
    SDL_LockSurface(rgba.get());
    // Copied row by row because a surface's pitch may exceed width * 4, while Image has no padding
    // between rows.
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(out.rgba.data() + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y),
                    row);
    }
    SDL_UnlockSurface(rgba.get());
    return true;
}

std::vector<std::uint8_t> ImageCodec::encodePng(const Image& image) {
    std::vector<std::uint8_t> out;
    if (!complete(image)) {
        return out;
    }
    stbi_write_force_png_filter = 0;
    stbi_write_png_to_func(appendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                           image.width * 4);
    return out;
}

std::vector<std::uint8_t> ImageCodec::encodeJpeg(const Image& image, int quality) {
    std::vector<std::uint8_t> out;
    if (!complete(image)) {
        return out;
    }
    stbi_write_jpg_to_func(appendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                           quality);
    return out;
}

}  // namespace platform
