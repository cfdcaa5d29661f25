/*
 * Tests text fields against a two-letter bitmap font that is registered by name for the length of
 * each test, which is how the fields find it. Alignment, wrapping and shrinking are measured
 * through the text's bounds without drawing, while colour and the missing font are judged from
 * canvas pixels and the log. The last test feeds broken font descriptions to the parser.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/GpuScene.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Log.h"

namespace platform::display {
namespace {

using testing_display::solidImage;

// Two glyphs, "A" and "B", 4 x 6 with a 1-unit drop and an advance of 5; a space advances 3.
constexpr const char* kFontXml = R"(<?xml version="1.0"?>
<font>
  <info face="Dimbo_w" size="8"/>
  <common lineHeight="8" base="7" scaleW="16" scaleH="8" pages="1"/>
  <pages><page id="0" file="font.png"/></pages>
  <chars count="3">
    <char id="65" x="0" y="0" width="4" height="6" xoffset="0" yoffset="1" xadvance="5" page="0" chnl="15"/>
    <char id="66" x="8" y="0" width="4" height="6" xoffset="0" yoffset="1" xadvance="5" page="0" chnl="15"/>
    <char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="3" page="0" chnl="15"/>
  </chars>
  <kernings count="0"/>
</font>)";

// Inheriting the scene makes it exist before the constructor below asks its context for a texture,
// and keeps it alive until after the destructor's body.
class TextFieldTest : public ::testing::Test, protected testing_display::CanvasScene {
  protected:
    TextFieldTest() : CanvasScene(48, 32) {
        auto page = scene.context().createTexture(solidImage(16, 8, 0xFFFFFF));
        std::string error;
        auto font = BitmapFont::fromXml(page, kFontXml, &error);
        // ASSERT macros return from the function and cannot be used in a constructor, hence
        // EXPECT.
        EXPECT_NE(font, nullptr) << error;
        BitmapFont::registerFont(font);
    }
    // The registry is shared between tests, so the font has to leave it under its face name before
    // the scene that made its page is gone.
    ~TextFieldTest() override { BitmapFont::unregisterFont("Dimbo_w"); }
};

TEST_F(TextFieldTest, AlignsTheTextInsideItsBox) {
    struct Case {
        HAlign h;
        VAlign v;
        float size;
        Point firstGlyph;
    };
    // A line counts with its full advances: "AB" is 5 + 5 = 10 wide and 8 high at size 8. Centred,
    // that gives x (40 - 10) / 2 = 15 and y (20 - 8) / 2 + 1 = 7, the 1 being the glyph's drop. At
    // size 16 all of it doubles: (40 - 20) / 2 = 10 and (20 - 16) / 2 + 2 = 4.
    const Case cases[] = {
        {HAlign::Left, VAlign::Top, 8, {0, 1}},
        {HAlign::Center, VAlign::Center, 8, {15, 7}},
        {HAlign::Right, VAlign::Bottom, 8, {30, 13}},
        {HAlign::Center, VAlign::Center, 16, {10, 4}},
    };
    for (const Case& c : cases) {
        TextField field(40, 20, "AB", "Dimbo_w", c.size);
        field.setHAlign(c.h);
        field.setVAlign(c.v);
        Rectangle b = field.textBounds();
        EXPECT_FLOAT_EQ(b.x, c.firstGlyph.x) << int(c.h) << int(c.v) << c.size;
        EXPECT_FLOAT_EQ(b.y, c.firstGlyph.y) << int(c.h) << int(c.v) << c.size;
        // The bounds end with the last glyph, not its advance: 5 + 4 = 9 at size 8.
        EXPECT_FLOAT_EQ(b.width, 9 * c.size / 8);
    }
}

TEST_F(TextFieldTest, WrapsAtSpacesAndShrinksToFitWhenAsked) {
    // On one line the text would be 22 wide, so it breaks at the space into two lines of 9, and
    // two line heights of 8 just fill the box.
    TextField wrapped(12, 16, "AB AB", "Dimbo_w", 8);
    wrapped.setHAlign(HAlign::Left);
    wrapped.setVAlign(VAlign::Top);
    Rectangle b = wrapped.textBounds();
    EXPECT_FLOAT_EQ(b.width, 9);
    EXPECT_FLOAT_EQ(b.bottom(), 15);  // the second line's glyphs end at 8 + 1 + 6

    TextField cut(12, 8, "AB AB", "Dimbo_w", 8);
    cut.setVAlign(VAlign::Top);
    EXPECT_FLOAT_EQ(cut.textBounds().bottom(), 7) << "a line that does not fit is left out";

    TextField shrunk(10, 8, "ABAB", "Dimbo_w", 8);
    shrunk.setAutoScale(true);
    Rectangle s = shrunk.textBounds();
    EXPECT_LE(s.width, 10);
    // At size 8 the glyphs are 3 x 5 + 4 = 19 wide. Size 5 would still give 11.875, too much for
    // the box of 10, while size 4 gives 9.5.
    EXPECT_FLOAT_EQ(s.width, 19 * 0.5f);  // size 4: one line of four glyphs
}

TEST_F(TextFieldTest, DrawsInItsColourAndLogsAMissingFontOnce) {
    auto* field = root().addChild(std::make_unique<TextField>(40, 20, "A", "Dimbo_w", 8, 0xFF0000));
    field->setHAlign(HAlign::Left);
    field->setVAlign(VAlign::Top);
    field->setPosition(4, 4);
    scene.render();
    // With the field at (4, 4) the letter fills y from 5 to 10, so (5, 6) is inside it and (5, 4)
    // lies above it.
    EXPECT_EQ(canvas.rgb(5, 6), 0xFF0000u);
    EXPECT_EQ(canvas.rgb(5, 4), 0u) << "the glyph's drop";

    // The capture starts before the font changes, and two frames are drawn to show that the
    // message is not repeated for each.
    LogCapture log;
    field->setFontName("Verdana");
    canvas.clear();
    scene.render();
    scene.render();
    EXPECT_EQ(canvas.rgb(5, 6), 0u);
    EXPECT_EQ(log.countStartingWith("TextField: no bitmap font"), 1);
}

TEST_F(TextFieldTest, ABadFontDescriptionGivesAReason) {
    auto page = scene.context().createTexture(solidImage(4, 4, 0xFFFFFF));
    for (const char* xml : {"<font><info", "<font/>", "<font><info size=\"0\"/><common/></font>"}) {
        // A fresh string for each description, so text in it can only come from this attempt.
        std::string error;
        EXPECT_EQ(BitmapFont::fromXml(page, xml, &error), nullptr) << xml;
        EXPECT_FALSE(error.empty()) << xml;
    }
}

}  // namespace
}  // namespace platform::display
