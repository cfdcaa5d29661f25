/*
 * Reads picture sizes from PNG and JPEG headers, decodes such pictures to RGBA, scales them down
 * and encodes them again. decode checks the header size first, then tries decodeRgbaPng for a PNG
 * and falls back to SDL_image when that declines or the data is JPEG. Both routes ask fittedSize
 * for the final size and call shrinkInto only when it differs from the decoded one. fitWithin uses
 * the same two helpers, so both scale alike. The encoders collect the bytes stb_image_write
 * produces through appendBytes.
 */
#include "platform/runtime/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/runtime/RgbaPng.h"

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
    // 24 bytes hold the signature (8), the chunk length (4), "IHDR" (4), the width (4) and the
    // height (4), so a caller may read the sides at 16 and 20 without another check.
    return b.size() >= 24 && std::memcmp(b.data(), kSignature, 8) == 0 &&
           std::memcmp(b.data() + 12, "IHDR", 4) == 0;
}

bool isJpeg(std::span<const std::uint8_t> b) {
    return b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8;
}

// Walks the marker segments after the two-byte start marker until a frame header gives the size.
// Gives nothing when the data ends first or a segment does not begin with 0xFF.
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
        // The length is big-endian and counts its own two bytes but not the marker's. A segment at
        // 2 with length 16 is therefore followed by one at 2 + 2 + 16 = 20.
        const int length = be16(&b[i + 2]);
        // C4, C8 and CC lie within the frame range but are not frame headers: C4 and CC carry
        // coding tables and C8 is reserved.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (i + 9 > b.size()) {
                return std::nullopt;
            }
            // Past the marker (2), the length (2) and the sample precision (1), the height comes
            // before the width.
            return ImageSize{be16(&b[i + 7]), be16(&b[i + 5])};
        }
        if (length < 2) {
            return std::nullopt;
        }
        i += 2 + static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

// Write callback of stb_image_write; context is the output vector. It may be called many times for
// one picture, so each piece is appended.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Guards the functions that read width * height * 4 bytes straight from rgba: a picture with a
// shorter buffer would be read past its end.
bool complete(const Image& image) {
    return !image.empty() &&
           image.rgba.size() >= static_cast<std::size_t>(image.width) * image.height * 4;
}

// A side of 0 or less means no limit. Otherwise the longer side becomes `side`: 4000 x 3000 with
// side 1024 has scale 0.256 and gives 1024 x 768. The clamp keeps a very thin picture at least one
// pixel wide: 4000 x 1 gives 1024 x 1, not 1024 x 0.
ImageSize fittedSize(int width, int height, int side) {
    if (side <= 0 || (width <= side && height <= side)) {
        return {width, height};
    }
    const double scale = static_cast<double>(side) / std::max(width, height);
    const auto fit = [&](int length) {
        return std::clamp(static_cast<int>(std::lround(length * scale)), 1, side);
    };
    return {fit(width), fit(height)};
}

// Along one axis, the source pixels that each pixel of the smaller picture covers, with how
// much of each it covers.
struct Coverage {
    struct Part {
        int source;
        float share;
    };
    std::vector<Part> parts;
    // Where each pixel's parts start; one more entry ends the last.
    std::vector<std::size_t> start;
};

// From 5 pixels to 2 the scale is 2.5: the first target takes sources 0 and 1 whole and half of 2,
// the second the other half of 2 and all of 3 and 4. start is then {0, 3, 6}. Shares of one target
// add up to the scale.
Coverage coverage(int source, int target) {
    Coverage c;
    const double scale = static_cast<double>(source) / target;
    for (int t = 0; t < target; ++t) {
        c.start.push_back(c.parts.size());
        const double from = t * scale;
        const double to = std::min<double>(source, (t + 1) * scale);
        for (int s = static_cast<int>(from); s < source && s < to; ++s) {
            const double share = std::min<double>(to, s + 1) - std::max<double>(from, s);
            if (share > 0) {
                c.parts.push_back({s, static_cast<float>(share)});
            }
        }
    }
    c.start.push_back(c.parts.size());
    return c;
}

