/*
 * Runs the TipsScene popup on a virtual clock with touches sent to the stage, and checks its
 * random tip, its growing and shrinking, its link and its disposal. TipsWorld adds the popup to
 * the stage and counts close callbacks. A new popup is invisible and at scale 0, so the tests show
 * it and let it grow before they click. The close callback comes with the click itself, while
 * disposal waits for the shrink to end.
 */
#include "TipsOfTheDayScene/TipsScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Util/PanelWorld.h"
#include "shell/Module.h"

namespace testing_panels {
namespace {

using velmora::Module;
using velmora::TipsScene;

// The popup centred at (350, 250) of the stage, as the catalogue shows it.
constexpr float kCentreX = 350;
constexpr float kCentreY = 250;

struct TipsWorld : PanelWorld {
    TipsWorld() : PanelWorld(700, 500) {
        tip = stage.addChild(std::make_unique<TipsScene>([this] { ++closes; }));
        tip->setPosition(kCentreX, kCentreY);
    }
    // A new popup needs both setVisible(true) and show(); seconds() runs one frame past the grow
    // time, so the popup stands at full scale on return.
    void showTip() {
        tip->setVisible(true);
        tip->show();
        seconds(TipsScene::kGrowSeconds);
    }
    // The middle of the close button at the popup's scale now.
    void clickExit() {
        // ASSERT_NE leaves only this helper when the button is null; the calling test goes on.
        auto* exit = tip->exitButton();
        ASSERT_NE(exit, nullptr);
        const platform::display::Point at = exit->localToGlobal({32, 32});
        click(at.x, at.y);
    }
    // The middle of the 100 x 100 tip icon at full scale.
    void clickIcon() { click(kCentreX - 218 + 37, kCentreY + 50 + 37); }

    TipsScene* tip = nullptr;
    int closes = 0;
};

TEST(TipsScene, DrawsItsTipOnceAmongAllFrames) {
    std::vector<std::pair<int, int>> asked;
    // Answering with the upper bound pins the tip to frame 5, and recording the bounds shows that
    // one draw was made, from 1 to 5.
    Module::setRandomSource([&](int lo, int hi) {
        asked.emplace_back(lo, hi);
        return hi;
    });
    {
        TipsWorld w;
        EXPECT_EQ(w.tip->tipFrame(), 5);
        EXPECT_EQ(w.tip->tips()->currentFrame(), 5);
        EXPECT_FALSE(w.tip->tips()->isPlaying());
        EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 5}}));
    }
    // The source refers to the local vector asked, so it must be taken out before this test
    // returns.
    Module::setRandomSource(nullptr);
}

TEST(TipsScene, WithoutALinkGrowsShowsTheTipAloneAndClosesOnceAndForGood) {
    TipsWorld w;
    EXPECT_FALSE(w.tip->visible());
    EXPECT_EQ(w.tip->scaleX(), 0);
    EXPECT_EQ(w.tip->scaleY(), 0);
    EXPECT_EQ(w.tip->tipsBmp(), nullptr);

    w.tip->setVisible(true);
    w.tip->show();
    // Six frames are half the grow time: quadratic out gives 1 - 0.5 * 0.5 = 0.75 there, a linear
    // grow only 0.5.
    w.step(6);
    EXPECT_GT(w.tip->scaleX(), 0.5f);  // quadratic out: well past half way at half time
    EXPECT_LT(w.tip->scaleX(), 1);
    w.seconds(TipsScene::kGrowSeconds);
    EXPECT_EQ(w.tip->scaleX(), 1);
    EXPECT_EQ(w.tip->scaleY(), 1);

    // A double click on the close button calls back once.
    w.clickExit();
    // No frame has run since the click, so the callback does not wait for the shrink.
    EXPECT_EQ(w.closes, 1);
    EXPECT_TRUE(w.tip->closing());
    w.step(1);
    w.clickExit();
    EXPECT_EQ(w.closes, 1);
    w.seconds(TipsScene::kGrowSeconds);
    // The disposed popup is still a live object on the stage, which is why the test can go on
    // reading it through tip.
    EXPECT_TRUE(w.tip->disposed());
    EXPECT_EQ(w.tip->scaleX(), 0);
    EXPECT_EQ(w.tip->numChildren(), 0);
    EXPECT_EQ(w.tip->tips(), nullptr);
    EXPECT_EQ(w.closes, 1);
    EXPECT_TRUE(w.log().lines().empty()) << w.log().lines().front();

    // Disposed a second time: one line, nothing else.
    w.tip->dispose();
    EXPECT_EQ(w.log().lines().size(), 1u);
    EXPECT_EQ(w.tip->numChildren(), 0);
    // Twenty frames would be enough for a whole grow, so a scale still at 0 means show() does
    // nothing after disposal.
    w.tip->show();
    w.step(20);
    EXPECT_EQ(w.tip->scaleX(), 0);
}

