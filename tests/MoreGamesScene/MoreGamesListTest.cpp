/*
 * Checks the more-games panel by filling it through addList and clicking it at stage positions.
 * Each panel stands at the stage's origin, so a click lands at the list's offset (60, 120) plus a
 * position inside the list. What a click did is read back from the world's opened links, and
 * trouble shows up in its log.
 */
#include "MoreGamesScene/MoreGamesList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Util/PanelWorld.h"

namespace testing_panels {
namespace {

using velmora::MoreGamesList;

std::string gameLink(int i) {
    return "https://example.com/more" + std::to_string(i);
}

TEST(MoreGamesList, ShowsIconsAtTheirOwnSizeOverItsBackground) {
    PanelWorld w(800, 900);
    auto* panel = w.stage.addChild(std::make_unique<MoreGamesList>(565, 635, 10));
    ASSERT_EQ(panel->numChildren(), 2);
    EXPECT_EQ(panel->getChildAt(0), panel->moreGamesBG());
    EXPECT_FLOAT_EQ(panel->moreGamesBG()->x(), 0);
    // The list's area and its bar's column lie on the background.
    EXPECT_GE(panel->moreGamesBG()->width(), 631);
    // 120 above the list plus its height of 635 makes 755.
    EXPECT_GE(panel->moreGamesBG()->height(), 755);
    EXPECT_FLOAT_EQ(panel->list()->x(), 60);
    EXPECT_FLOAT_EQ(panel->list()->y(), 120);

    panel->addList(w.picture(500, 200), gameLink(0));
    panel->addList(w.picture(300, 150), gameLink(1));
    ASSERT_EQ(panel->totalItem(), 2);
    ASSERT_EQ(panel->itemSprite().size(), 2u);
    EXPECT_FLOAT_EQ(panel->itemSprite()[0]->width(), 500);
    EXPECT_FLOAT_EQ(panel->itemSprite()[1]->height(), 150);
    // The first icon's height of 200 plus the gap of 10 from the constructor.
    EXPECT_FLOAT_EQ(panel->itemSprite()[1]->y(), 210);
    // Both icons end at 210 + 150 = 360, well within 635.
    EXPECT_FALSE(panel->list()->canScroll());

    // A short list opens an icon's link on a tap.
    w.click(60 + 100, 120 + 210 + 50);
    EXPECT_EQ(w.opened(), std::vector<std::string>{gameLink(1)});
}

TEST(MoreGamesList, KeepsFifteenIconsAndStillTakesTheNoConnectionPicture) {
    PanelWorld w(800, 900);
    auto* panel = w.stage.addChild(std::make_unique<MoreGamesList>(565, 635, 10));
    for (int i = 0; i < 16; ++i) {
        panel->addList(w.picture(100, 60), gameLink(i));
    }
    EXPECT_EQ(panel->totalItem(), 15);
    // An item's name carries its link, so the last one kept shows that the sixteenth icon was
    // refused.
    EXPECT_EQ(panel->list()->items().back()->name(), gameLink(14));
    EXPECT_TRUE(panel->list()->canScroll());

    panel->setNoInternet();
    // The no-connection picture goes past the limit of fifteen that addList keeps.
    ASSERT_EQ(panel->totalItem(), 16);
    platform::classic::Sprite* timeout = panel->itemSprite().back();
    EXPECT_EQ(timeout->name(), "");
    EXPECT_GT(timeout->width(), 0);
    EXPECT_LE(timeout->width(), 565);
    EXPECT_TRUE(w.log().lines().empty()) << w.log().lines().front();

    // Alone in a list, it opens nothing.
    auto* empty = w.stage.addChild(std::make_unique<MoreGamesList>(565, 635, 10));
    empty->setNoInternet();
    // Both panels stand at the same place, so the full one is hidden to leave the click to the
    // other.
    panel->setVisible(false);
    w.click(60 + 50, 120 + 50);
    EXPECT_TRUE(w.opened().empty());
    EXPECT_TRUE(w.log().lines().empty());
}

}  // namespace
}  // namespace testing_panels
