/*
 * Checks the news panel's slide between its collapsed and open heights, the rows in its list and
 * the layout of a single row. The slide tests click the button, advance time by steps or by a
 * whole slide duration, and then read the panel's y, which grows as it opens. The list tests fill
 * the panel through addRows and tap it at stage positions. The row tests build a NewsItem
 * directly, without the panel or its stage.
 */
#include "NewsScene/NewsList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Util/PanelWorld.h"
#include "NewsScene/NewsItem.h"

namespace testing_panels {
namespace {

using platform::classic::TextField;
using velmora::NewsItem;
using velmora::NewsList;

// The panel as the catalogue builds it, at the stage's top left (one unit a pixel).
struct NewsWorld : PanelWorld {
    // The base, and with it the stage, is built before this body runs. The stage takes over the
    // panel, and the raw pointer serves the tests while it stays a child there.
    NewsWorld() { panel = stage.addChild(std::make_unique<NewsList>(11.4, 110, 312, 165, 0)); }

    // The middle of the news button, wherever the panel stands.
    void clickButton() {
        auto* button = panel->newsButton();
        // The panel's y is read at each click, so the button is hit in the middle of a slide too.
        // Its x is left out because the panel stands at x 0.
        click(button->x() + 75, panel->y() + button->y() + 35);
    }
    // The first two characters of each line are its weight prefix: "BxNews 0" shows as a bold
    // "News 0". The link ends in the row's index, which tells the rows apart after a tap.
    void addRows(int n) {
        for (int i = 0; i < n; ++i) {
            panel->addList(picture(16, 16), "BxNews " + std::to_string(i), "RxLine two",
                           "RxLine three", "https://example.com/news" + std::to_string(i));
        }
    }

