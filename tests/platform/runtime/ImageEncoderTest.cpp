/*
 * Encodes a synthetic picture and inspects the bytes by hand before decoding them again, so a
 * mistake shared by encoder and decoder can still be noticed. The PNG side is split into chunks,
 * inflated with zlib and compared exactly after the round trip. The JPEG side is walked marker by
 * marker and compared within a tolerance, because the format is lossy.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/runtime/ImageCodec.h"

namespace platform {
namespace {

// Smooth in colour and sharp in alpha, as icons are.
Image icon(int w, int h) {
    Image image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            // Both sides must be at least 2, or the divisor is zero. The ramp covers the full
            // range: with w = 37, x = 36 gives 36 * 255 / 36 = 255.
            p[0] = static_cast<std::uint8_t>(x * 255 / (w - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (h - 1));
            p[2] = static_cast<std::uint8_t>(128 + (x - y) / 4);
            // Colour stays set under the fully transparent diagonals, so the exact PNG comparison
            // also catches an encoder that clears or premultiplies hidden colour.
            p[3] = (x + y) % 5 == 0 ? 0 : 200;
        }
    }
    return image;
}

std::uint32_t be32(const std::uint8_t* p) {
    // The bytes are widened before shifting; as a plain int, a top byte of 128 or more would
    // overflow at 24 bits.
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           p[3];
}

struct Chunk {
    std::string type;
    std::vector<std::uint8_t> data;
};

std::vector<Chunk> pngChunks(const std::vector<std::uint8_t>& png) {
    std::vector<Chunk> chunks;
    // Skips the 8-byte signature. A chunk costs 12 bytes besides its data: length, type and
    // checksum. The 13-byte IHDR at 8 therefore puts the next chunk at 8 + 12 + 13 = 33.
    for (std::size_t i = 8; i + 12 <= png.size();) {
        const std::uint32_t length = be32(&png[i]);
        Chunk c{std::string(reinterpret_cast<const char*>(&png[i + 4]), 4), {}};
        c.data.assign(png.begin() + static_cast<long>(i) + 8,
                      png.begin() + static_cast<long>(i + 8 + length));
        chunks.push_back(std::move(c));
        i += 12 + length;
    }
    return chunks;
}

TEST(ImageEncoders, PngIsEightBitRgbaWithoutRowFiltersAndExact) {
    const Image source = icon(37, 23);
    const auto png = ImageCodec::encodePng(source);
    const std::uint8_t magic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::memcmp(png.data(), magic, 8), 0);

    const auto chunks = pngChunks(png);
    ASSERT_FALSE(chunks.empty());
    ASSERT_EQ(chunks.front().type, "IHDR");
    const auto& header = chunks.front().data;
    EXPECT_EQ(be32(&header[0]), 37u);
    EXPECT_EQ(be32(&header[4]), 23u);
    EXPECT_EQ(header[8], 8);  // bits per sample
    EXPECT_EQ(header[9], 6);  // RGBA
    EXPECT_EQ(chunks.back().type, "IEND");

    std::vector<std::uint8_t> compressed;
    // One zlib stream may be spread over several IDAT chunks, so their data is joined in file
    // order before inflating.
    for (const auto& c : chunks) {
        if (c.type == "IDAT") {
            compressed.insert(compressed.end(), c.data.begin(), c.data.end());
        }
    }
    // Each row is one filter byte and 37 RGBA pixels, 149 bytes, so 23 rows inflate to 3427.
    const std::size_t stride = 1 + 37 * 4;
    std::vector<std::uint8_t> rows(stride * 23);
    uLongf size = rows.size();
    ASSERT_EQ(uncompress(rows.data(), &size, compressed.data(), compressed.size()), Z_OK);
    ASSERT_EQ(size, rows.size());
    for (int y = 0; y < 23; ++y) {
        EXPECT_EQ(rows[y * stride], 0) << "row " << y << " has a filter";
    }

    Image back;
    std::string error;
    ASSERT_TRUE(ImageCodec::decode(png, 4096, back, error)) << error;
    EXPECT_EQ(back.width, 37);
    EXPECT_EQ(back.height, 23);
    EXPECT_EQ(back.rgba, source.rgba);
}

TEST(ImageEncoders, JpegIsBaselineAtTheQualityAskedAndCloseToTheSource) {
    const Image source = icon(48, 32);
    const auto jpeg = ImageCodec::encodeJpeg(source, 50);
    ASSERT_GT(jpeg.size(), 4u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    EXPECT_EQ(jpeg[jpeg.size() - 2], 0xFF);
    EXPECT_EQ(jpeg[jpeg.size() - 1], 0xD9);

    // Walk the markers up to the scan: one baseline frame, and the luminance table of quality 50,
    // whose first (DC) step is the standard table's 16.
    bool baseline = false;
    bool progressive = false;
    int firstStep = -1;
    // Starts after the two-byte start marker. A segment's length counts its own two bytes but not
    // the marker, hence the advance of 2 + length.
    for (std::size_t i = 2; i + 4 <= jpeg.size() && jpeg[i] == 0xFF;) {
        const std::uint8_t marker = jpeg[i + 1];
        const std::size_t length = (jpeg[i + 2] << 8) | jpeg[i + 3];
        baseline |= marker == 0xC0;
        progressive |= marker == 0xC2;
        if (marker == 0xDB && firstStep < 0) {
            // Past the marker (2), the length (2) and the byte with precision and table number (1)
            // comes the first step. Only the first table is read.
            firstStep = jpeg[i + 5];
        }
        // Compressed data follows the scan header without segment lengths, so the walk cannot go
        // on past it.
        if (marker == 0xDA) {
            break;
        }
        i += 2 + length;
    }
    EXPECT_TRUE(baseline);
    EXPECT_FALSE(progressive);
    EXPECT_EQ(firstStep, 16);
    EXPECT_LT(ImageCodec::encodeJpeg(source, 50).size(), ImageCodec::encodeJpeg(source, 95).size());

    Image back;
    std::string error;
    ASSERT_TRUE(ImageCodec::decode(jpeg, 4096, back, error)) << error;
    ASSERT_EQ(back.width, 48);
    ASSERT_EQ(back.height, 32);
    long total = 0;
    int worst = 0;
    for (std::size_t i = 0; i < back.rgba.size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
            const int d = std::abs(back.rgba[i + c] - source.rgba[i + c]);
            total += d;
            worst = std::max(worst, d);
        }
        EXPECT_EQ(back.rgba[i + 3], 255) << "JPEG carries no alpha";
    }
    // Two bounds: the mean over 4608 colour samples catches a general shift, the worst sample a
    // local error that the mean would hide.
    EXPECT_LT(static_cast<double>(total) / (48 * 32 * 3), 6.0);
    EXPECT_LT(worst, 64);
}

TEST(ImageEncoders, NothingIsWrittenForAnEmptyPicture) {
    EXPECT_TRUE(ImageCodec::encodePng(Image{}).empty());
    EXPECT_TRUE(ImageCodec::encodeJpeg(Image{}, 50).empty());
    // A 4 by 4 picture needs 64 bytes; with 10 the encoder must refuse instead of reading past the
    // buffer.
    EXPECT_TRUE(ImageCodec::encodePng(Image{4, 4, std::vector<std::uint8_t>(10)}).empty());
}

}  // namespace
}  // namespace platform
