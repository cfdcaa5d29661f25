/*
 * Renders one frame of a 40 x 40 scene per table case and checks whether the stage's fill was
 * skipped just when the objects above it paint the whole canvas. A case's build function adds its
 * objects to the root of a fresh CanvasScene, after the stage colour is set and before the canvas
 * is painted green. The frame is then judged twice: green pixels that survive betray a hole, and
 * the draw call count tells whether the fill was drawn. Two helpers supply the pictures, one
 * stretching a small texture and one drawing texels at their own size.
 */
#include <gtest/gtest.h>

#include <functional>
#include <numbers>

#include "SceneFixture.h"
#include "platform/display/GpuScene.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

namespace platform::display {
namespace {

using testing_display::solidImage;

constexpr int kSize = 40;
// kLeftOver has to equal the green that the test paints through SDL before the frame, and to
// differ from the other two, or a hole could not be told from drawn pixels.
constexpr std::uint32_t kStage = 0xFF0000, kLeftOver = 0x00FF00, kCover = 0x2040A0;

struct CoverCase {
    const char* name;
    std::function<void(testing_display::CanvasScene&)> build;
    int drawCalls;  // one less than without the search when the stage's fill is left out
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const CoverCase& c, std::ostream* out) {
    *out << c.name;
}

// The texture is 8 x 8 texels, so at 40 x 40 it is drawn five times enlarged. The parent owns the
// image; the returned pointer lets a case move, turn or dispose it.
Image* addPicture(testing_display::CanvasScene& f, DisplayObjectContainer& parent, float w, float h,
                  BlendMode mode, std::uint8_t alpha = 255) {
    auto* image = parent.addChild(
        std::make_unique<Image>(f.scene.context().createTexture(solidImage(8, 8, kCover, alpha))));
    image->setWidth(w);
    image->setHeight(h);
    image->setBlendMode(mode);
    return image;
}

// A picture of kSize x kSize opaque texels drawn at their own size, normally blended; from a
// larger atlas whose other texels are transparent, or with one translucent texel.
Image* addOwnSizePicture(testing_display::CanvasScene& f, DisplayObjectContainer& parent,
                         bool inAtlas = false, bool translucentTexel = false) {
    // With inAtlas the picture is 48 texels wide, and columns 40 to 47 get alpha 0 below.
    const int width = inAtlas ? kSize + 8 : kSize;
    platform::Image picture = solidImage(width, kSize, kCover);
    for (int y = 0; y < kSize; ++y) {
        for (int x = kSize; x < width; ++x) {
            picture.rgba[(std::size_t(y) * width + x) * 4 + 3] = 0;
        }
    }
    if (translucentTexel) {
        // The texel at (3, 20) lies inside the 40 x 40 region, and 254 is the smallest step away
        // from opaque, so a test that allowed any tolerance would fail here.
        picture.rgba[(std::size_t(kSize / 2) * width + 3) * 4 + 3] = 254;
    }
    auto texture = f.scene.context().createTexture(picture);
    if (inAtlas) {
        // The region stops before the transparent columns, so they must not count against the
        // picture although they share its texture.
        texture = Texture::sub(texture, Rectangle{0, 0, float(kSize), float(kSize)});
    }
    return parent.addChild(std::make_unique<Image>(texture));
}

class OcclusionTest : public ::testing::TestWithParam<CoverCase> {};

// The stage's own fill is left out only when what is drawn after it sets every visible pixel;
// whatever is left out, no pixel may keep what the canvas held before the frame.
TEST_P(OcclusionTest, OnlyWhatIsWhollyCoveredIsLeftOut) {
    const CoverCase& c = GetParam();
    testing_display::CanvasScene fixture(kSize, kSize);
    fixture.scene.stage().setColor(kStage);
    c.build(fixture);
    // Painted directly before render(), so a pixel that the frame does not write stays green. The
    // fixture's draw() would not do, as it clears the canvas itself.
    SDL_SetRenderDrawColor(fixture.canvas.renderer(), 0, 255, 0, 255);
    SDL_RenderClear(fixture.canvas.renderer());
    fixture.scene.render();
    int leftOver = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            leftOver += fixture.canvas.rgb(x, y) == kLeftOver;
        }
    }
    // Both checks are needed: a fill that is skipped wrongly leaves green pixels, while a fill
    // that is drawn needlessly leaves none and shows only in the count.
    EXPECT_EQ(leftOver, 0);
    EXPECT_EQ(fixture.scene.drawCalls(), c.drawCalls);
}

