#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "puzzle/Board.h"
#include "puzzle/Codes.h"

// A hint: one couple's stored solution path, read from the level's solution string when the
// player asks for it, and the test of whether the live board has followed it.

namespace puzzle {

// One tile of the hint, with the links and directions of its record.
struct HintStep {
    int tile = kNone;
    int next = kNone;
    int prev = kNone;
    int directionNext = kNone;
    int directionPrev = kNone;
};

struct HintPath {
    // In tile order.
    std::vector<HintStep> steps;
    // Records that could not be read, and a record count that does not match the board.
    std::vector<std::string> problems;
};

// The tiles of a couple type's path: record t + 1 describes tile t, for t from 0 to tileCount - 1,
// and a record belongs to the path when its stored colour is the couple type itself (the table
// holds couple types, unshifted; a free tile's colour 10 is no couple's). The text is split where
// it stands and only what the hint uses is read: the marker and the tile type are passed over, and
// the links and directions only of the path's own records. A record that cannot be read is left
// out with a problem; the rest of the path is still given.
HintPath readHintPath(std::string_view solution, int coupleType, int tileCount);

// Whether every tile of the hint carries the colour on the board: a board object's tile counts
// when either of the object's two tiles does, whichever one the player's path took. Only colours
// are compared; the path may take further cells.
bool hintFollowed(const Board& board, const std::vector<int>& hintWay, int colour);

}  // namespace puzzle