// Scales width x height pixels (RGBA, rows `pitch` bytes apart) down to out's size. Colours are
// weighted by their alpha, so that the colour of clear pixels does not bleed into their
// neighbours.
void shrinkInto(const std::uint8_t* pixels, std::size_t pitch, int width, int height, Image& out) {
    // out's width and height must be set beforehand, and pixels must not point into out.rgba,
    // which is overwritten before the first pixel is read.
    const Coverage across = coverage(width, out.width);
    const Coverage down = coverage(height, out.height);
    // Source pixels per target pixel, which is also the sum of all weights before alpha comes in:
    // 4 for 4 x 4 down to 2 x 2.
    const float area = static_cast<float>(width) / static_cast<float>(out.width) *
                       static_cast<float>(height) / static_cast<float>(out.height);
    out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
    std::vector<float> sum(static_cast<std::size_t>(out.width) * 4);
    for (int y = 0; y < out.height; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (std::size_t i = down.start[y]; i < down.start[y + 1]; ++i) {
            const std::uint8_t* row =
                pixels + pitch * static_cast<std::size_t>(down.parts[i].source);
            // A source row split between two target rows is gone through for both, each time with
            // its own share.
            const float rowShare = down.parts[i].share;
            for (int x = 0; x < out.width; ++x) {
                float r = 0, g = 0, b = 0, a = 0;
                for (std::size_t j = across.start[x]; j < across.start[x + 1]; ++j) {
                    const std::uint8_t* p =
                        row + static_cast<std::size_t>(across.parts[j].source) * 4;
                    const float weight = p[3] * across.parts[j].share;
                    r += p[0] * weight;
                    g += p[1] * weight;
                    b += p[2] * weight;
                    a += weight;
                }
                float* s = &sum[static_cast<std::size_t>(x) * 4];
                s[0] += r * rowShare;
                s[1] += g * rowShare;
                s[2] += b * rowShare;
                s[3] += a * rowShare;
            }
        }
        std::uint8_t* target = out.rgba.data() + static_cast<std::size_t>(y) * out.width * 4;
        for (int x = 0; x < out.width; ++x) {
            const float* s = &sum[static_cast<std::size_t>(x) * 4];
            const auto channel = [](float value) {
                return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
            };
            // Colours are divided by the summed alpha, the alpha by the area. Two opaque red and
            // two clear pixels sum to alpha 510: red stays 510 * 255 / 510 = 255 and alpha becomes
            // 510 / 4, rounded to 128. With no alpha at all the division is skipped and the pixel
            // keeps the zeros from assign.
            if (s[3] > 0) {
                target[x * 4 + 0] = channel(s[0] / s[3]);
                target[x * 4 + 1] = channel(s[1] / s[3]);
                target[x * 4 + 2] = channel(s[2] / s[3]);
                target[x * 4 + 3] = channel(s[3] / area);
            }
        }
    }
}

}  // namespace

std::optional<ImageSize> ImageCodec::peekSize(std::span<const std::uint8_t> bytes) {
    if (isPng(bytes)) {
        const std::uint32_t w = be32(&bytes[16]);
        const std::uint32_t h = be32(&bytes[20]);
        // The sides are unsigned in the header; larger ones would not fit ImageSize's int.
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
    // A local static is initialised once even when threads arrive together. The comma drops
    // IMG_Init's result, so a decoder that failed to load shows up as an error in decode.
    static const bool ready = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), true);
    (void)ready;
}

