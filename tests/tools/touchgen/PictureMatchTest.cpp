#include <gtest/gtest.h>

#include <cstdint>

#include "PictureMatch.h"

namespace touchgen {
namespace {

platform::Image filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    platform::Image image;
    image.width = width;
    image.height = height;
    for (int i = 0; i < width * height; ++i) {
        image.rgba.insert(image.rgba.end(), {r, g, b, 255});
    }
    return image;
}

void paint(platform::Image& image, int left, int top, int side, std::uint8_t value) {
    for (int y = top; y < top + side; ++y) {
        for (int x = left; x < left + side; ++x) {
            for (int c = 0; c < 3; ++c) {
                image.rgba[(y * image.width + x) * 4 + c] = value;
            }
        }
    }
}

// What moves on one screen passes for the same picture; another screen does not.
TEST(PictureMatchTest, APictureWithASmallFigureMovedIsTheSameAndAnotherScreenIsNot) {
    const platform::Image sky = filled(160, 240, 90, 150, 220);
    platform::Image one = sky;
    platform::Image other = sky;
    // A dark figure of a seventieth of the screen, drawn at two places.
    paint(one, 10, 10, 24, 0);
    paint(other, 100, 150, 24, 0);
    EXPECT_EQ(pictureDifference(one, one), 0);
    EXPECT_LE(pictureDifference(one, other), kSamePicture);
    // The same figure over another background.
    platform::Image grass = filled(160, 240, 60, 160, 60);
    paint(grass, 10, 10, 24, 0);
    EXPECT_GT(pictureDifference(one, grass), kSamePicture);
    // Alpha is not looked at.
    platform::Image clear = one;
    for (std::size_t i = 3; i < clear.rgba.size(); i += 4) {
        clear.rgba[i] = 0;
    }
    EXPECT_EQ(pictureDifference(one, clear), 0);
}

TEST(PictureMatchTest, PicturesOfOtherSizesOrNoneCannotBeCompared) {
    const platform::Image a = filled(16, 16, 0, 0, 0);
    EXPECT_EQ(pictureDifference(a, filled(16, 17, 0, 0, 0)), -1);
    EXPECT_EQ(pictureDifference(platform::Image{}, platform::Image{}), -1);
    platform::Image cut = a;
    cut.rgba.pop_back();
    EXPECT_EQ(pictureDifference(cut, a), -1);
}

}  // namespace
}  // namespace touchgen
