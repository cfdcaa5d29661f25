#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PathEngineDriver.h"

namespace puzzle {
namespace {

using testing::EngineRig;
using Cells = std::vector<std::pair<int, int>>;

// 5x5, 140-unit cells. Couple 0 (M 0,0 / F 4,0), 1 (M 0,4 / F 4,4), 2 (M 0,2 / F 4,2) and 3
// (M 2,1 / F 2,3) around a board object on (2,2); its tiles are 12 (grid) and 25.
constexpr const char* kCrossing = "1,1;0,0,0,4,0;1,0,4,4,4;2,0,2,4,2;3,2,1,2,3;10,2,2";
const Cells kRow0 = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
const Cells kRow2 = {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}};
const Cells kColumn2 = {{2, 1}, {2, 2}, {2, 3}};

void expectClean(const EngineRig& rig) {
    for (const std::string& p : rig.problems) {
        ADD_FAILURE() << p;
    }
}

// Each case draws its set-up paths (lifted), then one drag left open, and checks the tip and
// what the last step did. A drag given as points (design units) is pressed at the first and
// moved through the others, for what depends on where in a cell the finger is.
TEST(PathEngineTest, StepRules) {
    struct Case {
        const char* what;
        std::vector<Cells> before;
        Cells drag;
        int tip;
        std::function<void(EngineRig&)> check;
        std::vector<std::pair<double, double>> points = {};
    };
    // Couple 0's path down to (1,1), whose cell spans 190..330 x 385..525; a sample step is 7.
    const Cells kHook = {{0, 0}, {1, 0}, {1, 1}};
    const std::vector<Case> cases = {
        {"into an empty cell: extend",
         {},
         {{0, 0}, {1, 0}},
         1,
         [](EngineRig& r) { EXPECT_EQ(r.board.tile(1).COLOR(), 0); }},
        {"onto the own path: retreat",
         {},
         {{0, 0}, {1, 0}, {2, 0}, {1, 0}},
         1,
         [](EngineRig& r) { EXPECT_EQ(r.board.tile(2).COLOR(), kEmpty); }},
        {"onto another path: breach",
         {kRow2},
         {{0, 0}, {0, 1}, {1, 1}, {1, 2}},
         11,
         [](EngineRig& r) {
             EXPECT_EQ(r.board.tile(11).COLOR(), 0);
             EXPECT_EQ(r.board.tile(13).COLOR(), kEmpty);
             EXPECT_EQ(r.board.tile(10).NEXT(), kNone);
             EXPECT_EQ(r.board.tile(14).COLOR(), 2);
             EXPECT_EQ(r.engine->restorePoints(), std::vector<int>{11});
         }},
        {"onto the start head: retreat",
         {},
         {{0, 0}, {1, 0}, {0, 0}},
         0,
         [](EngineRig& r) {
             EXPECT_EQ(r.board.tile(0).NEXT(), kNone);
             EXPECT_EQ(r.board.tile(1).COLOR(), kEmpty);
         }},
        {"onto the partner: join",
         {},
         kRow0,
         4,
         [](EngineRig& r) { EXPECT_TRUE(r.engine->linkedColour()); }},
        {"onto another couple's head: refused",
         {},
         {{0, 0}, {0, 1}, {0, 2}},
         5,
         [](EngineRig& r) { EXPECT_EQ(r.board.tile(10).PREV(), kNone); }},
        {"into a free object: the lower tile", {}, {{2, 1}, {2, 2}}, 12, nullptr},
        {"into an object whose lower tile is held: the upper",
         {kColumn2},
         {{0, 2}, {1, 2}, {2, 2}},
         25,
         [](EngineRig& r) { EXPECT_EQ(r.board.shop(0).TOTALCROSS, 2); }},
        {"into an object held by the drag: retreat to its tile",
         {},
         {{2, 1}, {2, 2}, {1, 2}, {1, 1}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}},
         12,
         [](EngineRig& r) {
             EXPECT_EQ(r.board.tile(11).COLOR(), kEmpty);
             EXPECT_EQ(r.board.tile(13).COLOR(), kEmpty);
             EXPECT_EQ(r.board.tile(25).COLOR(), kEmpty);
         }},
        {"less than a sample step into the next cell: nothing yet",
         {kHook},
         {},
         6,
         [](EngineRig& r) { EXPECT_EQ(r.board.tile(11).COLOR(), kEmpty); },
         {{260, 522}, {260, 528}}},
        {"over a corner onto the start head at the first sample: no jump back",
         {kHook},
         {},
         6,
         [](EngineRig& r) {
             EXPECT_EQ(r.board.tile(1).COLOR(), 0);
             EXPECT_EQ(r.board.tile(0).NEXT(), 1);
         },
         {{191, 386}, {182, 377}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineRig rig(kCrossing);
        for (const Cells& path : c.before) {
            rig.drag(path);
        }
        if (c.points.empty()) {
            rig.drag(c.drag, false);
        } else {
            rig.event(TouchPhase::Began, c.points.front().first, c.points.front().second);
            for (std::size_t i = 1; i < c.points.size(); ++i) {
                rig.event(TouchPhase::Moved, c.points[i].first, c.points[i].second);
            }
        }
        EXPECT_EQ(rig.engine->curnTileID(), c.tip);
        if (c.check) {
            c.check(rig);
        }
        rig.lift();
        expectClean(rig);
    }
}

TEST(PathEngineTest, TouchStarts) {
    struct Case {
        const char* what;
        double x;
        double y;
        int tip;
        // The couples' paths that are left, by their last tile.
        int couple2Ends;
        int couple3Ends;
    };
    // Couple 2 crosses the object on its lower tile and ends at its partner; couple 3 lies on the
    // upper tile and is left open at (2,3)'s cell before its partner.
    const Case cases[] = {
        {"the edge line", 50, 300, kNone, 14, 25},
        {"the top edge", 120, 245, kNone, 14, 25},
        {"an empty cell", 120 + 140 * 3, 245 + 70 + 140, kNone, 14, 25},
        {"a head: the couple's path goes", 120, 245 + 70 + 280, 10, 10, 25},
        {"the partner's head as well", 120 + 560, 245 + 70 + 280, 14, 10, 25},
        {"a plain cell: the path is kept up to it", 120 + 140, 245 + 70 + 280, 11, 11, 25},
        {"an object's cell: the upper tile's path", 120 + 280, 245 + 70 + 280, 25, 14, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineRig rig(kCrossing);
        rig.drag(kRow2);
        rig.drag({{2, 1}, {2, 2}});
        rig.event(TouchPhase::Began, c.x, c.y);
        EXPECT_EQ(rig.engine->curnTileID(), c.tip);
        EXPECT_EQ(rig.engine->curnColor(), c.tip == kNone ? kEmpty : rig.board.tile(c.tip).COLOR());
        for (auto [start, end] : {std::pair{10, c.couple2Ends}, {7, c.couple3Ends}}) {
            int at = start;
            while (rig.board.tile(at).NEXT() != kNone) {
                at = rig.board.tile(at).NEXT();
            }
            EXPECT_EQ(at, end) << start;
        }
        // The dragged path shows only its line pieces while the finger is down.
        if (c.tip != kNone && !rig.board.tile(c.tip).isHead()) {
            EXPECT_FALSE(rig.board.tile(c.tip).look().fillShown);
        }
        rig.lift();
        expectClean(rig);
    }
}

// On a board object's cell only the grid tile decides: empty, no drag starts even though the
// object's other tile holds a path.
TEST(PathEngineTest, AnObjectCellWhoseGridTileIsEmptyStartsNothing) {
    EngineRig rig(kCrossing);
    rig.drag(kColumn2);
    rig.drag(kRow2);
    rig.press(2, 1);
    rig.lift();
    ASSERT_EQ(rig.board.tile(12).COLOR(), kEmpty);
    ASSERT_EQ(rig.board.tile(25).COLOR(), 2);
    rig.press(2, 2);
    EXPECT_EQ(rig.engine->curnTileID(), kNone);
    EXPECT_FALSE(rig.engine->dragOpen());
    rig.lift();
    expectClean(rig);
}

// One couple takes the free object; a second goes above it; the first, drawn again, finds the
// lower tile free and the upper held: the two tiles exchange, and it lies above.
TEST(PathEngineTest, TheObjectsTilesExchangeOverThreeDrags) {
    EngineRig rig(kCrossing);
    rig.drag(kRow2);
    EXPECT_EQ(rig.board.tile(12).COLOR(), 2);
    rig.drag({{2, 1}, {2, 2}, {2, 3}});
    EXPECT_EQ(rig.board.tile(25).COLOR(), 3);
    EXPECT_TRUE(rig.view.swaps.empty());
    rig.drag(kRow2);
    ASSERT_EQ(rig.view.swaps.size(), 1u);
    EXPECT_EQ(rig.view.swaps[0], (std::pair{12, 25}));
    EXPECT_EQ(rig.board.shop(0).IDTILE1, 25);
    EXPECT_EQ(rig.board.shop(0).IDTILE2, 12);
    EXPECT_EQ(rig.board.tile(12).COLOR(), 2);
    EXPECT_EQ(rig.board.tile(25).COLOR(), 3);
    EXPECT_EQ(rig.board.shop(0).TOTALCROSS, 2);
    // The exchanged tiles stay where they stand in the tile list; a touch on the cell now looks
    // at the grid tile (12), held, and takes the upper tile's path, which is also 12.
    rig.press(2, 2);
    EXPECT_EQ(rig.engine->curnTileID(), 12);
    rig.lift();
    expectClean(rig);
}

// A path through two neighbouring objects links their tiles directly and gives the male every
// cell; paths across them take the upper tiles.
TEST(PathEngineTest, APathThroughTwoNeighbouringObjects) {
    EngineRig rig("1,1;0,0,2,4,2;1,2,0,2,4;2,3,0,3,4;10,2,2;11,3,2");
    rig.drag({{0, 2}, {1, 2}, {2, 2}, {3, 2}, {2, 2}}, false);
    EXPECT_EQ(rig.engine->curnTileID(), 12);
    EXPECT_EQ(rig.board.tile(13).COLOR(), kEmpty);
    rig.moveTo(3, 2);
    rig.moveTo(4, 2);
    rig.lift();
    EXPECT_EQ(rig.board.tile(12).NEXT(), 13);
    ASSERT_TRUE(rig.male(0).walking());
    EXPECT_EQ(rig.male(0).pathX, (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(rig.male(0).pathY, (std::vector<int>{2, 2, 2, 2, 2}));
    rig.drag({{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}});
    rig.drag({{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}});
    EXPECT_EQ(rig.board.tile(25).COLOR(), 1);
    EXPECT_EQ(rig.board.tile(26).COLOR(), 2);
    EXPECT_EQ(rig.board.shop(0).TOTALCROSS, 2);
    EXPECT_EQ(rig.board.shop(1).TOTALCROSS, 2);
    expectClean(rig);
}

// A sample beyond the neighbours is no step, but once a sample has taken no effect one that
// lands on the path's own plain cell or start head cuts the path back to it. Each case starts
// the touch on the path's last cell (its centre the accepted point) and moves diagonally over a
// corner.
TEST(PathEngineTest, TheFingerJumpsBackOverACorner) {
    struct Case {
        const char* what;
        Cells path;
        std::pair<int, int> to;
        int tip;
        std::vector<int> emptied;
    };
    const Case cases[] = {
        {"onto the start head", {{0, 0}, {1, 0}, {1, 1}}, {0, 0}, 0, {1, 6}},
        {"onto an own plain cell", {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {2, 0}}, {1, 1}, 6, {1, 2}},
        {"onto an empty cell: nothing", {{0, 0}, {1, 0}, {1, 1}}, {2, 0}, 6, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineRig rig(kCrossing);
        rig.drag(c.path);
        rig.press(c.path.back().first, c.path.back().second);
        rig.moveTo(c.to.first, c.to.second);
        EXPECT_EQ(rig.engine->curnTileID(), c.tip);
        for (int t : c.emptied) {
            EXPECT_EQ(rig.board.tile(t).COLOR(), kEmpty) << t;
        }
        rig.lift();
        expectClean(rig);
    }
}

TEST(PathEngineTest, ALinkedDragRefusesAllButRetreats) {
    // Couple 0 ends at (2,1) beside the object (2,2), couple 2's path (3,1) and the empty (2,0).
    EngineRig rig("1,1;0,0,0,2,1;2,3,0,3,2;10,2,2");
    rig.drag({{3, 0}, {3, 1}, {3, 2}});
    rig.drag({{0, 0}, {1, 0}, {1, 1}, {2, 1}}, false);
    ASSERT_TRUE(rig.engine->linkedColour());
    for (auto [column, row] : {std::pair{2, 0}, {3, 1}, {2, 2}}) {
        SCOPED_TRACE(std::to_string(column) + "," + std::to_string(row));
        rig.moveTo(column, row);
        EXPECT_EQ(rig.engine->curnTileID(), 7);
        rig.moveTo(2, 1);
    }
    EXPECT_EQ(rig.board.tile(8).COLOR(), 2);
    EXPECT_TRUE(rig.engine->restorePoints().empty());
    rig.moveTo(1, 1);
    EXPECT_EQ(rig.engine->curnTileID(), 6);
    EXPECT_FALSE(rig.engine->linkedColour());
    rig.lift();
    expectClean(rig);
}

// Couple 2 along row 2 (no object on this board); couple 0 comes down column 3 and back along
// row 2, breaching it at (3,2) and then nearer its start at (2,2).
constexpr const char* kBreaches = "1,1;0,0,0,4,0;1,0,4,4,4;2,0,2,4,2";
const Cells kTwoBreaches = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}};

TEST(PathEngineTest, ABreachedPathComesBackWhenTheDragWithdraws) {
    EngineRig rig(kBreaches);
    rig.drag(kRow2);
    ASSERT_TRUE(rig.male(2).walking());
    // Cut and restored twice.
    for (int round = 0; round < 2; ++round) {
        rig.drag({{0, 0}, {0, 1}, {1, 1}, {1, 2}}, false);
        EXPECT_EQ(rig.board.tile(12).COLOR(), kEmpty);
        EXPECT_TRUE(rig.board.tile(12).look().fillShown);  // the old fill stays until the end
        EXPECT_EQ(rig.board.tile(12).look().nextDirection, kNone);
        EXPECT_EQ(rig.engine->stopList(), std::vector<int>{rig.board.pairs()[2].x});
        rig.moveTo(1, 1);
        EXPECT_TRUE(rig.engine->stopList().empty());
        EXPECT_TRUE(rig.engine->restorePoints().empty());
        rig.lift();
        EXPECT_TRUE(rig.male(2).walking());
    }
    for (int t = 10; t <= 14; ++t) {
        EXPECT_EQ(rig.board.tile(t).COLOR(), 2);
        EXPECT_TRUE(rig.board.tile(t).look().fillShown);
    }
    EXPECT_EQ(rig.board.tile(11).look().nextDirection, kRight);
    expectClean(rig);
}

TEST(PathEngineTest, OneWithdrawalFreesBothBreachesThroughTheNearerOne) {
    EngineRig rig(kBreaches);
    rig.drag(kRow2);
    rig.drag(kTwoBreaches, false);
    EXPECT_EQ(rig.engine->restorePoints(), (std::vector<int>{13, 12}));
    // Diagonally back to (3,1), over the corner: both points are freed at once.
    rig.moveTo(3, 1);
    EXPECT_EQ(rig.engine->curnTileID(), 8);
    EXPECT_TRUE(rig.engine->restorePoints().empty());
    for (int t = 11; t <= 14; ++t) {
        EXPECT_EQ(rig.board.tile(t).COLOR(), 2) << t;
    }
    EXPECT_EQ(rig.board.tile(12).NEXT(), 13);
    rig.lift();
    expectClean(rig);
}

// Freed one at a time, the nearer point brings the path back up to the farther one, which a
// later withdrawal restores. Until then a breach of the path is still open, so its male stays
// on the stop list: a touch end now stops him rather than leave him walking a cut path.
TEST(PathEngineTest, APathBackInPartKeepsItsMaleOnTheStopList) {
    for (bool secondWithdrawal : {false, true}) {
        SCOPED_TRACE(secondWithdrawal);
        EngineRig rig(kBreaches);
        rig.drag(kRow2);
        rig.drag(kTwoBreaches, false);
        const int male = rig.board.pairs()[2].x;
        rig.moveTo(3, 2);
        EXPECT_EQ(rig.board.tile(12).COLOR(), 2);
        EXPECT_EQ(rig.board.tile(12).NEXT(), kNone);
        EXPECT_EQ(rig.engine->restorePoints(), std::vector<int>{13});
        EXPECT_EQ(rig.engine->stopList(), std::vector<int>{male});
        if (secondWithdrawal) {
            rig.moveTo(3, 1);
            EXPECT_EQ(rig.board.tile(12).NEXT(), 13);
            EXPECT_TRUE(rig.engine->stopList().empty());
        }
        rig.lift();
        EXPECT_EQ(rig.male(2).act, secondWithdrawal ? kWalk : kFly);
        EXPECT_EQ(rig.engine->connectSFXid(), secondWithdrawal ? 1 : 0);
        expectClean(rig);
    }
}

// The drag breaches a path before it crosses a board object, takes that object's tile and lets
// it go again (the cut counts the object empty); withdrawing further restores the path across
// the object, which then counts it again.
TEST(PathEngineTest, APathRestoredAcrossABoardObjectIsCountedOnIt) {
    EngineRig rig("1,1;0,0,0,4,0;2,0,2,4,2;10,2,2");
    rig.drag(kRow2);
    ASSERT_EQ(rig.board.shop(0).TOTALCROSS, 1);
    rig.drag({{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 3}, {1, 3}, {1, 2}, {1, 1}}, false);
    EXPECT_EQ(rig.board.tile(12).COLOR(), 2);
    EXPECT_EQ(rig.board.shop(0).TOTALCROSS, 1);
    rig.lift();
    EXPECT_EQ(rig.board.shop(0).TOTALCROSS, 1);
    EXPECT_EQ(rig.view.shopChanges.back(), 0);
    expectClean(rig);
}

TEST(PathEngineTest, ABreachMadeFinalEmptiesTheLostPart) {
    EngineRig rig(kBreaches);
    rig.drag(kRow2);
    rig.male(2).arrive();
    rig.drag({{0, 0}, {0, 1}, {1, 1}, {1, 2}, {1, 3}});
    EXPECT_EQ(rig.board.tile(10).NEXT(), kNone);
    for (int t = 12; t <= 13; ++t) {
        EXPECT_EQ(rig.board.tile(t).COLOR(), kEmpty);
        EXPECT_FALSE(rig.board.tile(t).look().fillShown);
    }
    EXPECT_EQ(rig.male(2).act, kFly);
    EXPECT_EQ(rig.engine->connectSFXid(), 0);
    EXPECT_EQ(rig.view.lines, (std::vector<std::string>{"5", "false", "-----> 3 0 1"}));
    expectClean(rig);
}

// At an object whose both tiles hold paths, the drag breaches the lower tile's path; that
// path's male goes on the stop list, the upper one's does not.
TEST(PathEngineTest, ABreachAtAnObjectWithBothTilesHeldTakesTheLower) {
    EngineRig rig("1,1;3,2,0,2,4;2,0,2,4,2;0,0,4,4,4;10,2,2");
    rig.drag({{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}});
    rig.drag(kRow2);
    ASSERT_TRUE(rig.male(0).walking() && rig.male(1).walking());
    rig.drag({{0, 4}, {1, 4}, {1, 3}, {2, 3}, {2, 2}}, false);
    EXPECT_EQ(rig.engine->curnTileID(), 12);
    EXPECT_EQ(rig.board.tile(12).COLOR(), 0);
    EXPECT_EQ(rig.board.tile(25).COLOR(), 2);
    EXPECT_EQ(rig.board.tile(7).NEXT(), kNone);
    EXPECT_EQ(rig.engine->stopList(), std::vector<int>{rig.board.pairs()[0].x});
    EXPECT_EQ(rig.engine->restorePoints(), (std::vector<int>{17, 12}));
    rig.lift();
    EXPECT_EQ(rig.male(0).act, kFly);
    EXPECT_TRUE(rig.male(1).walking());
    expectClean(rig);
}

// A path finished while its male flies home waits for his landing. When the path is cut before
// he lands, at a touch start or by a breach made final at a touch end, it is dropped.
TEST(PathEngineTest, AWaitingWalkIsDroppedWhenItsPathIsCut) {
    for (bool byBreach : {false, true}) {
        SCOPED_TRACE(byBreach);
        EngineRig rig(kBreaches);
        rig.drag(kRow2);
        rig.press(0, 2);
        rig.lift();
        ASSERT_EQ(rig.male(2).act, kFly);
        rig.drag(kRow2);
        ASSERT_EQ(rig.male(2).pathX.size(), 5u);
        if (byBreach) {
            rig.drag({{0, 0}, {0, 1}, {1, 1}, {1, 2}, {1, 3}});
        } else {
            rig.press(2, 2);
            rig.lift();
        }
        EXPECT_TRUE(rig.male(2).pathX.empty());
        rig.male(2).land();
        EXPECT_EQ(rig.male(2).act, kStand);
        EXPECT_EQ(rig.male(2).walksGiven, 2);
        expectClean(rig);
    }
}

TEST(PathEngineTest, JoinsChimeInTurnAndStopsTakeTheCountBack) {
    EngineRig rig(kBreaches);
    for (int join = 0; join < 6; ++join) {
        rig.drag(kRow0);
        rig.settle();
    }
    // The first join plays the second chime; a new start on a head stops the male first and
    // leaves the count.
    EXPECT_EQ(rig.view.chimes, (std::vector<int>{1, 2, 3, 4, 0, 1}));
    EXPECT_EQ(rig.engine->connectSFXid(), 6);
    // A start on a plain cell of a joined male's path stops him and lowers the count.
    rig.press(2, 0);
    rig.lift();
    EXPECT_EQ(rig.engine->connectSFXid(), 5);
    EXPECT_EQ(rig.male(0).act, kFly);
    expectClean(rig);

    // At 0 (after a retry, say) it stays 0.
    EngineRig fresh(kBreaches);
    fresh.drag(kRow0);
    fresh.engine->reset();
    fresh.press(2, 0);
    fresh.lift();
    EXPECT_EQ(fresh.engine->connectSFXid(), 0);
    EXPECT_EQ(fresh.male(0).act, kFly);
}

// The walk is handed over from the female's cell to the male's, whichever head the path was
// drawn from, and not at all while the male is still on a walk.
TEST(PathEngineTest, AJoinedPathIsHandedToTheMaleFromHisPartner) {
    EngineRig rig(kBreaches);
    rig.drag({{4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}});
    EXPECT_EQ(rig.male(0).pathX, (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(rig.view.dragEnds, std::vector<int>{0});
    rig.drag(kRow2);
    EXPECT_EQ(rig.male(2).pathX, (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(rig.male(2).pathY, (std::vector<int>{2, 2, 2, 2, 2}));
    expectClean(rig);
}

// A touch that never ends (the application went to the background) comes as cancelled and ends
// the drag like a lift; so does a new touch while a drag is open.
TEST(PathEngineTest, ACancelledOrInterruptedTouchEndsTheDrag) {
    for (auto end : {TouchPhase::Cancelled, TouchPhase::Began}) {
        EngineRig rig(kBreaches);
        rig.drag(kRow2);
        rig.drag({{0, 0}, {0, 1}, {1, 1}, {1, 2}}, false);
        rig.event(end, rig.x(4), rig.y(4));
        EXPECT_EQ(rig.board.tile(12).COLOR(), kEmpty);
        EXPECT_EQ(rig.male(2).act, kFly);
        EXPECT_TRUE(rig.engine->restorePoints().empty());
        EXPECT_EQ(rig.view.dragEnds.back(), 0);
        if (end == TouchPhase::Began) {
            EXPECT_EQ(rig.engine->curnTileID(), 24);
            rig.lift();
        }
        expectClean(rig);
    }
}

// Touches are not taken while the warning or a pause holds them, but a drag open when that
// began still ends with its touch.
TEST(PathEngineTest, AHeldBoardStillEndsAnOpenDrag) {
    EngineRig rig(kBreaches);
    rig.drag(kRow2);
    rig.drag({{0, 0}, {0, 1}, {1, 1}, {1, 2}}, false);
    rig.view.held = true;
    rig.moveTo(1, 3);
    EXPECT_EQ(rig.engine->curnTileID(), 11);
    rig.lift();
    EXPECT_FALSE(rig.engine->dragOpen());
    EXPECT_EQ(rig.male(2).act, kFly);
    rig.press(0, 0);
    EXPECT_EQ(rig.engine->curnTileID(), kNone);
    expectClean(rig);
}

// A chain that loops (no state the rules can reach) is walked at most once round the board.
TEST(PathEngineTest, ABrokenChainCannotHangATouch) {
    EngineRig rig(kBreaches);
    Board& b = rig.board;
    b.tile(15).setCOLOR(3);
    b.connect(15, 16, kRight);
    b.connect(16, 21, kDown);
    b.connect(21, 20, kLeft);
    b.connect(20, 15, kUp);
    rig.press(1, 3);
    rig.moveTo(2, 3);
    rig.lift();
    EXPECT_EQ(rig.engine->getVECXStartFrom(15, kTowardsNext).size(), 1u);
    EXPECT_FALSE(rig.engine->dragOpen());
}

// 29, 57 and 58 covered cells of a 10x10 board show 28, 56 and 57; on smaller boards the shown
// figure is count x 100 / cells. A snake from one head to the other covers the whole board.
TEST(PathEngineTest, CoverageForEveryBoardSize) {
    for (int pack = 1; pack <= 6; ++pack) {
        SCOPED_TRACE(pack);
        const int n = pack + 4;
        Cells snake;
        for (int row = 0; row < n; ++row) {
            for (int i = 0; i < n; ++i) {
                snake.push_back({row % 2 == 0 ? i : n - 1 - i, row});
            }
        }
        const std::string level = std::to_string(pack) + ",1;0,0,0," +
                                  std::to_string(snake.back().first) + "," +
                                  std::to_string(snake.back().second);
        EngineRig rig(level);
        rig.press(0, 0);
        EXPECT_EQ(rig.view.lastCoverage, 100 / (n * n));
        for (std::size_t k = 1; k < snake.size(); ++k) {
            rig.moveTo(snake[k].first, snake[k].second);
            const int count = static_cast<int>(k) + 1;
            int expected = count * 100 / (n * n);
            if (n == 10 && (count == 29 || count == 57 || count == 58)) {
                expected = count - 1;
            }
            ASSERT_EQ(rig.view.lastCoverage, expected) << count;
        }
        EXPECT_EQ(rig.view.lastCoverage, 100);
        rig.lift();
        EXPECT_EQ(rig.view.lastCoverage, 100);
        // A head at which a drag starts counts while the finger is down, not after.
        rig.press(0, 0);
        rig.lift();
        rig.press(0, 0);
        EXPECT_EQ(rig.view.lastCoverage, 100 / (n * n));
        rig.lift();
        EXPECT_EQ(rig.view.lastCoverage, 0);
        expectClean(rig);
    }
}

// Every couple joined: with cells left the warning shows (and touches are held until it is
// closed), with the board covered victory starts, once.
TEST(PathEngineTest, EveryCoupleJoinedShowsTheWarningOrOneVictory) {
    auto columns = [](EngineRig& rig, std::initializer_list<int> list) {
        for (int column : list) {
            rig.drag({{column, 0}, {column, 1}, {column, 2}, {column, 3}, {column, 4}});
        }
        rig.settle();
    };
    EngineRig gaps("1,1;0,0,0,0,4;1,2,0,2,4;2,4,0,4,4");
    columns(gaps, {0, 2, 4});
    EXPECT_EQ(gaps.view.lastCoverage, 60);
    EXPECT_EQ(gaps.view.warnings, 1);
    EXPECT_EQ(gaps.view.victories, 0);
    gaps.drag({{0, 0}, {1, 0}});
    EXPECT_EQ(gaps.board.tile(1).COLOR(), kEmpty);
    EXPECT_EQ(gaps.male(0).act, kGandeng);
    gaps.view.held = false;
    gaps.drag({{0, 0}, {1, 0}});
    EXPECT_EQ(gaps.board.tile(1).COLOR(), 0);
    expectClean(gaps);

    EngineRig full("1,1;0,0,0,0,4;1,1,0,1,4;2,2,0,2,4;3,3,0,3,4;4,4,0,4,4");
    columns(full, {0, 1, 2, 3, 4});
    EXPECT_EQ(full.view.lastCoverage, 100);
    EXPECT_EQ(full.view.victories, 1);
    columns(full, {0, 3});
    EXPECT_EQ(full.view.victories, 1);
    EXPECT_EQ(full.view.warnings, 0);
    expectClean(full);
}

}  // namespace
}  // namespace puzzle
