/*
 * Checks that a loading bar puts two pictures with one position and one pivot under the root,
 * starts unfilled, keeps the fill it is given and leaves the root empty once removed.
 */
#include "Utils/LoadingBar.h"

#include <gtest/gtest.h>

#include "../shell/AssetsFixture.h"
#include "shell/Assets.h"

namespace velmora {
namespace {

class LoadingBarTest : public testing_assets::AssetsTestBase {
  protected:
    LoadingBarTest() {
        // Both regions are 32 by 4, which is where the expected width of 32 and the centre pivot
        // of 16, 2 come from.
        folders.builtinAtlas("atlas_loadingbar",
                             {{"BarLoading", 0, 0, 32, 4}, {"BarLoadingMask", 0, 4, 32, 4}}, 32, 8);
        Assets::loadAtlas("atlas_loadingbar");
    }
};

TEST_F(LoadingBarTest, TheFillStandsInFrontOfTheBarAtEitherAnchorAndGoesWithIt) {
    struct Case {
        LoadingBar::Anchor anchor;
        float pivotX, pivotY;
    };
    for (const Case& c :
         {Case{LoadingBar::Anchor::TopLeft, 0, 0}, Case{LoadingBar::Anchor::Centre, 16, 2}}) {
        SCOPED_TRACE(c.pivotX);
        LoadingBar bar = LoadingBar::add(root(), 400, 862, c.anchor);
        ASSERT_EQ(root().numChildren(), 2);
        for (int i = 0; i < 2; ++i) {
            const auto* picture = root().getChildAt(i);
            EXPECT_FLOAT_EQ(picture->x(), 400);
            EXPECT_FLOAT_EQ(picture->y(), 862);
            EXPECT_FLOAT_EQ(picture->pivotX(), c.pivotX);
            EXPECT_FLOAT_EQ(picture->pivotY(), c.pivotY);
        }
        EXPECT_TRUE(bar.shown());
        EXPECT_DOUBLE_EQ(bar.width(), 32);
        EXPECT_DOUBLE_EQ(bar.fill(), 0);
        bar.setFill(12);
        EXPECT_DOUBLE_EQ(bar.fill(), 12);
        bar.remove();
        // The cases share one root, so a picture left behind here would also break the next case's
        // count of 2.
        EXPECT_EQ(root().numChildren(), 0);
        EXPECT_FALSE(bar.shown());
    }
}

}  // namespace
}  // namespace velmora