// With one covering object, 1 means the fill was skipped and 2 that it was drawn below the object;
// cases with two pieces count one more. The last lambda makes the case names into test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Covers, OcclusionTest,
    ::testing::Values(
        CoverCase{"PictureWithoutBlending",
                  [](auto& f) { addPicture(f, f.root(), kSize, kSize, BlendMode::None); }, 1},
        CoverCase{"TwoHalvesWithoutBlending",
                  [](auto& f) {
                      // Neither half covers the canvas alone: rows 0 to 19 come from the first and
                      // 20 to 39 from the second, so the cover has to be added up over several
                      // objects.
                      addPicture(f, f.root(), kSize, kSize / 2, BlendMode::None);
                      addPicture(f, f.root(), kSize, kSize / 2, BlendMode::None)->setY(kSize / 2);
                  },
                  2},
        CoverCase{"TransparentTexelsWithoutBlending",
                  [](auto& f) { addPicture(f, f.root(), kSize, kSize, BlendMode::None, 0); }, 1},
        CoverCase{"QuarterTurnedWithoutBlending",
                  [](auto& f) {
                      auto* image = addPicture(f, f.root(), kSize, kSize, BlendMode::None);
                      // A quarter turn about the origin carries the square to x from -40 to 0;
                      // moving it by 40 puts it back over the canvas exactly.
                      image->setRotation(std::numbers::pi_v<float> / 2);
                      image->setX(kSize);
                  },
                  1},
        CoverCase{"InsideAFlattenedHalfOpaqueLayer",
                  [](auto& f) {
                      auto* layer = f.root().addChild(std::make_unique<Sprite>());
                      // Without blending the picture replaces the pixels below it, so a layer at
                      // half opacity does not let the stage show and the fill can still go.
                      layer->setAlpha(0.5f);
                      addPicture(f, *layer, kSize, kSize, BlendMode::None);
                      layer->flatten();
                  },
                  1},
        CoverCase{"OpaquePlainColour",
                  [](auto& f) { f.root().addChild(std::make_unique<Quad>(kSize, kSize, kCover)); },
                  1},
        CoverCase{
            "HalfTransparentPlainColour",
            [](auto& f) {
                // Half of the stage's colour shows through, so the fill is needed: one call for it
                // and one for the quad.
                f.root().addChild(std::make_unique<Quad>(kSize, kSize, kCover))->setAlpha(0.5f);
            },
            2},
        CoverCase{"AddedPlainColour",
                  [](auto& f) {
                      // Adding sums the quad's colour with what lies below, so the result depends
                      // on the fill even though the quad is opaque.
                      f.root()
                          .addChild(std::make_unique<Quad>(kSize, kSize, kCover))
                          ->setBlendMode(BlendMode::Add);
                  },
                  2},
        // Its texels are opaque, but drawn enlarged the renderer filters texels of its own.
        CoverCase{"OpaquePictureBlendedEnlarged",
                  [](auto& f) { addPicture(f, f.root(), kSize, kSize, BlendMode::Normal); }, 2},
        CoverCase{"OpaqueTexelsBlendedAtTheirOwnSize",
                  [](auto& f) { addOwnSizePicture(f, f.root()); }, 1},
        CoverCase{"OpaqueTexelsTinted",
                  [](auto& f) { addOwnSizePicture(f, f.root())->setColor(0x808080); }, 1},
        CoverCase{"OpaqueRegionOfAnAtlas", [](auto& f) { addOwnSizePicture(f, f.root(), true); },
                  1},
        CoverCase{"OpaqueTexelsQuarterTurned",
                  [](auto& f) {
                      auto* image = addOwnSizePicture(f, f.root(), true);
                      image->setRotation(std::numbers::pi_v<float> / 2);
                      image->setX(kSize);
                  },
                  1},
        CoverCase{"OpaqueTexelsInAFlattenedLayer",
                  [](auto& f) {
                      auto* layer = f.root().addChild(std::make_unique<Sprite>());
                      addOwnSizePicture(f, *layer, true);
                      layer->flatten();
                  },
                  1},
        CoverCase{"OneTranslucentTexel",
                  [](auto& f) { addOwnSizePicture(f, f.root(), true, true); }, 2},
        CoverCase{"OpaqueTexelsHalfTransparent",
                  [](auto& f) { addOwnSizePicture(f, f.root())->setAlpha(0.5f); }, 2},
        CoverCase{"OpaqueTexelsAdded",
                  [](auto& f) { addOwnSizePicture(f, f.root())->setBlendMode(BlendMode::Add); }, 2},
        CoverCase{"OnePixelShort",
                  [](auto& f) { addPicture(f, f.root(), kSize - 1, kSize, BlendMode::None); }, 2},
        CoverCase{
            "HalfAPixelOff",
            [](auto& f) { addPicture(f, f.root(), kSize, kSize, BlendMode::None)->setX(0.5f); }, 2},
        // SDL blits the right piece itself (part texels) and cuts its position and size apart,
        // which leaves its last column open.
        CoverCase{"PiecesWithEdgesBetweenPixels",
                  [](auto& f) {
                      // On paper the left piece spans -0.5 to 20.5 and the right one 19.6 to 40.2,
                      // which together reach across all 40 columns. The expected 3 calls are the
                      // fill and both pieces, since the pixels really set decide, not the sums.
                      addPicture(f, f.root(), 21, kSize, BlendMode::None)->setX(-0.5f);
                      auto* right = addPicture(f, f.root(), 20.6f, kSize, BlendMode::None);
                      right->setX(19.6f);
                      for (int corner : {0, 2}) {
                          // Corners 0 and 2 take u 0.05 and keep their own v; 0.05 of 8 texels is
                          // 0.4, so this piece starts inside a texel.
                          right->setTexCoords(corner, 0.05f, right->texCoords(corner).y);
                      }
                  },
                  3},
        CoverCase{"TurnedSlightly",
                  [](auto& f) {
                      // The square is 80 a side with its middle, (4, 4) in the 8 x 8 picture, on
                      // the middle of the canvas. Turned by 0.01 radians it still reaches past all
                      // four edges, yet the expected 2 calls show that such a turn is not taken as
                      // a cover.
                      auto* image = addPicture(f, f.root(), 2 * kSize, 2 * kSize, BlendMode::None);
                      image->setPivot(4, 4);
                      image->setPosition(kSize / 2, kSize / 2);
                      image->setRotation(0.01f);
                  },
                  2},
        // It draws nothing, so the fill is all there is.
        CoverCase{"DisposedTexture",
                  [](auto& f) {
                      addPicture(f, f.root(), kSize, kSize, BlendMode::None)->texture()->dispose();
                  },
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::display
