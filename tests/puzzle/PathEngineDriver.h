#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "data/Hint.h"
#include "data/Level.h"
#include "puzzle/Board.h"
#include "puzzle/Codes.h"
#include "puzzle/Geometry.h"
#include "puzzle/LevelString.h"
#include "puzzle/PathEngine.h"
#include "puzzle/SolutionPath.h"
#include "puzzle/Walker.h"

// The path engine on a board of its own, with fake males and a view that records what the
// engine tells the screen, for the engine's tests, its fuzzing and its benchmark. Males walk
// and fly only when told to (arrive, land), never inside a touch event.

namespace puzzle::testing {

class FakeMale final : public Walker {
  public:
    bool ANIMATE() const override { return animate; }
    int ACT() const override { return act; }
    int GENDER() const override { return kMale; }

    void startWalk(std::vector<int> columns, std::vector<int> rows,
                   std::function<void()> onArrival) override {
        pathX = std::move(columns);
        pathY = std::move(rows);
        arrival = std::move(onArrival);
        ++walksGiven;
        if (act != kFly) {
            animate = true;
            act = kWalk;
        }
    }
    void stopAnimate() override {
        if (act == kFly) {
            return;
        }
        animate = false;
        act = kFly;
        pathX.clear();
        pathY.clear();
    }
    void dropQueuedWalk() override {
        if (act == kFly) {
            pathX.clear();
            pathY.clear();
        }
    }

    bool walking() const { return animate && act == kWalk; }
    // The end of his walk: joined, and the completion test runs.
    void arrive() {
        pathX.clear();
        pathY.clear();
        act = kGandeng;
        if (arrival) {
            std::function<void()> callback = arrival;
            callback();
        }
    }
    // The end of his flight: home, and on along a path that waited.
    void land() {
        act = kStand;
        if (!pathX.empty()) {
            animate = true;
            act = kWalk;
        }
    }

    bool animate = false;
    int act = kStand;
    std::vector<int> pathX;
    std::vector<int> pathY;
    std::function<void()> arrival;
    int walksGiven = 0;
};

class RecordingView final : public PathView {
  public:
    void tilesChanged() override { ++tileChanges; }
    void swapTiles(int a, int b) override { swaps.push_back({a, b}); }
    void shopCountChanged(int shop) override { shopChanges.push_back(shop); }
    void chime(int number) override { chimes.push_back(number); }
    void coverage(int percent) override { lastCoverage = percent; }
    void warning() override {
        ++warnings;
        held = true;
    }
    void victory() override { ++victories; }
    void dragEnded(int colour) override { dragEnds.push_back(colour); }
    bool touchesHeld() const override { return held; }
    void log(const std::string& line) override {
        if (keepLog) {
            lines.push_back(line);
        }
    }

    int tileChanges = 0;
    std::vector<std::pair<int, int>> swaps;
    std::vector<int> shopChanges;
    std::vector<int> chimes;
    int lastCoverage = -1;
    int warnings = 0;
    int victories = 0;
    std::vector<int> dragEnds;
    bool held = false;
    bool keepLog = true;
    std::vector<std::string> lines;
};

// One level on the engine. Cells are touched at their centres unless a point is given.
class EngineRig {
  public:
    EngineRig(std::string_view levelString, int colourShift = 0) {
        ParsedLevel parsed = parseLevel(levelString);
        level = parsed.level.value_or(Level{});
        board = Board::build(level, colourShift);
        geometry = BoardGeometry::ofPack(*packGeometry(level.pack));
        std::vector<Walker*> walkers;
        for (const CharacterSlot& c : board.characters()) {
            males.push_back(c.gender == kMale ? std::make_unique<FakeMale>() : nullptr);
            walkers.push_back(males.back().get());
        }
        engine = std::make_unique<PathEngine>(board, geometry, view, walkers);
        engine->startPlay();
    }

    double x(int column) const { return geometry.centreX(column); }
    double y(int row) const { return geometry.centreY(row); }

