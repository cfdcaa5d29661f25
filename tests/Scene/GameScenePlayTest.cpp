#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../puzzle/PathEngineDriver.h"
#include "GameScreenFixture.h"
#include "data/Hint.h"
#include "data/Level.h"

// Levels played on the page by touches on the stage, as a player plays them.

namespace velmora {
namespace {

using testing_game::GameScreenTest;

// The first level of the table, from setLevel to the victory: its stored solution drawn couple
// by couple, each male walking to his partner before the next path is drawn.
TEST_F(GameScreenTest, ALevelOfTheTableIsWonByTouches) {
    playLevel("0_0");
    const puzzle::Level level = *puzzle::parseLevel(Level::LEVELSTRING[1][0]).level;
    const auto paths = puzzle::testing::solutionPairs(level, Hint::HINTSTRING[1][0]);
    for (std::size_t k = 0; k < paths.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(game->gamePhase(), GameScene::PLAY);
        drag(paths[k]);
        harness.stepFrames(static_cast<int>(paths[k].size()) * 24 + 30);
        EXPECT_EQ(game->couples()[2 * k + 1]->ACT(), Constant::GANDENG);
        // The last arrival opens the victory, in which the bars no longer change.
        if (k + 1 < paths.size()) {
            EXPECT_EQ(game->bars().face(k)->currentFrame(), 3);
        }
    }
    EXPECT_EQ(game->coverageText()->text(), "100%");
    EXPECT_EQ(game->gamePhase(), GameScene::VICTORY1);
    EXPECT_FALSE(game->boardListening());
    // The count of play time stops with the victory; the bars keep what they had.
    const double time = game->timePlayed();
    const double value = game->bars().value(0);
    harness.stepFrames(30);
    EXPECT_EQ(game->timePlayed(), time);
    EXPECT_EQ(game->bars().value(0), value);
}

// Three couples joined straight down columns 0, 2 and 3 leave two columns bare: the warning. A
// tap closes it; the paths drawn again cover the rest (the second one breaching the third, which
// is drawn again last), and the victory follows.
TEST_F(GameScreenTest, AWarningIsClosedByATapAndPlayGoesOnToTheVictory) {
    playLevel("0_0", "1,1;0,0,0,0,4;1,2,0,2,4;2,3,0,3,4");
    for (int column : {0, 2, 3}) {
        drag({{column, 0}, {column, 1}, {column, 2}, {column, 3}, {column, 4}});
    }
    harness.stepFrames(120);
    ASSERT_EQ(game->gamePhase(), GameScene::WARNING);
    EXPECT_EQ(game->coverageText()->text(), "60%");
    // A tap anywhere, the hint button too, lands on the dark layer and closes the warning.
    tap(*game->hintButton());
    EXPECT_EQ(game->gamePhase(), GameScene::PLAY);

    drag({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
    drag({{2, 0}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {2, 2}, {1, 2}, {1, 3}, {1, 4}, {2, 4}});
    drag({{3, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {3, 4}});
    EXPECT_EQ(game->coverageText()->text(), "100%");
    // Each male flies home from his partner's cell first, then walks his new path.
    harness.stepFrames(420);
    EXPECT_NE(game->victoryPanel(), nullptr);
    for (const Couple* character : game->couples()) {
        if (character->GENDER() == Constant::MALE) {
            EXPECT_EQ(character->ACT(), Constant::GANDENG);
        }
    }
}

}  // namespace
}  // namespace velmora
