#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "puzzle/LevelString.h"

// The stored solution of a level read as one path of cells per couple: from the couple's start
// head (the head whose tile has no previous link) along the next links to the other head. A board
// object's second tile stands for the object's cell, so a path lists the cell it crosses there.

namespace puzzle {

struct PathCell {
    int column = 0;
    int row = 0;
    bool operator==(const PathCell&) const = default;
};

struct SolutionPaths {
    // In couple record order; empty when error is set.
    std::vector<std::vector<PathCell>> paths;
    std::string error;
};

// Fails, saying why, when the string does not parse, has another number of tiles than the
// level's board, or when a couple's links leave the board, loop, or do not end on its partner.
SolutionPaths solutionPaths(const Level& level, std::string_view solution);

}  // namespace puzzle
