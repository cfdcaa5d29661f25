#include <gtest/gtest.h>

#include <numbers>

#include "SceneFixture.h"
#include "platform/display/GpuScene.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Log.h"

namespace platform::display {
namespace {

using testing_display::solidImage;
using testing_display::twoColourImage;

constexpr std::uint32_t kLeft = 0xFF0000, kRight = 0x0000FF;

class ImageTest : public ::testing::Test, protected testing_display::CanvasScene {
  protected:
    ImageTest() : CanvasScene(64, 64) {
        picture = scene.context().createTexture(twoColourImage(16, 8, kLeft, kRight));
    }
    // Sets the drawn rectangle and matching coordinates, as the clipped image does.
    static void clip(Image& image, float l, float t, float r, float b, float w, float h,
                     float offsetX = 0) {
        const float xs[4] = {l, r, l, r}, ys[4] = {t, t, b, b};
        for (int i = 0; i < 4; ++i) {
            image.setVertexPosition(i, xs[i], ys[i]);
            image.setTexCoords(i, (offsetX + xs[i]) / w, ys[i] / h);
        }
    }

    std::shared_ptr<Texture> picture;
};

TEST_F(ImageTest, TakesItsTexturesSizeAndTintsIt) {
    auto* image = root().addChild(std::make_unique<Image>(picture));
    EXPECT_FLOAT_EQ(image->width(), 16);
    EXPECT_FLOAT_EQ(image->height(), 8);
    image->setColor(0x00FF00);  // red times green is black; blue times green too
    auto* white = root().addChild(
        std::make_unique<Image>(scene.context().createTexture(solidImage(4, 4, 0xFFFFFF))));
    white->setPosition(30, 30);
    white->setColor(0x00FF00);
    draw();
    EXPECT_EQ(canvas.rgb(2, 2), 0u);
    EXPECT_EQ(canvas.rgb(31, 31), 0x00FF00u);
}

TEST_F(ImageTest, AClippedImageDrawsPartOfItsTextureUnstretched) {
    auto* image = root().addChild(std::make_unique<Image>(picture));
    clip(*image, 0, 0, 8, 8, 16, 8);  // the left half
    draw();
    EXPECT_EQ(canvas.rgb(1, 4), kLeft);
    EXPECT_EQ(canvas.rgb(7, 4), kLeft);
    EXPECT_EQ(canvas.rgb(9, 4), 0u);

    clip(*image, 0, 0, 0, 8, 16, 8);  // right edge at 0
    draw();
    EXPECT_EQ(canvas.rgb(1, 4), 0u);

    clip(*image, 0, 4, 16, 8, 16, 8);  // top edge moved down: lower rows only, in place
    draw();
    EXPECT_EQ(canvas.rgb(12, 2), 0u);
    EXPECT_EQ(canvas.rgb(12, 6), kRight);

    image->readjustSize();
    draw();
    EXPECT_EQ(canvas.rgb(12, 2), kRight);
}

TEST_F(ImageTest, ARepeatingSubTextureWrapsWithinItsOwnRegion) {
    // Sub-texture: the middle 8 columns of the picture (4 red, then 4 blue).
    auto sub = Texture::sub(picture, {4, 0, 8, 8});
    sub->setRepeat(true);
    auto* image = root().addChild(std::make_unique<Image>(sub));
    clip(*image, 0, 0, 8, 8, 8, 8, 4);  // shifted by half the region: blue first, then red
    draw();
    EXPECT_EQ(canvas.rgb(1, 4), kRight);
    EXPECT_EQ(canvas.rgb(6, 4), kLeft);

    sub->setRepeat(false);
    draw();
    EXPECT_NE(canvas.rgb(6, 4), kLeft) << "without repeat nothing wraps";
}

TEST_F(ImageTest, RepeatsFarBeyondTheTextureAreDrawnUnwrappedWithOneLogLine) {
    // The quad is cut once per repeat: from 2^24 on, adding 1 to a float changes nothing and
    // the cutting never ends; a million repeats by a thousand would stall the frame.
    struct Case {
        float u0, u1, v1;
    };
    const Case cases[] = {{16777216.0f, 16777220.0f, 1}, {0, 1e6f, 1e3f}};
    for (const Case& c : cases) {
        auto sub = Texture::sub(picture, {4, 0, 8, 8});
        sub->setRepeat(true);
        auto* image = root().addChild(std::make_unique<Image>(sub));
        const float us[4] = {c.u0, c.u1, c.u0, c.u1}, vs[4] = {0, 0, c.v1, c.v1};
        for (int i = 0; i < 4; ++i) {
            image->setTexCoords(i, us[i], vs[i]);
        }
        LogCapture log;
        draw();
        draw();
        EXPECT_EQ(log.countStartingWith("Image: texture coordinates too far out"), 1) << c.u0;
        image->removeFromParent(true);
    }
}

TEST_F(ImageTest, OpaqueBlendingReplacesWhatIsBelow) {
    auto clear = scene.context().createTexture(solidImage(8, 8, 0x00FF00, 0));
    root().addChild(std::make_unique<Quad>(20, 20, 0xFFFFFF));
    auto* normal = root().addChild(std::make_unique<Image>(clear));
    auto* opaque = root().addChild(std::make_unique<Image>(clear));
    opaque->setX(10);
    opaque->setBlendMode(BlendMode::None);
    (void)normal;
    draw();
    EXPECT_EQ(canvas.rgb(2, 2), 0xFFFFFFu);
    EXPECT_EQ(canvas.rgb(12, 2), 0x00FF00u);
}

TEST_F(ImageTest, WithoutSmoothingAScaledPictureKeepsHardEdges) {
    auto* image = root().addChild(std::make_unique<Image>(picture));
    image->setScale(4);
    image->setSmoothing(false);
    draw();
    // Nothing blended at the seam: every pixel is one colour or the other.
    EXPECT_EQ(canvas.rgb(28, 10), kLeft);
    EXPECT_EQ(canvas.rgb(36, 10), kRight);
    for (int x = 0; x < 64; ++x) {
        std::uint32_t c = canvas.rgb(x, 10);
        EXPECT_TRUE(c == kLeft || c == kRight) << x;
    }
}

}  // namespace
}  // namespace platform::display

namespace platform::display {
namespace {

// SDL's software rasteriser overflows (and reads outside the texture) on large textured
// triangles; the backend cuts them up. A full-screen picture at the design size used to crash.
// Upright it is blitted; turned, it is drawn as triangles.
TEST(LargeImage, AFullScreenPictureAtTheDesignSizeDrawsUprightAndTurned) {
    for (bool turned : {false, true}) {
        testing_display::CanvasScene fixture(800, 1232);
        auto* image = fixture.root().addChild(std::make_unique<Image>(
            fixture.scene.context().createTexture(twoColourImage(800, 1232, kLeft, kRight))));
        if (turned) {
            image->setPivot(400, 616);
            image->setPosition(400, 616);
            image->setRotation(std::numbers::pi_v<float>);
        }
        fixture.draw();
        std::uint32_t left = turned ? kRight : kLeft, right = turned ? kLeft : kRight;
        EXPECT_EQ(fixture.canvas.rgb(0, 0), left) << turned;
        EXPECT_EQ(fixture.canvas.rgb(398, 1231), left) << turned;
        EXPECT_EQ(fixture.canvas.rgb(401, 616), right) << turned;
        EXPECT_EQ(fixture.canvas.rgb(799, 1231), right) << turned;
    }
}

}  // namespace
}  // namespace platform::display
