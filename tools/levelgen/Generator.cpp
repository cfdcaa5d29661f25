/*
 * Makes puzzle levels by random construction followed by a proof. Objects are placed first, then
 * CoverBuilder covers the whole board with paths, and the two ends of each path become a couple.
 * generateLevel keeps a candidate only when the solver finds one solution and it equals the cover;
 * otherwise it tries again. All randomness comes from one Rng seeded from the plan, so adding,
 * dropping or reordering a draw changes the levels that existing seeds give. Cells are numbered
 * row by row, and the fixed-width masks limit a board to 128 cells and 32 objects.
 */
#include "Generator.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <numeric>

#include "Solver.h"

namespace levelgen {

namespace {

constexpr int kAllPorts = 0xF;
// Directions run clockwise as in gridStep, so two steps on is the far side: 1 (right) gives 3
// (left), and 3 gives 5 % 4 = 1.
int opposite(int direction) {
    return (direction + 2) % 4;
}
int port(int direction) {
    return 1 << direction;
}

using CellSet = std::bitset<128>;

// A cover of the board by paths, built on a graph in which each board object crossed by two paths
// is split into two nodes, each joining only the two sides its path uses. Paths grow by joining
// neighbouring ends; joins that let a path run alongside itself are avoided where possible, since
// such a path can usually be rerouted, which would give the level a second solution.
class CoverBuilder {
  public:
    // For an object crossed twice the two masks must be disjoint and together hold all four sides;
    // the constructor relies on this to pick the node that faces a neighbour.
    struct Object {
        int cell;
        int portsA;  // ports of the grid-cell node
        int portsB;  // ports of the second node, 0 when the object is crossed once
    };

    // Node numbers below mCells are the cells themselves, and mCells + k is the second node of
    // object k. A 5 by 5 board with two objects has 27 nodes, of which 25 and 26 are second nodes.
    CoverBuilder(int size, const std::vector<Object>& objects, int pathCount, int maxCells)
        : mSize(size), mCells(size * size), mPathCount(pathCount), mMaxCells(maxCells) {
        int nodes = mCells + static_cast<int>(objects.size());
        mCellOf.resize(nodes);
        mPorts.assign(nodes, kAllPorts);
        mObjectOf.assign(nodes, -1);
        mSecond.assign(mCells, -1);
        mUsed.assign(nodes, true);
        std::iota(mCellOf.begin(), mCellOf.begin() + mCells, 0);
        for (std::size_t k = 0; k < objects.size(); ++k) {
            int cell = objects[k].cell;
            mPorts[cell] = objects[k].portsA;
            mObjectOf[cell] = static_cast<int>(k);
            int second = mCells + static_cast<int>(k);
            mCellOf[second] = cell;
            mObjectOf[second] = static_cast<int>(k);
            mPorts[second] = objects[k].portsB;
            if (objects[k].portsB != 0) {
                mSecond[cell] = second;
            } else {
                // The node keeps its number, so mCells + k holds for every object, but it gets no
                // edges and belongs to no path.
                mUsed[second] = false;
            }
        }
        mGridNeighbours.resize(mCells);
        for (int cell = 0; cell < mCells; ++cell) {
            for (int d = 0; d < 4; ++d) {
                int next = gridStep(cell, d);
                if (next >= 0) {
                    mGridNeighbours[cell].set(next);
                }
            }
        }
        mAdjacent.resize(nodes);
        for (int node = 0; node < nodes; ++node) {
            for (int d = 0; d < 4; ++d) {
                mAdjacent[node][d] = -1;
                if (!mUsed[node] || !(mPorts[node] & port(d))) {
                    continue;
                }
                int next = gridStep(mCellOf[node], d);
                if (next < 0) {
                    continue;
                }
                // A split neighbour is entered through whichever of its nodes opens towards this
                // one. The same choice is made from the other side, so edges come out the same in
                // both directions.
                if (mSecond[next] >= 0 && !(mPorts[next] & port(opposite(d)))) {
                    next = mSecond[next];
                }
                mAdjacent[node][d] = next;
            }
        }
    }

