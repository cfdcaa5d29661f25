/*
 * Checks how marked-up and plain strings become lines of styled runs. Each result goes through
 * describe, which flattens lines and runs into short strings, so that a whole layout can be
 * compared with one literal and a failure prints readably. linesText is checked as the way back
 * from runs to bare text.
 */
#include "platform/classic/HtmlText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::classic {
namespace {

// Lines written as runs "text|style" with style letters b, i, u, then "#RRGGBB" when the colour
// differs from the base's and "@size" when the size does.
std::vector<std::vector<std::string>> describe(const std::vector<TextLine>& lines,
                                               const TextFormat& base) {
    std::vector<std::vector<std::string>> out;
    for (const TextLine& line : lines) {
        std::vector<std::string> runs;
        for (const TextRun& run : line) {
            std::string d = run.text + "|";
            d += run.format.bold ? "b" : "";
            d += run.format.italic ? "i" : "";
            d += run.format.underline ? "u" : "";
            if (run.format.color != base.color) {
                // Room for '#', six hex digits and the closing zero.
                char hex[8];
                std::snprintf(hex, sizeof hex, "#%06X", run.format.color);
                d += hex;
            }
            if (run.format.size != base.size) {
                d += "@" + std::to_string(int(run.format.size));
            }
            runs.push_back(d);
        }
        out.push_back(runs);
    }
    return out;
}

using Lines = std::vector<std::vector<std::string>>;

// Markup outside the subset stays in the text, while a known closing tag with nothing to close is
// dropped. Closing tags may come out of order: after "<b><i>both</b>" only the italic goes on.
// Neighbouring runs of equal style are joined, as in "xy|b". Numeric references that name no
// character stay as written: 0, the surrogate D800, and 1114112, one past the last code point
// 0x10FFFF.
TEST(HtmlText, SubsetIsAppliedAndEverythingElseShownAsWritten) {
    struct Case {
        const char* html;
        Lines expected;
    };
    const Case cases[] = {
        {"plain", {{"plain|"}}},
        {"<b>bold</b> and <i>it</i><u>u</u>", {{"bold|b", " and |", "it|i", "u|u"}}},
        {"<B>upper</B>", {{"upper|b"}}},
        {"<b><i>both</b> italic</i>", {{"both|bi", " italic|i"}}},
        {"<b><b>x</b>y</b>z", {{"xy|b", "z|"}}},
        {"<font color=\"#FF0000\">red</font> back", {{"red|#FF0000", " back|"}}},
        {"<font color='#00ff00' size='20'>g</font>", {{"g|#00FF00@20"}}},
        {"<font size=+4>a<font size=-2>b</font></font>", {{"a|@16", "b|@14"}}},
        {"<font size=\"9000\">huge</font><font size=\"0\">tiny</font>", {{"huge|@128", "tiny|@1"}}},
        {"<font color=\"red\" face=\"x\">kept colour</font>", {{"kept colour|"}}},
        {"one<br>two<br/>three<br />four", {{"one|"}, {"two|"}, {"three|"}, {"four|"}}},
        {"&amp; &lt;b&gt; &quot;&apos; &#65;&#x42;&nbsp;.", {{"& <b> \"' AB\xC2\xA0.|"}}},
        {"&bogus; &#0; &#xD800; &#1114112; &amp", {{"&bogus; &#0; &#xD800; &#1114112; &amp|"}}},
        {"<script>alert(1)</script>", {{"<script>alert(1)</script>|"}}},
        {"<img src=\"http://x/y.png\">", {{"<img src=\"http://x/y.png\">|"}}},
        {"<a href=\"http://x\">link</a>", {{"<a href=\"http://x\">link</a>|"}}},
        {"<b class=\"x\">b</b>", {{"<b class=\"x\">b|"}}},
        {"</b>dropped close<b", {{"dropped close<b|"}}},
        {"a < b <b >c</b >", {{"a < b |", "c|b"}}},
        {"</br><br x=1>", {{"</br><br x=1>|"}}},
        {"<font color=\"#0000FF>unclosed", {{"<font color=\"#0000FF>unclosed|"}}},
        {"tab\there\x01\r\nnext\rlast", {{"tab here|"}, {"next|"}, {"last|"}}},
    };
    TextFormat base;
    // Relative sizes count from the size around them: 12 + 4 = 16, then 16 - 2 = 14 in the nested
    // tag. The table also shows sizes held within 1 to 128.
    base.size = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(describe(htmlTextLines(c.html, base), base), c.expected);
    }
}

TEST(HtmlText, PlainTextKeepsMarkupAndTheFieldsTextHasNoTags) {
    TextFormat base;
    // With a bold base, the "b" on both plain lines shows that the style comes from the base and
    // not from the tag in the text.
    base.bold = true;
    const auto plain = plainTextLines("<b>&amp;</b>\nx", base);
    EXPECT_EQ(describe(plain, base), (Lines{{"<b>&amp;</b>|b"}, {"x|b"}}));
    EXPECT_EQ(linesText(htmlTextLines("<i>a</i>&amp;<br>b", base)), "a&\nb");
    EXPECT_EQ(linesText(plainTextLines("", base)), "");
}

TEST(HtmlText, ManyOpeningsWithoutEndsStayText) {
    // Each '<' and '&' looks only a short way ahead, so this stays quick.
    const std::string text(200000, '<');
    const auto lines = htmlTextLines(text + std::string(200000, '&'), TextFormat{});
    // Stops the test here on a wrong count, since the next check indexes into the first line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0][0].text.size(), 400000u);
}

}  // namespace
}  // namespace platform::classic
