/*
 * Checks the level and solution tables string by string and then as a whole, collecting each
 * problem as one line of text. validateTable drives it: for each pack and index it runs
 * checkLevel, hands the parsed level to checkSolution with the matching solution string, and if
 * asked counts the solutions with the Solver. Counts from the levels that pass are summed per pack
 * and over the table, then compared with the pack limits and the constants below. checkSolution
 * relies on a level that checkLevel has passed, so a level with problems is skipped before its
 * solution is looked at.
 */
#include "Validator.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>

#include "LevelPlan.h"
#include "Solver.h"
#include "puzzle/BoardCheck.h"

namespace levelgen {

namespace {

// Figures of the whole table.
constexpr int kLevelsWithObjects = 208;
// Counts levels, not pairs: a level with three objects in a row adds one.
constexpr int kLevelsWithSideBySideObjects = 90;
constexpr int kLevelsWithCoupleAfterObject = 40;
// The object figures fit together: 511 crossed twice plus 2 crossed once make the 513 objects, and
// 509 straight plus 2 turning make the 511. A change to one of them has to keep both sums.
constexpr int kObjects = 513;
constexpr int kObjectsCrossedTwice = 511;
constexpr int kObjectsCrossedStraight = 509;
constexpr int kObjectsCrossedTurning = 2;
constexpr int kObjectsCrossedOnce = 2;
constexpr std::size_t kMaxLevelChars = 138;

// The prefix that ties a problem to its level, such as "pack 3 level 7: ". The index counts from
// 0, the pack from 1.
std::string where(int pack, int index) {
    return "pack " + std::to_string(pack) + " level " + std::to_string(index) + ": ";
}

// Steps between two cells along rows and columns. Cell numbers run row by row, so on a board of
// size 5 cell 3 is column 3, row 0 and cell 11 is column 1, row 2: 2 + 2 = 4 steps.
int distance(int a, int b, int size) {
    return std::abs(a % size - b % size) + std::abs(a / size - b / size);
}

bool onBoard(int column, int row, int size) {
    return column >= 0 && row >= 0 && column < size && row < size;
}

}  // namespace

// Goes on after most problems so that one run reports as many as it can, and returns early where
// later checks would have nothing sound to work on. The level is filled as soon as the string
// parses, even if problems follow, so callers must look at the returned list before they use it.
std::vector<std::string> checkLevel(int pack, int index, std::string_view text, Level& level) {
    std::vector<std::string> problems;
    // The lambda's own parameter hides the level string of the same name; inside it, text is the
    // message.
    auto problem = [&](const std::string& text) { problems.push_back(where(pack, index) + text); };
    ParsedLevel parsed = parseLevel(text);
    if (!parsed.level) {
        problem("level string: " + parsed.error);
        return problems;
    }
    level = *parsed.level;
    if (text.size() > kMaxLevelChars) {
        problem("level string has " + std::to_string(text.size()) + " characters");
    }
    std::size_t records = level.objectRecordOrder.size();
    if (records < 4 || records > 15) {
        problem("level string has " + std::to_string(records) + " records after the header");
    }
    // The limits below are those of the pack asked for, so a level of another pack would only
    // bring misleading follow-on problems.
    if (level.pack != pack) {
        problem("header names pack " + std::to_string(level.pack));
        return problems;
    }
    if (level.season != seasonOf(index)) {
        problem("header names season " + std::to_string(level.season));
    }
    const int n = level.size();
    const PackLimits& limits = packLimits(pack);
    int couples = static_cast<int>(level.couples.size());
    if (couples < limits.minCouples || couples > limits.maxCouples) {
        problem(std::to_string(couples) + " couples");
    }
    if (static_cast<int>(level.objects.size()) > limits.maxObjects) {
        problem(std::to_string(level.objects.size()) + " board objects");
    }
    // Types seen so far, to catch a second couple of the same type. The cells list gathers both
    // partners and the objects for the overlap test at the end.
    std::set<int> types;
    std::vector<int> cells;
    bool inRange = true;
    for (const CoupleRecord& c : level.couples) {
        if (c.type > 9) {
            // A type above 9 is reported once and kept out of the set, so it is not reported as a
            // duplicate too.
            problem("couple type " + std::to_string(c.type));
        } else if (!types.insert(c.type).second) {
            problem("couple type " + std::to_string(c.type) + " occurs twice");
        }
        // Positions are tested before they become cell numbers: on a board of size 5, column 5 of
        // row 0 would otherwise pass for column 0 of row 1.
        if (!onBoard(c.maleColumn, c.maleRow, n) || !onBoard(c.femaleColumn, c.femaleRow, n)) {
            problem("couple " + std::to_string(c.type) + " stands off the board");
            inRange = false;
            continue;
        }
        int male = level.cell(c.maleColumn, c.maleRow);
        int female = level.cell(c.femaleColumn, c.femaleRow);
        int steps = distance(male, female, n);
        // One step would make the partners neighbours and zero would put them on one cell. The
        // upper bound of 18 is corner to corner on a 10x10 board, 9 columns plus 9 rows.
        if (steps < 2 || steps > 18) {
            problem("partners of couple " + std::to_string(c.type) + " are " +
                    std::to_string(steps) + " steps apart");
        }
        cells.push_back(male);
        cells.push_back(female);
    }
    for (const ObjectRecord& o : level.objects) {
        if (o.code < kFirstObjectCode || o.code > kLastObjectCode) {
            problem("object code " + std::to_string(o.code));
        }
        // Objects keep off the rim, so each has a neighbour on all four sides; on a board of size
        // 5 columns and rows 1 to 3 are allowed. An object on the rim is a problem but still has a
        // real cell and joins the overlap test, while one off the board is left out.
        if (o.column < 1 || o.row < 1 || o.column > n - 2 || o.row > n - 2) {
            problem("board object off the inner cells at " + std::to_string(o.column) + "," +
                    std::to_string(o.row));
            if (!onBoard(o.column, o.row, n)) {
                inRange = false;
                continue;
            }
        }
        cells.push_back(level.cell(o.column, o.row));
    }
    // Sorting brings equal cell numbers together, so one pass over neighbours finds any overlap,
    // whether of partners, objects or both.
    std::sort(cells.begin(), cells.end());
    if (std::adjacent_find(cells.begin(), cells.end()) != cells.end()) {
        problem("a cell holds two things");
        inRange = false;
    }
    if (!inRange && problems.empty()) {
        problem("a cell is off the board");
    }
    return problems;
}

// Works in stages, each a condition for the next: the string parses, the record count fits the
// board, the values are in range, the links form proper paths, the board is solved. The crossing
// counts in facts are added to, not reset, so pass a fresh SolutionFacts for each level. The facts
// mean something only if no problem comes back.
std::vector<std::string> checkSolution(const Level& level, std::string_view text,
                                       SolutionFacts& facts) {
    std::vector<std::string> problems;
    auto problem = [&](const std::string& text) { problems.push_back("solution: " + text); };
    ParsedSolution parsed = parseSolution(text);
    if (!parsed.tiles) {
        problem(parsed.error);
        return problems;
    }
    const std::vector<TileRecord>& tiles = *parsed.tiles;
    // The board as the game sets the level up, without a colour shift: its types are what the
    // records must hold, and the records' colours and links are then laid on it.
    puzzle::Board board = puzzle::Board::build(level, 0);
    const int grid = board.gridTiles();
    const int total = board.tileCount();
    // Guards the indexing below, which uses one number for both a record and its board tile.
    if (static_cast<int>(tiles.size()) != total) {
        problem(std::to_string(tiles.size()) + " tile records for " + std::to_string(total) +
                " tiles");
        return problems;
    }
    // Indexed by couple type without a test; this holds because checkLevel refuses types above 9.
    std::vector<bool> typeUsed(10, false);
    for (const CoupleRecord& c : level.couples) {
        typeUsed[c.type] = true;
    }
    auto tileName = [](int t) { return "tile " + std::to_string(t); };
    bool inRange = true;
    for (int t = 0; t < total; ++t) {
        const TileRecord& r = tiles[t];
        // A wrong type does not clear inRange, since it is not used as an index. The path check
        // still runs, and the function stops after it because a problem is on the list.
        if (r.type != board.tile(t).TYPE()) {
            problem(tileName(t) + " has type " + std::to_string(r.type));
        }
        // The order matters: the colour is known to be neither negative nor empty before it
        // indexes typeUsed. A colour that no couple of this level has is refused as well.
        if (r.colour < 0 || r.colour > kEmpty || (r.colour < kEmpty && !typeUsed[r.colour])) {
            problem(tileName(t) + " has colour " + std::to_string(r.colour));
            inRange = false;
        }
        // -1 stands for no link, and anything from 0 to total - 1 is a tile number, second tiles
        // included.
        for (int link : {r.next, r.prev}) {
            if (link < -1 || link >= total) {
                problem(tileName(t) + " links to " + std::to_string(link));
                inRange = false;
            }
        }
        for (int direction : {r.directionNext, r.directionPrev}) {
            if (direction < -1 || direction > 3) {
                problem(tileName(t) + " has direction " + std::to_string(direction));
                inRange = false;
            }
        }
        // Tiles from grid on are the second tiles, one for each object. Only those may be without
        // a path, and then all four link and direction fields must be -1; every cell of the grid
        // itself has to be covered.
        if (r.colour == kEmpty && (t < grid || r.next != -1 || r.prev != -1 ||
                                   r.directionNext != -1 || r.directionPrev != -1)) {
            problem(tileName(t) + " holds no path but is not a free second tile");
        }
    }
    // Nothing is laid on the board until every colour, link and direction is in range, because the
    // path checks work from these values.
    if (!inRange) {
        return problems;
    }
    for (int t = 0; t < total; ++t) {
        puzzle::TileState& tile = board.tile(t);
        tile.setCOLOR(tiles[t].colour);
        tile.setNEXT(tiles[t].next);
        tile.setPREV(tiles[t].prev);
        tile.setLINEDIRECTIONNEXT(tiles[t].directionNext);
        tile.setLINEDIRECTIONPREV(tiles[t].directionPrev);
    }
    for (const std::string& p : puzzle::pathProblems(board)) {
        problem(p);
    }
    // Asking whether the board is solved makes sense only once the paths themselves are sound.
    if (!problems.empty()) {
        return problems;
    }
    for (const std::string& p : puzzle::solvedProblems(board)) {
        problem(p);
    }
    int fromMale = 0;
    for (std::size_t c = 0; c < level.couples.size(); ++c) {
        const int type = level.couples[c].type;
        // The comparison adds 1 when the male's tile has no previous tile, which means the path is
        // stored starting from him. Otherwise it counts for the female below.
        fromMale += tiles[level.maleCell(static_cast<int>(c))].prev < 0;
        const auto length = std::count_if(tiles.begin(), tiles.end(),
                                          [type](const TileRecord& r) { return r.colour == type; });
        if (length > packLimits(level.pack).maxPathCells) {
            problem("couple " + std::to_string(type) + " has a path of " + std::to_string(length) +
                    " cells");
        }
    }
    // Object k has two tiles: its cell in the grid and the second tile at grid + k. On a board of
    // size 5, object 0 has its second tile at 25.
    for (int k = 0; k < static_cast<int>(level.objects.size()); ++k) {
        const TileRecord& lower = tiles[level.objectCell(k)];
        const TileRecord& upper = tiles[grid + k];
        if (upper.colour == kEmpty) {
            ++facts.crossedOnce;
            continue;
        }
        // A path that crosses itself here is counted neither as crossed once nor as crossed twice,
        // so it shows up as a shortfall in the table's figures.
        if (upper.colour == lower.colour) {
            continue;
        }
        ++facts.crossedTwice;
        // Equal directions on both sides of a tile mean that the path goes through without
        // turning. Straight crossings also need different axes, told by parity: 0 against 1
        // counts, 0 against 2 does not. If one path is straight and the other turns, only
        // crossedTwice goes up.
        bool lowerStraight = lower.directionNext == lower.directionPrev;
        bool upperStraight = upper.directionNext == upper.directionPrev;
        if (lowerStraight && upperStraight && lower.directionNext % 2 != upper.directionNext % 2) {
            ++facts.crossedStraight;
        } else if (!lowerStraight && !upperStraight) {
            ++facts.crossedTurning;
        }
    }
    facts.fromMale = fromMale;
    facts.fromFemale = static_cast<int>(level.couples.size()) - fromMale;
    return problems;
}

// With checkUniqueness off the solver is not run, and the report's solver counts stay 0.
TableReport validateTable(const std::vector<std::string>& levels,
                          const std::vector<std::string>& solutions, bool checkUniqueness) {
    TableReport report;
    auto& problems = report.problems;
    // Both sizes must be exact before any string is fetched by its table index, so a wrong size
    // ends the check at once.
    if (levels.size() != static_cast<std::size_t>(kLevelCount) ||
        solutions.size() != static_cast<std::size_t>(kLevelCount)) {
        problems.push_back("table: " + std::to_string(levels.size()) + " level strings and " +
                           std::to_string(solutions.size()) + " solution strings");
        return report;
    }
    int withObjects = 0;
    int sideBySide = 0;
    int coupleAfterObject = 0;
    int objectCount = 0;
    SolutionFacts totals;
    for (int pack = 1; pack <= kPackCount; ++pack) {
        const PackLimits& limits = packLimits(pack);
        // Start values that the first good level replaces. If no level of the pack passes, 99 and
        // 0 stay and are reported as a wrong range.
        int minCouples = 99;
        int maxCouples = 0;
        int maxObjects = 0;
        int packWithObjects = 0;
        int firstObjectLevel = -1;
        std::set<int> types;
        bool male = false;
        bool female = false;
        for (int index = 0; index < kLevelsPerPack; ++index) {
            int at = tableIndex(pack, index);
            Level level;
            std::vector<std::string> levelProblems = checkLevel(pack, index, levels[at], level);
            problems.insert(problems.end(), levelProblems.begin(), levelProblems.end());
            // A level with problems adds nothing to the figures, so one bad string can also cause
            // pack and table lines further down.
            if (!levelProblems.empty()) {
                continue;
            }
            int couples = static_cast<int>(level.couples.size());
            int objects = static_cast<int>(level.objects.size());
            minCouples = std::min(minCouples, couples);
            maxCouples = std::max(maxCouples, couples);
            maxObjects = std::max(maxObjects, objects);
            objectCount += objects;
            if (objects > 0) {
                ++packWithObjects;
                if (firstObjectLevel < 0) {
                    firstObjectLevel = index;
                }
            }
            bool adjacent = false;
            for (int a = 0; a < objects; ++a) {
                for (int b = a + 1; b < objects; ++b) {
                    // stepDirection gives a direction, 0 or more, when the two cells are
                    // neighbours. Each pair is tested once, and the flag makes the level count
                    // once however many pairs touch.
                    adjacent |=
                        stepDirection(level.objectCell(a), level.objectCell(b), level.size()) >= 0;
                }
            }
            sideBySide += adjacent;
            coupleAfterObject += level.coupleFollowsObject();
            for (const CoupleRecord& c : level.couples) {
                types.insert(c.type);
            }

            SolutionFacts facts;
            std::vector<std::string> solutionProblems = checkSolution(level, solutions[at], facts);
            for (const std::string& p : solutionProblems) {
                problems.push_back(where(pack, index) + p);
            }
            // Facts from a faulty solution would distort the totals, so they are dropped.
            if (solutionProblems.empty()) {
                male |= facts.fromMale > 0;
                female |= facts.fromFemale > 0;
                totals.crossedOnce += facts.crossedOnce;
                totals.crossedTwice += facts.crossedTwice;
                totals.crossedStraight += facts.crossedStraight;
                totals.crossedTurning += facts.crossedTurning;
            }
            if (checkUniqueness) {
                // Asking for two solutions is enough to tell none, one and several apart. The
                // solver gets the level alone, so this runs even if the stored solution has
                // problems.
                SolveResult result = Solver(level).solve(2);
                report.solverNodes += result.nodes;
                if (result.count == 1) {
                    ++report.uniqueLevels;
                } else if (result.count == 0) {
                    problems.push_back(where(pack, index) + "the solver finds no solution");
                } else {
                    ++report.levelsWithSeveralSolutions;
                    problems.push_back(where(pack, index) + "has a second solution");
                }
            }
        }
        withObjects += packWithObjects;
        std::string name = "pack " + std::to_string(pack) + ": ";
        if (minCouples != limits.minCouples || maxCouples != limits.maxCouples) {
            problems.push_back(name + "couples per level run " + std::to_string(minCouples) + ".." +
                               std::to_string(maxCouples));
        }
        if (maxObjects != limits.maxObjects) {
            problems.push_back(name + "at most " + std::to_string(maxObjects) +
                               " board objects per level");
        }
        if (packWithObjects != limits.levelsWithObjects) {
            problems.push_back(name + std::to_string(packWithObjects) +
                               " levels with board objects");
        }
        // Stays -1 when the pack has no level with objects.
        if (firstObjectLevel != limits.firstObjectLevel) {
            problems.push_back(name + "first board object at level " +
                               std::to_string(firstObjectLevel));
        }
        if (types.size() != 10) {
            problems.push_back(name + "only " + std::to_string(types.size()) +
                               " couple types occur");
        }
        // Both kinds of start must occur somewhere in the pack, not in each level.
        if (!male || !female) {
            problems.push_back(name + "paths are stored from one kind of head only");
        }
    }
    // Adds a line only on a mismatch, for example "table: 207 levels with board objects (expected
    // 208)".
    auto figure = [&problems](const char* what, int value, int expected) {
        if (value != expected) {
            problems.push_back(std::string("table: ") + std::to_string(value) + " " + what +
                               " (expected " + std::to_string(expected) + ")");
        }
    };
    figure("levels with board objects", withObjects, kLevelsWithObjects);
    figure("levels with board objects side by side", sideBySide, kLevelsWithSideBySideObjects);
    figure("levels with a couple record after an object record", coupleAfterObject,
           kLevelsWithCoupleAfterObject);
    figure("board objects", objectCount, kObjects);
    figure("board objects crossed twice", totals.crossedTwice, kObjectsCrossedTwice);
    figure("board objects crossed straight", totals.crossedStraight, kObjectsCrossedStraight);
    figure("board objects where both paths turn", totals.crossedTurning, kObjectsCrossedTurning);
    figure("board objects crossed once", totals.crossedOnce, kObjectsCrossedOnce);
    return report;
}

}  // namespace levelgen
