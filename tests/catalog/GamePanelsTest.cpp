// The catalogue with the game's own panels and art: what the loading hands them is what the
// player sees and taps.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CatalogFixture.h"
#include "MoreGamesScene/MoreGamesList.h"
#include "NewsScene/NewsList.h"
#include "TipsOfTheDayScene/TipsScene.h"
#include "platform/net/Browser.h"
#include "shell/Constant.h"

namespace velmora::testing {
namespace {

platform::HarnessOptions withArt() {
    platform::HarnessOptions o;
    o.builtinDir = std::string(VELMORA_BUILD_ROOT) + "/builtin";
    return o;
}

class GamePanelsTest : public CatalogFixture {
  protected:
    // The stage is tied to the frame loop and published through Constant::STAGE before any test
    // calls start(). With the empty configuration the layer holds the game's own panel classes,
    // which panels() confirms by its casts.
    GamePanelsTest() : CatalogFixture(withArt()) {
        frames = platform::classic::attachToFrameLoop(stage, harness.runtime().frameLoop());
        Constant::STAGE = &stage;
        auto recording = std::make_unique<platform::net::RecordingBrowser>();
        browser = recording.get();
        harness.runtime().setBrowser(std::move(recording));
        CatalogModule::configure({});
    }
    // This runs before the base fixture is torn down, so the catalogue is disposed while the stage
    // still exists and Constant::STAGE still points to it.
    ~GamePanelsTest() override {
        CatalogModule::dispose();
        Constant::STAGE = nullptr;
    }
    // A tap is a touch that begins and ends at one point. The point is in stage coordinates, so
    // callers convert a panel's local point with localToGlobal first.
    void click(platform::display::Point at) {
        stage.dispatchTouch({0, platform::TouchPhase::Began, at.x, at.y});
        stage.dispatchTouch({0, platform::TouchPhase::Ended, at.x, at.y});
    }
    // The layer's three panels, from the bottom.
    struct Panels {
        NewsList* news;
        MoreGamesList* more;
        TipsScene* tip;
    };
    // Call this after start() and before the tip is shown: the dark layer then takes index 2 and
    // the cast to TipsScene would give null. The check here records a failure but does not stop
    // the test, so callers assert the pointers again.
    Panels panels() {
        auto* layer = CatalogModule::container();
        Panels p{dynamic_cast<NewsList*>(layer->getChildAt(0)),
                 dynamic_cast<MoreGamesList*>(layer->getChildAt(1)),
                 dynamic_cast<TipsScene*>(layer->getChildAt(2))};
        EXPECT_TRUE(p.news && p.more && p.tip);
        return p;
    }

    platform::classic::StageFrameHooks frames;
    // Owned by the runtime; kept here to read which links were opened.
    platform::net::RecordingBrowser* browser = nullptr;
};

TEST_F(GamePanelsTest, TheLoadingFillsTheGamesPanelsAndTheirTapsOpenTheProductsLinks) {
    // The first row ends up in the news list and the other two in the more-games list, which gives
    // the totals 1 and 2 below.
    serveList({{"news1", "news1.png", "1", "d", "B|Big news", "R|More", "", "https://a.example/n"},
               {"game2", "game2.png", "0", "d", "R|Game two", "", "", "https://a.example/g2"},
               {"game3", "game3.png", "0", "d", "R|Game three", "", "", "https://a.example/g3"}});
    serveIcon("news1.png", pngOf(60));
    serveIcon("game2.png", pngOf(100));
    serveIcon("game3.png", pngOf(120));
    start();
    runToEnd();
    const auto [newsPanel, morePanel, tipPanel] = panels();
    ASSERT_TRUE(newsPanel && morePanel && tipPanel);
    EXPECT_EQ(newsPanel->totalItem(), 1);
    EXPECT_EQ(morePanel->totalItem(), 2);
    ASSERT_NE(tipPanel->tipsBmp(), nullptr);
    // The tip's picture carries its product's link as its name; here it is the first game's.
    EXPECT_EQ(tipPanel->tipsBmp()->name(), "https://a.example/g2");
    // The news arrived with a first list: the button announces it.
    EXPECT_TRUE(newsPanel->newsButton()->isPlaying());

    CatalogModule::showMoreGames();
    ASSERT_EQ(morePanel->itemSprite().size(), 2u);
    // Index 1 is the second game, so the tap must open g3; a mix-up in row order would open g2.
    click(morePanel->itemSprite()[1]->localToGlobal({50, 50}));
    EXPECT_EQ(browser->opened(), std::vector<std::string>{"https://a.example/g3"});
    CatalogModule::hideMoreGames();

    ASSERT_TRUE(CatalogModule::showTipsOftheDay());
    harness.stepFrames(20);
    ASSERT_NE(tipPanel->exitButton(), nullptr);
    click(tipPanel->exitButton()->localToGlobal({32, 32}));
    // The callback and tipsShowing() are checked straight after the tap, with no frame between,
    // while the popup's disposal is checked after 20 more frames.
    EXPECT_EQ(tipsClosedCalls, 1);
    EXPECT_FALSE(CatalogModule::tipsShowing());
    harness.stepFrames(20);
    EXPECT_TRUE(tipPanel->disposed());
    EXPECT_TRUE(newsPanel->mouseEnabled());
}

TEST_F(GamePanelsTest, ALoadingCutShortLeavesTheNoConnectionFormsAndNoTip) {
    server.stop();
    start();
    runToEnd();
    const auto [newsPanel, morePanel, tipPanel] = panels();
    ASSERT_TRUE(newsPanel && morePanel && tipPanel);
    // The total of 1 is the no-connection row, not a product, and the same holds for the
    // more-games list.
    EXPECT_EQ(newsPanel->totalItem(), 1);
    EXPECT_EQ(newsPanel->itemHolder().size(), 1u);
    EXPECT_EQ(morePanel->totalItem(), 1);
    EXPECT_TRUE(tipPanel->disposed());
    EXPECT_FALSE(newsPanel->newsButton()->isPlaying());
    EXPECT_FALSE(CatalogModule::showTipsOftheDay());
    // The news panel can still be opened without a connection, and it comes up collapsed as after
    // any other show.
    CatalogModule::showNews();
    EXPECT_TRUE(newsPanel->visible());
    EXPECT_TRUE(newsPanel->collapsed());
}

}  // namespace
}  // namespace velmora::testing