    // Each event is followed by the invariant check; its problems are collected.
    void event(TouchPhase phase, double px, double py) {
        engine->touchHandler(phase, px, py);
        ++events;
        check(phase == TouchPhase::Ended || phase == TouchPhase::Cancelled);
    }
    void press(int column, int row) { event(TouchPhase::Began, x(column), y(row)); }
    void moveTo(int column, int row) { event(TouchPhase::Moved, x(column), y(row)); }
    void lift() { event(TouchPhase::Ended, 0, 0); }
    // Presses the first cell, moves through the others one by one and lifts.
    void drag(const std::vector<std::pair<int, int>>& cells, bool andLift = true) {
        press(cells.front().first, cells.front().second);
        for (std::size_t i = 1; i < cells.size(); ++i) {
            moveTo(cells[i].first, cells[i].second);
        }
        if (andLift) {
            lift();
        }
    }
    void check(bool afterTouchEnd) {
        for (const std::string& p : checkInvariants(*engine, afterTouchEnd)) {
            problems.push_back(p);
        }
        if (!afterTouchEnd) {
            return;
        }
        // Between drags a male on a walk (or joined), or with a walk waiting for his landing,
        // has his couple's path joined.
        for (int pair = 0; pair < pairCount(); ++pair) {
            const FakeMale& m = male(pair);
            if ((m.animate || !m.pathX.empty()) && !joined(pair)) {
                problems.push_back("the male of couple pair " + std::to_string(pair) +
                                   " walks a path that is not joined");
            }
        }
    }
    // Whether the couple's path runs from one head to the other.
    bool joined(int pair) const {
        const int maleHead = board.maleHead(pair);
        const int femaleHead = board.femaleHead(pair);
        int at = board.tile(maleHead).PREV() == kNone ? maleHead : femaleHead;
        const int end = at == maleHead ? femaleHead : maleHead;
        for (int guard = 0; board.tile(at).NEXT() != kNone && guard <= board.tileCount(); ++guard) {
            at = board.tile(at).NEXT();
        }
        return at == end && board.tile(end).PREV() != kNone;
    }

    FakeMale& male(int pair) { return *males[board.pairs()[pair].x]; }
    const FakeMale& male(int pair) const { return *males[board.pairs()[pair].x]; }
    int pairCount() const { return static_cast<int>(board.pairs().size()); }
    // Every walking male arrives, every flying one lands (in couple order), with the checks.
    void settle() {
        for (int round = 0; round < 3; ++round) {
            for (int pair = 0; pair < pairCount(); ++pair) {
                FakeMale& m = male(pair);
                if (m.act == kFly) {
                    m.land();
                    check(!engine->dragOpen());
                } else if (m.walking()) {
                    m.arrive();
                    check(!engine->dragOpen());
                }
            }
        }
    }

    TileState& tileAt(int column, int row) { return board.tile(board.tileAt(column, row)); }

    Level level;
    Board board;
    BoardGeometry geometry;
    RecordingView view;
    std::vector<std::unique_ptr<FakeMale>> males;
    std::unique_ptr<PathEngine> engine;
    std::vector<std::string> problems;
    long long events = 0;
};

// The solution path of each couple of a level, as cells from its stored start head, in couple
// record order.
inline std::vector<std::vector<std::pair<int, int>>> solutionPairs(const Level& level,
                                                                   std::string_view solution) {
    std::vector<std::vector<std::pair<int, int>>> paths;
    for (const std::vector<PathCell>& path : puzzle::solutionPaths(level, solution).paths) {
        std::vector<std::pair<int, int>> cells;
        for (const PathCell& cell : path) {
            cells.push_back({cell.column, cell.row});
        }
        paths.push_back(std::move(cells));
    }
    return paths;
}

}  // namespace puzzle::testing

// ---- Fuzzing ------------------------------------------------------------------------------------

namespace puzzle::testing {

// Drags a finger at random over random levels of the table: starts on paths, heads and anywhere,
// steps to neighbours, wanders in a cell, jumps, follows stored solutions (so that paths join,
// cross board objects and breach each other), lifts, is cancelled by the background and is
// interrupted by new touches; males arrive and land between touches and during them, the warning
// is closed. Some levels lose one couple, so that the others' solutions join every couple with
// that couple's cells left: the warning comes and holds the board, and no touch may change it
// then. The invariants are checked after every event. Not reached: a warning over an open drag
// (a drag opened on a board whose couples are all joined cuts one of them, so none comes).
class PathFuzzer {
  public:
    explicit PathFuzzer(std::uint64_t seed) : mRandom(seed) {}

    void run(long long events) {
        while (mEvents < events && problems.size() < kMaxProblems) {
            if (!mRig || mRig->events > mLevelEvents) {
                newLevel();
            }
            const std::size_t before = mRig->problems.size();
            step();
            if (mRig->problems.size() > before) {
                problems.push_back("level " + mWhere + ", event " + std::to_string(mEvents) + ": " +
                                   mRig->problems[before]);
            }
        }
        harvest();
        mRig.reset();
    }

