#include "platform/texture/Atf.h"

#include <squish.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

constexpr std::size_t kHeaderSize = 20;

std::uint32_t readU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

bool fail(std::string* error, const char* why) {
    if (error) {
        *error = why;
    }
    return false;
}

std::size_t levelBytes(AtfFormat format, int w, int h) {
    if (format == AtfFormat::Rgba8) {
        return std::size_t(w) * std::size_t(h) * 4;
    }
    return static_cast<std::size_t>(squish::GetStorageRequirements(w, h, squish::kDxt5));
}

// Box-filters a picture to half its size (at least 1 x 1).
Image halve(const Image& src) {
    Image dst;
    dst.width = std::max(1, src.width / 2);
    dst.height = std::max(1, src.height / 2);
    dst.rgba.resize(std::size_t(dst.width) * dst.height * 4);
    for (int y = 0; y < dst.height; ++y) {
        for (int x = 0; x < dst.width; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                int n = 0;
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        int sx = std::min(src.width - 1, x * 2 + dx);
                        int sy = std::min(src.height - 1, y * 2 + dy);
                        sum += src.rgba[(std::size_t(sy) * src.width + sx) * 4 + c];
                        ++n;
                    }
                }
                dst.rgba[(std::size_t(y) * dst.width + x) * 4 + c] =
                    static_cast<std::uint8_t>((sum + n / 2) / n);
            }
        }
    }
    return dst;
}

}  // namespace

std::optional<AtfInfo> readAtfInfo(std::span<const std::uint8_t> bytes, std::string* error) {
    if (bytes.size() < kHeaderSize) {
        fail(error, "truncated header");
        return std::nullopt;
    }
    if (std::memcmp(bytes.data(), "VATF", 4) != 0) {
        fail(error, "not an atf file");
        return std::nullopt;
    }
    if (bytes[4] != 1) {
        fail(error, "unknown atf version");
        return std::nullopt;
    }
    if (bytes[5] > 1) {
        fail(error, "unknown atf format");
        return std::nullopt;
    }
    AtfInfo info;
    info.format = static_cast<AtfFormat>(bytes[5]);
    std::uint32_t w = readU32(bytes.data() + 8);
    std::uint32_t h = readU32(bytes.data() + 12);
    std::uint32_t mips = readU32(bytes.data() + 16);
    if (w == 0 || h == 0 || w > kAtfMaxSide || h > kAtfMaxSide) {
        fail(error, "bad atf size");
        return std::nullopt;
    }
    if (mips == 0 || mips > 16) {
        fail(error, "bad atf mipmap count");
        return std::nullopt;
    }
    info.width = static_cast<int>(w);
    info.height = static_cast<int>(h);
    info.mipCount = static_cast<int>(mips);
    return info;
}

namespace {

// Block by block on the calling thread: squish's own whole-picture decoding shares the blocks
// among threads that keep spinning a while after each picture, costing the loading screen far
// more than the decoding itself.
void decodeDxt5(const std::uint8_t* blocks, Image& image) {
    std::uint8_t texels[16 * 4];
    for (int top = 0; top < image.height; top += 4) {
        for (int left = 0; left < image.width; left += 4, blocks += 16) {
            squish::Decompress(texels, blocks, squish::kDxt5);
            for (int y = 0; y < 4 && top + y < image.height; ++y) {
                const int count = std::min(4, image.width - left);
                std::memcpy(&image.rgba[(std::size_t(top + y) * image.width + left) * 4],
                            &texels[y * 16], std::size_t(count) * 4);
            }
        }
    }
}

}  // namespace

std::optional<Image> decodeAtf(std::span<const std::uint8_t> bytes, std::string* error) {
    auto info = readAtfInfo(bytes, error);
    if (!info) {
        return std::nullopt;
    }
    if (bytes.size() < kHeaderSize + 4) {
        fail(error, "truncated atf data");
        return std::nullopt;
    }
    std::uint32_t size = readU32(bytes.data() + kHeaderSize);
    std::size_t expected = levelBytes(info->format, info->width, info->height);
    if (size != expected || bytes.size() - kHeaderSize - 4 < size) {
        fail(error, "truncated atf data");
        return std::nullopt;
    }
    const std::uint8_t* data = bytes.data() + kHeaderSize + 4;
    Image image;
    image.width = info->width;
    image.height = info->height;
    image.rgba.resize(std::size_t(image.width) * image.height * 4);
    if (info->format == AtfFormat::Rgba8) {
        std::memcpy(image.rgba.data(), data, size);
    } else {
        decodeDxt5(data, image);
    }
    return image;
}

std::vector<std::uint8_t> encodeAtf(const Image& image, AtfFormat format, int mipCount) {
    mipCount = std::max(1, mipCount);
    std::vector<std::uint8_t> out = {'V', 'A', 'T', 'F', 1, static_cast<std::uint8_t>(format),
                                     0,   0};
    putU32(out, static_cast<std::uint32_t>(image.width));
    putU32(out, static_cast<std::uint32_t>(image.height));
    putU32(out, static_cast<std::uint32_t>(mipCount));
    Image level = image;
    for (int i = 0; i < mipCount; ++i) {
        std::size_t bytes = levelBytes(format, level.width, level.height);
        putU32(out, static_cast<std::uint32_t>(bytes));
        std::size_t at = out.size();
        out.resize(at + bytes);
        if (format == AtfFormat::Rgba8) {
            std::memcpy(out.data() + at, level.rgba.data(), bytes);
        } else {
            squish::CompressImage(level.rgba.data(), level.width, level.height, out.data() + at,
                                  squish::kDxt5 | squish::kColourRangeFit);
        }
        if (i + 1 < mipCount) {
            level = halve(level);
        }
    }
    return out;
}

}  // namespace platform
