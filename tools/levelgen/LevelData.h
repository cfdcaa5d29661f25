#pragma once

#include <string>
#include <vector>

#include "puzzle/Board.h"
#include "puzzle/Cells.h"
#include "puzzle/Codes.h"
#include "puzzle/LevelString.h"
#include "puzzle/SolutionString.h"

// The level tools work on the game's own reading of the tables (the puzzle library) and add the
// solved form of a level: the couples' paths that win it. Both table strings are written from a
// SolvedLevel, so the two can never disagree.

namespace levelgen {

using puzzle::boardSize;
using puzzle::CoupleRecord;
using puzzle::kCrossable;
using puzzle::kDown;
using puzzle::kEmpty;
using puzzle::kFirstObjectCode;
using puzzle::kHead;
using puzzle::kLastObjectCode;
using puzzle::kLeft;
using puzzle::kLevelCount;
using puzzle::kLevelsPerPack;
using puzzle::kNormal;
using puzzle::kPackCount;
using puzzle::kRight;
using puzzle::kTail;
using puzzle::kUp;
using puzzle::Level;
using puzzle::ObjectRecord;
using puzzle::ParsedLevel;
using puzzle::ParsedSolution;
using puzzle::parseLevel;
using puzzle::parseSolution;
using puzzle::seasonOf;
using puzzle::stepDirection;
using puzzle::TileRecord;
using puzzle::writeLevel;

inline int tableIndex(int pack, int levelIndex) {
    return (pack - 1) * kLevelsPerPack + levelIndex;
}

struct SolvedLevel {
    Level level;
    // Per couple, in couple-record order: the cells of its path from the male to the female.
    std::vector<std::vector<int>> paths;
    // Whether the solution string stores the paths from the male's head (else from the female's).
    bool storedFromMale = true;
};

// The winning board, built as the game builds it with no colour shift (so colours are couple
// types) and the paths drawn on it. A board object crossed by one path holds it on its grid tile;
// of two paths, the earlier couple record takes the grid tile.
puzzle::Board solvedBoard(const SolvedLevel& solved);
std::vector<TileRecord> solutionTiles(const SolvedLevel& solved);
std::string writeSolution(const SolvedLevel& solved);

}  // namespace levelgen