    long long events() const { return mEvents; }
    std::vector<std::string> problems;
    int levels = 0;
    int joins = 0;
    int victories = 0;
    int warnings = 0;
    int breaches = 0;

  private:
    static constexpr std::size_t kMaxProblems = 5;

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(mRandom); }
    double unit() { return std::uniform_real_distribution<double>(0.02, 0.98)(mRandom); }
    bool chance(double p) { return std::bernoulli_distribution(p)(mRandom); }

    void newLevel() {
        harvest();
        const int pack = 1 + below(6);
        const int index = below(60);
        mWhere = std::to_string(pack) + "_" + std::to_string(index);
        Level level = parseLevel(::Level::LEVELSTRING[pack][index]).level.value_or(Level{});
        mSolutions = solutionPairs(level, Hint::HINTSTRING[pack][index]);
        if (chance(0.25) && level.couples.size() == mSolutions.size() && level.couples.size() > 1) {
            const int lost = below(static_cast<int>(level.couples.size()));
            level.couples.erase(level.couples.begin() + lost);
            mSolutions.erase(mSolutions.begin() + lost);
            // The lost couple's record is the lost-th couple record in the string.
            int seen = -1;
            for (auto it = level.objectRecordOrder.begin(); it != level.objectRecordOrder.end();
                 ++it) {
                if (!*it && ++seen == lost) {
                    level.objectRecordOrder.erase(it);
                    break;
                }
            }
            mWhere += " less couple " + std::to_string(lost);
        }
        mRig = std::make_unique<EngineRig>(writeLevel(level), below(11));
        mRig->view.keepLog = false;
        mLevelEvents = 200 + below(1500);
        mDown = false;
        mFollow.clear();
        // Half of the levels are first solved, in a random order, so that victories (and, for a
        // level less a couple, warnings) come too.
        mPlan.clear();
        if (chance(0.5)) {
            mPlan = mSolutions;
            std::shuffle(mPlan.begin(), mPlan.end(), mRandom);
        }
        ++levels;
    }

    void harvest() {
        if (!mRig) {
            return;
        }
        victories += mRig->view.victories;
        warnings += mRig->view.warnings;
        joins += static_cast<int>(mRig->view.chimes.size());
    }

