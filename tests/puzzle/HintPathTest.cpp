/*
 * Checks that a couple's hint can be read straight from a stored solution string and compared with
 * what is drawn on a board. The first tests run readHintPath on the level tables and hold its
 * steps against the records of the full solution parser. Short handwritten strings then show which
 * fields are read and what counts as a problem. The last test draws links on a board and asks
 * hintFollowed whether they satisfy a list of tiles. Hints are requested by unshifted couple type,
 * whereas the board comparison takes the shifted colour.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/Hint.h"
#include "data/Level.h"
#include "puzzle/Board.h"
#include "puzzle/HintPath.h"
#include "puzzle/LevelString.h"
#include "puzzle/SolutionString.h"

namespace puzzle {
namespace {

// Keeps the order of the steps, so comparing the result with a list also tests the order in which
// the hint was read.
std::vector<int> tilesOf(const HintPath& path) {
    std::vector<int> tiles;
    for (const HintStep& step : path.steps) {
        tiles.push_back(step.tile);
    }
    return tiles;
}

// Every couple of every level: the hint holds exactly the tiles of the stored path, from one head
// along NEXT to the other, with each record's links and directions; no free tile is in any hint.
TEST(HintPathTest, EachCouplesHintIsItsStoredSolutionPath) {
    for (int pack = 1; pack <= kPackCount; ++pack) {
        for (int index = 0; index < kLevelsPerPack; ++index) {
            SCOPED_TRACE(std::to_string(pack) + "_" + std::to_string(index));
            const Level level = *parseLevel(::Level::LEVELSTRING[pack][index]).level;
            const std::string_view solution = Hint::HINTSTRING[pack][index];
            const std::vector<TileRecord> records = *parseSolution(solution).tiles;
            const int tileCount = static_cast<int>(records.size());
            int hinted = 0;
            for (std::size_t c = 0; c < level.couples.size(); ++c) {
                const int type = level.couples[c].type;
                const HintPath hint = readHintPath(solution, type, tileCount);
                ASSERT_TRUE(hint.problems.empty()) << hint.problems.front();
                std::vector<int> path;
                const int male = level.maleCell(static_cast<int>(c));
                const int female = level.femaleCell(static_cast<int>(c));
                // The stored path may start at either head, and the one without a prev is its
                // start. The size limit ends the walk if the links form a loop; the path is then
                // longer than the record list and the comparison below fails.
                for (int at = records[male].prev == kNone ? male : female;
                     at != kNone && path.size() <= records.size(); at = records[at].next) {
                    path.push_back(at);
                }
                // Hint steps come in record order, that is by rising tile number, not in walking
                // order, so the walked path is sorted before the two are compared.
                std::sort(path.begin(), path.end());
                ASSERT_EQ(tilesOf(hint), path) << "couple type " << type;
                for (const HintStep& step : hint.steps) {
                    const TileRecord& r = records[step.tile];
                    EXPECT_EQ(step.next, r.next);
                    EXPECT_EQ(step.prev, r.prev);
                    EXPECT_EQ(step.directionNext, r.directionNext);
                    EXPECT_EQ(step.directionPrev, r.directionPrev);
                }
                hinted += static_cast<int>(hint.steps.size());
            }
            int free = 0;
            for (const TileRecord& r : records) {
                free += r.colour == kEmpty;
            }
            // The sum closes the account for the level: a coloured tile missing from its hint, or
            // one counted in two hints, would upset it.
            EXPECT_EQ(hinted + free, tileCount);
        }
    }
}

// The table's one level with a couple of type 0 and a board object that only one path crosses:
// the object's free second tile belongs to no hint, type 0's included.
TEST(HintPathTest, AFreeSecondTileIsInNoHint) {
    const Level level = *parseLevel(::Level::LEVELSTRING[4][50]).level;
    const std::string_view solution = Hint::HINTSTRING[4][50];
    const std::vector<TileRecord> records = *parseSolution(solution).tiles;
    int freeTile = kNone;
    for (int t = 0; t < static_cast<int>(records.size()); ++t) {
        if (records[t].colour == kEmpty) {
            freeTile = t;
        }
    }
    // Numbers from size*size upwards belong to second tiles, so this proves that the free tile is
    // not a grid cell. It also stops the test when no free tile was found.
    ASSERT_GE(freeTile, level.size() * level.size());
    // Types the level has no couple for are asked as well; their hints must not pick up the free
    // tile either.
    for (int type = 0; type < kCoupleTypes; ++type) {
        const std::vector<int> tiles =
            tilesOf(readHintPath(solution, type, static_cast<int>(records.size())));
        EXPECT_EQ(std::count(tiles.begin(), tiles.end(), freeTile), 0) << "type " << type;
    }
}

TEST(HintPathTest, ReadsOnlyWhatItUsesAndNamesWhatItCannotRead) {
    struct Case {
        const char* name;
        std::string solution;
        int tileCount;
        std::vector<int> tiles;
        // The number of problems expected, not their wording.
        int problems;
    };
    // A record holds tile type, colour, next, prev, direction of next and direction of prev, and
    // its place after the marker is its tile number. The cases ask for type 2. A bad record of
    // that type is left out with one problem while the good ones are kept; a bad link in another
    // couple's record is ignored. An unreadable colour counts as a problem because the record's
    // couple cannot be told. A record count that differs from tileCount adds one problem but does
    // not empty the hint.
    const std::vector<Case> cases{
        {"the marker and the tile type are not read",
         "marker;x,2,1,-1,1,-1;,2,-1,0,-1,1;0,3,-1,-1,-1,-1",
         3,
         {0, 1},
         0},
        {"another couple's records with links that cannot be read are passed over",
         "*888*;1,2,1,-1,1,-1;1,2,-1,0,-1,1;0,3,a,b,c,d",
         3,
         {0, 1},
         0},
        {"a record of its own with a link that cannot be read",
         "*888*;1,2,1,-1,1,-1;1,2,-1,0,-1,x;0,3,-1,-1,-1,-1",
         3,
         {0},
         1},
        {"a record of its own with five fields", "*888*;1,2,1,-1,1,-1;1,2,-1,0,-1", 2, {0}, 1},
        {"a record of its own with seven fields", "*888*;1,2,1,-1,1,-1,0;1,2,-1,0,-1,1", 2, {1}, 1},
        {"a colour that cannot be read", "*888*;1,-1,1,-1,1,-1;1,2,-1,0,-1,1", 2, {1}, 1},
        {"fewer records than tiles", "*888*;1,2,1,-1,1,-1", 2, {0}, 1},
        {"more records than tiles", "*888*;1,2,1,-1,1,-1;1,2,-1,0,-1,1", 1, {0}, 1},
        {"a free tile's colour 10 is no couple type", "*888*;3,10,-1,-1,-1,-1", 1, {}, 0},
    };
    for (const Case& c : cases) {
        const HintPath hint = readHintPath(c.solution, 2, c.tileCount);
        EXPECT_EQ(tilesOf(hint), c.tiles) << c.name;
        EXPECT_EQ(static_cast<int>(hint.problems.size()), c.problems) << c.name;
    }
    const HintPath hint = readHintPath("*888*;1,2,1,-1,1,-1;1,2,-1,0,-1,1", 2, 2);
    ASSERT_EQ(hint.steps.size(), 2u);
    EXPECT_EQ(hint.steps[0].next, 1);
    EXPECT_EQ(hint.steps[0].prev, kNone);
    EXPECT_EQ(hint.steps[0].directionNext, kRight);
    EXPECT_EQ(hint.steps[1].prev, 0);
    // The direction of prev is that of the step into this tile: going from tile 0 to tile 1 is a
    // move right, so both ends of the link hold kRight.
    EXPECT_EQ(hint.steps[1].directionPrev, kRight);
}

// A 5x5 board: couple type 4 from (0,0) down to (0,4), couple type 7 from (1,2) across row 2
// through the board object at (2,2), whose tiles are 12 and 25.
TEST(HintPathTest, AHintIsFollowedWhenEveryTileCarriesItsColourEitherTileAtAnObject) {
    const Level level = *parseLevel("1,1;4,0,0,0,4;7,1,2,4,2;10,2,2").level;
    const std::vector<int> column{0, 5, 10, 15, 20};
    const std::vector<int> row{11, 12, 13, 14};
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> links;
        std::vector<int> hint;
        // Holds a couple type; colourOf turns it into the board's colour just before the check.
        int colour;
        bool followed;
    };
    // Only the listed tiles are judged, so the detour over 1 and 6 does no harm, while a single
    // uncoloured tile such as 15 is enough to fail. At the object, 12 and 25 stand for each other
    // in both directions. An empty hint asks for nothing and counts as followed. The board ends at
    // tile 25, so 26 is answered with false.
    const std::vector<Case> cases{
        {"the whole column", {{0, 5}, {5, 10}, {10, 15}, {15, 20}}, column, 4, true},
        {"one cell short", {{0, 5}, {5, 10}}, column, 4, false},
        {"further cells taken as well",
         {{0, 1}, {1, 6}, {6, 5}, {5, 10}, {10, 15}, {15, 20}},
         column,
         4,
         true},
        {"another colour over the cells", {{11, 12}}, {11, 12}, 4, false},
        {"the row on the object's grid tile", {{11, 12}, {12, 13}, {13, 14}}, row, 7, true},
        {"the row on the object's second tile, the hint on its grid tile",
         {{11, 25}, {25, 13}, {13, 14}},
         row,
         7,
         true},
        {"the hint on the second tile, the row on the grid tile",
         {{11, 12}, {12, 13}, {13, 14}},
         {11, 25, 13, 14},
         7,
         true},
        {"the row broken at the object", {{11, 12}}, row, 7, false},
        {"an empty hint", {}, {}, 7, true},
        {"a tile the board does not have", {}, {26}, 7, false},
    };
    for (const Case& c : cases) {
        // Shift 3 makes types and colours differ: type 4 is drawn in colour 7 and type 7 in colour
        // 0. A comparison that forgot the shift would fail here.
        Board board = Board::build(level, 3);
        for (const auto& [a, b] : c.links) {
            // cellOf turns second tile 25 into cell 12 first, so the links 11 to 25 and 25 to 13
            // both come out as steps to the right. The raw number 25 would not describe a
            // neighbour.
            board.connect(a, b, stepDirection(board.cellOf(a), board.cellOf(b), 5));
        }
        EXPECT_EQ(hintFollowed(board, c.hint, colourOf(c.colour, 3)), c.followed) << c.name;
    }
}

}  // namespace
}  // namespace puzzle