    NewsList* panel = nullptr;
};

TEST(NewsList, OpensFromRestWithAnOvershootAndStopsTheNotification) {
    NewsWorld w;
    ASSERT_NE(w.panel->newsButton(), nullptr);
    EXPECT_EQ(w.panel->y(), NewsList::kCollapsedY);
    EXPECT_FLOAT_EQ(w.panel->x(), 0);
    EXPECT_FALSE(w.panel->newsButton()->isPlaying());
    EXPECT_EQ(w.panel->newsAnime()->currentFrame(), 1);

    w.panel->setPlayNotif(true);
    w.step(20);
    EXPECT_TRUE(w.panel->newsButton()->isPlaying());
    EXPECT_GT(w.panel->newsButton()->currentFrame(), 1);

    w.clickButton();
    EXPECT_FALSE(w.panel->newsButton()->isPlaying());
    EXPECT_EQ(w.panel->newsButton()->currentFrame(), 1);
    // The overshoot lies somewhere within the slide, so y is sampled after every step. Looking
    // only at the end would find the panel at kOpenY and miss it.
    float highest = NewsList::kCollapsedY;
    for (int i = 0; i < 23; ++i) {
        w.step(1);
        highest = std::max(highest, w.panel->y());
    }
    EXPECT_GT(highest, NewsList::kOpenY + 5);
    w.step(2);
    // Exactly at its place, so that nothing afterwards depends on how close it came.
    EXPECT_EQ(w.panel->y(), NewsList::kOpenY);
    EXPECT_FALSE(w.panel->collapsed());

    w.clickButton();
    w.seconds(NewsList::kSlideSeconds);
    EXPECT_EQ(w.panel->y(), NewsList::kCollapsedY);
    EXPECT_TRUE(w.panel->collapsed());
    // Closing does not start the notification again.
    EXPECT_FALSE(w.panel->newsButton()->isPlaying());
}

TEST(NewsList, AClickDuringASlideSendsThePanelUpFromWhereItIs) {
    NewsWorld w;
    w.panel->setPlayNotif(true);
    w.clickButton();
    w.step(6);
    // Shows that the slide is really under way, so that the next click meets a moving panel and
    // not one at rest.
    const float halfway = w.panel->y();
    ASSERT_GT(halfway, NewsList::kCollapsedY);
    w.clickButton();
    w.step(1);
    EXPECT_LT(w.panel->y(), NewsList::kOpenY);
    w.seconds(NewsList::kSlideSeconds);
    EXPECT_EQ(w.panel->y(), NewsList::kCollapsedY);
    EXPECT_FALSE(w.panel->newsButton()->isPlaying());

    // A click while closing starts the closing again; once at rest, the next click opens.
    w.clickButton();
    w.seconds(NewsList::kSlideSeconds);
    // The panel is fully open here, so this click starts a closing. The next two follow three
    // steps apart and land while it still moves.
    w.clickButton();
    w.step(3);
    w.clickButton();
    w.step(3);
    w.clickButton();
    EXPECT_LT(w.panel->y(), NewsList::kOpenY);
    w.seconds(NewsList::kSlideSeconds);
    EXPECT_EQ(w.panel->y(), NewsList::kCollapsedY);
    w.clickButton();
    w.seconds(NewsList::kSlideSeconds);
    EXPECT_EQ(w.panel->y(), NewsList::kOpenY);
}

// Each case leaves the panel somewhere by cutting a slide, and the clicks needed to see it open
// again tell whether it counts as collapsed. One click means it was at rest at the top; two mean
// that the first click had to close it.
TEST(NewsList, AlwaysOpensAgainAfterASlideWasCut) {
    struct Case {
        const char* what;
        // Opens the panel and then cuts a slide somewhere.
        std::function<void(NewsWorld&)> cut;
        // Clicks it takes then to see the panel open.
        int clicks;
    };
    const Case cases[] = {
        {"reset while opening collapses it for good",
         [](NewsWorld& w) {
             w.clickButton();
             w.step(8);
             w.panel->reset();
         },
         1},
        {"reset while closing",
         [](NewsWorld& w) {
             w.clickButton();
             w.seconds(NewsList::kSlideSeconds);
             w.clickButton();
             w.step(4);
             w.panel->reset();
         },
         1},
        {"the program's tweens reset half way up: it closes first",
         [](NewsWorld& w) {
             w.clickButton();
             w.step(8);
             // This stops the tweens without going through the panel, which is left standing
             // between its two heights.
             w.harness.runtime().tweens().reset();
         },
         2},
        {"the program's tweens reset a hair from the top: it is at rest there",
         [](NewsWorld& w) {
             w.clickButton();
             w.seconds(NewsList::kSlideSeconds);
             w.clickButton();
             w.step(23);
             w.harness.runtime().tweens().reset();
             // A quarter of a unit from the top still has to count as collapsed. An exact
             // comparison would make the next click close the panel and leave it shut after the
             // one click allowed.
             w.panel->setY(NewsList::kCollapsedY + 0.25f);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewsWorld w;
        c.cut(w);
        // A full slide's time passes before the first click, so a slide that survived the cut
        // would end here and not mix with the clicks.
        w.seconds(NewsList::kSlideSeconds);
        EXPECT_FALSE(w.panel->sliding());
        for (int i = 0; i < c.clicks; ++i) {
            w.clickButton();
            w.seconds(NewsList::kSlideSeconds);
        }
        EXPECT_EQ(w.panel->y(), NewsList::kOpenY);
    }
}

TEST(NewsList, APressOnItsListDoesNotStopTheSlide) {
    NewsWorld w;
    w.addRows(3);
    // Three rows of 66 make 198, more than the list's 165, so a press here begins a possible drag
    // and not just a tap.
    ASSERT_TRUE(w.panel->list()->canScroll());
    w.clickButton();
    w.step(4);
    // The list's top edge is on screen by now.
    const float listTop = w.panel->y() + 110;
    // The list's lower edge must be more than 20 below the stage's top, so that the press 10 below
    // its visible top surely hits it. With listTop at -30, for example, the press goes to y 10,
    // which is 40 into the list.
    ASSERT_GT(listTop + 165, 20);
    w.press(100, std::max(listTop, 0.f) + 10);
    EXPECT_EQ(w.panel->list()->mouseState(), velmora::ScrollList::onPress);
    w.step(2);
    // The release goes to the same stage point as the press, although the panel has moved on by
    // two steps.
    w.release(100, std::max(listTop, 0.f) + 10);
    w.seconds(NewsList::kSlideSeconds);
    EXPECT_EQ(w.panel->y(), NewsList::kOpenY);
}

TEST(NewsList, ShortListsOpenARowsLinkOnATap) {
    NewsWorld w;
    w.addRows(2);
    // Two rows take 132 of the 165, so there is nothing to scroll and a tap opens a link.
    EXPECT_FALSE(w.panel->list()->canScroll());
    w.clickButton();
    w.seconds(NewsList::kSlideSeconds);
    // The second row: 66 high each, the list at 110 below the panel's top.
    w.click(100, NewsList::kOpenY + 110 + 66 + 30);
    EXPECT_EQ(w.opened(), std::vector<std::string>{"https://example.com/news1"});
}

TEST(NewsList, KeepsFifteenRowsAndStillTakesTheFailureRow) {
    NewsWorld w;
    w.addRows(15);
    EXPECT_EQ(w.panel->totalItem(), 15);
    // A sixteenth row is dropped without an error: the count and the holders stay at fifteen.
    w.panel->addList(w.picture(16, 16), "BxOne too many", "", "", "https://example.com/16");
    EXPECT_EQ(w.panel->totalItem(), 15);
    EXPECT_EQ(w.panel->itemHolder().size(), 15u);

    w.panel->setNoInternet();
    // The failure row is let in past the limit, so a full list can still report it.
    ASSERT_EQ(w.panel->totalItem(), 16);
    NewsItem* failure = w.panel->itemHolder().back();
    // The name is where a row keeps its link; empty, it leaves nothing to open.
    EXPECT_EQ(w.panel->list()->items().back()->name(), "");
    ASSERT_EQ(failure->textField().size(), 1u);
    EXPECT_EQ(failure->textField()[0]->text(), "Failed to load content");
    EXPECT_TRUE(failure->textField()[0]->defaultTextFormat().bold);
    EXPECT_FLOAT_EQ(failure->iconBmp()->width(), NewsItem::ICON_STDWIDTH);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(w.log().lines().empty()) << w.log().lines().front();
}

// ---- Rows -----------------------------------------------------------------------------------

TEST(NewsItem, LaysOutItsLinesByTheirWeightPrefixes) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::vector<std::string> shown;
        std::vector<bool> bold;
        // The block's top depends on how many lines are shown, not on how many were given: 5 for
        // three, 15 for two and 23 for one.
        float blockY;
    };
    // A line's first character picks bold for B and regular for R, and any other letter keeps the
    // weight of the line before, with regular at the start. The second character is dropped
    // whatever it is. A line with nothing after these two is left out, so "ab" gives no field.
    const Case cases[] = {
        {"bold, regular, and another letter keeping regular",
         {"B|Bold news", "R|Plain line", "x|Still plain"},
         {"Bold news", "Plain line", "Still plain"},
         {true, false, false},
         5},
        {"another letter first is regular",
         {"?|First", "B|Second", "Z|Third"},
         {"First", "Second", "Third"},
         {false, true, true},
         5},
        {"a first line of two characters is left out",
         {"B|", "R:Second", "RxThird"},
         {"Second", "Third"},
         {false, false},
         15},
        {"one line", {"", "B-Only", "ab"}, {"Only"}, {true}, 23},
        {"the first line's markup is the text fields' subset, the others' is text",
         {"R|<b>New</b> &amp; <a href=\"https://x.test\">more</a><img src=\"https://x.test/p\">",
          "R|<b>not bold</b>"},
         {"New & <a href=\"https://x.test\">more</a><img src=\"https://x.test/p\">",
          "<b>not bold</b>"},
         {false, false},
         15},
        {"prefixes are characters, not bytes",
         {"é→Zürich", "B€ü"},
         {"Zürich", "ü"},
         {false, true},
         15},
    };
    // One world serves all cases, since the rows only take their pictures from it and are not put
    // on its stage.
    NewsWorld w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewsItem row(w.picture(20, 20), c.lines[0], c.lines.size() > 1 ? c.lines[1] : "",
                     c.lines.size() > 2 ? c.lines[2] : "");
        // A wrong count ends the test here, before the loop could index past the fields.
        ASSERT_EQ(row.textField().size(), c.shown.size());
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            const TextField* field = row.textField()[i];
            EXPECT_EQ(field->text(), c.shown[i]);
            EXPECT_EQ(field->defaultTextFormat().bold, c.bold[i]) << i;
            EXPECT_EQ(field->defaultTextFormat().font, "Arial");
            EXPECT_FLOAT_EQ(field->defaultTextFormat().size, 10);
            EXPECT_EQ(field->defaultTextFormat().color, 0u);
            // The index counts shown lines only, so a line left out makes no gap.
            EXPECT_FLOAT_EQ(field->y(), NewsItem::TF_HEIGHT * float(i));
            EXPECT_FLOAT_EQ(field->boxWidth(), 250);
            EXPECT_FLOAT_EQ(field->boxHeight(), 19.7f);
        }
        EXPECT_FLOAT_EQ(row.tfContainer()->x(), 58.5f);
        EXPECT_FLOAT_EQ(row.tfContainer()->y(), c.blockY);
    }

