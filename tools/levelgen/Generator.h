#pragma once

#include <optional>

#include "LevelData.h"
#include "LevelPlan.h"
#include "Rng.h"

// Makes a level from its plan: board objects first, then a cover of the board by the couples'
// paths (the solution), then the level written from that cover. A candidate is kept only when the
// solver proves its solution is the only one.

namespace levelgen {

struct GenerationStats {
    int attempts = 0;
    int covers = 0;
    long long solverNodes = 0;
};

// A level whose uniqueness proof takes longer than this is dropped, which keeps checking the
// whole table fast.
constexpr long long kGenerationNodeLimit = 20000;

// Whether some path has two neighbouring cells that are not consecutive on it.
bool touchesItself(const SolvedLevel& solved);

// One candidate: a solved level that keeps the plan, whatever its number of solutions. Empty when
// this attempt found no cover.
std::optional<SolvedLevel> generateCandidate(const LevelPlan& plan, Rng& rng);

// The first candidate with exactly one solution, drawing attempts from the plan's seed; empty when
// maxAttempts ran out.
std::optional<SolvedLevel> generateLevel(const LevelPlan& plan, int maxAttempts,
                                         GenerationStats* stats = nullptr);

}  // namespace levelgen
