#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../Object/BoardFixture.h"
#include "Scene/GameScene.h"

namespace velmora {
namespace {

// The game page on the stage, drawn at a tenth of its size so that the stage's 80 x 124 pixels
// show the design screen; touches come through the runtime's input as the player's would.
class GamePage : public GameScene {
  public:
    // A 5x5 level of its own, loaded and in play at once, without the ready sign.
    void loadLevel(const std::string& levelString) {
        mLevel = levelString;
        load({});
        startGame();
    }

  protected:
    std::string levelString() const override { return mLevel; }

  private:
    std::string mLevel;
};

class GameScenePathTest : public testing_board::BoardTestBase {
  protected:
    GameScenePathTest() {
        usePack(1);
        game = root().addChild(std::make_unique<GamePage>());
        game->setScale(0.1f);
        scene.setMultiTouch(false);
        harness.runtime().input().setTouchHandler(
            [this](const platform::TouchPoint& point) { scene.dispatchTouch(point); });
    }
    ~GameScenePathTest() override {
        harness.runtime().input().setTouchHandler(nullptr);
        game->unload();
        harness.stepFrames(1);
    }
    void touch(double x, double y, platform::TouchPhase phase) {
        harness.touch(static_cast<float>(x * 0.1), static_cast<float>(y * 0.1), phase);
        harness.stepFrames(1);
    }
    static double cx(int column) { return 50 + (column + 0.5) * 140; }
    static double cy(int row) { return 245 + (row + 0.5) * 140; }
    void drag(const std::vector<std::pair<int, int>>& cells, bool lift = true) {
        touch(cx(cells[0].first), cy(cells[0].second), platform::TouchPhase::Began);
        for (std::size_t i = 1; i < cells.size(); ++i) {
            touch(cx(cells[i].first), cy(cells[i].second), platform::TouchPhase::Moved);
        }
        if (lift) {
            touch(cx(cells.back().first), cy(cells.back().second), platform::TouchPhase::Ended);
        }
    }
    void column(int c) { drag({{c, 0}, {c, 1}, {c, 2}, {c, 3}, {c, 4}}); }

    GamePage* game = nullptr;
};

TEST_F(GameScenePathTest, ADragOnTheStageDrawsAndHandsTheWalkToTheMale) {
    game->loadLevel("1,1;0,0,0,0,4;1,2,0,2,4;2,4,0,4,4");
    drag({{0, 0}, {0, 1}, {0, 2}}, false);
    const Tile& middle = *game->tiles()[5];
    EXPECT_TRUE(middle.lineNext()->visible());
    EXPECT_TRUE(middle.linePrev()->visible());
    EXPECT_FALSE(middle.fill()->visible());
    EXPECT_EQ(game->coverageText()->text(), "12%");
    EXPECT_TRUE(game->tileLayer()->isFlattened());
    touch(cx(0), cy(3), platform::TouchPhase::Moved);
    touch(cx(0), cy(4), platform::TouchPhase::Moved);
    touch(cx(0), cy(4), platform::TouchPhase::Ended);
    EXPECT_TRUE(middle.fill()->visible());
    ASSERT_FALSE(effects().empty());
    EXPECT_EQ(effects().back(), "SFX_link_cling2");
    const Couple& male = *game->couples()[1];
    EXPECT_EQ(male.ACT(), Constant::WALK);
    runSeconds(1.6);
    EXPECT_EQ(male.ACT(), Constant::GANDENG);
    EXPECT_EQ(game->gamePhase(), GameScene::PLAY);
}

// A touch that the platform cancels (here the scene stops) ends the drag like a lift.
TEST_F(GameScenePathTest, ACancelledTouchEndsTheDrag) {
    game->loadLevel("1,1;0,0,0,0,4;1,2,0,2,4;2,4,0,4,4");
    drag({{0, 0}, {0, 1}}, false);
    ASSERT_TRUE(game->engine()->dragOpen());
    scene.stop();
    harness.stepFrames(1);
    EXPECT_FALSE(game->engine()->dragOpen());
    EXPECT_TRUE(game->tiles()[5]->fill()->visible());
}

TEST_F(GameScenePathTest, TheWarningGrowsHoldsTheBoardAndClosesOnATouchEnd) {
    game->loadLevel("1,1;0,0,0,0,4;1,2,0,2,4;2,4,0,4,4");
    for (int c : {0, 2, 4}) {
        column(c);
    }
    runSeconds(1.6);
    EXPECT_EQ(game->gamePhase(), GameScene::WARNING);
    EXPECT_TRUE(game->blackLayer()->visible());
    EXPECT_TRUE(game->warningPicture()->visible());
    EXPECT_LT(game->warningPicture()->scaleX(), 1);
    runSeconds(0.4);
    EXPECT_FLOAT_EQ(game->warningPicture()->scaleX(), 1);
    // The board takes no touches now; the dark layer closes the warning when a touch ends.
    drag({{0, 0}, {1, 0}}, false);
    EXPECT_EQ(game->board().tile(1).COLOR(), Constant::EMPTY);
    EXPECT_EQ(game->couples()[1]->ACT(), Constant::GANDENG);
    EXPECT_EQ(game->gamePhase(), GameScene::WARNING);
    touch(cx(1), cy(0), platform::TouchPhase::Ended);
    EXPECT_EQ(game->gamePhase(), GameScene::PLAY);
    EXPECT_FALSE(game->warningPicture()->visible());
    EXPECT_FALSE(game->blackLayer()->visible());
    drag({{0, 0}, {1, 0}});
    EXPECT_EQ(game->board().tile(1).COLOR(), game->board().colourOfPair(0));
}

TEST_F(GameScenePathTest, VictoryEndsTheBoardsTouches) {
    game->loadLevel("1,1;0,0,0,0,4;1,1,0,1,4;2,2,0,2,4;3,3,0,3,4;4,4,0,4,4");
    for (int c = 0; c < 5; ++c) {
        column(c);
    }
    runSeconds(1.6);
    EXPECT_EQ(game->coverageText()->text(), "100%");
    EXPECT_EQ(game->gamePhase(), GameScene::VICTORY1);
    drag({{0, 0}, {0, 1}});
    EXPECT_EQ(game->couples()[1]->ACT(), Constant::GANDENG);
}

// The path that goes above another at a board object is drawn above it: the two tiles change
// places in the tile layer.
TEST_F(GameScenePathTest, AnExchangeOfAnObjectsTilesChangesTheirDrawingOrder) {
    game->loadLevel("1,1;0,0,2,4,2;1,2,0,2,4;10,2,2");
    drag({{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}});
    drag({{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}});
    platform::display::Sprite& layer = *game->tileLayer();
    EXPECT_LT(layer.getChildIndex(game->tiles()[12]), layer.getChildIndex(game->tiles()[25]));
    drag({{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}});
    EXPECT_GT(layer.getChildIndex(game->tiles()[12]), layer.getChildIndex(game->tiles()[25]));
    EXPECT_EQ(game->shops()[0]->clip()->currentFrame(), 2);
    EXPECT_EQ(game->shops()[0]->IDTILE2(), 12);
}

}  // namespace
}  // namespace velmora
