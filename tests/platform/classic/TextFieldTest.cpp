/*
 * Draws text fields on a white stage and judges them by the pixels that come out: how many are
 * dark, whether one is red, and whether two rows match. A TextWorld places the fields made by
 * field() 30 pixels apart, in the order of the calls, and row() reads a field back by that index.
 * Reading renders the stage again, so a change made to a field between two reads shows in the
 * second.
 */
#include "platform/classic/TextField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClassicFixture.h"

namespace testing_classic {
namespace {

using platform::classic::TextField;
using platform::classic::TextFormat;

// Text fields drawn black on white, one per row of 30 pixels.
struct TextWorld : ClassicWorld {
    // The white backing goes in first, so the fields lie over it and ink() has a light ground to
    // count against.
    TextWorld() : ClassicWorld(240, 240) { stage.addChild(rectShape(0, 0, 240, 240, 0xFFFFFF)); }

    // The stage owns the field; the returned pointer lets a test change it later. The counter
    // picks the place: the first call lands at y 0, the second at 30.
    TextField* field(const std::string& text, bool html, float width = 200, float height = 24) {
        auto f = std::make_unique<TextField>(width, height);
        TextFormat format;
        format.font = "Arial";
        format.size = 14;
        f->setDefaultTextFormat(format);
        html ? f->setHtmlText(text) : f->setText(text);
        f->setPosition(0, float(30 * fields++));
        return stage.addChild(std::move(f));
    }

    // The pixels of a row, drawn afresh.
    std::vector<std::uint32_t> row(int index, int width = 240, int height = 30) {
        canvas.clear();
        stage.render();
        std::vector<std::uint32_t> out;
        // Rows start every 30 pixels whatever height is asked for: row(1, 240, 60) reads y 30 to
        // 89.
        for (int y = index * 30; y < index * 30 + height; ++y) {
            for (int x = 0; x < width; ++x) {
                out.push_back(canvas.rgb(x, y));
            }
        }
        return out;
    }
    static int ink(const std::vector<std::uint32_t>& pixels) {
        int n = 0;
        for (std::uint32_t p : pixels) {
            // Dark means the three channels add up to less than 384. Pure red, at 255, counts as
            // ink; a light grey edge of 200 each, at 600, does not.
            n += ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) < 3 * 128;
        }
        return n;
    }
    static bool hasRed(const std::vector<std::uint32_t>& pixels) {
        for (std::uint32_t p : pixels) {
            if ((p >> 16 & 0xFF) > 180 && (p >> 8 & 0xFF) < 90 && (p & 0xFF) < 90) {
                return true;
            }
        }
        return false;
    }
    int fields = 0;
};

TEST(ClassicTextField, HtmlSubsetRendersBoldColoursAndEntities) {
    TextWorld w;
    w.field("Hello news", false);
    w.field("<b>Hello news</b>", true);
    w.field("<font color=\"#FF0000\">Hello</font> news", true);
    w.field("Tom &amp; Jerry &lt;3", true);
    w.field("Tom & Jerry <3", false);
    const int regular = TextWorld::ink(w.row(0));
    EXPECT_GT(regular, 50);
    EXPECT_GT(TextWorld::ink(w.row(1)), regular * 6 / 5);
    EXPECT_FALSE(TextWorld::hasRed(w.row(0)));
    EXPECT_TRUE(TextWorld::hasRed(w.row(2)));
    // The entities must decode to the very characters of the plain field, so both rows match pixel
    // for pixel.
    EXPECT_EQ(w.row(3), w.row(4));
}

TEST(ClassicTextField, OtherTagsShowAsPlainText) {
    for (const char* text : {"<script>alert('x')</script>", "<img src=\"http://a/b.png\">",
                             "<a href=\"http://a/\">go</a>"}) {
        SCOPED_TRACE(text);
        TextWorld w;
        TextField* html = w.field(text, true);
        w.field(text, false);
        EXPECT_EQ(html->text(), text);
        EXPECT_EQ(w.row(0), w.row(1));
        // Two blank rows would be equal too, so the row must also hold ink.
        EXPECT_GT(TextWorld::ink(w.row(0)), 100);
    }
}

TEST(ClassicTextField, TextIsCutAtTheBoxAndBreaksOnlyShowInATallBox) {
    TextWorld w;
    w.field("A long line of news that runs on well past the edge", false, 60);
    TextField* lines = w.field("first<br>second", true, 200, 24);
    const std::vector<std::uint32_t> cut = w.row(0);
    int beyond = 0;
    for (int i = 0; i < int(cut.size()); ++i) {
        // The row is 240 wide, so i % 240 is the pixel's x; the box ends at x 60.
        beyond += (i % 240) >= 60 && cut[i] != 0xFFFFFFu;
    }
    EXPECT_EQ(beyond, 0);
    EXPECT_GT(TextWorld::ink(cut), 50);
    // Reading 60 pixels down would catch a second line drawn outside the 24-pixel box.
    const int oneLine = TextWorld::ink(w.row(1, 240, 60));
    lines->setBoxSize(200, 48);
    EXPECT_GT(TextWorld::ink(w.row(1, 240, 60)), oneLine * 3 / 2);
    EXPECT_EQ(lines->text(), "first\nsecond");
    EXPECT_FLOAT_EQ(lines->height(), 48);
}

TEST(ClassicTextField, GlyphsAreDrawnAtTheSizeShown) {
    // The same text in a layer scaled by 2 covers about four times the pixels, drawn sharp
    // (little grey between black and white).
    auto extent = [](bool scaled) {
        TextWorld w;
        Sprite* layer = w.stage.addChild(std::make_unique<Sprite>());
        auto f = std::make_unique<TextField>(100, 20);
        f->setText("Hello");
        layer->addChild(std::move(f));
        layer->setScale(scaled ? 2 : 1, scaled ? 2 : 1);
        // At scale 2 the 20-pixel box covers 40 pixels, more than a single row.
        return TextWorld::ink(w.row(0, 240, 60));
    };
    const int small = extent(false), large = extent(true);
    EXPECT_GT(small, 20);
    // Doubling both directions gives a ratio near 4; 2.8 to 5.2 passes, since edge pixels do not
    // scale exactly.
    EXPECT_NEAR(double(large) / small, 4.0, 1.2);
}

TEST(ClassicTextField, TextComesBackAfterTheRendererLosesItsTextures) {
    TextWorld w;
    w.field("<b>Back</b> again", true);
    const auto before = w.row(0);
    w.stage.handleContextLoss(true);
    EXPECT_EQ(w.row(0), before);
    // Any family name finds some device face.
    TextField* other = w.field("fallback", false);
    TextFormat unknown;
    unknown.font = "No Such Family 9";
    other->setDefaultTextFormat(unknown);
    EXPECT_GT(TextWorld::ink(w.row(1)), 20);
    // A field off the stage has nothing to draw with and draws nothing.
    auto loose = std::make_unique<TextField>();
    loose->setText("x");
    EXPECT_EQ(loose->getBounds(nullptr).width, 100);
}

}  // namespace
}  // namespace testing_classic
