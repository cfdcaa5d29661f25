/*
 * Follows the next links of a parsed solution from one head of each couple to the other and lists
 * the cells passed. The tile count is checked against the board before the links are walked, and
 * the first failure ends the whole reading with an error and no paths.
 */
#include "puzzle/SolutionPath.h"

#include "puzzle/SolutionString.h"

namespace puzzle {

SolutionPaths solutionPaths(const Level& level, std::string_view solution) {
    SolutionPaths result;
    const ParsedSolution parsed = parseSolution(solution);
    if (!parsed.tiles) {
        result.error = parsed.error;
        return result;
    }
    const std::vector<TileRecord>& tiles = *parsed.tiles;
    const int n = level.size();
    // Tiles after the n * n cells belong to the board objects, in object order: a 5x5 board with
    // two objects has 27 tiles, and tiles 25 and 26 are the objects' second ones.
    const int count = n * n + static_cast<int>(level.objects.size());
    if (static_cast<int>(tiles.size()) != count) {
        result.error = "the solution has " + std::to_string(tiles.size()) + " tiles, the board " +
                       std::to_string(count);
        return result;
    }
    for (int c = 0; c < static_cast<int>(level.couples.size()); ++c) {
        const int male = level.maleCell(c);
        const int female = level.femaleCell(c);
        const int start = tiles[male].prev == kNone ? male : female;
        const int end = start == male ? female : male;
        std::vector<PathCell> cells;
        int at = start;
        // A path visits each tile once, so a longer walk is a loop.
        while (at != kNone && static_cast<int>(cells.size()) <= count) {
            if (at < 0 || at >= count) {
                result.error = "couple " + std::to_string(c) + " links to tile " +
                               std::to_string(at) + ", off the board";
                // A fresh result is returned so that paths of earlier couples are dropped with the
                // error.
                return {{}, result.error};
            }
            const int cell = at < n * n ? at : level.objectCell(at - n * n);
            // Cells are numbered row by row: on a 5x5 board cell 7 is column 2, row 1.
            cells.push_back({cell % n, cell / n});
            if (at == end) {
                break;
            }
            at = tiles[at].next;
        }
        if (at != end) {
            result.error = "couple " + std::to_string(c) + "'s path does not reach its partner";
            return {{}, result.error};
        }
        result.paths.push_back(std::move(cells));
    }
    return result;
}

}  // namespace puzzle
