/*
 * Reads and writes the texture container: a 20-byte header, then each level as a byte size and its
 * data. Decoding checks the header first, then the size of level 0 against its dimensions, and
 * only then touches pixels, which the block decoder relies on because it checks no bounds itself.
 * Encoding writes the same layout, making each further level from the one before. Raw levels are
 * copied; block levels are compressed by squish but decoded by the code here.
 */
#include "platform/texture/Atf.h"

#include <squish.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

constexpr std::size_t kHeaderSize = 20;

// Each byte is widened before its shift: a plain byte promotes to int, where a top byte of 128 or
// more shifted by 24 would not fit.
std::uint32_t readU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

// The error pointer may be null, in which case the reason is dropped.
bool fail(std::string* error, const char* why) {
    if (error) {
        *error = why;
    }
    return false;
}

// Blocks cover 4 x 4 texels and partial ones count whole: 5 x 5 takes 4 blocks of 16 bytes, 64 in
// all, against 100 bytes raw.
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
                        // The clamp matters for a side of 1 pixel, whose single column or row is
                        // then sampled twice. With an odd side above 1 the last column or row is
                        // left out: 5 pixels become 2, made from columns 0 to 3.
                        int sx = std::min(src.width - 1, x * 2 + dx);
                        int sy = std::min(src.height - 1, y * 2 + dy);
                        sum += src.rgba[(std::size_t(sy) * src.width + sx) * 4 + c];
                        ++n;
                    }
                }
                // Half of n is added to round to nearest: samples 0, 0, 1, 1 give (2 + 2) / 4 = 1,
                // where plain division would give 0.
                dst.rgba[(std::size_t(y) * dst.width + x) * 4 + c] =
                    static_cast<std::uint8_t>((sum + n / 2) / n);
            }
        }
    }
    return dst;
}

}  // namespace

std::optional<AtfInfo> readAtfInfo(std::span<const std::uint8_t> bytes, std::string* error) {
    // Comes first because every later read of the header relies on these 20 bytes.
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
    // Checked while still unsigned, so that a huge value cannot turn negative in the conversion to
    // int. It also bounds a decoded picture to 4096 x 4096 x 4 bytes, 64 MiB.
    if (w == 0 || h == 0 || w > kAtfMaxSide || h > kAtfMaxSide) {
        fail(error, "bad atf size");
        return std::nullopt;
    }
    // A side of 4096 reaches 1 pixel at level 13, so a count up to 16 may include repeated 1 x 1
    // levels. The count is not compared with the data that follows.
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
// more than the decoding itself. Each block is decoded here, as squish decodes it, in a
// fraction of the instructions squish takes for one.
void decodeDxt5(const std::uint8_t* blocks, Image& image) {
    const std::ptrdiff_t pitch = std::ptrdiff_t(image.width) * 4;
    for (int top = 0; top < image.height; top += 4) {
        // The input moves on 16 bytes even for a block cut off by the picture's edge. In a picture
        // 5 wide, the second block of a row starts at left 4 and writes 1 column.
        for (int left = 0; left < image.width; left += 4, blocks += 16) {
            decodeDxt5Block(blocks, &image.rgba[std::size_t(top) * pitch + std::size_t(left) * 4],
                            pitch, std::min(4, image.width - left),
                            std::min(4, image.height - top));
        }
    }
}

}  // namespace

