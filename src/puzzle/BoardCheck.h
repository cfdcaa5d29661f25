#pragma once

#include <string>
#include <vector>

#include "puzzle/Board.h"

// The rules a board's paths keep, checked: by the level tools on every stored solution, and by
// the path engine's tests after every event. Each problem is one line naming the tile, couple or
// board object.

namespace puzzle {

// Links mutual, in range and between neighbouring cells with a direction exactly where a link is
// and the same direction on both ends; one colour along every link; empty tiles unlinked; every
// coloured tile on a chain that starts at a head of its colour and passes no other head; at most
// one chain per couple; no chain on both tiles of one board object; heads in their couple's
// colour.
std::vector<std::string> pathProblems(const Board& board);

// What keeps a board whose paths keep the rules from being won: a couple whose path does not run
// from one head to the other, or a cell that no path covers (a board object's cell is covered by
// either of its tiles).
std::vector<std::string> solvedProblems(const Board& board);

inline bool isSolved(const Board& board) {
    return pathProblems(board).empty() && solvedProblems(board).empty();
}

}  // namespace puzzle
