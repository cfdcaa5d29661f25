// The game's own kind of PNG decoded straight into a picture, against SDL_image's decoding of the
// same files; every other or damaged file is left to SDL_image.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "PngFile.h"
#include "platform/runtime/ImageCodec.h"
#include "platform/runtime/RgbaPng.h"

namespace platform {
namespace {

using testing_support::Bytes;
using testing_support::filteredRows;
using testing_support::put32;
using testing_support::putChunk;
using testing_support::sdlImage;

// A PNG kept in parts, so that a test can replace the header or the stream alone and bytes() still
// frames the result in proper chunks.
struct Png {
    // Not read by bytes(): the size in the file comes from header alone.
    int width = 0, height = 0;
    Bytes header;           // IHDR's 13 bytes
    Bytes stream;           // the zlib stream
    std::size_t piece = 0;  // IDAT chunks of at most this many bytes; 0: one
    Bytes bytes() const {
        Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        putChunk(out, "IHDR", header);
        // With a piece of 7, a stream of 20 bytes becomes chunks of 7, 7 and 6. An empty stream
        // gives a step of 0, but the loop then never starts, so it cannot hang.
        const std::size_t step = piece ? piece : stream.size();
        for (std::size_t at = 0; at < stream.size(); at += step) {
            putChunk(out, "IDAT",
                     Bytes(stream.begin() + long(at),
                           stream.begin() + long(std::min(stream.size(), at + step))));
        }
        putChunk(out, "IEND", {});
        return out;
    }
};

Bytes compressed(const Bytes& data) {
    // compressBound gives the largest size the result can have. compress2 takes that room in size
    // and puts the real length there, to which the buffer is then cut.
    uLongf size = compressBound(uLong(data.size()));
    Bytes out(size);
    EXPECT_EQ(compress2(out.data(), &size, data.data(), uLong(data.size()), 6), Z_OK);
    out.resize(size);
    return out;
}

Bytes rgbaHeader(int width, int height, std::uint8_t depth = 8, std::uint8_t colour = 6,
                 std::uint8_t interlace = 0) {
    // Two sizes of four bytes and five single bytes make the 13. The defaults mean 8 bits a
    // channel, colour type 6 (RGBA) and no interlacing; the two fixed zeros are the compression
    // and filter methods.
    Bytes h;
    put32(h, std::uint32_t(width));
    put32(h, std::uint32_t(height));
    h.insert(h.end(), {depth, colour, 0, 0, interlace});
    return h;
}

// Texels of every kind: clear, opaque, in between, and steps that the filters meet.
Bytes texels(int width, int height) {
    // The seed is fixed, so every run tests the same bytes.
    Bytes rgba(std::size_t(width) * height * 4);
    std::uint32_t seed = 12345;
    for (std::size_t i = 0; i < rgba.size(); ++i) {
        seed = seed * 1103515245 + 12345;
        const int texel = int(i / 4);
        // Alpha goes by texel number: 0, 255, then a varying value. Colours stay within 0 to 14
        // except in each fifth texel, which may take any value, so small steps between neighbours
        // mix with large ones. Clear texels keep their colours, which a decoder must not wipe.
        rgba[i] = i % 4 == 3 ? std::uint8_t(texel % 3 == 0   ? 0
                                            : texel % 3 == 1 ? 255
                                                             : seed >> 24)
                             : std::uint8_t((seed >> 16) % (texel % 5 == 0 ? 256 : 9) + i % 7);
    }
    return rgba;
}

// filterOf is asked for each row's filter type, so a test can use one filter throughout or mix
// them. It is a plain function pointer, which only lambdas without captures convert to.
Png rgbaPng(int width, int height, int (*filterOf)(int)) {
    Png png;
    png.width = width;
    png.height = height;
    png.header = rgbaHeader(width, height);
    png.stream = compressed(filteredRows(width, height, texels(width, height), filterOf));
    return png;
}

TEST(RgbaPng, PicturesOfEveryFilterDecodeAsSdlImageDecodesThem) {
    using Filters = int (*)(int);
    // The first five use one PNG filter for the whole picture. The last gives rows 0 to 4 the
    // filters 1, 4, 2, 0 and 3 and then repeats, so filters also follow one another.
    const Filters filters[] = {
        [](int) { return 0; }, [](int) { return 1; }, [](int) { return 2; },
        [](int) { return 3; }, [](int) { return 4; }, [](int row) { return (row * 3 + 1) % 5; },
    };
    struct Size {
        int width, height;
    };
    // In a picture of 1 by 1 the filters have no neighbour to the left or above. The odd widths
    // end their rows off any even group of pixels.
    for (const Size size : {Size{1, 1}, Size{3, 2}, Size{5, 7}, Size{33, 17}, Size{64, 9}}) {
        for (std::size_t f = 0; f < std::size(filters); ++f) {
            // Pieces of 7 bytes break the zlib stream at places that have nothing to do with rows,
            // so decoding has to carry on across chunks.
            for (const std::size_t piece : {std::size_t(0), std::size_t(7)}) {
                SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) +
                             ", filters " + std::to_string(f) + ", IDAT of " +
                             std::to_string(piece));
                Png png = rgbaPng(size.width, size.height, filters[f]);
                png.piece = piece;
                const Bytes file = png.bytes();
                const std::optional<Image> want = sdlImage(file);
                ASSERT_TRUE(want);
                // Both ways of undoing the row filters must give the same bytes as SDL_image.
                for (const PngRows rows : {PngRows::Wide, PngRows::ByteByByte}) {
                    Image got;
                    ASSERT_TRUE(decodeRgbaPng(file, got, rows));
                    EXPECT_EQ(got.width, size.width);
                    EXPECT_EQ(got.height, size.height);
                    EXPECT_EQ(got.rgba, want->rgba);
                }
                Image decoded;
                std::string error;
                ASSERT_TRUE(ImageCodec::decode(file, 4096, decoded, error));
                EXPECT_EQ(decoded.rgba, want->rgba);
            }
        }
    }
}