void decodeDxt5Block(const std::uint8_t* block, std::uint8_t* out, std::ptrdiff_t pitch, int width,
                     int height) {
    // The alpha codebook: the two ends and six steps between, or four steps, clear and opaque.
    const unsigned a0 = block[0], a1 = block[1];
    unsigned alphas[8] = {a0, a1};
    // The order of the two ends selects the codebook, and equal ends take this branch. Ends 10 and
    // 20 give 12, 14, 16 and 18 between them, then 0 and 255; ends 20 and 10 would give six steps
    // starting at 18.
    if (a0 <= a1) {
        for (unsigned i = 1; i < 5; ++i) {
            alphas[1 + i] = ((5 - i) * a0 + i * a1) / 5;
        }
        alphas[6] = 0;
        alphas[7] = 255;
    } else {
        for (unsigned i = 1; i < 7; ++i) {
            alphas[1 + i] = ((7 - i) * a0 + i * a1) / 7;
        }
    }
    // Sixteen 3-bit indices, lowest bits first, gathered into one integer because an index may
    // straddle two bytes: the third texel's takes bits 6 to 8.
    std::uint64_t alphaIndices = 0;
    for (int i = 0; i < 6; ++i) {
        alphaIndices |= std::uint64_t(block[2 + i]) << (8 * i);
    }
    // The colour codebook: the two 5:6:5 ends widened to 8 bits, and the two thirds between.
    const std::uint8_t* colour = block + 8;
    unsigned ends[2][3];
    for (int e = 0; e < 2; ++e) {
        const unsigned value = unsigned(colour[2 * e]) | (unsigned(colour[2 * e + 1]) << 8);
        const unsigned r = (value >> 11) & 0x1F, g = (value >> 5) & 0x3F, b = value & 0x1F;
        // The top bits are repeated at the bottom so that the full range is reached: red 31
        // becomes 248 | 7 = 255, and 0 stays 0.
        ends[e][0] = (r << 3) | (r >> 2);
        ends[e][1] = (g << 2) | (g >> 4);
        ends[e][2] = (b << 3) | (b >> 2);
    }
    // Texels as words, in memory order whatever the processor's: colours with no alpha, and
    // alphas with no colour, to be joined.
    std::uint8_t bytes[4][4] = {};
    // Four opaque colours whichever end is larger, unlike DXT1, where the order of the ends can
    // select a three-colour codebook. Ends 255 and 0 give 170 and 85 between.
    for (int c = 0; c < 3; ++c) {
        const unsigned p = ends[0][c], q = ends[1][c];
        bytes[0][c] = std::uint8_t(p);
        bytes[1][c] = std::uint8_t(q);
        bytes[2][c] = std::uint8_t((2 * p + q) / 3);
        bytes[3][c] = std::uint8_t((p + 2 * q) / 3);
    }
    std::uint32_t colours[4], alphaWords[8];
    std::memcpy(colours, bytes, sizeof colours);
    for (int i = 0; i < 8; ++i) {
        const std::uint8_t alone[4] = {0, 0, 0, std::uint8_t(alphas[i])};
        std::memcpy(&alphaWords[i], alone, 4);
    }
    // Each row has one byte of 2-bit colour indices, leftmost texel in the lowest bits. For texel
    // (1, 2) the colour index is bits 2 and 3 of colour[6], and the alpha index starts at bit 3 *
    // 9 = 27.
    const auto texel = [&](int x, int y) {
        return colours[(colour[4 + y] >> (2 * x)) & 3] |
               alphaWords[(alphaIndices >> (3 * (4 * y + x))) & 7];
    };
    if (width == 4 && height == 4) {
        // Every block but those at a picture's right and bottom edges, unrolled.
        for (int y = 0; y < 4; ++y) {
            const std::uint32_t row[4] = {texel(0, y), texel(1, y), texel(2, y), texel(3, y)};
            std::memcpy(out + y * pitch, row, sizeof row);
        }
        return;
    }
    // Edge blocks go texel by texel, since a whole 16-byte row would run into the next picture row
    // or past the end of the buffer.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t word = texel(x, y);
            std::memcpy(out + y * pitch + 4 * x, &word, 4);
        }
    }
}

std::optional<Image> decodeAtf(std::span<const std::uint8_t> bytes, std::string* error) {
    auto info = readAtfInfo(bytes, error);
    if (!info) {
        return std::nullopt;
    }
    // The header check vouches for 20 bytes only; the size of level 0 needs 4 more.
    if (bytes.size() < kHeaderSize + 4) {
        fail(error, "truncated atf data");
        return std::nullopt;
    }
    std::uint32_t size = readU32(bytes.data() + kHeaderSize);
    std::size_t expected = levelBytes(info->format, info->width, info->height);
    // The stored size must match exactly, which guarantees the decoder a full set of blocks. The
    // subtraction cannot wrap after the check above. Bytes beyond level 0 are ignored, so further
    // levels are neither read nor checked.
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
    // The picture must hold width x height x 4 bytes, which is not checked here. A count below 1
    // still writes level 0.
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
        // Kept as an offset because the resize may move the buffer; the pointer is taken
        // afterwards.
        std::size_t at = out.size();
        out.resize(at + bytes);
        if (format == AtfFormat::Rgba8) {
            std::memcpy(out.data() + at, level.rgba.data(), bytes);
        } else {
            squish::CompressImage(level.rgba.data(), level.width, level.height, out.data() + at,
                                  squish::kDxt5 | squish::kColourRangeFit);
        }
        // No halving after the last level, whose result would go unused. Three levels of a 5 x 3
        // picture are 5 x 3, 2 x 1 and 1 x 1.
        if (i + 1 < mipCount) {
            level = halve(level);
        }
    }
    return out;
}

}  // namespace platform
