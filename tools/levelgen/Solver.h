#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "LevelData.h"

// Exhaustive solver under the game's path rules: each couple joined by one path through
// orthogonal neighbours, paths sharing a cell only at a board object (one path per object tile,
// never both tiles by one path, turning allowed there), every cell covered. It counts solutions up
// to a limit; a solution is the set of the couples' cell sequences.

namespace levelgen {

struct SolveResult {
    int count = 0;
    // False when the node limit stopped the search before it was exhaustive.
    bool complete = true;
    long long nodes = 0;
    // The first solution found: per couple, its cells from the male to the female.
    std::vector<std::vector<int>> paths;
};

class Solver {
  public:
    // The level must already satisfy the table's level invariants (cells on the board, distinct).
    explicit Solver(const Level& level);

    // nodeLimit 0 searches without limit.
    SolveResult solve(int limit = 2, long long nodeLimit = 0);

  private:
    enum CellKind : std::int8_t { kPlainCell, kHeadCell, kObjectCell };
    struct Move {
        int cell;
        bool join;
    };

    int movesOf(int couple, int side, std::array<Move, 4>& moves) const;
    bool stepAllowed(int couple, int cell) const;
    bool feasible();
    void search();
    void apply(int couple, int side, const Move& move);
    void undo(int couple, int side, const Move& move);
    void recordSolution();

    int mSize;
    int mCells;
    int mCouples;
    std::vector<std::array<int, 4>> mNeighbours;
    std::vector<CellKind> mKind;
    std::vector<int> mObject;
    std::vector<int> mLoad;
    std::vector<int> mEndsAt;
    // For a plain or head cell that is a path end: couple * 2 + side, else -1.
    std::vector<int> mEndOwner;
    // Set by feasible(): an end that must step into one cell, -1 when none is known.
    int mForcedEnd = -1;
    int mForcedCell = -1;
    std::array<std::vector<std::vector<int>>, 2> mTrail;
    std::vector<std::uint32_t> mVisitedObjects;
    std::vector<bool> mJoined;
    int mOpen = 0;

    int mLimit = 2;
    long long mNodeLimit = 0;
    SolveResult mResult;

    std::vector<int> mComponent;
    std::vector<int> mQueue;
    std::vector<std::uint32_t> mTouchMale;
    std::vector<std::uint32_t> mTouchFemale;
    std::vector<bool> mNeedy;
};

}  // namespace levelgen