    // Starts with many short paths and joins them until no more than mPathCount are left, then
    // moves ends about until finished() accepts them. Shifts keep the number of paths, so the
    // count never rises again. False means that the forced links contradict each other, no move is
    // left or the iterations ran out; the caller then starts afresh with other objects.
    bool build(Rng& rng, std::vector<std::vector<int>>& cellPaths) {
        if (!startFromForcedLinks()) {
            return false;
        }
        int nodes = static_cast<int>(mCellOf.size());
        // Bounds a random walk that need not end by itself: 49 cells and 3 objects make 52 nodes
        // and at most 3120 steps.
        int maxIterations = 60 * nodes;
        for (int iteration = 0; iteration < maxIterations; ++iteration) {
            if (static_cast<int>(mPaths.size()) > mPathCount) {
                std::vector<Join> calm;
                std::vector<Join> touching;
                collectJoins(calm, touching);
                if (!calm.empty()) {
                    // Short paths first: a lone cell left to the end can rarely be joined.
                    Join best = calm[rng.below(static_cast<int>(calm.size()))];
                    // Two further draws challenge the first, so the shortest of three random joins
                    // wins. This favours short paths while still leaving the choice to chance.
                    for (int i = 0; i < 2; ++i) {
                        Join other = calm[rng.below(static_cast<int>(calm.size()))];
                        if (joinedLength(other) < joinedLength(best)) {
                            best = other;
                        }
                    }
                    join(best);
                    continue;
                }
                // With no calm join at hand, a touching one is taken only about once in fifty
                // rounds. The other rounds fall through to a shift, which may open up a calm join.
                if (!touching.empty() && rng.chance(0.02)) {
                    join(touching[rng.below(static_cast<int>(touching.size()))]);
                    continue;
                }
            } else if (finished()) {
                // Nodes are turned back into cells here, so a cell whose object is crossed twice
                // appears in two of the paths.
                cellPaths.clear();
                for (const auto& path : mPaths) {
                    std::vector<int> cells;
                    for (int node : path) {
                        cells.push_back(mCellOf[node]);
                    }
                    cellPaths.push_back(std::move(cells));
                }
                return true;
            }
            // Reached both when there are still too many paths and when their number is right but
            // some end is not acceptable yet.
            std::vector<Shift> shifts;
            collectShifts(shifts);
            if (shifts.empty()) {
                return false;
            }
            shift(shifts[rng.below(static_cast<int>(shifts.size()))]);
        }
        return false;
    }

  private:
    // Both nodes are ends of their paths, and the paths are different. Nodes are stored rather
    // than path ids, because removePath renumbers paths.
    struct Join {
        int from;
        int to;
    };
    // The end `from` links to `to` inside another path (or its own, a backbite), cutting the link
    // between `to` and `cut`.
    struct Shift {
        int from;
        int to;
        int cut;
    };

    // Gives -1 at the rim. The column test stops a step from wrapping into the next row: on a
    // board five wide, cell 9 is in column 4 and has no right neighbour, although cell 10 exists.
    int gridStep(int cell, int d) const {
        int column = cell % mSize;
        int row = cell / mSize;
        switch (d) {
            case 0:
                return row > 0 ? cell - mSize : -1;
            case 1:
                return column + 1 < mSize ? cell + 1 : -1;
            case 2:
                return row + 1 < mSize ? cell + mSize : -1;
            default:
                return column > 0 ? cell - 1 : -1;
        }
    }

    // Forced links are fixed for the whole build; collectShifts asks here before it offers a link
    // for cutting.
    bool forcedLink(int a, int b) const { return mForced[a][0] == b || mForced[a][1] == b; }

