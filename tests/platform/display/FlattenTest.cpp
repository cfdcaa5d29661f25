/*
 * Checks that a flattened layer, drawn from its record, looks like the same tree drawn live. The
 * fixture builds one scene, and the tests compare whole frames: a frame drawn from the live tree
 * is the reference, then the layer is flattened and drawn again. The order matters, since after
 * flattening a draw shows the record until the layer is flattened again or unflattened.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "SceneFixture.h"
#include "platform/display/GpuScene.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

namespace platform::display {
namespace {

using testing_display::solidImage;
using testing_display::twoColourImage;

// A layer with overlapping, turned, mirrored, tinted and half-transparent pictures and quads,
// over a backdrop that shows how they are blended.
class FlattenTest : public ::testing::Test, protected testing_display::CanvasScene {
  protected:
    FlattenTest() : CanvasScene(96, 96) {
        auto& root = static_cast<Sprite&>(*scene.root());
        // The uneven scale puts edges off whole pixels: the layer's x of 6 lands at 7.5 on the
        // canvas.
        root.setScale(1.25f);
        auto picture = scene.context().createTexture(twoColourImage(16, 16, 0xFF8000, 0x2040FF));
        auto faint = scene.context().createTexture(solidImage(8, 8, 0xFFFFFF, 128));
        root.addChild(std::make_unique<Quad>(96, 96, 0x406080));
        layer = root.addChild(std::make_unique<Sprite>());
        layer->setPosition(6, 4);
        layer->addChild(std::make_unique<Quad>(60, 50, 0x204020));
        auto* turned = layer->addChild(std::make_unique<Image>(picture));
        turned->setPivot(8, 8);
        turned->setPosition(30, 30);
        turned->setRotation(0.6f);
        turned->setScale(2);
        // Quarter turns and mirrors are blitted from turned copies of the texels.
        for (float rotation : {1.0f, 2.0f, 3.0f}) {
            // Rotations 1, 2 and 3 give x positions 20, 36 and 52 and turns of 90, 180 and 270
            // degrees.
            auto* quarter = layer->addChild(std::make_unique<Image>(picture));
            quarter->setPosition(4 + 16 * rotation, 52);
            quarter->setRotation(rotation * std::numbers::pi_v<float> / 2);
        }
        layer->addChild(std::make_unique<Image>(picture))->setPosition(60, 60);
        // Fetches the image added just above, so no other child may be added in between. Mirrored
        // about x 60, the 16-wide picture covers 44 to 60.
        layer->getChildAt(layer->numChildren() - 1)->setScaleX(-1);
        tinted = layer->addChild(std::make_unique<Image>(faint));
        tinted->setPosition(20, 10);
        tinted->setColor(0xFF0000);
        group = layer->addChild(std::make_unique<Sprite>());
        group->setAlpha(0.5f);
        group->setPosition(40, 40);
        moving = group->addChild(std::make_unique<Image>(picture));
        group->addChild(std::make_unique<Quad>(10, 10, 0x00FFFF))->setPosition(6, 6);
    }

    // Not owned: the scene tree holds these objects, so the pointers last only as long as the
    // children stay in it.
    Sprite* layer;
    Image* tinted;
    Sprite* group;
    Image* moving;
};

TEST_F(FlattenTest, AFlattenedLayerDrawsTheSamePixels) {
    auto plain = draw();
    layer->flatten();
    EXPECT_TRUE(layer->isFlattened());
    EXPECT_EQ(draw(), plain);
}

// The layer's blend mode reaches every picture that inherits it, through nested records too,
// while a picture with a mode of its own keeps it.
TEST_F(FlattenTest, TheLayersBlendModeAppliesToItsRecord) {
    tinted->setBlendMode(BlendMode::Normal);
    for (BlendMode mode : {BlendMode::Add, BlendMode::None, BlendMode::Normal, BlendMode::Auto}) {
        SCOPED_TRACE(int(mode));
        // Both records are dropped first so that the reference comes from the live tree in the new
        // mode. The group is then flattened before the layer, which makes the layer record a child
        // that already has its own record.
        group->unflatten();
        layer->unflatten();
        layer->setBlendMode(mode);
        auto plain = draw();
        group->flatten();
        layer->flatten();
        EXPECT_EQ(testing_display::differingBytes(draw(), plain), 0u);
    }
}

TEST_F(FlattenTest, ChangesShowOnlyAfterFlatteningAgain) {
    layer->flatten();
    auto before = draw();
    moving->setX(moving->x() + 9);
    EXPECT_EQ(draw(), before) << "the record is drawn, not the changed tree";

    layer->flatten();
    auto after = draw();
    EXPECT_NE(after, before);
    // Back to the live tree, which must match the second record, moved picture included.
    layer->unflatten();
    EXPECT_EQ(draw(), after);
}

TEST_F(FlattenTest, TheLayersOwnTransformAndOpacityStillApply) {
    layer->setPosition(2, 9);
    layer->setAlpha(0.75f);
    layer->setRotation(0.1f);
    auto plain = draw();
    // Restores the fixture's placement before flattening, so the record is made under a different
    // transform and opacity from those it is drawn with.
    layer->setPosition(6, 4);
    layer->setAlpha(1);
    layer->setRotation(0);
    layer->flatten();
    layer->setPosition(2, 9);
    layer->setAlpha(0.75f);
    layer->setRotation(0.1f);
    auto flattened = draw();
    // Opacity applies per picture in both cases; allow a rounding step per channel.
    ASSERT_EQ(flattened.size(), plain.size());
    int worst = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        worst = std::max(worst, std::abs(int(plain[i]) - int(flattened[i])));
    }
    EXPECT_LE(worst, 1);
}

}  // namespace
}  // namespace platform::display
