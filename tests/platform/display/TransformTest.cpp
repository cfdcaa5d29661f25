/*
 * Checks how nested display objects combine position, scale, rotation, pivot and alpha. The
 * parameterised test builds a small tree under the fixture's root, renders it and compares both
 * the sampled pixels and the quad's computed bounds with one expected rectangle, so drawing and
 * geometry have to agree. Two plain tests cover the rest: one takes points through a parent and
 * child and back without rendering, the other reads a blended pixel to see that opacities
 * multiply.
 */
#include <gtest/gtest.h>

#include <functional>
#include <numbers>

#include "SceneFixture.h"
#include "platform/display/GpuScene.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

namespace platform::display {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr std::uint32_t kRed = 0xFF0000;

struct TransformCase {
    // Becomes the suffix of the test's name, so it must be unique in the suite and made only of
    // characters gtest accepts there.
    const char* name;
    // Builds the tree under the root; the red quad is the one to find.
    std::function<void(Sprite& root)> build;
    // Upright, with whole-number edges, since pixels are probed at fixed offsets from them. It
    // must end at least two pixels short of the canvas's right and bottom edges, because the
    // probes beyond those sides are unconditional.
    Rectangle expected;  // stage pixels
};

// The position is in the coordinates of whichever parent the quad is added to, before that
// parent's own transform applies.
std::unique_ptr<Quad> redQuad(float w, float h, float x, float y) {
    auto q = std::make_unique<Quad>(w, h, kRed);
    q->setPosition(x, y);
    return q;
}

class TransformTest : public ::testing::TestWithParam<TransformCase> {};

TEST_P(TransformTest, DrawsAndBoundsWhereTheTransformsPutIt) {
    testing_display::CanvasScene fixture(200, 200);
    auto& canvas = fixture.canvas;
    auto& scene = fixture.scene;
    auto& root = fixture.root();
    GetParam().build(root);
    scene.render();

    const Rectangle& r = GetParam().expected;
    EXPECT_EQ(canvas.rgb(int(r.x + r.width / 2), int(r.y + r.height / 2)), kRed);
    // Just inside each edge, then just outside.
    EXPECT_EQ(canvas.rgb(int(r.x) + 1, int(r.y) + 1), kRed);
    // The right and bottom edges are exclusive: a quad from 30 to 50 has its last column at 49,
    // and this probes 48.
    EXPECT_EQ(canvas.rgb(int(r.right()) - 2, int(r.bottom()) - 2), kRed);
    if (r.x >= 2) {
        EXPECT_EQ(canvas.rgb(int(r.x) - 2, int(r.y + r.height / 2)), 0u);
    }
    // Skipped when the quad touches the top of the canvas, as in ThreeLevels, where y is 0 and the
    // probe would fall at -2.
    if (r.y >= 2) {
        EXPECT_EQ(canvas.rgb(int(r.x + r.width / 2), int(r.y) - 2), 0u);
    }
    EXPECT_EQ(canvas.rgb(int(r.right()) + 1, int(r.y + r.height / 2)), 0u);
    EXPECT_EQ(canvas.rgb(int(r.x + r.width / 2), int(r.bottom()) + 1), 0u);

    // The quad is the deepest last child.
    DisplayObject* quad = &root;
    // Ends at the first object that is not a container. Every container on the way needs a child,
    // or the index would be -1, so each case must add its red quad last.
    while (auto* c = quad->asContainer()) {
        quad = c->getChildAt(c->numChildren() - 1);
    }
    // A tolerance is needed because turns by a float pi leave small rounding errors.
    Rectangle b = quad->getBounds(&scene.stage());
    EXPECT_NEAR(b.x, r.x, 1e-3);
    EXPECT_NEAR(b.y, r.y, 1e-3);
    EXPECT_NEAR(b.width, r.width, 1e-3);
    EXPECT_NEAR(b.height, r.height, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Nesting, TransformTest,
                         ::testing::Values(TransformCase{"Position",
                                                         [](Sprite& root) {
                                                             root.addChild(redQuad(20, 10, 30, 40));
                                                         },
                                                         {30, 40, 20, 10}},
                                           TransformCase{"ScaledParent",
                                                         [](Sprite& root) {
                                                             root.setPosition(10, 10);
                                                             root.setScale(2);
                                                             // 10 + 2 * 5 = 20 for the corner, and 2 * 10 = 20
                                                             // for the size.
                                                             root.addChild(redQuad(10, 10, 5, 5));
                                                         },
                                                         {20, 20, 20, 20}},
                                           TransformCase{"QuarterTurnAndScale",
                                                         [](Sprite& root) {
                                                             root.setPosition(100, 50);
                                                             root.setRotation(kPi / 2);
                                                             root.setScale(2);
                                                             // Scaling gives x 20..40 and y 0..10. With y
                                                             // pointing down, the quarter turn takes (x, y) to
                                                             // (-y, x), so x is -10..0 and y 20..40. Adding (100,
                                                             // 50) gives 90..100 and 70..90.
                                                             root.addChild(redQuad(10, 5, 10, 0));
                                                         },
                                                         {90, 70, 10, 20}},
                                           TransformCase{"HalfTurn",
                                                         [](Sprite& root) {
                                                             root.setPosition(100, 100);
                                                             root.setRotation(kPi);
                                                             // The half turn negates both axes, so the quad
                                                             // extends left and up from (100, 100).
                                                             root.addChild(redQuad(20, 10, 0, 0));
                                                         },
                                                         {80, 90, 20, 10}},
                                           TransformCase{"PivotIsPlacedOnThePosition",
                                                         [](Sprite& root) {
                                                             root.setPosition(100, 100);
                                                             // The pivot is in unscaled local units: the left
                                                             // edge lies at 100 - 3 * 10 = 70, the top at 100 - 3
                                                             // * 5 = 85.
                                                             root.setPivot(10, 5);
                                                             root.setScale(3);
                                                             root.addChild(redQuad(20, 10, 0, 0));
                                                         },
                                                         {70, 85, 60, 30}},
                                           TransformCase{"ThreeLevels",
                                                         [](Sprite& root) {
                                                             root.setPosition(50, 0);
                                                             root.setRotation(kPi / 2);
                                                             auto inner =
                                                                 std::make_unique<Sprite>();
                                                             inner->setPosition(0, 20);
                                                             inner->setScaleX(2);
                                                             // Inside the root the quad spans x 0..20 and y
                                                             // 20..25, as only x is doubled. The root's turn
                                                             // makes that x -25..-20 and y 0..20, and its
                                                             // position moves x to 25..30.
                                                             inner->addChild(redQuad(10, 5, 0, 0));
                                                             root.addChild(std::move(inner));
                                                         },
                                                         {25, 0, 5, 20}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Transform, LocalAndGlobalPointsAreInverse) {
    Sprite outer;
    outer.setPosition(40, 30);
    outer.setRotation(0.7f);
    outer.setScale(1.5f);
    // The outer sprite owns the inner one; the raw pointer stays usable while the outer lives.
    auto* inner = outer.addChild(std::make_unique<Sprite>());
    inner->setPosition(-12, 8);
    inner->setPivot(3, 4);
    inner->setRotation(-1.9f);
    // Unequal scales combined with a rotation and a pivot make the result depend on the order in
    // which the steps are applied and undone.
    inner->setScaleY(0.25f);
    Point p = inner->localToGlobal({5, 7});
    Point back = inner->globalToLocal(p);
    EXPECT_NEAR(back.x, 5, 1e-3);
    EXPECT_NEAR(back.y, 7, 1e-3);
    // The matrix from inner to outer is the inner's own matrix.
    Point viaOuter = inner->getTransformationMatrix(&outer).apply(5, 7);
    Point direct = inner->transformationMatrix().apply(5, 7);
    EXPECT_NEAR(viaOuter.x, direct.x, 1e-4);
    EXPECT_NEAR(viaOuter.y, direct.y, 1e-4);
}

TEST(Transform, AlphaIsMultipliedDownTheTree) {
    testing_display::CanvasScene fixture(20, 20);
    auto& canvas = fixture.canvas;
    auto& scene = fixture.scene;
    auto& root = fixture.root();
    root.setAlpha(0.5f);
    auto* quad = root.addChild(std::make_unique<Quad>(20, 20, 0xFFFFFF));
    quad->setAlpha(0.5f);
    scene.render();
    // White at a quarter opacity over black.
    std::uint32_t c = canvas.rgb(10, 10);
    // 255 * 0.5 * 0.5 is 63.75; the margin allows for rounding in the blend. Applying only one of
    // the two alphas would give about 128.
    EXPECT_NEAR(int(c >> 16), 64, 2);
}

}  // namespace
}  // namespace platform::display
