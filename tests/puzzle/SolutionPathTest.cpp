/*
 * Checks that a stored solution string can be turned back into one path of cells for each couple.
 * A small hand-made board covers the normal path, its reverse and the refusals; tile records are
 * written with writeSolution and read by solutionPaths. The last test then runs over the stored
 * levels and their solutions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/Hint.h"
#include "data/Level.h"
#include "puzzle/Cells.h"
#include "puzzle/SolutionPath.h"
#include "puzzle/SolutionString.h"

namespace puzzle {
namespace {

// A 5x5 board: one couple, the male at (0, 0) and the female at (2, 0), and a board object at
// (1, 0) between them, whose second tile is 25.
constexpr std::string_view kLevel = "1,1;0,0,0,2,0;10,1,0";

std::vector<TileRecord> joinedThroughTheObject() {
    // 25 cells plus the object's second tile make 26. A cell's first tile is row * 5 + column, so
    // the female at (2, 0) is tile 2.
    std::vector<TileRecord> tiles(26);
    tiles[0] = {kHead, 0, 25, kNone, kRight, kNone};
    // The path goes from tile 0 through 25 to 2 and skips tile 1, although 1 and 25 share the cell
    // (1, 0). The third value of a record is the next tile, the fourth the previous one.
    tiles[25] = {kCrossable, 0, 2, 0, kRight, kRight};
    tiles[2] = {kHead, 0, kNone, 25, kNone, kRight};
    return tiles;
}

TEST(SolutionPathTest, ACouplesPathRunsFromItsStartHeadThroughTheObjectsCell) {
    const Level level = *parseLevel(kLevel).level;
    const SolutionPaths read = solutionPaths(level, writeSolution(joinedThroughTheObject()));
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.paths.size(), 1u);
    EXPECT_EQ(read.paths[0], (std::vector<PathCell>{{0, 0}, {1, 0}, {2, 0}}));

    // Stored from the female's side, the path starts at her cell.
    std::vector<TileRecord> reversed(26);
    // The start is the head without a previous tile, whichever partner that is.
    reversed[2] = {kHead, 0, 25, kNone, kLeft, kNone};
    reversed[25] = {kCrossable, 0, 0, 2, kLeft, kLeft};
    reversed[0] = {kHead, 0, kNone, 25, kNone, kLeft};
    EXPECT_EQ(solutionPaths(level, writeSolution(reversed)).paths[0],
              (std::vector<PathCell>{{2, 0}, {1, 0}, {0, 0}}));
}

TEST(SolutionPathTest, ASpoiledSolutionIsRefusedWithItsReason) {
    const Level level = *parseLevel(kLevel).level;
    struct Spoil {
        const char* what;
        std::function<void(std::vector<TileRecord>&)> spoil;
        std::string problem;
    };
    // In the loop case, tiles 25 and 1 point at each other, so following the links would go on for
    // ever. The reader has to stop and report it as a path that misses its partner.
    const std::vector<Spoil> spoils = {
        {"a tile short", [](auto& t) { t.pop_back(); }, "the solution has 25 tiles, the board 26"},
        {"a link off the board", [](auto& t) { t[25].next = 99; },
         "links to tile 99, off the board"},
        {"a dead end", [](auto& t) { t[25].next = kNone; }, "does not reach its partner"},
        {"a loop", [](auto& t) { t[25].next = 1, t[1].next = 25; }, "does not reach its partner"},
    };
    for (const Spoil& s : spoils) {
        SCOPED_TRACE(s.what);
        std::vector<TileRecord> tiles = joinedThroughTheObject();
        s.spoil(tiles);
        const SolutionPaths read = solutionPaths(level, writeSolution(tiles));
        EXPECT_NE(read.error.find(s.problem), std::string::npos) << read.error;
        // A refused solution gives no partial paths.
        EXPECT_TRUE(read.paths.empty());
    }
    // The marker is checked before the tile count: this text holds a single tile, yet the error
    // names the marker.
    EXPECT_EQ(solutionPaths(level, "*88*;1,0,-1,-1,-1,-1").error, "the solution marker is missing");
}

// Every stored solution gives each couple a path of neighbouring cells from one head to the
// other.
TEST(SolutionPathTest, EveryStoredSolutionReadsAsNeighbouringCellsBetweenPartners) {
    for (int pack = kFirstPack; pack <= kPackCount; ++pack) {
        for (int index = 0; index < kLevelsPerPack; ++index) {
            SCOPED_TRACE(std::to_string(pack) + "_" + std::to_string(index));
            // The leading :: picks the global Level with the stored strings; inside this
            // namespace, plain Level is the parsed record.
            const Level level = *parseLevel(::Level::LEVELSTRING[pack][index]).level;
            const SolutionPaths read = solutionPaths(level, Hint::HINTSTRING[pack][index]);
            ASSERT_EQ(read.error, "");
            ASSERT_EQ(read.paths.size(), level.couples.size());
            for (std::size_t c = 0; c < read.paths.size(); ++c) {
                const std::vector<PathCell>& path = read.paths[c];
                const CoupleRecord& couple = level.couples[c];
                const PathCell male{couple.maleColumn, couple.maleRow};
                const PathCell female{couple.femaleColumn, couple.femaleRow};
                ASSERT_GE(path.size(), 2u);
                // Either partner may be the start, since a solution can be stored from both sides.
                EXPECT_TRUE((path.front() == male && path.back() == female) ||
                            (path.front() == female && path.back() == male));
                for (std::size_t i = 1; i < path.size(); ++i) {
                    // stepDirection gives kNone for two cells that are not neighbours, so a jump
                    // in the path fails here.
                    EXPECT_NE(stepDirection(path[i - 1].column, path[i - 1].row, path[i].column,
                                            path[i].row),
                              kNone);
                }
            }
        }
    }
}

}  // namespace
}  // namespace puzzle
