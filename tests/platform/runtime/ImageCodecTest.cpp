// Pictures scaled down to fit a side, as they are decoded or on their own.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/ImageCodec.h"

namespace platform {
namespace {

Image filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
             std::uint8_t a) {
    Image image{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        image.rgba.insert(image.rgba.end(), {r, g, b, a});
    }
    return image;
}

std::vector<std::uint8_t> pixel(const Image& image, int x, int y) {
    const auto at = image.rgba.begin() + (static_cast<long>(y) * image.width + x) * 4;
    return {at, at + 4};
}

TEST(ImageFitting, ALargerPictureKeepsItsProportionsAndAnotherStaysAsItIs) {
    struct Case {
        int width, height, side;
        int fittedWidth, fittedHeight;
    };
    const Case cases[] = {
        {4096, 4096, 1024, 1024, 1024}, {4096, 2048, 1024, 1024, 512},
        {1000, 3000, 1024, 341, 1024},  {5000, 3, 1024, 1024, 1},
        {1024, 1024, 1024, 1024, 1024}, {300, 100, 1024, 300, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const Image fitted =
            ImageCodec::fitWithin(filled(c.width, c.height, 10, 20, 30, 200), c.side);
        EXPECT_EQ(fitted.width, c.fittedWidth);
        EXPECT_EQ(fitted.height, c.fittedHeight);
        ASSERT_EQ(fitted.rgba.size(), static_cast<std::size_t>(c.fittedWidth) * c.fittedHeight * 4);
        // One colour at any ratio: every share of every pixel adds up to the whole.
        for (int y = 0; y < fitted.height; y += 97) {
            for (int x = 0; x < fitted.width; x += 89) {
                EXPECT_EQ(pixel(fitted, x, y), (std::vector<std::uint8_t>{10, 20, 30, 200}));
            }
        }
    }
}

TEST(ImageFitting, EachPixelIsTheAverageOfItsAreaWithoutTheColourOfClearPixels) {
    // Left half opaque red; right half a row of opaque blue over a row of clear green.
    Image source{4, 2, {}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            const std::vector<std::uint8_t> p = x < 2    ? std::vector<std::uint8_t>{255, 0, 0, 255}
                                                : y == 0 ? std::vector<std::uint8_t>{0, 0, 255, 255}
                                                         : std::vector<std::uint8_t>{0, 255, 0, 0};
            source.rgba.insert(source.rgba.end(), p.begin(), p.end());
        }
    }
    const Image fitted = ImageCodec::fitWithin(source, 2);
    ASSERT_EQ(fitted.width, 2);
    ASSERT_EQ(fitted.height, 1);
    EXPECT_EQ(pixel(fitted, 0, 0), (std::vector<std::uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(fitted, 1, 0), (std::vector<std::uint8_t>{0, 0, 255, 128}));

    // Thirds: a pixel of three shares two source pixels, one whole and half of the next.
    Image ramp{3, 1, {0, 0, 0, 255, 90, 90, 90, 255, 180, 180, 180, 255}};
    const Image halves = ImageCodec::fitWithin(ramp, 2);
    ASSERT_EQ(halves.width, 2);
    EXPECT_EQ(pixel(halves, 0, 0), (std::vector<std::uint8_t>{30, 30, 30, 255}));
    EXPECT_EQ(pixel(halves, 1, 0), (std::vector<std::uint8_t>{150, 150, 150, 255}));
}

TEST(ImageFitting, ADecodeGivenASideScalesAPngOrAJpegDownAsItDecodes) {
    const Image source = filled(64, 32, 200, 100, 50, 255);
    for (const auto& [name, bytes] : {std::pair{"PNG", ImageCodec::encodePng(source)},
                                      std::pair{"JPEG", ImageCodec::encodeJpeg(source, 90)}}) {
        SCOPED_TRACE(name);
        Image out;
        std::string error;
        ASSERT_TRUE(ImageCodec::decode(bytes, 4096, out, error, 16)) << error;
        EXPECT_EQ(out.width, 16);
        EXPECT_EQ(out.height, 8);
        ASSERT_EQ(out.rgba.size(), 16u * 8 * 4);
        EXPECT_NEAR(pixel(out, 5, 5)[0], 200, 3);
        EXPECT_NEAR(pixel(out, 5, 5)[2], 50, 3);
        // Without a side, and within it, the picture keeps its size.
        ASSERT_TRUE(ImageCodec::decode(bytes, 4096, out, error));
        EXPECT_EQ(out.width, 64);
        ASSERT_TRUE(ImageCodec::decode(bytes, 4096, out, error, 64));
        EXPECT_EQ(out.width, 64);
        // The limit is the picture's own size, whatever it would be scaled to.
        EXPECT_FALSE(ImageCodec::decode(bytes, 32, out, error, 16));
    }
}

}  // namespace
}  // namespace platform
