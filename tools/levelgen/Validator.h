#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "LevelData.h"

// Checks the level table and the solution table against every rule the game relies on: the
// format and ranges of each string, what holds in every level, the per-pack and whole-table
// figures, each solution against its level, and (with the solver) that each level has exactly one
// solution. Each problem is one line naming the level.

namespace levelgen {

struct SolutionFacts {
    // Paths stored from the male's head and from the female's.
    int fromMale = 0;
    int fromFemale = 0;
    int crossedTwice = 0;
    int crossedStraight = 0;
    int crossedTurning = 0;
    int crossedOnce = 0;
};

struct TableReport {
    std::vector<std::string> problems;
    int uniqueLevels = 0;
    int levelsWithSeveralSolutions = 0;
    long long solverNodes = 0;

    bool ok() const { return problems.empty(); }
};

// Problems of one level string; on success `level` holds the parsed level.
std::vector<std::string> checkLevel(int pack, int index, std::string_view text, Level& level);

// Problems of one solution string against its (valid) level.
std::vector<std::string> checkSolution(const Level& level, std::string_view text,
                                       SolutionFacts& facts);

// Both tables in table order (pack 1 level 0 first), 360 strings each.
TableReport validateTable(const std::vector<std::string>& levels,
                          const std::vector<std::string>& solutions, bool checkUniqueness = true);

}  // namespace levelgen