    // A node with two sides only must be passed straight through: link it to both.
    bool startFromForcedLinks() {
        int nodes = static_cast<int>(mCellOf.size());
        mForced.assign(nodes, {-1, -1});
        auto addLink = [this](int a, int b) {
            // Two objects side by side both ask for the link between them, so a repeated request
            // counts as success.
            if (forcedLink(a, b)) {
                return true;
            }
            // A node inside a path has two links at most; a third would make the path branch, so
            // this placement has no cover.
            for (int x : {a, b}) {
                if (mForced[x][1] >= 0) {
                    return false;
                }
            }
            // Slot 0 is filled before slot 1, which lets a test of slot 1 alone tell whether a
            // node has both its links.
            mForced[a][mForced[a][0] < 0 ? 0 : 1] = b;
            mForced[b][mForced[b][0] < 0 ? 0 : 1] = a;
            return true;
        };
        for (int node = 0; node < nodes; ++node) {
            if (!mUsed[node] || mPorts[node] == kAllPorts) {
                continue;
            }
            for (int d = 0; d < 4; ++d) {
                if (mPorts[node] & port(d)) {
                    int next = mAdjacent[node][d];
                    // A side that must be used but faces off the board makes the cover impossible
                    // as well.
                    if (next < 0 || !addLink(node, next)) {
                        return false;
                    }
                }
            }
        }
        mPathOf.assign(nodes, -1);
        mPaths.clear();
        for (int node = 0; node < nodes; ++node) {
            // Walks start only at nodes with fewer than two forced links, the ends of chains. The
            // far end of a chain already walked is skipped by its path id, and a node without
            // forced links becomes a path of its own.
            if (!mUsed[node] || mPathOf[node] >= 0 || mForced[node][1] >= 0) {
                continue;
            }
            std::vector<int> path = {node};
            int previous = -1;
            int current = node;
            while (true) {
                // Takes the link that does not lead back. At the start previous is -1, which
                // matches slot 0 only when the node has no links; slot 1 is then -1 too and the
                // walk stops at once.
                int next =
                    mForced[current][0] == previous ? mForced[current][1] : mForced[current][0];
                if (next < 0) {
                    break;
                }
                path.push_back(next);
                previous = current;
                current = next;
            }
            addPath(std::move(path));
        }
        for (int node = 0; node < nodes; ++node) {
            if (mUsed[node] && mPathOf[node] < 0) {
                return false;  // a ring of forced links
            }
        }
        // Joins and shifts check for repeated objects themselves, but chains of forced links are
        // made without that check and may pass both nodes of one object.
        for (const auto& path : mPaths) {
            if (!objectsOnce(path)) {
                return false;
            }
        }
        return true;
    }

    // A path may cross an object only once, so both nodes of a split object must not lie on one
    // path. One bit per object records those already met.
    bool objectsOnce(const std::vector<int>& path) const {
        std::uint32_t seen = 0;
        for (int node : path) {
            if (mObjectOf[node] >= 0) {
                if (seen >> mObjectOf[node] & 1u) {
                    return false;
                }
                seen |= 1u << mObjectOf[node];
            }
        }
        return true;
    }

    std::uint32_t objectsOf(int path) const { return mObjectMask[path]; }

    void addPath(std::vector<int> path) {
        int id = static_cast<int>(mPaths.size());
        mPaths.push_back(std::move(path));
        mCellMask.emplace_back();
        mObjectMask.push_back(0);
        refresh(id);
    }

    // Rebuilds what is derived from mPaths[id]. It must run after the nodes of a path change.
    // Nodes that left are not cleared here; they are put right when the path that received them is
    // refreshed.
    void refresh(int id) {
        mCellMask[id].reset();
        mObjectMask[id] = 0;
        for (int node : mPaths[id]) {
            mPathOf[node] = id;
            mCellMask[id].set(mCellOf[node]);
            if (mObjectOf[node] >= 0) {
                mObjectMask[id] |= 1u << mObjectOf[node];
            }
        }
    }

    // Fills the gap with the last path, so ids stay dense but that path gets a new one: removing
    // path 1 of four turns path 3 into path 1. The nodes of the removed path must already have
    // been given to another.
    void removePath(int id) {
        int last = static_cast<int>(mPaths.size()) - 1;
        if (id != last) {
            mPaths[id] = std::move(mPaths[last]);
            mCellMask[id] = mCellMask[last];
            mObjectMask[id] = mObjectMask[last];
            for (int node : mPaths[id]) {
                mPathOf[node] = id;
            }
        }
        mPaths.pop_back();
        mCellMask.pop_back();
        mObjectMask.pop_back();
    }

    bool isEnd(int node) const {
        const auto& path = mPaths[mPathOf[node]];
        return path.front() == node || path.back() == node;
    }

    // How many pairs of neighbouring cells of the two paths would not be consecutive once joined.
    int touches(int a, int b) const {
        int count = 0;
        for (int node : mPaths[b]) {
            // Counted on cells and not on edges, so contact across a closed side of an object
            // counts too.
            count += static_cast<int>((mGridNeighbours[mCellOf[node]] & mCellMask[a]).count());
        }
        // The link made by the join is itself one neighbouring pair and is taken off. On a board
        // five wide, paths 0-1 and 5-6 have the pairs 0/5 and 1/6, so joining them leaves one
        // touch.
        return count - 1;
    }

