#include "catalog/CatalogModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CatalogFixture.h"
#include "catalog/CatalogConstant.h"
#include "catalog/ProductLink.h"
#include "platform/classic/Shape.h"
#include "platform/net/Browser.h"
#include "platform/net/HttpClient.h"

namespace velmora::testing {
namespace {

using platform::classic::DisplayObject;

class CatalogModuleTest : public CatalogFixture {};

// What the end of a loading without the list leaves: both panels in their no-connection form,
// the notification still, and tips off when the loading was cut short.
void expectNoConnectionEnd(const CatalogFixture& f, const std::vector<std::string>& journal,
                           bool timedOut) {
    // Each panel is left with exactly one placeholder row, so neither an empty list nor a product
    // may show here.
    EXPECT_EQ(f.newsRows(), std::vector<Row>{kNoNews});
    EXPECT_EQ(f.moreRows(), std::vector<Row>{kNoGames});
    std::vector<std::string> ending;
    // The popup is dropped before the panels change, so its entry comes first; a list that fails
    // on a reachable server leaves this entry out.
    if (timedOut) {
        ending.push_back("tips.dispose");
    }
    ending.insert(ending.end(),
                  {"news.setNoInternet", "more.setNoInternet", "news.PlayNotif false"});
    // The whole journal is compared, so one extra, missing or reordered call fails. The caller
    // must not have shown a panel beforehand, since that adds a reset entry.
    EXPECT_EQ(journal, ending);
    // A loading that failed still reports 100, so whoever waits on the percentage is not held up
    // by a missing connection.
    EXPECT_EQ(CatalogModule::percentage(), 100);
}

TEST_F(CatalogModuleTest, AnUnreachableServerEndsTheLoadingAtTheNextFrameWithoutTips) {
    EXPECT_EQ(CatalogModule::percentage(), 0);
    EXPECT_FALSE(CatalogModule::finishProgress());
    // The server must be down before start(), so that the loading meets no connection from its
    // beginning.
    server.stop();
    start();
    EXPECT_EQ(CatalogModule::percentage(), 0);
    EXPECT_FALSE(CatalogModule::finishProgress());
    EXPECT_EQ(CatalogModule::appName(), "Velmora");
    EXPECT_EQ(CatalogModule::listUrl(), server.url(kListPath));

    harness.stepFrames(1);
    EXPECT_TRUE(CatalogModule::finishProgress());
    expectNoConnectionEnd(*this, journal, true);
    EXPECT_TRUE(CatalogModule::progress().timedOut);
    // The counter logs this line when it ends a loading, so a count of zero shows that the
    // unreachable server ended it.
    EXPECT_EQ(countLog("Langsung Potong Prosesnya"), 0);

    // 1300 frames go past 20 seconds at 60 frames a second (1200), so a counter still running
    // would have logged its line by now.
    harness.stepFrames(1300);
    EXPECT_TRUE(CatalogModule::finishProgress());
    EXPECT_EQ(CatalogModule::percentage(), 100);
    // Nothing ran after the end: the counter was stopped with it.
    EXPECT_EQ(countLog("Langsung Potong Prosesnya"), 0);
    EXPECT_FALSE(CatalogModule::showTipsOftheDay());
    EXPECT_FALSE(CatalogModule::tipsShowing());
    // No popup was shown, so there is nothing to close and nobody to call.
    CatalogModule::tipsClosed();
    EXPECT_EQ(tipsClosedCalls, 0);
}

TEST_F(CatalogModuleTest, WithoutAReportIn20SecondsTheCounterEndsTheLoading) {
    // The monitor's first probe never moves.
    harness.runtime().network().setHeld(true);
    // With the probe held, the loading is told neither that the server is reachable nor that it is
    // not, which leaves the counter as its one way to end.
    start();
    // At 60 frames a second 20 seconds are 1200 frames, so 1190 stop just short and the loading
    // must still be open.
    harness.stepFrames(1190);
    EXPECT_FALSE(CatalogModule::finishProgress());
    EXPECT_EQ(CatalogModule::percentage(), 0);
    runToEnd(20);
    EXPECT_EQ(harness.log().lines().back(), "Langsung Potong Prosesnya");
    expectNoConnectionEnd(*this, journal, true);
    EXPECT_FALSE(CatalogModule::showTipsOftheDay());
    // Letting the probe go after the end checks that a late report does not revive the loading:
    // two frames later the list has still not been requested.
    harness.runtime().network().setHeld(false);
    harness.stepFrames(2);
    EXPECT_EQ(server.count(kListPath), 0u);
}

// One row per unusable address: the name becomes the test's suffix, catalogUrl goes into the
// harness options, and logLine must appear exactly once.
struct ServerSetting {
    const char* name;
    const char* catalogUrl;
    const char* logLine;
};

class CatalogWithoutServerTest : public CatalogFixture,
                                 public ::testing::WithParamInterface<ServerSetting> {
  protected:
    // options() is static because it runs while the base is being built, before this object
    // exists. GetParam() works there since GoogleTest sets the parameter before it constructs the
    // fixture.
    CatalogWithoutServerTest() : CatalogFixture(options(), false) {}
    static platform::HarnessOptions options() {
        platform::HarnessOptions o;
        o.catalogUrl = GetParam().catalogUrl;
        return o;
    }
};

TEST_P(CatalogWithoutServerTest, TheLoadingEndsAtTheFirstFrameAsForAnUnreachableServer) {
    start();
    EXPECT_FALSE(CatalogModule::finishProgress());
    harness.stepFrames(1);
    EXPECT_TRUE(CatalogModule::finishProgress());
    expectNoConnectionEnd(*this, journal, true);
    EXPECT_FALSE(CatalogModule::showTipsOftheDay());
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(countLog(GetParam().logLine), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, CatalogWithoutServerTest,
    ::testing::Values(
        ServerSetting{"none", "", "no catalogue server is set"},
        ServerSetting{"ftp", "ftp://127.0.0.1/", "the catalogue server's address is refused"},
        ServerSetting{"no scheme", "127.0.0.1:8080", "the catalogue server's address is refused"}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest does not accept spaces in a test name, so "no scheme" becomes "no_scheme".
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(CatalogModuleTest, TheTipShowsOnceOverADarkLayerAndItsCloseCallsBackFirst) {
    // A list that fails leaves tips on: the popup shows without a product icon.
    server.route(kListPath, Reply::text("not found", 404));
    start();
    runToEnd();
    // Unlike an ending that was cut short, this one has no tips.dispose, which is why the popup
    // can still be shown below.
    EXPECT_EQ(journal, (std::vector<std::string>{"news.setNoInternet", "more.setNoInternet",
                                                 "news.PlayNotif false"}));
    auto* layer = CatalogModule::container();
    ASSERT_TRUE(layer);
    ASSERT_EQ(layer->numChildren(), 3);

    // Clearing the loading's entries lets the next comparison see just what showing the tip calls.
    journal.clear();
    ASSERT_TRUE(CatalogModule::showTipsOftheDay());
    EXPECT_TRUE(CatalogModule::tipsShowing());
    EXPECT_EQ(journal, std::vector<std::string>{"tips.show"});
    ASSERT_EQ(layer->numChildren(), 4);
    // From the bottom: news panel, more-games list, dark layer, popup.
    EXPECT_EQ(layer->getChildAt(0), news);
    EXPECT_EQ(layer->getChildAt(1), more);
    EXPECT_EQ(layer->getChildAt(3), tips);
    // The dark layer goes in below the popup, so the popup moves from index 2 to 3 and the new
    // shape takes index 2.
    auto* dark = dynamic_cast<platform::classic::Shape*>(layer->getChildAt(2));
    ASSERT_TRUE(dark);
    const auto bounds = dark->getBounds(layer);
    EXPECT_FLOAT_EQ(bounds.width, 800);
    EXPECT_FLOAT_EQ(bounds.height, 1232);
    EXPECT_TRUE(tips->visible());
    // The popup stands at the middle of the 800 by 1232 space: 800 / 2 = 400 and 1232 / 2 = 616.
    EXPECT_FLOAT_EQ(tips->x(), 400);
    EXPECT_FLOAT_EQ(tips->y(), 616);
    // Both switches are off while the tip is up, so neither the news panel nor the children inside
    // it take touches.
    EXPECT_FALSE(news->mouseEnabled());
    EXPECT_FALSE(news->mouseChildren());
    // Asked again, it shows nothing more.
    EXPECT_FALSE(CatalogModule::showTipsOftheDay());
    EXPECT_EQ(layer->numChildren(), 4);

    // The scene manager's callback runs while the dark layer still lies over the screen.
    bool layerUpAtCallback = false;
    // The child count is read inside the callback, because after clickClose() returns it could no
    // longer tell which came first.
    onTipsClosed = [&] { layerUpAtCallback = layer->numChildren() == 4; };
    tips->clickClose();
    EXPECT_EQ(tipsClosedCalls, 1);
    EXPECT_TRUE(layerUpAtCallback);
    harness.stepFrames(1);
    EXPECT_FALSE(CatalogModule::tipsShowing());
    EXPECT_EQ(layer->numChildren(), 3);
    EXPECT_TRUE(news->mouseEnabled());
    EXPECT_TRUE(news->mouseChildren());
    // A second close finds no popup up and calls nobody.
    CatalogModule::tipsClosed();
    EXPECT_EQ(tipsClosedCalls, 1);
}

TEST_F(CatalogModuleTest, PanelsStartHiddenAndFollowShowAndHide) {
    server.stop();
    start();
    EXPECT_FALSE(CatalogModule::newsVisible());
    EXPECT_FALSE(CatalogModule::moreGamesVisible());
    EXPECT_FALSE(tips->visible());
    EXPECT_FLOAT_EQ(tips->scaleX(), 0);

    CatalogModule::showNews();
    CatalogModule::showNews();
    EXPECT_TRUE(CatalogModule::newsVisible());
    // Each show collapses the panel.
    EXPECT_EQ(journal, (std::vector<std::string>{"news.reset", "news.reset"}));
    CatalogModule::hideNews();
    CatalogModule::hideNews();
    EXPECT_FALSE(CatalogModule::newsVisible());

    CatalogModule::showMoreGames();
    EXPECT_TRUE(CatalogModule::moreGamesVisible());
    EXPECT_FALSE(CatalogModule::newsVisible());
    CatalogModule::hideMoreGames();
    EXPECT_FALSE(CatalogModule::moreGamesVisible());
}

TEST_F(CatalogModuleTest, AnchorsPlaceAnObjectInTheCatalogueSpace) {
    server.stop();
    start();
    platform::classic::Shape box;
    box.graphics().beginFill(0);
    // The drawn rectangle gives the box its size, which the right, bottom and centre anchors are
    // worked out from.
    box.graphics().drawRect(0, 0, 100, 50);
    struct Case {
        int anchor;
        float x, y;
    };
    // In the 800 by 1232 space a 100 by 50 box is centred at (800 - 100) / 2 = 350 and (1232 - 50)
    // / 2 = 591, and reaches the far edges at 700 and 1182.
    const Case cases[] = {
        {CatalogConstant::MID_LEFT, 0, 591},        {CatalogConstant::MID_CENTER, 350, 591},
        {CatalogConstant::MID_RIGHT, 700, 591},     {CatalogConstant::TOP_LEFT, 0, 0},
        {CatalogConstant::TOP_CENTER, 350, 0},      {CatalogConstant::TOP_RIGHT, 700, 0},
        {CatalogConstant::BOTTOM_LEFT, 0, 1182},    {CatalogConstant::BOTTOM_CENTER, 350, 1182},
        {CatalogConstant::BOTTOM_RIGHT, 700, 1182},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor);
        // No expected value is -1, so an axis that setPosition leaves alone shows up as a failure.
        box.setPosition(-1, -1);
        CatalogModule::setPosition(box, c.anchor);
        EXPECT_FLOAT_EQ(box.x(), c.x);
        EXPECT_FLOAT_EQ(box.y(), c.y);
    }
}

class TallScreenTest : public CatalogFixture {
  protected:
    TallScreenTest() : CatalogFixture(options()) {}
    static platform::HarnessOptions options() {
        platform::HarnessOptions o;
        o.width = 720;
        o.height = 1440;
        return o;
    }
};

TEST_F(TallScreenTest, OnAScreenTwiceAsHighAsWideTheSpaceReachesPastTheBottomEdge) {
    // The fit scale is 720 / 800; the view-port stands 165.6 pixels (184 units) down.
    server.route(kListPath, Reply::text("", 500));
    start(0, 165.6, 0.9);
    EXPECT_DOUBLE_EQ(CatalogModule::spaceWidth(), 800);
    // The height is the screen's in catalogue units: 1440 / 0.9 = 1600. Starting 165.6 pixels
    // down, the space ends at 1605.6, past the screen's 1440.
    EXPECT_DOUBLE_EQ(CatalogModule::spaceHeight(), 1600);
    // The more-games list is centred in that space with its background's size.
    EXPECT_FLOAT_EQ(more->x(), 400 - 343);
    EXPECT_FLOAT_EQ(more->y(), 800 - 400);
    runToEnd();
    ASSERT_TRUE(CatalogModule::showTipsOftheDay());
    auto* dark = CatalogModule::container()->getChildAt(2);
    // On the screen: from the view-port's top down past the bottom edge; the band above stays.
    const auto onScreen = dark->getBounds(nullptr);
    EXPECT_NEAR(onScreen.y, 165.6, 1e-3);
    EXPECT_NEAR(onScreen.width, 720, 1e-3);
    EXPECT_NEAR(onScreen.height, 1440, 1e-3);
    // The popup's centre is 800 units down the space, and 800 * 0.9 = 720 pixels below the
    // view-port's top.
    EXPECT_NEAR(tips->localToGlobal({0, 0}).y, 165.6 + 720, 1e-3);
    // The mask is the same space.
    auto* mask = CatalogModule::container()->mask();
    ASSERT_TRUE(mask);
    EXPECT_NEAR(mask->getBounds(nullptr).y, 165.6, 1e-3);
    EXPECT_NEAR(mask->getBounds(nullptr).height, 1440, 1e-3);
}

TEST_F(CatalogModuleTest, ASecondStartBeginsAfreshAndDisposeTakesTheLayerOff) {
    server.stop();
    start();
    harness.stepFrames(1);
    // The news panel is opened and the first loading has ended, so the checks after the second
    // start() prove a reset and not just an initial state.
    CatalogModule::showNews();
    EXPECT_EQ(stage.numChildren(), 2);  // the layer and its mask
    start();
    EXPECT_EQ(stage.numChildren(), 2);
    EXPECT_FALSE(CatalogModule::finishProgress());
    EXPECT_EQ(CatalogModule::percentage(), 0);
    EXPECT_FALSE(CatalogModule::newsVisible());
    harness.stepFrames(1);
    EXPECT_TRUE(CatalogModule::finishProgress());

    CatalogModule::dispose();
    harness.stepFrames(1);
    EXPECT_EQ(stage.numChildren(), 0);
    EXPECT_FALSE(CatalogModule::finishProgress());
    EXPECT_EQ(CatalogModule::percentage(), 0);
    EXPECT_FALSE(CatalogModule::container());
    // Further frames after dispose() must not let anything left from the old loading mark it
    // finished.
    harness.stepFrames(2);
    EXPECT_FALSE(CatalogModule::finishProgress());
}

TEST_F(CatalogModuleTest, AProductLinkGoesToTheBrowserUnchangedAndAFailureIsLogged) {
    auto browser = std::make_unique<platform::net::RecordingBrowser>();
    // The runtime takes ownership of the browser, so this plain pointer is kept for reading the
    // record and is valid while the runtime holds it.
    auto* opened = browser.get();
    harness.runtime().setBrowser(std::move(browser));
    struct Case {
        std::string link;
        bool opens;
    };
    // The two plain web links open. The others have another scheme, no text, a character before
    // the scheme, or a line break inside an otherwise good link.
    const Case cases[] = {
        {"https://example.com/game?ref=velmora", true},
        {"http://example.com/news", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"", false},
        {"-https://example.com", false},
        {"https://example.com/\r\nx", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // The log is emptied for each case, so the count of one belongs to this link alone.
        harness.log().clear();
        EXPECT_EQ(openProductLink(c.link), c.opens);
        EXPECT_EQ(countLog("ERROR WHEN NAVIGATING :: "), c.opens ? 0 : 1);
    }
    // A refused link must not reach the browser at all, and the accepted ones arrive in order with
    // their query text intact.
    EXPECT_EQ(opened->opened(), (std::vector<std::string>{"https://example.com/game?ref=velmora",
                                                          "http://example.com/news"}));
}

}  // namespace
}  // namespace velmora::testing
