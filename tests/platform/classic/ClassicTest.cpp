#include <gtest/gtest.h>

#include "../display/Canvas.h"
#include "platform/classic/Bitmap.h"
#include "platform/classic/Stage.h"

namespace platform::classic {
namespace {

using testing_display::Canvas;
using testing_display::twoColourImage;

constexpr std::uint32_t kLeft = 0xFF0000, kRight = 0x0000FF;

TEST(ClassicDisplayList, BitmapsArePlacedScaledAndTurnedInScreenPixels) {
    Canvas canvas(64, 64);
    Stage stage(canvas.renderer());
    auto texture = stage.context().createTexture(twoColourImage(8, 4, kLeft, kRight));
    auto* upper = stage.addChild(std::make_unique<Bitmap>(texture));
    upper->setPosition(8, 2);
    upper->setScale(2, 2);
    EXPECT_FLOAT_EQ(upper->width(), 16);
    // Turned by 180 degrees about its top-left corner, which stands at the far corner.
    auto* lower = stage.addChild(std::make_unique<Bitmap>(texture));
    lower->setScale(2, 2);
    lower->setRotation(180);
    lower->setPosition(8 + 16, 40 + 8);
    stage.render();

    EXPECT_EQ(canvas.rgb(9, 3), kLeft);
    EXPECT_EQ(canvas.rgb(22, 8), kRight);
    EXPECT_EQ(canvas.rgb(7, 3), 0u);
    EXPECT_EQ(canvas.rgb(9, 11), 0u);
    // Upside down: its left colour now on the right.
    EXPECT_EQ(canvas.rgb(9, 41), kRight);
    EXPECT_EQ(canvas.rgb(22, 46), kLeft);
    EXPECT_EQ(canvas.rgb(9, 39), 0u);
}

TEST(ClassicDisplayList, ADisposedBitmapFreesItsPicture) {
    Canvas canvas(16, 16);
    Stage stage(canvas.renderer());
    auto texture = stage.context().createTexture(twoColourImage(4, 4, kLeft, kLeft));
    auto* splash = stage.addChild(std::make_unique<Bitmap>(texture));
    auto* band = stage.addChild(std::make_unique<Bitmap>(texture));
    EXPECT_EQ(stage.context().liveTextureCount(), 1);
    // Released at once, although the band and this test still refer to the texture.
    static_cast<Bitmap*>(splash)->dispose();
    stage.removeChild(splash).reset();
    EXPECT_EQ(stage.context().liveTextureCount(), 0);
    stage.render();
    EXPECT_EQ(canvas.rgb(1, 1), 0u);
    (void)band;
}

}  // namespace
}  // namespace platform::classic
