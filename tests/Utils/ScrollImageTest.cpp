/*
 * Draws a 16 by 8 pattern through a clipped, scrolled image onto a software canvas and checks the
 * result twice: by the corner positions and texture coordinates, and by the pixels. Each texel's
 * colour is computed from its column and row, so the same function paints the texture and predicts
 * the drawing. The tests set edges and offsets first and draw afterwards.
 */
#include "Utils/ScrollImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "WidgetScene.h"

namespace velmora {
namespace {

using platform::display::Rectangle;
using platform::display::Texture;

// Every texel of the pattern has a colour of its own, so a drawn pixel names the texel it shows.
std::uint32_t texel(int x, int y) {
    // Red steps by 7 a column and green by 13 a row, so texel 3, 2 has red 31 and green 36. The
    // largest pattern here, 32 by 16, reaches 227 and 205, so neither channel overflows its byte,
    // and no texel equals the black background.
    return (std::uint32_t(x * 7 + 10) << 16) | (std::uint32_t(y * 13 + 10) << 8) | 0x40;
}

platform::Image pattern(int width, int height) {
    platform::Image image{width, height, {}};
    image.rgba.resize(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows follow each other without padding, four bytes a texel: in a 16 wide image texel
            // 1, 1 starts at byte 68.
            std::uint8_t* p = &image.rgba[(std::size_t(y) * width + x) * 4];
            const std::uint32_t rgb = texel(x, y);
            p[0] = std::uint8_t(rgb >> 16);
            p[1] = std::uint8_t(rgb >> 8);
            p[2] = std::uint8_t(rgb);
            p[3] = 255;
        }
    }
    return image;
}

int wrap(int value, int size) {
    // The remainder in C++ keeps the sign of the dividend, so -3 % 16 is -3; adding 16 gives 13,
    // and the second remainder brings values that were not negative back below the size.
    return ((value % size) + size) % size;
}

constexpr int kW = 16, kH = 8;

class ScrollImageTest : public ::testing::Test {
  protected:
    ScrollImage& make(const std::shared_ptr<Texture>& texture) {
        auto* image = world.root().addChild(std::make_unique<ScrollImage>(texture));
        // Smoothing would blend neighbouring texels into colours that `texel` never gives, and the
        // comparison in `expectDrawn` would fail.
        image->setSmoothing(false);
        return *image;
    }

