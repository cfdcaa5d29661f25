/*
 * Checks how level text becomes a board and how a board's paths are judged. Level strings go
 * through the parser into Board::build, and the tests read the resulting tiles, pairs, characters
 * and shops back by number. A second group draws paths by hand with connect, spoils links, colours
 * or directions on a copy and looks for the matching words in the checker's problem list. Cells of
 * these 5x5 boards are numbered row by row, so (x,y) is tile y*5+x, and the objects' second tiles
 * follow from 25.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "puzzle/Board.h"
#include "puzzle/BoardCheck.h"
#include "puzzle/LevelString.h"

namespace puzzle {
namespace {

// A failed parse is recorded as a test failure and an empty Level is handed on, so the test
// continues without reading an empty optional.
Level parsed(const std::string& text) {
    ParsedLevel result = parseLevel(text);
    EXPECT_TRUE(result.level) << text << ": " << result.error;
    return result.level.value_or(Level{});
}

// Searches for a substring in each problem, so a test depends neither on the order of the problems
// nor on their full wording.
bool mentions(const std::vector<std::string>& problems, const std::string& text) {
    for (const std::string& p : problems) {
        if (p.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Records couple, object, couple, object on 5x5: the second tiles are numbered by object records
// only, the couple pairs by couple records only.
TEST(BoardTest, RecordsNumberPairsAndSecondTilesByTheirOwnKind) {
    Board board = Board::build(parsed("1,1;3,0,0,4,0;10,1,1;8,0,4,4,4;11,3,3"), 3);
    ASSERT_EQ(board.tileCount(), 27);
    ASSERT_EQ(board.pairs().size(), 2u);
    ASSERT_EQ(board.characters().size(), 4u);
    EXPECT_EQ(board.characters()[0].gender, kFemale);
    EXPECT_EQ(board.characters()[1].gender, kMale);
    // x is the male's index among the characters and y the female's. A couple adds its female
    // first, so pair 1 has female 2 and male 3.
    EXPECT_EQ(board.pairs()[1].x, 3);
    EXPECT_EQ(board.pairs()[1].y, 2);
    EXPECT_EQ(board.colourOfPair(1), 1);  // type 8 under shift 3

    // The first cell of a couple record is the male's, so 8,0,4,4,4 puts him on (0,4). A head's
    // OBJECTID is the number of its pair, here 1, not his character index 3.
    const TileState& maleHead = board.tile(board.tileAt(0, 4));
    EXPECT_EQ(maleHead.TYPE(), kHead);
    EXPECT_EQ(maleHead.OBJECTID(), 1);
    EXPECT_EQ(maleHead.COLOR(), 1);
    EXPECT_TRUE(maleHead.look().fillShown);

    const ShopState& second = board.shop(1);
    EXPECT_EQ(second.TYPE, 2);
    EXPECT_EQ(second.IDTILE1, board.tileAt(3, 3));
    EXPECT_EQ(second.IDTILE2, 26);
    EXPECT_EQ(board.shop(0).IDTILE2, 25);
    // The object's grid tile 6 and its second tile 25 start out alike, and cellOf brings both back
    // to cell 6.
    for (int id : {board.tileAt(1, 1), 25}) {
        EXPECT_EQ(board.tile(id).TYPE(), kCrossable);
        EXPECT_EQ(board.tile(id).COLOR(), kEmpty);
        EXPECT_EQ(board.tile(id).OBJECTID(), 0);
        EXPECT_EQ(board.cellOf(id), board.tileAt(1, 1));
    }
    EXPECT_EQ(board.tile(board.tileAt(2, 2)).TYPE(), kNormal);
    EXPECT_EQ(board.tile(board.tileAt(2, 2)).OBJECTID(), kNone);
}

TEST(BoardTest, ColourShiftsTurnTypesRoundTheTenColours) {
    const Level level = parsed("1,1;8,0,0,4,0;3,0,4,4,4");
    // The colour is type plus shift, modulo ten: under shift 3, type 8 gives 11 and so 1, while
    // type 3 gives 6. A shift of 10 changes nothing.
    for (auto [shift, eight, three] : {std::tuple{0, 8, 3}, {3, 1, 6}, {10, 8, 3}}) {
        Board board = Board::build(level, shift);
        EXPECT_EQ(board.colourOfPair(0), eight) << shift;
        EXPECT_EQ(board.colourOfPair(1), three) << shift;
        EXPECT_EQ(board.pairOfColour(three), 1) << shift;
    }
}

// A record that cannot stand on the board is refused and leaves the board as it was.
TEST(BoardTest, RecordsThatCannotStandOnTheBoardAreRefusedWithAProblem) {
    struct Case {
        std::function<Board::Added(Board&)> add;
        const char* problem;
    };
    // Columns and rows count from 0, so column 5 is already outside. The record {4, 1, 2, 1, 2}
    // names one free cell for both heads: a couple has to be tested against itself as well as
    // against the board.
    const Case cases[] = {
        {[](Board& b) {
             return b.addCouple({4, 5, 0, 0, 2}, 0);
         },
         "off the board"},
        {[](Board& b) {
             return b.addCouple({4, 0, 0, 0, 2}, 0);
         },
         "cell already taken"},
        {[](Board& b) {
             return b.addCouple({3, 2, 2, 0, 4}, 0);
         },
         "on the board already"},
        {[](Board& b) {
             return b.addCouple({4, 1, 2, 1, 2}, 0);
         },
         "cell already taken"},
        {[](Board& b) {
             return b.addCouple({12, 2, 2, 3, 3}, 0);
         },
         "not one of 0..9"},
        {[](Board& b) {
             return b.addObject({15, 3, 3});
         },
         "not one of 10..14"},
        {[](Board& b) {
             return b.addObject({10, 2, 0});
         },
         "cell taken"},
        {[](Board& b) {
             return b.addObject({10, 6, 1});
         },
         "off the board"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        // The couple on the board stands on (0,0) and (2,0).
        Board board = Board::build(parsed("1,1;3,0,0,2,0"), 0);
        // Comparing with this copy tile by tile catches a half-placed couple, whose first head was
        // set before the second was refused; the counts alone could miss it.
        const Board before = board;
        const Board::Added added = c.add(board);
        EXPECT_EQ(added.index, kNone);
        EXPECT_NE(added.problem.find(c.problem), std::string::npos) << added.problem;
        EXPECT_EQ(board.records().size(), before.records().size());
        EXPECT_EQ(board.pairs().size(), 1u);
        EXPECT_EQ(board.characters().size(), 2u);
        EXPECT_TRUE(board.shops().empty());
        for (int t = 0; t < board.tileCount(); ++t) {
            EXPECT_EQ(board.tile(t).TYPE(), before.tile(t).TYPE());
            EXPECT_EQ(board.tile(t).OBJECTID(), before.tile(t).OBJECTID());
        }
    }
}

// A board with two couples, one joined and one with a short path, drawn by hand; each case
// spoils one rule and expects the checker to name it.
class BoardCheckTest : public ::testing::Test {
  protected:
    // Couple 0 has its heads on cells 0 and 4, couple 1 on 10 and 12. Shift 0 keeps each colour
    // equal to its couple type, so the cases below can write colours as plain types.
    BoardCheckTest() : board(Board::build(parsed("1,1;0,0,0,4,0;1,0,2,2,2;10,2,1"), 0)) {
        // Couple 0 along row 0, couple 1 from (0,2) to (1,2); the object at (2,1) is free.
        draw({0, 1, 2, 3, 4});
        // Stops one cell short of the head on 12, which leaves a valid path that is not joined.
        draw({10, 11});
    }
    void draw(const std::vector<int>& cells) {
        for (std::size_t i = 1; i < cells.size(); ++i) {
            board.connect(cells[i - 1], cells[i], stepDirection(cells[i - 1], cells[i], 5));
        }
    }
    Board board;
};

TEST_F(BoardCheckTest, AGoodBoardHasNoProblemsAndIsNotSolvedUntilCovered) {
    // The index after << is evaluated only when the expectation fails, and then the list has an
    // entry.
    EXPECT_TRUE(pathProblems(board).empty()) << pathProblems(board)[0];
    const std::vector<std::string> unsolved = solvedProblems(board);
    EXPECT_TRUE(mentions(unsolved, "couple 1 has no path from one head to the other"));
    EXPECT_TRUE(mentions(unsolved, "cell 5 is not covered"));
    EXPECT_FALSE(mentions(unsolved, "couple 0"));
    EXPECT_FALSE(isSolved(board));
}

TEST_F(BoardCheckTest, EachSpoiledRuleIsNamed) {
    struct Case {
        const char* what;
        std::function<void(Board&)> spoil;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"one-sided link", [](Board& b) { b.tile(2).setPREV(kNone); }, "without a link"},
        {"missing direction", [](Board& b) { b.tile(3).setLINEDIRECTIONNEXT(kNone); },
         "a direction without a link"},
        {"wrong direction", [](Board& b) { b.tile(1).setLINEDIRECTIONPREV(kLeft); },
         "wrong direction"},
        {"not neighbours",
         [](Board& b) {
             // Cell 20 is two rows below 11 and one column to its left. Links and colour agree on
             // both sides, so the distance is what remains to object to. Both directions are kDown
             // because each end of a link stores the direction of travel, not the way back.
             b.tile(11).setNEXT(20);
             b.tile(11).setLINEDIRECTIONNEXT(kDown);
             b.tile(20).setCOLOR(1);
             b.tile(20).setPREV(11);
             b.tile(20).setLINEDIRECTIONPREV(kDown);
         },
         "not its neighbour"},
        {"two colours on a link", [](Board& b) { b.tile(2).setCOLOR(1); }, "another colour"},
        {"linked empty tile", [](Board& b) { b.tile(3).setCOLOR(kEmpty); }, "holds no colour"},
        {"stray colour", [](Board& b) { b.tile(20).setCOLOR(1); }, "lies on no path"},
        {"path from a plain cell",
         [](Board& b) {
             b.tile(20).setCOLOR(1);
             b.connect(20, 21, kRight);
         },
         "not a head"},
        {"head recoloured", [](Board& b) { b.tile(12).setCOLOR(5); },
         "does not hold its own heads"},
        {"two chains of one couple", [](Board& b) { b.connect(12, 17, kDown); }, "has two paths"},
        {"through a head",
         [](Board& b) {
             // Cell 4 is the last head of couple 0 and already has a PREV; giving it a NEXT puts
             // it in the middle of a path.
             b.tile(4).setNEXT(9);
             b.tile(4).setLINEDIRECTIONNEXT(kDown);
             b.tile(9).setCOLOR(0);
             b.tile(9).setPREV(4);
             b.tile(9).setLINEDIRECTIONPREV(kDown);
         },
         "head inside a path"},
        {"one path on both object tiles",
         [](Board& b) {
             // Tiles 7 and 25 belong to the same object, and one colour may lie on only one of
             // them.
             b.tile(7).setCOLOR(1);
             b.tile(25).setCOLOR(1);
         },
         "crossed twice by one path"},
        {"loop",
         [](Board& b) {
             // The links run 15, 16, 21, 20 and back to 15, so each tile has a PREV and no start
             // can be found. Tile 15 is coloured by hand because the loop has no head to take a
             // colour from.
             b.tile(15).setCOLOR(3);
             b.connect(15, 16, kRight);
             b.connect(16, 21, kDown);
             b.connect(21, 20, kLeft);
             b.connect(20, 15, kUp);
         },
         "leads to no head"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board spoiled = board;
        c.spoil(spoiled);
        // A spoiled board may break further rules too, so the expected words may stand in any
        // entry. The message tests for an empty list first, since a rule that goes unnoticed can
        // leave nothing to index.
        EXPECT_TRUE(mentions(pathProblems(spoiled), c.expected))
            << (pathProblems(spoiled).empty() ? "no problem" : pathProblems(spoiled)[0]);
    }
}

}  // namespace
}  // namespace puzzle
