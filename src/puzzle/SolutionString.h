#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/Codes.h"

// A solution string of the solution table: the marker "*888*" and then one record per tile of the
// level's board, in tile order, each "type,colour,next,prev,direction to next,direction from
// prev". Colours are couple types, without a level's colour shift.

namespace puzzle {

constexpr std::string_view kSolutionMarker = "*888*";

struct TileRecord {
    int type = kNormal;
    int colour = kEmpty;
    int next = kNone;
    int prev = kNone;
    int directionNext = kNone;
    int directionPrev = kNone;
};

struct ParsedSolution {
    std::optional<std::vector<TileRecord>> tiles;
    std::string error;
};

// Checks the marker and that every record is six plain integers (-1 allowed).
ParsedSolution parseSolution(std::string_view text);
std::string writeSolution(const std::vector<TileRecord>& tiles);

}  // namespace puzzle