bool ImageCodec::decode(std::span<const std::uint8_t> bytes, int maxSide, Image& out,
                        std::string& error, int fitSide) {
    auto size = peekSize(bytes);
    if (!size) {
        error = "not a PNG or JPEG picture";
        return false;
    }
    // Comes before any decoding, so an oversized header costs no pixel memory. A side of 0 is
    // refused here as well.
    if (size->width <= 0 || size->height <= 0 || size->width > maxSide || size->height > maxSide) {
        error = "picture of " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                " pixels is above the limit of " + std::to_string(maxSide);
        return false;
    }
    if (isPng(bytes)) {
        Image whole;
        // A false result is not an error yet: the PNG goes on to SDL_image below. Decoding into a
        // local picture leaves out untouched until a decode has succeeded.
        if (decodeRgbaPng(bytes, whole)) {
            const ImageSize kept = fittedSize(whole.width, whole.height, fitSide);
            if (kept.width == whole.width && kept.height == whole.height) {
                out = std::move(whole);
            } else {
                out.width = kept.width;
                out.height = kept.height;
                shrinkInto(whole.rgba.data(), static_cast<std::size_t>(whole.width) * 4,
                           whole.width, whole.height, out);
            }
            return true;
        }
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    // The 1 makes SDL_image close rw, on failure too. rw reads from bytes in place, without a
    // copy.
    Surface rgba(IMG_LoadTyped_RW(rw, 1, isPng(bytes) ? "PNG" : "JPG"), &SDL_FreeSurface);
    if (!rgba) {
        error = std::string("cannot decode the picture: ") + IMG_GetError();
        return false;
    }
    // A picture decoded as RGBA already is used as it is: a large one is not held twice.
    if (rgba->format->format != SDL_PIXELFORMAT_RGBA32) {
        // The conversion finishes before reset frees the old surface, so both are held for a
        // moment. RGBA32 means the bytes R, G, B, A in memory on any byte order, as shrinkInto and
        // the encoders expect.
        rgba.reset(SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!rgba) {
            error = std::string("cannot convert the picture: ") + SDL_GetError();
            return false;
        }
    }
    const ImageSize kept = fittedSize(rgba->w, rgba->h, fitSide);
    out.width = kept.width;
    out.height = kept.height;
    SDL_LockSurface(rgba.get());
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    const auto pitch = static_cast<std::size_t>(rgba->pitch);
    if (kept.width == rgba->w && kept.height == rgba->h) {
        const std::size_t row = static_cast<std::size_t>(out.width) * 4;
        // A surface may pad its rows; Image has none, so padded rows are copied one by one.
        if (pitch == row) {
            // In one piece, copied without being cleared first.
            out.rgba.assign(pixels, pixels + row * static_cast<std::size_t>(out.height));
        } else {
            out.rgba.resize(row * static_cast<std::size_t>(out.height));
            for (int y = 0; y < out.height; ++y) {
                std::memcpy(out.rgba.data() + row * static_cast<std::size_t>(y),
                            pixels + pitch * static_cast<std::size_t>(y), row);
            }
        }
    } else {
        shrinkInto(pixels, pitch, rgba->w, rgba->h, out);
    }
    SDL_UnlockSurface(rgba.get());
    return true;
}

Image ImageCodec::fitWithin(const Image& image, int side) {
    // An incomplete picture is handed back unchanged, since scaling would read pixels it does not
    // have.
    if (!complete(image)) {
        return image;
    }
    const ImageSize size = fittedSize(image.width, image.height, side);
    if (size.width == image.width && size.height == image.height) {
        return image;
    }
    Image out;
    out.width = size.width;
    out.height = size.height;
    shrinkInto(image.rgba.data(), static_cast<std::size_t>(image.width) * 4, image.width,
               image.height, out);
    return out;
}

std::vector<std::uint8_t> ImageCodec::encodePng(const Image& image) {
    std::vector<std::uint8_t> out;
    // An empty result is the only sign of failure.
    if (!complete(image)) {
        return out;
    }
    // Set once: pictures are encoded on workers as well, at the same time as on the frame thread.
    static const bool unfiltered = (stbi_write_force_png_filter = 0, true);
    (void)unfiltered;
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
