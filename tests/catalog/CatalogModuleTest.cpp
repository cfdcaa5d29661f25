#include "catalog/CatalogModule.h"

#include <gtest/gtest.h>

#include "platform/runtime/Harness.h"

namespace velmora {
namespace {

class CatalogModuleTest : public ::testing::Test {
  protected:
    ~CatalogModuleTest() override { CatalogModule::dispose(); }

    void start() {
        CatalogModule::init(
            nullptr, "Velmora", "http://catalogue.invalid/list.txt", [this] { ++tipsClosedCalls; },
            0, 92, 0.5, 0.5);
    }

    platform::Harness harness;
    int tipsClosedCalls = 0;
};

TEST_F(CatalogModuleTest, AnUnreachableServerEndsTheLoadingAtTheNextFrameWithoutTips) {
    EXPECT_EQ(CatalogModule::percentage(), 0);
    EXPECT_FALSE(CatalogModule::finishProgress());
    start();
    EXPECT_EQ(CatalogModule::percentage(), 0);
    EXPECT_FALSE(CatalogModule::finishProgress());
    EXPECT_EQ(CatalogModule::appName(), "Velmora");
    EXPECT_EQ(CatalogModule::listUrl(), "http://catalogue.invalid/list.txt");

    harness.stepFrames(1);
    EXPECT_TRUE(CatalogModule::finishProgress());
    EXPECT_EQ(CatalogModule::percentage(), 100);

    harness.stepFrames(30);
    EXPECT_TRUE(CatalogModule::finishProgress());
    EXPECT_EQ(CatalogModule::percentage(), 100);

    EXPECT_FALSE(CatalogModule::showTipsOftheDay());
    EXPECT_FALSE(CatalogModule::tipsShowing());
    // No popup was shown, so there is nothing to close and nobody to call.
    CatalogModule::tipsClosed();
    EXPECT_EQ(tipsClosedCalls, 0);
}

TEST_F(CatalogModuleTest, PanelsStartHiddenAndFollowShowAndHide) {
    start();
    EXPECT_FALSE(CatalogModule::newsVisible());
    EXPECT_FALSE(CatalogModule::moreGamesVisible());

    CatalogModule::showNews();
    CatalogModule::showNews();
    EXPECT_TRUE(CatalogModule::newsVisible());
    CatalogModule::hideNews();
    CatalogModule::hideNews();
    EXPECT_FALSE(CatalogModule::newsVisible());

    CatalogModule::showMoreGames();
    EXPECT_TRUE(CatalogModule::moreGamesVisible());
    EXPECT_FALSE(CatalogModule::newsVisible());
    CatalogModule::hideMoreGames();
    EXPECT_FALSE(CatalogModule::moreGamesVisible());
}

TEST_F(CatalogModuleTest, ASecondStartBeginsAfresh) {
    start();
    harness.stepFrames(1);
    CatalogModule::showNews();
    start();
    EXPECT_FALSE(CatalogModule::finishProgress());
    EXPECT_EQ(CatalogModule::percentage(), 0);
    EXPECT_FALSE(CatalogModule::newsVisible());
    harness.stepFrames(1);
    EXPECT_TRUE(CatalogModule::finishProgress());

    CatalogModule::dispose();
    EXPECT_FALSE(CatalogModule::finishProgress());
    harness.stepFrames(2);
    EXPECT_FALSE(CatalogModule::finishProgress());
}

}  // namespace
}  // namespace velmora
