/*
 * Encodes small generated pictures in memory, decodes them again and compares the pixels, with
 * squish as the reference for compressed blocks. Whole pictures go through encodeAtf and
 * decodeAtf, while decodeDxt5Block is also run alone on random blocks, which separates errors in
 * decoding a block from errors in placing it. The last test damages a good file in several ways
 * and expects a refusal with a message.
 */
#include "platform/texture/Atf.h"

#include <gtest/gtest.h>
#include <squish.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

namespace platform {
namespace {

// The squares are four texels wide and start at multiples of four, so each compression block holds
// a single colour and alpha. For example, texel (5, 2) gives 1 + 0, which is odd, and becomes 0,
// 255, 40, 128.
Image checker(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &img.rgba[(std::size_t(y) * w + x) * 4];
            bool on = ((x / 4) + (y / 4)) % 2 == 0;
            p[0] = on ? 255 : 0;
            p[1] = on ? 0 : 255;
            p[2] = 40;
            p[3] = on ? 255 : 128;
        }
    }
    return img;
}

TEST(Atf, RoundTripsBothFormats) {
    Image src = checker(32, 16);
    for (AtfFormat format : {AtfFormat::Rgba8, AtfFormat::Bc3}) {
        auto bytes = encodeAtf(src, format, 3);
        std::string error;
        auto info = readAtfInfo(bytes, &error);
        ASSERT_TRUE(info) << error;
        EXPECT_EQ(info->mipCount, 3);
        auto back = decodeAtf(bytes, &error);
        ASSERT_TRUE(back) << error;
        ASSERT_EQ(back->width, 32);
        ASSERT_EQ(back->height, 16);
        // Flat 4x4 blocks survive block compression almost exactly.
        int worst = 0;
        for (std::size_t i = 0; i < src.rgba.size(); ++i) {
            worst = std::max(worst, std::abs(int(src.rgba[i]) - int(back->rgba[i])));
        }
        // Uncompressed data must match exactly. Bc3 stores block colours in 5, 6 and 5 bits, so
        // even a flat block shifts a little: blue 40 is nearest to step 5 of 31, which expands to
        // 41.
        EXPECT_LE(worst, format == AtfFormat::Rgba8 ? 0 : 8);
    }
}

// Compressed pictures of sizes that are no multiple of the blocks' four texels decode as squish's
// own decoding of the whole picture gives them.
TEST(Atf, CompressedPicturesDecodeAsSquishDecodesThem) {
    // 13x7 needs 4x2 blocks, of which the last column keeps one texel and the last row three. 2x9
    // is narrower than a single block.
    for (auto [w, h] : {std::pair{32, 16}, std::pair{13, 7}, std::pair{2, 9}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        Image src = checker(w, h);
        for (std::size_t i = 0; i < src.rgba.size(); ++i) {
            // Breaks up the flat squares, so that blocks hold differing texels and the decoder has
            // to interpolate.
            src.rgba[i] = std::uint8_t(src.rgba[i] ^ (i * 37));
        }
        const std::vector<std::uint8_t> bytes = encodeAtf(src, AtfFormat::Bc3, 1);
        const std::optional<Image> decoded = decodeAtf(bytes, nullptr);
        ASSERT_TRUE(decoded);
        std::vector<std::uint8_t> want(src.rgba.size());
        // The level's blocks follow the header and the level's length.
        squish::DecompressImage(want.data(), w, h, bytes.data() + 24, squish::kDxt5);
        // Both sides decode the same bytes, so no tolerance is due here, unlike in a comparison
        // with the source.
        EXPECT_EQ(decoded->rgba, want);
    }
}

// Blocks of every kind (either alpha codebook, equal and unequal colour ends, every index)
// decode as squish decodes them, cut to a corner as at a picture's edge.
TEST(Atf, BlocksDecodeAsSquishDecodesThem) {
    // The fixed seed yields the same blocks on every run, so the block number in a failure message
    // is enough to find it again.
    std::mt19937 random(11);
    for (int n = 0; n < 20000; ++n) {
        std::uint8_t block[16];
        for (std::uint8_t& b : block) {
            b = std::uint8_t(random());
        }
        if (n % 7 == 0) {
            block[1] = block[0];
        }
        // Bytes 8 to 11 hold the two 16-bit colour ends. Random ones agree about once in 65536
        // blocks, so 20000 blocks might never show the case unless it is forced.
        if (n % 11 == 0) {
            block[10] = block[8];
            block[11] = block[9];
        }
        std::uint8_t want[64];
        squish::Decompress(want, block, squish::kDxt5);
        std::uint8_t got[64] = {};
        decodeDxt5Block(block, got, 16, 4, 4);
        ASSERT_EQ(std::memcmp(got, want, sizeof want), 0) << "block " << n;
        std::uint8_t corner[64] = {};
        decodeDxt5Block(block, corner, 16, 3, 2);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                const std::uint8_t* p = corner + y * 16 + x * 4;
                // The buffer starts zeroed and texels outside the 3x2 corner must stay so. In a
                // real picture, writing them would spill into the next row or past the end of the
                // pixels.
                const bool inside = x < 3 && y < 2;
                for (int c = 0; c < 4; ++c) {
                    ASSERT_EQ(p[c], inside ? want[y * 16 + x * 4 + c] : 0) << "block " << n;
                }
            }
        }
    }
}

TEST(Atf, RejectsDamagedFiles) {
    auto good = encodeAtf(checker(8, 8), AtfFormat::Bc3, 1);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    // Twenty bytes end before offset 24, where the first level's blocks begin.
    cases.push_back({"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 20)});
    cases.push_back({"cut data", std::vector<std::uint8_t>(good.begin(), good.end() - 1)});
    auto magic = good;
    magic[0] = 'X';
    cases.push_back({"bad magic", magic});
    auto huge = good;
    huge[11] = 0x7f;  // width far beyond the limit
    cases.push_back({"huge", huge});
    auto format = good;
    format[5] = 9;
    cases.push_back({"format", format});
    for (const auto& c : cases) {
        // Declared inside the loop so that a message from an earlier case can't pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(decodeAtf(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
}  // namespace platform
