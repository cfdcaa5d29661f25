/*
 * Counts the ways to join the couples and cover the board with a depth-first search that grows
 * each path from both of its heads. Each search() node prunes with feasible(), then branches on
 * one path end, wrapping every move in apply() and undo(). Those two keep trails, loads, end
 * counts and end owners in step, so the pruning tests read the current position. Because every
 * move is undone even when the search stops early, solve() can be called again on the same object.
 */
#include "Solver.h"

#include <algorithm>

namespace levelgen {

Solver::Solver(const Level& level)
    : mSize(level.size()),
      mCells(mSize * mSize),
      mCouples(static_cast<int>(level.couples.size())),
      mNeighbours(mCells),
      mKind(mCells, kPlainCell),
      mObject(mCells, -1),
      mLoad(mCells, 0),
      mEndsAt(mCells, 0),
      mEndOwner(mCells, -1),
      mVisitedObjects(mCouples, 0),
      mJoined(mCouples, false),
      mComponent(mCells),
      mTouchMale(mCells),
      mTouchFemale(mCells),
      mNeedy(mCells) {
    for (int cell = 0; cell < mCells; ++cell) {
        int column = cell % mSize;
        int row = cell / mSize;
        // Up, right, down, left, with -1 off the board: on a board of size 5, cell 4 gets {-1, -1,
        // 9, 3}.
        mNeighbours[cell] = {row > 0 ? cell - mSize : -1, column + 1 < mSize ? cell + 1 : -1,
                             row + 1 < mSize ? cell + mSize : -1, column > 0 ? cell - 1 : -1};
    }
    for (std::size_t k = 0; k < level.objects.size(); ++k) {
        int cell = level.objectCell(static_cast<int>(k));
        mKind[cell] = kObjectCell;
        mObject[cell] = static_cast<int>(k);
    }
    for (auto& trail : mTrail) {
        trail.resize(mCouples);
    }
    for (int c = 0; c < mCouples; ++c) {
        int heads[2] = {level.maleCell(c), level.femaleCell(c)};
        for (int side = 0; side < 2; ++side) {
            mKind[heads[side]] = kHeadCell;
            mLoad[heads[side]] = 1;
            mEndsAt[heads[side]] += 1;
            // Packs couple and side into one number: the female end of couple 2 is 5, and 5 / 2
            // and 5 % 2 give both back.
            mEndOwner[heads[side]] = c * 2 + side;
            mTrail[side][c].push_back(heads[side]);
        }
    }
    mOpen = mCouples;
}

SolveResult Solver::solve(int limit, long long nodeLimit) {
    mLimit = limit;
    mNodeLimit = nodeLimit;
    mResult = SolveResult{};
    search();
    return mResult;
}

// Tells whether a path may enter a cell as an ordinary step. Objects take two paths but each
// couple only once, tracked by one bit per object, so object numbers must stay below 32. Heads are
// refused, since they are reached only by a join.
bool Solver::stepAllowed(int couple, int cell) const {
    if (mKind[cell] == kPlainCell) {
        return mLoad[cell] == 0;
    }
    if (mKind[cell] == kObjectCell) {
        return mLoad[cell] < 2 && !(mVisitedObjects[couple] >> mObject[cell] & 1u);
    }
    return false;
}

int Solver::movesOf(int couple, int side, std::array<Move, 4>& moves) const {
    int end = mTrail[side][couple].back();
    int otherEnd = mTrail[1 - side][couple].back();
    int count = 0;
    for (int next : mNeighbours[end]) {
        if (next < 0) {
            continue;
        }
        // Tested before stepAllowed(), which would refuse the other end's cell because this couple
        // already occupies it.
        if (next == otherEnd) {
            moves[count++] = {next, true};
        } else if (stepAllowed(couple, next)) {
            moves[count++] = {next, false};
        }
    }
    return count;
}

// Plays one move. A join adds no cell to either trail; it only removes both ends and closes the
// couple.
void Solver::apply(int couple, int side, const Move& move) {
    int end = mTrail[side][couple].back();
    if (move.join) {
        mEndsAt[end] -= 1;
        mEndsAt[move.cell] -= 1;
        mEndOwner[end] = -1;
        mEndOwner[move.cell] = -1;
        mJoined[couple] = true;
        --mOpen;
        return;
    }
    mEndsAt[end] -= 1;
    mEndsAt[move.cell] += 1;
    mEndOwner[end] = -1;
    // An object cell can hold the ends of two couples at once, so it gets no single owner; mEndsAt
    // still counts them.
    if (mKind[move.cell] != kObjectCell) {
        mEndOwner[move.cell] = couple * 2 + side;
    }
    mLoad[move.cell] += 1;
    if (mKind[move.cell] == kObjectCell) {
        mVisitedObjects[couple] |= 1u << mObject[move.cell];
    }
    mTrail[side][couple].push_back(move.cell);
}

// Exact reverse of apply(). Moves must be undone last first, because the end to restore is read
// from the back of the trail.
void Solver::undo(int couple, int side, const Move& move) {
    if (move.join) {
        int end = mTrail[side][couple].back();
        mEndsAt[end] += 1;
        mEndsAt[move.cell] += 1;
        if (mKind[end] != kObjectCell) {
            mEndOwner[end] = couple * 2 + side;
        }
        if (mKind[move.cell] != kObjectCell) {
            mEndOwner[move.cell] = couple * 2 + 1 - side;
        }
        mJoined[couple] = false;
        ++mOpen;
        return;
    }
    mTrail[side][couple].pop_back();
    int end = mTrail[side][couple].back();
    mEndsAt[end] += 1;
    mEndsAt[move.cell] -= 1;
    mEndOwner[move.cell] = -1;
    if (mKind[end] != kObjectCell) {
        mEndOwner[end] = couple * 2 + side;
    }
    mLoad[move.cell] -= 1;
    if (mKind[move.cell] == kObjectCell) {
        mVisitedObjects[couple] &= ~(1u << mObject[move.cell]);
    }
}

// Cheap necessary conditions: every uncovered cell can still get two path neighbours, and every
// region of free cells is reachable by both ends of one open couple.
bool Solver::feasible() {
    // Ignores which couple already visited an object, so it may admit too much but never rules out
    // a cell that some path could still enter.
    auto passable = [this](int cell) {
        return (mKind[cell] == kPlainCell && mLoad[cell] == 0) ||
               (mKind[cell] == kObjectCell && mLoad[cell] < 2);
    };
    mForcedEnd = -1;
    mForcedCell = -1;
    for (int cell = 0; cell < mCells; ++cell) {
        if (mKind[cell] == kHeadCell || mLoad[cell] != 0) {
            continue;
        }
        int usable = 0;
        int ends[2] = {-1, -1};
        int endCount = 0;
        for (int next : mNeighbours[cell]) {
            if (next >= 0 && (passable(next) || mEndsAt[next] > 0)) {
                ++usable;
                // Ends resting on object cells have no owner and so never force a move: another
                // path may still use that object.
                if (mEndOwner[next] >= 0 && endCount < 2) {
                    ends[endCount++] = mEndOwner[next];
                }
            }
        }
        if (usable < 2) {
            return false;
        }
        // With two ways in and out, a neighbouring end on a full cell must step in here; two
        // such ends must be the two ends of one couple.
        if (usable == 2 && endCount > 0) {
            if (endCount == 2 && ends[0] / 2 != ends[1] / 2) {
                return false;
            }
            // One end cannot step into two different cells, so two such demands are a dead end.
            if (mForcedEnd >= 0 && mForcedEnd == ends[0] && mForcedCell != cell) {
                return false;
            }
            // Only the first forced step is kept; search() plays it and the next node looks again.
            if (mForcedEnd < 0) {
                mForcedEnd = ends[0];
                mForcedCell = cell;
            }
        }
    }

    std::fill(mComponent.begin(), mComponent.end(), -1);
    int components = 0;
    for (int start = 0; start < mCells; ++start) {
        if (mComponent[start] >= 0 || !passable(start)) {
            continue;
        }
        int id = components++;
        mTouchMale[id] = 0;
        mTouchFemale[id] = 0;
        mNeedy[id] = false;
        mQueue.clear();
        mQueue.push_back(start);
        mComponent[start] = id;
        for (std::size_t i = 0; i < mQueue.size(); ++i) {
            int cell = mQueue[i];
            // A region made only of objects already crossed once needs no further path, so it is
            // not marked needy.
            if (mLoad[cell] == 0) {
                mNeedy[id] = true;
            }
            for (int next : mNeighbours[cell]) {
                if (next >= 0 && mComponent[next] < 0 && passable(next)) {
                    mComponent[next] = id;
                    mQueue.push_back(next);
                }
            }
        }
    }

    for (int c = 0; c < mCouples; ++c) {
        if (mJoined[c]) {
            continue;
        }
        bool adjacentEnds = false;
        for (int side = 0; side < 2; ++side) {
            int end = mTrail[side][c].back();
            int otherEnd = mTrail[1 - side][c].back();
            auto& touch = side == 0 ? mTouchMale : mTouchFemale;
            for (int next : mNeighbours[end]) {
                if (next < 0) {
                    continue;
                }
                if (next == otherEnd) {
                    adjacentEnds = true;
                } else if (stepAllowed(c, next)) {
                    // One bit per couple, so couples must number at most 32. The component is set
                    // here, since a cell that passes stepAllowed() is also passable.
                    touch[mComponent[next]] |= 1u << c;
                }
            }
        }
        if (!adjacentEnds) {
            bool shared = false;
            for (int id = 0; id < components && !shared; ++id) {
                // The rest of a path cannot leave its region before joining, so both ends must
                // touch the same one.
                shared = (mTouchMale[id] & mTouchFemale[id]) >> c & 1u;
            }
            if (!shared) {
                return false;
            }
        }
    }
    // A path that enters a region to cover its cells must come out at its own other end, so some
    // couple has to touch it from both sides.
    for (int id = 0; id < components; ++id) {
        if (mNeedy[id] && (mTouchMale[id] & mTouchFemale[id]) == 0) {
            return false;
        }
    }
    return true;
}

// Later solutions are only counted; the first one's paths stay in the result.
void Solver::recordSolution() {
    if (++mResult.count > 1) {
        return;
    }
    mResult.paths.assign(mCouples, {});
    for (int c = 0; c < mCouples; ++c) {
        std::vector<int> path = mTrail[0][c];
        // The female trail runs outward from her head, so it is appended reversed: on a board of
        // size 5, trails 0, 1, 2 and 8, 7 give 0, 1, 2, 7, 8.
        path.insert(path.end(), mTrail[1][c].rbegin(), mTrail[1][c].rend());
        mResult.paths[c] = std::move(path);
    }
}

void Solver::search() {
    if (mNodeLimit > 0 && mResult.nodes >= mNodeLimit) {
        mResult.complete = false;
        return;
    }
    ++mResult.nodes;
    if (mOpen == 0) {
        // Joining every couple is not enough: a cell left empty rejects the position. An object
        // crossed once counts as covered.
        for (int cell = 0; cell < mCells; ++cell) {
            if (mLoad[cell] == 0) {
                return;
            }
        }
        recordSolution();
        return;
    }
    if (!feasible()) {
        return;
    }
    int bestCouple = -1;
    int bestSide = 0;
    std::array<Move, 4> best{};
    // One more than the four moves an end can have, so the first open end examined always replaces
    // it.
    int bestCount = 5;
    if (mForcedEnd >= 0) {
        bestCouple = mForcedEnd / 2;
        bestSide = mForcedEnd % 2;
        // Never a join, because the forced cell is still uncovered while the other end stands on a
        // covered one.
        best[0] = {mForcedCell, false};
        bestCount = 1;
    }
    // Branching on the end with the fewest moves keeps the tree narrow; the scan stops early once
    // an end has one move or none.
    for (int c = 0; c < mCouples && bestCount > 1; ++c) {
        if (mJoined[c]) {
            continue;
        }
        for (int side = 0; side < 2 && bestCount > 1; ++side) {
            std::array<Move, 4> moves{};
            int count = movesOf(c, side, moves);
            if (count < bestCount) {
                bestCount = count;
                bestCouple = c;
                bestSide = side;
                best = moves;
            }
        }
    }
    if (bestCount == 0) {
        return;
    }
    // The chosen end must take exactly one of these moves, so the branches share no solution and
    // none is counted twice.
    for (int i = 0; i < bestCount; ++i) {
        apply(bestCouple, bestSide, best[i]);
        search();
        undo(bestCouple, bestSide, best[i]);
        // With a limit of 2 the second solution ends the search, so a count of 1 with complete
        // still true proves uniqueness.
        if (mResult.count >= mLimit || !mResult.complete) {
            return;
        }
    }
}

}  // namespace levelgen
