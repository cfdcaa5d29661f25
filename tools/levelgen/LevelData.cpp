/*
 * Replays a solved level's paths onto a freshly built board; the tile records and the solution
 * string are both read back from that one board.
 */
#include "LevelData.h"

#include <algorithm>

namespace levelgen {

puzzle::Board solvedBoard(const SolvedLevel& solved) {
    const Level& level = solved.level;
    const int n = level.size();
    puzzle::Board board = puzzle::Board::build(level, 0);
    for (const std::vector<int>& path : solved.paths) {
        std::vector<int> cells = path;
        if (!solved.storedFromMale) {
            std::reverse(cells.begin(), cells.end());
        }
        int previous = puzzle::kNone;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const puzzle::TileState& grid = board.tile(cells[i]);
            const bool gridTaken = grid.isCrossable() && grid.COLOR() != kEmpty;
            const int tile = gridTaken ? board.shop(grid.OBJECTID()).IDTILE2 : cells[i];
            if (i > 0) {
                board.connect(previous, tile, stepDirection(cells[i - 1], cells[i], n));
            }
            // Keeps the tile really used rather than the grid cell, so the step leaving a crossing
            // starts from the object's second tile when that one was taken.
            previous = tile;
        }
    }
    return board;
}

std::vector<TileRecord> solutionTiles(const SolvedLevel& solved) {
    return solvedBoard(solved).records();
}

std::string writeSolution(const SolvedLevel& solved) {
    return puzzle::writeSolution(solutionTiles(solved));
}

}  // namespace levelgen