    void collectJoins(std::vector<Join>& calm, std::vector<Join>& touching) const {
        for (std::size_t id = 0; id < mPaths.size(); ++id) {
            const auto& path = mPaths[id];
            for (int end : {path.front(), path.back()}) {
                for (int d = 0; d < 4; ++d) {
                    int next = mAdjacent[end][d];
                    // Only ends of other paths qualify: linking to the path's own other end would
                    // close a ring, and linking to an inner node would make a branch.
                    if (next < 0 || mPathOf[next] == static_cast<int>(id) || !isEnd(next)) {
                        continue;
                    }
                    int other = mPathOf[next];
                    // Pairs of longer paths are taken from the lower-numbered end only. A pair
                    // with a single-cell path is listed from both sides and so weighs double in
                    // the draw.
                    if (end > next && mPaths[other].size() > 1 && path.size() > 1) {
                        continue;  // each pair once
                    }
                    // A shared object would be crossed twice by the joined path. The length limit
                    // is inclusive: with a limit of 10, lengths 6 and 4 may join, 6 and 5 may not.
                    if ((objectsOf(static_cast<int>(id)) & objectsOf(other)) != 0 ||
                        static_cast<int>(path.size() + mPaths[other].size()) > mMaxCells) {
                        continue;
                    }
                    (touches(static_cast<int>(id), other) == 0 ? calm : touching)
                        .push_back({end, next});
                }
                // Front and back are the same node, so a second round would list the same joins
                // again.
                if (path.size() == 1) {
                    break;
                }
            }
        }
    }

    std::size_t joinedLength(const Join& j) const {
        return mPaths[mPathOf[j.from]].size() + mPaths[mPathOf[j.to]].size();
    }

    // Turns the paths so that `from` ends the first and `to` begins the second. Joining 3-4-5 at 3
    // with 2-1 at 2 gives 5-4-3-2-1.
    void join(const Join& j) {
        int a = mPathOf[j.from];
        int b = mPathOf[j.to];
        auto& first = mPaths[a];
        if (first.back() != j.from) {
            std::reverse(first.begin(), first.end());
        }
        auto second = mPaths[b];
        if (second.front() != j.to) {
            std::reverse(second.begin(), second.end());
        }
        first.insert(first.end(), second.begin(), second.end());
        // The refresh has to come before the removal: it hands the nodes of b to a, and removePath
        // may then move a itself into slot b.
        refresh(a);
        removePath(b);
    }

    // Tries each end against each neighbouring node, with each of that node's two links as the one
    // to cut. Single-cell targets have no link to cut and so offer nothing.
    void collectShifts(std::vector<Shift>& shifts) const {
        for (std::size_t id = 0; id < mPaths.size(); ++id) {
            const auto& path = mPaths[id];
            for (int end : {path.front(), path.back()}) {
                for (int d = 0; d < 4; ++d) {
                    int to = mAdjacent[end][d];
                    if (to < 0) {
                        continue;
                    }
                    const auto& target = mPaths[mPathOf[to]];
                    int at = static_cast<int>(std::find(target.begin(), target.end(), to) -
                                              target.begin());
                    for (int cutAt : {at - 1, at + 1}) {
                        if (cutAt < 0 || cutAt >= static_cast<int>(target.size())) {
                            continue;
                        }
                        int cut = target[cutAt];
                        // When the cut node is the end itself, the shift would only remove a link
                        // and put it back.
                        if (cut == end || forcedLink(to, cut)) {
                            continue;
                        }
                        if (mPathOf[to] == static_cast<int>(id)) {
                            // A backbite keeps one path only when the cut is on the end's side.
                            bool fromFront = end == path.front();
                            // With path 0-1-2-3-4 and end 0 linked to 3, cutting 2-3 gives
                            // 2-1-0-3-4. Cutting 3-4 instead would close the ring 0-1-2-3 and
                            // leave 4 on its own.
                            if ((fromFront && cutAt != at - 1) || (!fromFront && cutAt != at + 1)) {
                                continue;
                            }
                        } else {
                            // The part that changes paths is `to` with everything on its side of
                            // the cut. In a-b-c-d-e with `to` at c and the cut at b, c-d-e moves
                            // and a-b stays.
                            std::vector<int> moved =
                                cutAt < at
                                    ? std::vector<int>(target.begin() + at, target.end())
                                    : std::vector<int>(target.begin(), target.begin() + at + 1);
                            std::uint32_t mask = 0;
                            for (int node : moved) {
                                if (mObjectOf[node] >= 0) {
                                    mask |= 1u << mObjectOf[node];
                                }
                            }
                            if ((mask & objectsOf(static_cast<int>(id))) != 0 ||
                                static_cast<int>(path.size() + moved.size()) > mMaxCells) {
                                continue;
                            }
                            // Starts at -1 to take off the new link between the end and `to`, as
                            // touches() does. Touching moves between paths are refused outright,
                            // with no small chance as for joins.
                            int touching = -1;
                            for (int node : moved) {
                                touching += static_cast<int>(
                                    (mGridNeighbours[mCellOf[node]] & mCellMask[id]).count());
                            }
                            if (touching > 0) {
                                continue;
                            }
                        }
                        shifts.push_back({end, to, cut});
                    }
                }
                if (path.size() == 1) {
                    break;
                }
            }
        }
    }