    // Markup in the first line shows bold where it says so, and fetches nothing.
    NewsItem marked(w.picture(20, 20), "R|<b>New</b> game");
    const auto& runs = marked.textField()[0]->lines().at(0);
    // "New" and " game" differ in weight, which splits the line into two runs.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].format.bold);
    EXPECT_FALSE(runs[1].format.bold);
    EXPECT_TRUE(w.opened().empty());
}

TEST(NewsItem, ShowsTheHolderAndAnyIconAtFortyTwoSquare) {
    NewsWorld w;
    // None of the three lines has text after its prefix: one is empty, "ab" is a prefix alone and
    // "R" is shorter still.
    NewsItem empty(w.picture(30, 30), "", "ab", "R");
    EXPECT_TRUE(empty.textField().empty());
    EXPECT_EQ(empty.tfContainer()->numChildren(), 0);
    ASSERT_EQ(empty.numChildren(), 3);
    EXPECT_EQ(empty.getChildAt(0), empty.iconBg());
    EXPECT_EQ(empty.getChildAt(2), empty.iconBmp());
    // The holder makes the row's height.
    EXPECT_FLOAT_EQ(empty.height(), empty.iconBg()->height());
    // The icon's lower edge is at 12.5 + 42 = 54.5, and the holder reaches below it.
    EXPECT_GT(empty.iconBg()->height(), 54.5f);

    // Smaller, larger, wide and tall pictures. Proportions are not kept: 200 x 50 is squeezed
    // across to 0.21 and down to 0.84 of its size.
    const std::pair<int, int> sizes[] = {{10, 10}, {84, 84}, {200, 50}, {7, 300}};
    for (auto [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        NewsItem row(w.picture(width, height), "B|News");
        EXPECT_FLOAT_EQ(row.iconBmp()->x(), 7);
        EXPECT_FLOAT_EQ(row.iconBmp()->y(), 12.5f);
        EXPECT_FLOAT_EQ(row.iconBmp()->width(), 42);
        EXPECT_FLOAT_EQ(row.iconBmp()->height(), 42);
    }
}

}  // namespace
}  // namespace testing_panels