// Each of these the general decoder refuses, or decodes itself: none is decoded here, and the
// codec's answer is SDL_image's.
TEST(RgbaPng, AnyOtherOrDamagedPngIsLeftToTheGeneralDecoder) {
    const auto mixed = [](int row) { return (row * 3 + 1) % 5; };
    const Png sound = rgbaPng(9, 6, mixed);
    // Works on a copy, so one case's damage never reaches the next. The chunks are built after the
    // change, which lets a spoiled stream or header reach the decoder inside sound framing.
    const auto changed = [&](auto change) {
        Png png = sound;
        change(png);
        return png.bytes();
    };
    const Bytes file = sound.bytes();
    // The 8 bytes of the signature, the 25 of IHDR (length, type, 13 of data, CRC) and the 8 of
    // the IDAT's length and type: the data starts at 41.
    const std::size_t firstIdatData = 8 + 25 + 8;
    struct Case {
        const char* name;
        Bytes file;
    };
    Bytes badCrc = file;
    badCrc[firstIdatData + 3] ^= 0x10;
    Bytes badIdatCrcOnly = file;
    // The sound file has a single IDAT, so the byte right after the stream is the first of its
    // CRC. The data itself stays intact.
    badIdatCrcOnly[firstIdatData + sound.stream.size()] ^= 1;
    Bytes trailing = file;
    trailing.push_back(0);
    Bytes withText = file;
    {
        // IEND carries no data and is 12 bytes long. It is taken off and put back behind the new
        // chunk, so the file still ends properly.
        Bytes tail(withText.end() - 12, withText.end());
        withText.resize(withText.size() - 12);
        putChunk(withText, "tEXt", {'a', 0, 'b'});
        withText.insert(withText.end(), tail.begin(), tail.end());
    }
    // Seven rows of data under a header that says six; the stream itself is sound.
    Bytes tooLong = filteredRows(9, 7, texels(9, 7), mixed);
    Bytes badFilter = filteredRows(9, 6, texels(9, 6), mixed);
    // A row is its filter byte and 9 * 4 bytes of pixels, 37 in all. Offset 74 is thus the third
    // row's filter byte, and 5 is one past the last filter PNG defines.
    badFilter[(9 * 4 + 1) * 2] = 5;
    const Case cases[] = {
        {"a CRC that does not match the data", badCrc},
        {"a wrong CRC", badIdatCrcOnly},
        {"a wrong Adler-32", changed([](Png& p) { p.stream.back() ^= 1; })},
        {"a stream cut short", changed([](Png& p) { p.stream.resize(p.stream.size() - 9); })},
        {"a file cut short", Bytes(file.begin(), file.end() - 5)},
        {"no IEND", Bytes(file.begin(), file.end() - 12)},
        {"a byte after IEND", trailing},
        {"another chunk", withText},
        {"a row too many", changed([&](Png& p) { p.stream = compressed(tooLong); })},
        {"a row too few",
         changed([&](Png& p) { p.stream = compressed(filteredRows(9, 5, texels(9, 5), mixed)); })},
        {"an unknown row filter", changed([&](Png& p) { p.stream = compressed(badFilter); })},
        {"RGB", changed([](Png& p) { p.header = rgbaHeader(9, 6, 8, 2); })},
        {"16 bits a channel", changed([](Png& p) { p.header = rgbaHeader(9, 3, 16, 6); })},
        {"interlaced", changed([](Png& p) { p.header = rgbaHeader(9, 6, 8, 6, 1); })},
        {"no width", changed([](Png& p) { p.header = rgbaHeader(0, 6); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image got;
        EXPECT_FALSE(decodeRgbaPng(c.file, got));
        // A refused file must leave no half-decoded pixels behind.
        EXPECT_TRUE(got.rgba.empty());
        const std::optional<Image> want = sdlImage(c.file);
        std::string error;
        Image decoded;
        const bool decodedHere = ImageCodec::decode(c.file, 4096, decoded, error);
        // The codec has to agree with SDL_image on whether the file decodes at all; pixels are
        // compared only where both produced some.
        EXPECT_EQ(decodedHere, want.has_value()) << error;
        if (want && decodedHere) {
            EXPECT_EQ(decoded.rgba, want->rgba);
        }
    }
}

TEST(RgbaPng, AdlerSumsAreZlibsAtEveryLength) {
    Bytes bytes(70000);
    std::uint32_t seed = 7;
    for (std::uint8_t& b : bytes) {
        seed = seed * 1664525 + 1013904223;
        b = std::uint8_t(seed >> 24);
    }
    // Runs of 255 are the largest sums.
    std::fill(bytes.begin() + 20000, bytes.begin() + 40000, 255);
    // Lengths on either side of 16 and of 5552, the longest run zlib sums before it must take the
    // remainder; 11104 is twice that and 11120 is 16 more. The length 20000 stops just before the
    // run of 255s and 40000 takes all of it in.
    for (std::size_t length :
         {0, 1, 15, 16, 17, 100, 5551, 5552, 5553, 11104, 11120, 20000, 40000, 70000}) {
        // An Adler-32 starts from 1. The last value has both halves at 65520, the largest
        // remainder by 65521, which leaves the sums the least room before they overflow.
        for (std::uint32_t start : {1u, 0x12345678u % 65521u, (65520u << 16) | 65520u}) {
            SCOPED_TRACE(std::to_string(length) + " bytes from " + std::to_string(start));
            EXPECT_EQ(adler32Of(start, {bytes.data(), length}),
                      std::uint32_t(adler32(start, bytes.data(), uInt(length))));
        }
    }
}

}  // namespace
}  // namespace platform