TEST(TipsScene, TheFirstClickOnTheTipIconOpensItsLink) {
    TipsWorld w;
    auto icon = w.picture(100, 100);
    // Taken before the icon is moved away, this reference keeps the texture object alive so that
    // its disposal can be checked at the end.
    const std::shared_ptr<platform::display::Texture> texture = icon->texture();
    w.tip->setMoreGamesLink(std::move(icon), "https://example.com/tip");
    ASSERT_NE(w.tip->tipsBmp(), nullptr);
    EXPECT_EQ(w.tip->tipsBmp()->name(), "https://example.com/tip");
    // The 100-unit icon becomes 74 units wide, so its middle lies 37 in from its corner:
    // clickIcon() hits (169, 337) on the stage.
    EXPECT_FLOAT_EQ(w.tip->tipsBmp()->scaleX(), 0.74f);
    EXPECT_FLOAT_EQ(w.tip->tipsBmp()->x(), -218);
    EXPECT_FLOAT_EQ(w.tip->tipsBmp()->y(), 50);
    EXPECT_EQ(w.tip->getChildIndex(w.tip->tipsBmp()), 1);
    w.showTip();

    w.clickIcon();
    EXPECT_EQ(w.opened(), std::vector<std::string>{"https://example.com/tip"});
    EXPECT_EQ(w.closes, 0);
    // No press test: a click whose press came with a move still opens it.
    w.press(kCentreX - 218 + 20, kCentreY + 50 + 20);
    w.move(kCentreX - 218 + 40, kCentreY + 50 + 40);
    w.release(kCentreX - 218 + 40, kCentreY + 50 + 40);
    EXPECT_EQ(w.opened().size(), 2u);

    w.tip->dispose();
    EXPECT_TRUE(texture->root().disposed());
    EXPECT_EQ(w.tip->tipsBmp(), nullptr);
    w.step(1);
    EXPECT_EQ(w.tip->numChildren(), 0);
}

TEST(TipsScene, AnEmptyOrRefusedTipLinkOpensNothingAndLogsOneLine) {
    // Each link gets a world of its own, so the log counts below start from zero.
    for (const std::string link : {"", "file:///etc/passwd"}) {
        SCOPED_TRACE(link);
        TipsWorld w;
        w.tip->setMoreGamesLink(w.picture(100, 100), link);
        w.showTip();
        w.clickIcon();
        EXPECT_TRUE(w.opened().empty());
        EXPECT_EQ(w.log().lines().size(), 1u);
        EXPECT_EQ(w.log().countStartingWith("ERROR WHEN NAVIGATING :: "), 1);
        EXPECT_FALSE(w.tip->disposed());
        EXPECT_EQ(w.tip->scaleX(), 1);
    }
}

TEST(TipsScene, AGrowOrShrinkCutShortStillEndsWhereItWasGoing) {
    {
        SCOPED_TRACE("the shrink cut by a reset of every tween: the popup goes");
        TipsWorld w;
        w.showTip();
        w.clickExit();
        w.step(4);
        ASSERT_GT(w.tip->scaleX(), 0);
        // With the tweens gone nothing drives the scale any more; the popup itself must finish the
        // shrink and dispose within the next frame.
        w.harness.runtime().tweens().reset();
        w.step(1);
        EXPECT_EQ(w.tip->scaleX(), 0);
        EXPECT_EQ(w.tip->scaleY(), 0);
        EXPECT_TRUE(w.tip->disposed());
        EXPECT_EQ(w.closes, 1);
        EXPECT_TRUE(w.log().lines().empty());
    }
    {
        SCOPED_TRACE("the grow cut: the popup stands whole");
        TipsWorld w;
        w.tip->setVisible(true);
        w.tip->show();
        w.step(3);
        w.harness.runtime().tweens().stopTweensOf(w.tip);
        w.step(1);
        EXPECT_EQ(w.tip->scaleX(), 1);
        EXPECT_FALSE(w.tip->disposed());
    }
    {
        SCOPED_TRACE("a close callback that disposes the popup itself");
        TipsWorld w;
        // The popup made by TipsWorld only counts its closes, so it gives way to one with a
        // different callback; w.tip must follow, since showTip() and clickExit() work through it.
        w.stage.removeChild(w.tip, true);
        // Declared ahead of the popup because the callback captures it by reference; it is filled
        // in before a click can run the callback.
        TipsScene* self = nullptr;
        int calls = 0;
        w.tip = self = w.stage.addChild(std::make_unique<TipsScene>([&] {
            ++calls;
            self->dispose();
        }));
        self->setPosition(kCentreX, kCentreY);
        w.showTip();
        w.clickExit();
        w.seconds(TipsScene::kGrowSeconds);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(self->disposed());
        // A second dispose() would log a line, so an empty log shows that the end of the shrink
        // does not dispose the popup again.
        EXPECT_TRUE(w.log().lines().empty());
    }
}

}  // namespace
}  // namespace testing_panels