    // Draws the scene and compares every pixel of the texture's area with the texel the clipped
    // image should show there (`texelAt`), or with the black background outside the rectangle.
    // SDL's software rasteriser may sample a neighbouring texel, so one texel of slack is
    // allowed; a stretched or misplaced picture is off by far more somewhere.
    void expectDrawn(double l, double t, double r, double b,
                     const std::function<std::uint32_t(int, int)>& texelAt) {
        world.draw();
        int wrong = 0;
        // The scan covers twice the texture in both directions, so a picture that spills over its
        // right or bottom edge is seen as well.
        for (int y = 0; y < 2 * kH; ++y) {
            for (int x = 0; x < 2 * kW; ++x) {
                const bool inside = x >= l && x < r && y >= t && y < b;
                const std::uint32_t drawn = world.canvas.rgb(x, y);
                // Outside the rectangle only pure black passes; inside, the pixel starts as wrong
                // and needs a match among the nine texels around its own.
                bool right = !inside && drawn == 0;
                for (int dy = -1; inside && dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        right = right || drawn == texelAt(x + dx, y + dy);
                    }
                }
                // Every wrong pixel is counted, but only the first three are printed, which keeps
                // a badly misplaced picture from flooding the output.
                if (!right && ++wrong <= 3) {
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << drawn;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }

    // The corners as the table of positions and texture coordinates gives them.
    static void expectCorners(const ScrollImage& image, double x, double y) {
        // The corners run top left, top right, bottom left, bottom right.
        const double xs[4] = {image.clipMaskLeft(), image.clipMaskRight(), image.clipMaskLeft(),
                              image.clipMaskRight()};
        const double ys[4] = {image.clipMaskTop(), image.clipMaskTop(), image.clipMaskBottom(),
                              image.clipMaskBottom()};
        for (int corner = 0; corner < 4; ++corner) {
            SCOPED_TRACE("corner " + std::to_string(corner));
            EXPECT_FLOAT_EQ(image.vertexPosition(corner).x, xs[corner]);
            EXPECT_FLOAT_EQ(image.vertexPosition(corner).y, ys[corner]);
            // The offset is added to the edge before dividing by the size: a left edge of 2 with
            // an offset of -3 gives -1 / 16 = -0.0625.
            EXPECT_FLOAT_EQ(image.texCoords(corner).x, (x + xs[corner]) / kW);
            EXPECT_FLOAT_EQ(image.texCoords(corner).y, (y + ys[corner]) / kH);
        }
    }

    // Must stay declared before `texture`, whose initialiser uses this scene's context.
    testing_widgets::WidgetScene world;
    std::shared_ptr<Texture> texture = world.scene.context().createTexture(pattern(kW, kH));
};

TEST_F(ScrollImageTest, EdgesCutTheTextureWithoutStretchingIt) {
    struct Case {
        const char* what;
        double l, t, r, b;
    };
    const Case cases[] = {
        {"the whole texture at first", 0, 0, kW, kH},
        {"right edge at 0 draws nothing", 0, 0, 0, kH},
        {"right edge at half the width draws the left half", 0, 0, kW / 2, kH},
        {"left edge moved alone", 5, 0, kW, kH},
        {"equal top and bottom draw nothing", 0, kH, kW, kH},
        {"a top edge near the bottom uncovers the bottom rows", 0, kH - 2, kW, kH},
        {"all four edges inside", 3, 2, 11, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away the previous case's image, which would otherwise be drawn along with the new
        // one.
        world.root().removeChildren(0, -1, true);
        ScrollImage& image = make(texture);
        image.setClipMaskRight(c.r);
        image.setClipMaskBottom(c.b);
        image.setClipMaskLeft(c.l);
        image.setClipMaskTop(c.t);
        EXPECT_DOUBLE_EQ(image.clipMaskLeft(), c.l);
        EXPECT_DOUBLE_EQ(image.clipMaskRight(), c.r);
        expectCorners(image, 0, 0);
        expectDrawn(c.l, c.t, c.r, c.b, texel);
    }
}

TEST_F(ScrollImageTest, OffsetsKeepTheirSignWithinTheTextureAndWrapWhenDrawn) {
    ScrollImage& image = make(texture);
    // 19 is reduced to 3, while -3 stays -3 and -10 becomes -2 below: whole texture sizes are
    // dropped and the sign is kept.
    image.setScrollX(kW + 3);
    EXPECT_EQ(image.scrollX(), 3);
    image.setScrollX(-3);
    EXPECT_EQ(image.scrollX(), -3);
    image.setScrollY(-kH - 2);
    EXPECT_EQ(image.scrollY(), -2);

    image.setClipMaskLeft(2);
    expectCorners(image, -3, -2);
    // Pixel 2, 0 is expected to show texel 15, 6, since 2 - 3 wraps to 15 and 0 - 2 wraps to 6.
    expectDrawn(2, 0, kW, kH, [](int x, int y) { return texel(wrap(x - 3, kW), wrap(y - 2, kH)); });
}

TEST_F(ScrollImageTest, AnAtlasRegionIsClippedWithinItsOwnSize) {
    auto atlas = world.scene.context().createTexture(pattern(2 * kW, 2 * kH));
    // The region is the bottom right quarter of the 32 by 16 atlas, so pixel 0, 0 must show atlas
    // texel 16, 8. Measuring the clip against the atlas instead of the region would move or
    // stretch the picture.
    auto region = Texture::sub(atlas, Rectangle{kW, kH, kW, kH});
    ScrollImage& image = make(region);
    EXPECT_FLOAT_EQ(image.width(), kW);
    image.setClipMaskRight(kW / 2);
    expectDrawn(0, 0, kW / 2, kH, [](int x, int y) { return texel(kW + x, kH + y); });
}

}  // namespace
}  // namespace velmora