    void event(TouchPhase phase, double x, double y) {
        const std::size_t points = mRig->engine->restorePoints().size();
        const bool held = mRig->view.held && !mRig->engine->dragOpen();
        const std::vector<int> before = held ? links() : std::vector<int>{};
        mRig->event(phase, x, y);
        if (held && links() != before) {
            mRig->problems.push_back("a touch changed the board while it was held");
        }
        ++mEvents;
        breaches += mRig->engine->restorePoints().size() > points;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
            mDown = false;
            mPlanned = false;
        }
    }

    // Every tile's colour and links.
    std::vector<int> links() const {
        std::vector<int> out;
        for (int t = 0; t < mRig->board.tileCount(); ++t) {
            const TileState& tile = mRig->board.tile(t);
            out.insert(out.end(), {tile.COLOR(), tile.PREV(), tile.NEXT()});
        }
        return out;
    }

    // A point in a cell; a quarter of the time its centre.
    void aim(int column, int row) {
        const BoardGeometry& g = mRig->geometry;
        const bool centre = chance(0.25);
        mX = g.left + (column + (centre ? 0.5 : unit())) * g.tileSize;
        mY = g.top + (row + (centre ? 0.5 : unit())) * g.tileSize;
        mColumn = column;
        mRow = row;
    }

    void press() {
        const int n = mRig->board.size();
        const int roll = below(100);
        mPlanned = false;
        if (!mPlan.empty() && roll < 95) {
            mFollow = mPlan.back();
            mPlan.pop_back();
            mFollowAt = 0;
            mPlanned = true;
            aim(mFollow[0].first, mFollow[0].second);
        } else if (roll < 25 && !mSolutions.empty()) {
            // Along a stored solution, from its start, or from its other end.
            mFollow = mSolutions[below(static_cast<int>(mSolutions.size()))];
            if (chance(0.3)) {
                std::reverse(mFollow.begin(), mFollow.end());
            }
            mFollowAt = 0;
            aim(mFollow[0].first, mFollow[0].second);
        } else if (roll < 75) {
            mFollow.clear();
            // A coloured cell: a head or a path.
            std::vector<int> coloured;
            for (int cell = 0; cell < n * n; ++cell) {
                if (mRig->board.tile(cell).COLOR() != kEmpty) {
                    coloured.push_back(cell);
                }
            }
            const int cell = coloured[below(static_cast<int>(coloured.size()))];
            aim(cell % n, cell / n);
        } else if (roll < 95) {
            mFollow.clear();
            aim(below(n), below(n));
        } else {
            mFollow.clear();
            // Anywhere on the screen, the board's edge lines included.
            const BoardGeometry& g = mRig->geometry;
            mX = chance(0.5) ? below(800) : g.left + below(n + 1) * g.tileSize;
            mY = chance(0.5) ? below(1232) : g.top + below(n + 1) * g.tileSize;
            mColumn = g.column(mX);
            mRow = g.row(mY);
        }
        event(TouchPhase::Began, mX, mY);
        mDown = true;
    }

    void move() {
        const int n = mRig->board.size();
        const int roll = below(100);
        if (!mFollow.empty() && mFollowAt + 1 < mFollow.size() && roll < 80) {
            ++mFollowAt;
            aim(mFollow[mFollowAt].first, mFollow[mFollowAt].second);
        } else if (roll < 70) {
            // On to a neighbour, mostly straight on.
            int direction = chance(0.6) ? mDirection : below(4);
            mDirection = direction;
            const int column =
                std::clamp(mColumn + (direction == kRight) - (direction == kLeft), 0, n - 1);
            const int row = std::clamp(mRow + (direction == kDown) - (direction == kUp), 0, n - 1);
            aim(column, row);
            mFollow.clear();
        } else if (roll < 80) {
            aim(mColumn, mRow);
        } else if (roll < 95) {
            aim(below(n), below(n));
            mFollow.clear();
        } else {
            // Off the board.
            mX = chance(0.5) ? -20.0 : 820.0;
            mY = below(1232);
            mColumn = std::clamp(mRig->geometry.column(mX), 0, n - 1);
            mRow = std::clamp(mRig->geometry.row(mY), 0, n - 1);
        }
        event(TouchPhase::Moved, mX, mY);
    }

    void step() {
        // Between touch events: arrivals, landings, the warning closed.
        if (chance(0.15)) {
            for (int pair = 0; pair < mRig->pairCount(); ++pair) {
                FakeMale& m = mRig->male(pair);
                if (m.act == kFly && chance(0.5)) {
                    m.land();
                    mRig->check(!mRig->engine->dragOpen());
                } else if (m.walking() && chance(0.5)) {
                    m.arrive();
                    mRig->check(!mRig->engine->dragOpen());
                }
            }
        }
        if (mRig->view.held && chance(0.3)) {
            mRig->view.held = false;
        }
        if (!mDown) {
            press();
            return;
        }
        const int roll = below(100);
        if (mPlanned && roll < 98) {
            // A planned path is drawn to its end and lifted, with little noise.
            if (mFollowAt + 1 < mFollow.size()) {
                ++mFollowAt;
                aim(mFollow[mFollowAt].first, mFollow[mFollowAt].second);
                event(TouchPhase::Moved, mX, mY);
            } else {
                event(TouchPhase::Ended, mX, mY);
                if (mPlan.empty() && chance(0.8)) {
                    // The last planned path: every male arrives before anything else happens.
                    mRig->settle();
                }
            }
        } else if (!mFollow.empty() && mFollowAt + 1 == mFollow.size() && roll < 70) {
            event(TouchPhase::Ended, mX, mY);
        } else if (roll < 86) {
            move();
        } else if (roll < 94) {
            event(TouchPhase::Ended, mX, mY);
        } else if (roll < 98) {
            event(TouchPhase::Cancelled, mX, mY);
        } else {
            press();
        }
    }

    std::mt19937_64 mRandom;
    std::unique_ptr<EngineRig> mRig;
    std::vector<std::vector<std::pair<int, int>>> mSolutions;
    std::vector<std::vector<std::pair<int, int>>> mPlan;
    std::vector<std::pair<int, int>> mFollow;
    std::size_t mFollowAt = 0;
    bool mPlanned = false;
    std::string mWhere;
    long long mLevelEvents = 0;
    long long mEvents = 0;
    bool mDown = false;
    double mX = 0;
    double mY = 0;
    int mColumn = 0;
    int mRow = 0;
    int mDirection = kRight;
};

}  // namespace puzzle::testing
