/*
 * Draws small scenes of the classic display list and compares single pixels, and the sizes objects
 * report, with values worked out by hand. A scene hangs below the stage of a ClassicWorld:
 * addChild takes over the new object and hands back a plain pointer for the test to use. w.draw
 * renders the scene and returns one pixel, and w.canvas.rgb reads more pixels of that same
 * picture, so a change to the scene shows there only after another draw.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ClassicFixture.h"

namespace testing_classic {
namespace {

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

std::uint32_t channel(std::uint32_t rgb, int shift) {
    return (rgb >> shift) & 0xFF;
}

TEST(ClassicDrawing, ShapesFillAndOutlineRectangles) {
    ClassicWorld w;
    Shape* shape = w.stage.addChild(std::make_unique<Shape>());
    auto& g = shape->graphics();
    g.beginFill(kRed);
    g.drawRect(10, 10, 20, 10);
    g.endFill();
    // The line is centred on the edge: the left edge at x 50 is covered from 49 to 51, which makes
    // pixel 49 green.
    g.lineStyle(2, kGreen);
    g.drawRect(50, 10, 20, 20);  // outline only: 1 pixel each side of the edges
    g.clearLineStyle();
    g.beginFill(kBlue);
    g.drawRoundRect(10, 50, 30, 30, 20);
    w.draw(0, 0);
    EXPECT_EQ(w.canvas.rgb(10, 10), kRed);
    // Right and bottom edges are exclusive: x 10 plus width 20 ends at 30, so 29 is the last
    // filled column.
    EXPECT_EQ(w.canvas.rgb(29, 19), kRed);
    EXPECT_EQ(w.canvas.rgb(30, 19), 0u);
    EXPECT_EQ(w.canvas.rgb(29, 20), 0u);
    EXPECT_EQ(w.canvas.rgb(49, 20), kGreen);
    EXPECT_EQ(w.canvas.rgb(60, 10), kGreen);
    EXPECT_EQ(w.canvas.rgb(60, 20), 0u);  // inside the outline
    EXPECT_EQ(w.canvas.rgb(25, 65), kBlue);
    EXPECT_EQ(w.canvas.rgb(25, 50), kBlue);
    EXPECT_EQ(w.canvas.rgb(11, 51), 0u);  // the rounded corner is cut away
    // Outlines count half their width beyond the edges.
    const Rectangle b = shape->getBounds(nullptr);
    EXPECT_FLOAT_EQ(b.x, 10);
    // The outline reaches furthest right, 50 + 20 + 1 = 71, and furthest up, 10 - 1 = 9; the blue
    // shape ends lowest, 50 + 30 = 80.
    EXPECT_FLOAT_EQ(b.right(), 71);
    EXPECT_FLOAT_EQ(b.y, 9);
    EXPECT_FLOAT_EQ(b.bottom(), 80);
}

TEST(ClassicDrawing, OpacityMultipliesDownTheTree) {
    ClassicWorld w;
    Sprite* outer = w.stage.addChild(std::make_unique<Sprite>());
    Sprite* inner = outer->addChild(rectSprite("inner", 20, 20, kWhite));
    outer->setAlpha(0.5f);
    inner->setAlpha(0.5f);
    const std::uint32_t quarter = w.draw(5, 5);
    // 0.5 x 0.5 x 255 is 63.75; the margin of 2 leaves room for rounding in the blend.
    EXPECT_NEAR(double(channel(quarter, 16)), 64, 2);
    // A fill at alpha 0 draws nothing; the stage's alpha counts once.
    inner->setAlpha(1);
    w.stage.addChild(rectShape(30, 0, 10, 10, kWhite, 0));
    // Stage 0.5, outer 0.5 and inner 1 give the same quarter; a stage alpha applied twice would
    // give about 32.
    w.stage.setAlpha(0.5f);
    EXPECT_NEAR(double(channel(w.draw(5, 5), 16)), 64, 2);
    EXPECT_EQ(w.draw(35, 5), 0u);
}

TEST(ClassicDrawing, MasksAndClipRectanglesCutDrawing) {
    struct Case {
        const char* what;
        std::function<void(ClassicWorld&, Sprite& content)> setup;
        int insideX, outsideX;  // a pixel that shows the content, one cut off
    };
    const Case cases[] = {
        {"a mask on the stage",
         [](ClassicWorld& w, Sprite& c) {
             c.setMask(w.stage.addChild(rectShape(0, 0, 40, 100, kRed)));
         },
         39, 40},
        {"a mask inside the content, moved and scaled with it",
         [](ClassicWorld&, Sprite& c) {
             Shape* mask = c.addChild(rectShape(0, 0, 10, 100, kRed));
             // 10 x 3 = 30 in the content's space, plus the content's position 10, ends at x 40.
             mask->setScale(3, 1);
             c.setMask(mask);
         },
         39, 40},
        {"a clip rectangle",
         [](ClassicWorld&, Sprite& c) {
             c.setClipRect(Rectangle{0, 0, 30, 100});
         },
         39, 40},
        {"a mask cutting a clip rectangle",
         [](ClassicWorld& w, Sprite& c) {
             // The clip ends at 10 + 40 = 50 and the mask at 20; only what lies in both is left.
             c.setClipRect(Rectangle{0, 0, 40, 100});
             c.setMask(w.stage.addChild(rectShape(0, 0, 20, 100, kRed)));
         },
         19, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClassicWorld w;
        // Content from x 10 to 90; the mask shapes are red but never drawn.
        Sprite* content = w.stage.addChild(rectSprite("content", 80, 100, kGreen));
        content->setPosition(10, 0);
        c.setup(w, *content);
        EXPECT_EQ(w.draw(c.insideX, 50), kGreen);
        EXPECT_EQ(w.canvas.rgb(c.outsideX, 50), 0u);
        EXPECT_EQ(w.canvas.rgb(5, 50), 0u);
        // Bounds are what is drawn.
        EXPECT_FLOAT_EQ(content->getBounds(nullptr).right(), float(c.outsideX));
    }
    // Two objects masking each other neither hang nor crash.
    ClassicWorld w;
    Sprite* a = w.stage.addChild(rectSprite("a", 10, 10, kRed));
    Sprite* b = w.stage.addChild(rectSprite("b", 10, 10, kGreen));
    a->setMask(b);
    b->setMask(a);
    EXPECT_FLOAT_EQ(a->width(), 10);
    w.draw(0, 0);
    EXPECT_FALSE(w.press(5, 5));
}

TEST(ClassicDrawing, SizesAndChildOrder) {
    ClassicWorld w;
    Sprite* panel = w.stage.addChild(std::make_unique<Sprite>());
    Sprite* a = panel->addChild(rectSprite("a", 40, 40, kRed));
    Sprite* b = panel->addChild(rectSprite("b", 20, 20, kGreen));
    // b now reaches 30 + 20 = 50, past a's 40; the two overlap from 30 to 40, where the pixel
    // checks look.
    b->setPosition(30, 30);
    EXPECT_FLOAT_EQ(panel->width(), 50);
    // Stretched to a size, whatever its own.
    b->setWidth(42);
    b->setHeight(21);
    EXPECT_FLOAT_EQ(b->scaleX(), 2.1f);
    EXPECT_FLOAT_EQ(b->height(), 21);
    EXPECT_EQ(w.draw(35, 35), kGreen);
    panel->swapChildren(a, b);
    EXPECT_EQ(w.draw(35, 35), kRed);
    EXPECT_EQ(panel->getChildIndex(b), 0);
    // Taken out and added again: on top.
    panel->addChild(panel->removeChild(b));
    EXPECT_EQ(w.draw(35, 35), kGreen);
    EXPECT_EQ(panel->getChildByName("a"), a);
    panel->setChildIndex(b, 0);
    panel->swapChildrenAt(0, 1);
    EXPECT_EQ(panel->getChildAt(1), b);
    EXPECT_TRUE(panel->contains(b) && w.stage.contains(b) && !b->contains(panel));

    platform::LogCapture log;
    // Three calls that cannot be done as asked log one line each: index 2 with two children, an
    // object that is no child of the panel, and index 7 past the end, where c is still added last.
    panel->swapChildrenAt(0, 2);
    panel->setChildIndex(&w.stage, 0);
    panel->addChildAt(rectSprite("c", 1, 1, 0), 7);
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(panel->getChildAt(2)->name(), "c");
}

}  // namespace
}  // namespace testing_classic
