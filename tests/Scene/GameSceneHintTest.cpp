#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../puzzle/PathEngineDriver.h"
#include "GameScreenFixture.h"
#include "data/Hint.h"
#include "data/Level.h"
#include "puzzle/Cells.h"
#include "puzzle/SolutionString.h"

// The hint on the page: the choice under the dark layer, the path it draws, the counter and the
// save, and the test after every drag.

namespace velmora {
namespace {

using testing_game::GameScreenTest;
using testing_game::kThreeColumns;

// A solution string for a board of n x n cells and `objects` board objects (the second tile of
// object k stands on objectCells[k]): each path, given by its tiles from its start, holds its
// couple type's records; every other tile is free.
std::string solutionOf(int n, const std::vector<int>& objectCells,
                       const std::vector<std::pair<int, std::vector<int>>>& paths) {
    std::vector<puzzle::TileRecord> records(n * n + objectCells.size());
    auto cellOf = [&](int tile) { return tile < n * n ? tile : objectCells[tile - n * n]; };
    for (const auto& [type, tiles] : paths) {
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            puzzle::TileRecord& r = records[tiles[i]];
            r.colour = type;
            if (i + 1 < tiles.size()) {
                r.next = tiles[i + 1];
                r.directionNext = puzzle::stepDirection(cellOf(tiles[i]), cellOf(tiles[i + 1]), n);
            }
            if (i > 0) {
                r.prev = tiles[i - 1];
                r.directionPrev = puzzle::stepDirection(cellOf(tiles[i - 1]), cellOf(tiles[i]), n);
            }
        }
    }
    return puzzle::writeSolution(records);
}

// The three columns of kThreeColumns, each stored from its male at the top.
const std::string kColumnsSolution =
    solutionOf(5, {}, {{0, {0, 5, 10, 15, 20}}, {1, {2, 7, 12, 17, 22}}, {2, {4, 9, 14, 19, 24}}});

// What a hint tile draws: each shown piece as (turn in degrees, frame), in order.
std::vector<std::pair<int, int>> pieces(const TileHint& hint) {
    std::vector<std::pair<int, int>> out;
    if (!hint.visible()) {
        return out;
    }
    for (const platform::display::MovieClip* piece : {hint.linePrev(), hint.lineNext()}) {
        if (piece && piece->visible()) {
            const int degrees =
                static_cast<int>(std::lround(piece->rotation() * Constant::RADIAN_CONV));
            out.push_back({(degrees % 360 + 360) % 360, piece->currentFrame()});
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

class GameHintTest : public GameScreenTest {
  protected:
    // The hint choice of a couple's male or female (couples in level-string order).
    ExtendedButton& choice(int couple, int gender) {
        return *game->hintChoices()[2 * couple + (gender == Constant::MALE ? 1 : 0)];
    }
    void askHint(int couple, int gender = Constant::MALE) {
        tap(*game->hintButton());
        ASSERT_EQ(game->gamePhase(), GameScene::PAUSE);
        tap(choice(couple, gender));
    }
    // Hint tiles that show a piece.
    std::vector<int> shownHintTiles() const {
        std::vector<int> shown;
        for (std::size_t id = 0; id < game->hintTiles().size(); ++id) {
            if (!pieces(*game->hintTiles()[id]).empty()) {
                shown.push_back(static_cast<int>(id));
            }
        }
        return shown;
    }
    bool choiceOpen() const {
        return std::any_of(game->hintChoices().begin(), game->hintChoices().end(),
                           [](const ExtendedButton* b) { return b->visible(); }) ||
               game->tapPrompt()->visible();
    }
};

TEST_F(GameHintTest, TheChoiceOpensInPlayAndATapElsewhereCostsNothing) {
    SaveManager::totalHintLeft = Module::encode(3);
    game->customSolution = kColumnsSolution;
    playLevel("0_0", kThreeColumns);
    journal.clear();
    tap(*game->hintButton());
    EXPECT_EQ(game->gamePhase(), GameScene::PAUSE);
    EXPECT_TRUE(game->blackLayer()->visible());
    EXPECT_TRUE(game->tapPrompt()->visible());
    ASSERT_EQ(game->hintChoices().size(), 6u);
    for (const ExtendedButton* b : game->hintChoices()) {
        EXPECT_TRUE(b->visible());
    }
    EXPECT_EQ(game->hintChoices()[0]->name(), "HINT1");
    EXPECT_EQ(game->hintChoices()[1]->name(), "HINT1");

    // Below the board, away from every character.
    touch(400, 1150, platform::TouchPhase::Began);
    EXPECT_EQ(game->gamePhase(), GameScene::PAUSE);
    touch(400, 1150, platform::TouchPhase::Ended);
    EXPECT_EQ(game->gamePhase(), GameScene::PLAY);
    EXPECT_FALSE(choiceOpen());
    EXPECT_FALSE(game->blackLayer()->visible());
    EXPECT_TRUE(shownHintTiles().empty());
    EXPECT_EQ(game->hintColor(), Constant::EMPTY);
    EXPECT_TRUE(game->hintButton()->enabled());
    EXPECT_EQ(Module::decode(SaveManager::totalHintLeft), 3);
    EXPECT_TRUE(noted("save").empty());
    EXPECT_TRUE(game->hintLayer()->isFlattened());
}

// Outside PLAY the action does nothing: not during the warning or the victory, nor with the
// choice already open.
TEST_F(GameHintTest, HintOutsidePlayDoesNothing) {
    for (const int phase : {GameScene::WARNING, GameScene::VICTORY1, GameScene::VICTORY2}) {
        SCOPED_TRACE(phase);
        playLevel("0_0", kThreeColumns);
        game->setPhase(phase);
        game->press("Hint");
        EXPECT_EQ(game->gamePhase(), phase);
        EXPECT_FALSE(choiceOpen());
        EXPECT_FALSE(game->blackLayer()->visible());
        game->unload();
    }
    playLevel("0_0", kThreeColumns);
    game->press("Hint");
    ASSERT_EQ(game->gamePhase(), GameScene::PAUSE);
    game->press("Hint");
    EXPECT_EQ(game->gamePhase(), GameScene::PAUSE);
    touch(400, 1150, platform::TouchPhase::Began);
    touch(400, 1150, platform::TouchPhase::Ended);
    EXPECT_EQ(game->gamePhase(), GameScene::PLAY);
    EXPECT_FALSE(choiceOpen());
}

// Each hint draws the chosen couple's path, whichever partner was tapped, uses one from the
// counter (never below zero; at zero it is still given) and saves; the Hint button then stays
// disabled, and a retry clears the hint.
TEST_F(GameHintTest, AHintDrawsTheCouplesPathUsesOneAndSaves) {
    struct Case {
        int counter;
        int couple;
        int gender;
        const char* shown;
        std::vector<int> tiles;
    };
    const std::vector<Case> cases{
        {0, 1, Constant::MALE, "0", {2, 7, 12, 17, 22}},
        {1, 1, Constant::FEMALE, "0", {2, 7, 12, 17, 22}},
        {5, 0, Constant::FEMALE, "4", {0, 5, 10, 15, 20}},
        {1235, 2, Constant::MALE, "1,234", {4, 9, 14, 19, 24}},
    };
    colourShift = 7;
    game->customSolution = kColumnsSolution;
    playLevel("0_0", kThreeColumns);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        SaveManager::totalHintLeft = Module::encode(c.counter);
        journal.clear();
        askHint(c.couple, c.gender);
        EXPECT_EQ(game->gamePhase(), GameScene::PLAY);
        EXPECT_FALSE(choiceOpen());
        const int colour = (c.couple + colourShift) % 10;
        EXPECT_EQ(game->hintColor(), colour);
        EXPECT_EQ(game->hintWay(), c.tiles);
        EXPECT_EQ(shownHintTiles(), c.tiles);
        for (const int id : c.tiles) {
            const TileHint& hint = *game->hintTiles()[id];
            EXPECT_EQ(hint.COLOR(), colour);
            for (const auto& [degrees, frame] : pieces(hint)) {
                EXPECT_EQ(frame, colour);
            }
        }
        EXPECT_EQ(game->hintCounter()->text(), c.shown);
        EXPECT_EQ(Module::decode(SaveManager::totalHintLeft), std::max(c.counter - 1, 0));
        EXPECT_EQ(noted("save"), std::vector<std::string>{"save"});
        EXPECT_TRUE(game->hintLayer()->isFlattened());

        // No second hint before this one is followed.
        EXPECT_FALSE(game->hintButton()->enabled());
        tap(*game->hintButton());
        EXPECT_EQ(game->gamePhase(), GameScene::PLAY);
        EXPECT_FALSE(choiceOpen());

        game->press("RetryLevel");
        EXPECT_EQ(game->hintColor(), Constant::EMPTY);
        EXPECT_TRUE(shownHintTiles().empty());
        EXPECT_TRUE(game->hintButton()->enabled());
        waitForPlay();
    }
}

// A path stored from the female's head draws the same pieces, tile by tile, as the same path
// stored from the male's.
TEST_F(GameHintTest, APathStoredFromEitherHeadDrawsTheSamePieces) {
    std::vector<std::vector<std::pair<int, int>>> drawn;
    for (const std::vector<int>& path :
         {std::vector<int>{0, 1, 6, 5, 10, 15, 20}, std::vector<int>{20, 15, 10, 5, 6, 1, 0}}) {
        game->customSolution = solutionOf(5, {}, {{0, path}});
        playLevel("0_0", kThreeColumns);
        askHint(0);
        std::vector<std::pair<int, int>> all;
        for (const int id : {0, 1, 6, 5, 10, 15, 20}) {
            const auto shown = pieces(*game->hintTiles()[id]);
            // The heads one piece, every other tile two.
            EXPECT_EQ(shown.size(), id == 0 || id == 20 ? 1u : 2u) << id;
            for (const auto& piece : shown) {
                all.push_back({id * 1000 + piece.first, piece.second});
            }
        }
        // (1,0) is entered from the left and left downwards: its pieces point left and down.
        const auto turn = pieces(*game->hintTiles()[1]);
        ASSERT_EQ(turn.size(), 2u);
        EXPECT_EQ(turn[0].first, 90);
        EXPECT_EQ(turn[1].first, 180);
        drawn.push_back(all);
        game->unload();
    }
    EXPECT_EQ(drawn[0], drawn[1]);
}

// The hint goes only when a drag of its own colour has ended with every one of its cells in that
// colour; the colour stays, so the Hint button works again for another couple.
TEST_F(GameHintTest, TheHintGoesWhenADragOfItsColourCoversEveryCell) {
    game->customSolution = kColumnsSolution;
    playLevel("0_0", kThreeColumns);
    askHint(0);
    const std::vector<int> hint{0, 5, 10, 15, 20};
    struct Step {
        const char* what;
        std::vector<std::pair<int, int>> drag;
        bool followed;
    };
    const std::vector<Step> steps{
        {"another couple's whole path", {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}, false},
        {"its own colour, two cells short", {{0, 0}, {0, 1}, {0, 2}}, false},
        {"its own colour over every cell", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        drag(step.drag);
        EXPECT_EQ(shownHintTiles(), step.followed ? std::vector<int>{} : hint);
        EXPECT_EQ(game->hintButton()->enabled(), step.followed);
        EXPECT_TRUE(game->hintLayer()->isFlattened());
    }
    EXPECT_EQ(game->hintColor(), game->board().colourOfPair(0));
    // A further drag of that colour over the same cells changes nothing.
    harness.stepFrames(150);
    drag({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
    EXPECT_TRUE(shownHintTiles().empty());
    EXPECT_TRUE(game->hintButton()->enabled());
}

// At a board object either of its two tiles counts, whichever one the stored path and the
// player's path took. Couple 0 runs along row 2 and couple 1 down column 2 through the object at
// (2,2), whose tiles are 12 (the grid tile) and 25.
TEST_F(GameHintTest, EitherTileOfABoardObjectCounts) {
    const std::string level = "1,1;0,0,2,4,2;1,2,0,2,4;10,2,2";
    const std::vector<std::pair<int, int>> row{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}};
    const std::vector<std::pair<int, int>> column{{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}};
    struct Case {
        const char* what;
        int storedRowTile;
        bool columnFirst;
        int rowTakes;
    };
    const std::vector<Case> cases{
        {"stored on the second tile, drawn on the grid tile", 25, false, 12},
        {"stored on the grid tile, drawn on the second tile", 12, true, 25},
        {"stored and drawn on the grid tile", 12, false, 12},
        {"stored and drawn on the second tile", 25, true, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int storedColumnTile = c.storedRowTile == 12 ? 25 : 12;
        game->customSolution = solutionOf(
            5, {12},
            {{0, {10, 11, c.storedRowTile, 13, 14}}, {1, {2, 7, storedColumnTile, 17, 22}}});
        playLevel("0_0", level);
        askHint(0);
        std::vector<int> way{10, 11, 13, 14, c.storedRowTile};
        std::sort(way.begin(), way.end());
        ASSERT_EQ(game->hintWay(), way);
        if (c.columnFirst) {
            drag(column);
        }
        drag(row);
        EXPECT_EQ(game->board().tile(c.rowTakes).COLOR(), game->hintColor());
        EXPECT_TRUE(shownHintTiles().empty());
        EXPECT_TRUE(game->hintButton()->enabled());
        game->unload();
    }
}

// The one level of the table with a couple of type 0 and a board object that only one path
// crosses (pack 4, level index 50): under every colour shift the hint of type 0 holds exactly its
// stored path, never the object's free second tile, and the player who follows it sees it go.
TEST_F(GameHintTest, TheTypeZeroHintLeavesAFreeSecondTileOutUnderEveryShift) {
    const puzzle::Level level = *puzzle::parseLevel(Level::LEVELSTRING[4][50]).level;
    const std::string_view solution = Hint::HINTSTRING[4][50];
    const auto records = *puzzle::parseSolution(solution).tiles;
    const auto it = std::find_if(level.couples.begin(), level.couples.end(),
                                 [](const puzzle::CoupleRecord& r) { return r.type == 0; });
    ASSERT_NE(it, level.couples.end());
    const int couple = static_cast<int>(it - level.couples.begin());
    const auto path = puzzle::testing::solutionPairs(level, solution)[couple];
    std::vector<int> stored;
    for (int t = 0; t < static_cast<int>(records.size()); ++t) {
        if (records[t].colour == 0) {
            stored.push_back(t);
        }
    }
    for (colourShift = 0; colourShift <= 10; ++colourShift) {
        SCOPED_TRACE(colourShift);
        playLevel("3_50");
        askHint(couple);
        EXPECT_EQ(game->hintColor(), colourShift % 10);
        EXPECT_EQ(game->hintWay(), stored);
        drag(path);
        EXPECT_TRUE(shownHintTiles().empty());
        EXPECT_TRUE(game->hintButton()->enabled());
        game->unload();
    }
}

}  // namespace
}  // namespace velmora