    // Carries out one entry of collectShifts and relies on its checks for objects, length and
    // forced links, which are not repeated here.
    void shift(const Shift& s) {
        int a = mPathOf[s.from];
        int b = mPathOf[s.to];
        if (a == b) {
            auto& path = mPaths[a];
            if (path.front() != s.from) {
                std::reverse(path.begin(), path.end());
            }
            // path: from ... cut to ... ; the new path runs cut ... from, to ...
            auto at = std::find(path.begin(), path.end(), s.to);
            // Turning round the stretch before `to` brings `from` next to it and makes the cut
            // node the new front. The cut node still lies beside `to`, so a backbite leaves the
            // path touching itself until later moves undo that.
            std::reverse(path.begin(), at);
            refresh(a);
            return;
        }
        // A copy, because both pieces are taken from it while mPaths[b] is overwritten.
        auto target = mPaths[b];
        int at = static_cast<int>(std::find(target.begin(), target.end(), s.to) - target.begin());
        std::vector<int> moved;
        std::vector<int> kept;
        // The index test guards the read of the element before. Failing this, the cut lies behind
        // `to`.
        if (at > 0 && target[at - 1] == s.cut) {
            moved.assign(target.begin() + at, target.end());
            kept.assign(target.begin(), target.begin() + at);
        } else {
            moved.assign(target.begin(), target.begin() + at + 1);
            // `to` has to come first, since it is what follows `from`. From 10-11-12-13 with `to`
            // at 11 and the cut at 12, 11-10 moves and 12-13 is kept.
            std::reverse(moved.begin(), moved.end());
            kept.assign(target.begin() + at + 1, target.end());
        }
        auto& path = mPaths[a];
        if (path.back() != s.from) {
            std::reverse(path.begin(), path.end());
        }
        path.insert(path.end(), moved.begin(), moved.end());
        // The kept piece holds at least the cut node, so no path becomes empty and front() and
        // back() stay valid.
        mPaths[b] = std::move(kept);
        refresh(a);
        refresh(b);
    }

    // Every path ends on two plain cells that are not neighbours.
    bool finished() const {
        for (const auto& path : mPaths) {
            int front = path.front();
            int back = path.back();
            // The ends become the positions of a couple, so they may not lie on an object. One or
            // two cells could not have ends that are apart.
            if (path.size() < 3 || mObjectOf[front] >= 0 || mObjectOf[back] >= 0) {
                return false;
            }
            int distance =
                std::abs(front % mSize - back % mSize) + std::abs(front / mSize - back / mSize);
            // The distance is counted in grid steps. On a board five wide, cells 0 and 6 are 1 + 1
            // = 2 apart and pass, while 0 and 5 are 1 apart and fail.
            if (distance < 2) {
                return false;
            }
        }
        return true;
    }

    int mSize;
    int mCells;
    int mPathCount;
    int mMaxCells;
    std::vector<int> mCellOf;
    std::vector<int> mPorts;
    std::vector<int> mObjectOf;
    // Indexed by cell, unlike the node tables around it; -1 where the cell has one node only.
    std::vector<int> mSecond;
    std::vector<bool> mUsed;
    // Plain grid neighbours by cell, ignoring ports; used to count touches, while mAdjacent
    // decides where a path may go.
    std::vector<CellSet> mGridNeighbours;
    std::vector<std::array<int, 4>> mAdjacent;
    // Links that every cover of this placement must contain, up to two for each node, with -1 for
    // a free slot.
    std::vector<std::array<int, 2>> mForced;
    std::vector<int> mPathOf;
    // Disjoint runs of adjacent nodes that together hold every used node once. mCellMask and
    // mObjectMask run parallel to it by path id, and mPathOf is its inverse.
    std::vector<std::vector<int>> mPaths;
    std::vector<CellSet> mCellMask;
    std::vector<std::uint32_t> mObjectMask;
};

// A split object needs a neighbour on all four sides; on the rim one of its ports would face off
// the board and startFromForcedLinks would fail.
bool inner(int cell, int size) {
    int column = cell % size;
    int row = cell / size;
    return column > 0 && row > 0 && column < size - 1 && row < size - 1;
}

bool neighbours(int a, int b, int size) {
    return stepDirection(a, b, size) >= 0;
}

std::optional<std::vector<int>> placeObjects(const LevelPlan& plan, Rng& rng) {
    int size = boardSize(plan.pack);
    std::vector<int> cells;
    auto free = [&cells](int cell) {
        return std::find(cells.begin(), cells.end(), cell) == cells.end();
    };
    // Makes certain of one neighbouring pair, which the free choice further down would leave to
    // chance. The board must be at least four wide: a width of three has a single inner cell and
    // so no inner neighbour to offer.
    if (plan.adjacentObjects && plan.objects >= 2) {
        int first = 0;
        do {
            first = rng.below(size * size);
        } while (!inner(first, size));
        std::vector<int> options;
        for (int other : {first - size, first + 1, first + size, first - 1}) {
            if (other >= 0 && other < size * size && inner(other, size) &&
                neighbours(first, other, size)) {
                options.push_back(other);
            }
        }
        cells = {first, options[rng.below(static_cast<int>(options.size()))]};
    }
    // The choices are worked out anew for each object, because every placed one takes its own cell
    // and, unless neighbours are allowed, the cells beside it.
    while (static_cast<int>(cells.size()) < plan.objects) {
        std::vector<int> options;
        for (int cell = 0; cell < size * size; ++cell) {
            bool apart = std::none_of(cells.begin(), cells.end(),
                                      [&](int other) { return neighbours(cell, other, size); });
            if (inner(cell, size) && free(cell) && (plan.adjacentObjects || apart)) {
                options.push_back(cell);
            }
        }
        // Earlier random picks can use up the room. The caller gives up this candidate, and the
        // next attempt draws other cells.
        if (options.empty()) {
            return std::nullopt;
        }
        cells.push_back(options[rng.below(static_cast<int>(options.size()))]);
    }
    // The special crossing is object 0, whichever cell it was given.
    std::swap(cells[0], cells[rng.below(static_cast<int>(cells.size()))]);
    return cells;
}

}  // namespace

// Makes one unproven candidate, or nothing when the objects do not fit or the cover fails. Failed
// tries use up random numbers too, so the next call with the same Rng goes a different way.
std::optional<SolvedLevel> generateCandidate(const LevelPlan& plan, Rng& rng) {
    const int size = boardSize(plan.pack);
    std::vector<int> objectCells;
    // placeObjects reads its first cell unconditionally, so it is called only when there is at
    // least one object.
    if (plan.objects > 0) {
        std::optional<std::vector<int>> placed = placeObjects(plan, rng);
        if (!placed) {
            return std::nullopt;
        }
        objectCells = *placed;
    }
    std::vector<CoverBuilder::Object> objects;
    for (std::size_t k = 0; k < objectCells.size(); ++k) {
        Crossing crossing = k == 0 ? plan.firstCrossing : Crossing::Straight;
        CoverBuilder::Object object{objectCells[k], port(kLeft) | port(kRight),
                                    port(kUp) | port(kDown)};
        // Each path bends at the object: one joins up with left and the other down with right, or
        // the mirror image of that.
        if (crossing == Crossing::Turning) {
            bool flip = rng.chance(0.5);
            object.portsA = port(kUp) | port(flip ? kLeft : kRight);
            object.portsB = port(kDown) | port(flip ? kRight : kLeft);
        } else if (crossing == Crossing::Single) {
            // One path crosses, and with all sides open no link is forced: it may go straight on
            // or turn.
            object.portsA = kAllPorts;
            object.portsB = 0;
        }
        objects.push_back(object);
    }
    CoverBuilder builder(size, objects, plan.couples, plan.maxPathCells);
    std::vector<std::vector<int>> paths;
    if (!builder.build(rng, paths)) {
        return std::nullopt;
    }

    SolvedLevel solved;
    Level& level = solved.level;
    level.pack = plan.pack;
    level.season = seasonOf(plan.index);
    std::vector<int> types(10);
    std::iota(types.begin(), types.end(), 0);
    // A Fisher-Yates shuffle, so each couple gets a different type; the ten types limit a level to
    // ten couples.
    for (int i = 9; i > 0; --i) {
        std::swap(types[i], types[rng.below(i + 1)]);
    }
    for (std::size_t c = 0; c < paths.size(); ++c) {
        std::vector<int> path = paths[c];
        // The path is turned before the couple is written, so the couple's first position is the
        // path's first cell. The order-sensitive comparison in generateLevel needs the two to
        // agree.
        if (rng.chance(0.5)) {
            std::reverse(path.begin(), path.end());
        }
        level.couples.push_back({types[c], path.front() % size, path.front() / size,
                                 path.back() % size, path.back() / size});
        solved.paths.push_back(std::move(path));
    }
    for (int cell : objectCells) {
        level.objects.push_back({kFirstObjectCode + rng.below(5), cell % size, cell / size});
    }
    level.objectRecordOrder.assign(level.couples.size(), false);
    level.objectRecordOrder.resize(level.couples.size() + level.objects.size(), true);
    // Swaps the last couple record with the first object record. For three couples and two objects
    // the flags go from 0 0 0 1 1 to 0 0 1 0 1, and the number of each kind stays the same.
    if (plan.coupleAfterObject && !level.objects.empty()) {
        level.objectRecordOrder[level.couples.size() - 1] = true;
        level.objectRecordOrder[level.couples.size()] = false;
    }
    solved.storedFromMale = plan.storedFromMale;
    return solved;
}

// Still needed after the builder's own checks, since touching joins and backbites can leave
// contacts behind. Compares cells at least two places apart, because consecutive ones are
// neighbours by construction.
bool touchesItself(const SolvedLevel& solved) {
    const int size = solved.level.size();
    for (const std::vector<int>& path : solved.paths) {
        for (std::size_t i = 0; i < path.size(); ++i) {
            for (std::size_t j = i + 2; j < path.size(); ++j) {
                if (stepDirection(path[i], path[j], size) >= 0) {
                    return true;
                }
            }
        }
    }
    return false;
}

std::optional<SolvedLevel> generateLevel(const LevelPlan& plan, int maxAttempts,
                                         GenerationStats* stats) {
    // Created once, outside the loop: each attempt carries on the sequence and differs from the
    // last, while the same plan still gives the same level.
    Rng rng(plan.seed);
    GenerationStats local;
    GenerationStats& s = stats ? *stats : local;
    // On success attempts holds the number of tries used; after failure it is maxAttempts + 1. It
    // is set here, while covers and solverNodes add to what the caller passes in.
    for (s.attempts = 1; s.attempts <= maxAttempts; ++s.attempts) {
        std::optional<SolvedLevel> candidate = generateCandidate(plan, rng);
        // A path running alongside itself can nearly always be rerouted: not worth a proof.
        if (!candidate || touchesItself(*candidate)) {
            continue;
        }
        ++s.covers;
        // Asking for two solutions is enough, since a second one already rules the level out.
        SolveResult result = Solver(candidate->level).solve(2, kGenerationNodeLimit);
        s.solverNodes += result.nodes;
        // An incomplete search cannot rule out a second solution, so a single find is not enough
        // by itself. The comparison also confirms that the solver's paths are the ones built here.
        if (result.complete && result.count == 1 && result.paths == candidate->paths) {
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace levelgen
