/*
 * Checks the committed level and solution tables together with the tools that make and judge them:
 * reader, writer, generator, solver and validator. Each test reads the tables as flat lists of
 * strings and finds a level in them by tableIndex, so a level and its solution share one position.
 * The small text helpers cut a string into records at ';' and fields at ',' so that a test can
 * spoil one value and leave the rest as it was. Tests edit their own copies, so they can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Generator.h"
#include "LevelData.h"
#include "LevelPlan.h"
#include "Solver.h"
#include "Validator.h"
#include "data/Hint.h"
#include "data/Level.h"
#include "data/TableStrings.h"

using namespace levelgen;

namespace {

// The committed strings are compared with what this seed generates, so a new value here needs
// newly generated tables with it.
constexpr std::uint64_t kTableSeed = 20261226;

std::vector<std::string> levelTable() {
    return tables::allStrings(::Level::LEVELSTRING);
}
std::vector<std::string> solutionTable() {
    return tables::allStrings(Hint::HINTSTRING);
}

// Keeps empty pieces: "a;;b" gives three parts, and a text without the separator gives one.
// Because nothing is dropped, join puts back exactly the text that was split, which withField
// relies on.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos;
         start = end + 1) {
        parts.push_back(text.substr(start, end - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::string join(const std::vector<std::string>& parts, char separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The separator goes before each part but the first, so none is left at the end.
        text += (i ? std::string(1, separator) : "") + parts[i];
    }
    return text;
}

// Rewrites field `field` of record `record` of a table string.
std::string withField(const std::string& text, std::size_t record, std::size_t field,
                      const std::string& value) {
    std::vector<std::string> records = split(text, ';');
    // Record 0 is the header, so couples, objects and tiles start at record 1. For example, value
    // "7" for record 1, field 0 turns "1,1;4,2,3" into "1,1;7,2,3". The at() calls throw when the
    // record or field does not exist, so a badly aimed edit cannot pass unnoticed.
    std::vector<std::string> fields = split(records.at(record), ',');
    fields.at(field) = value;
    records[record] = join(fields, ',');
    return join(records, ';');
}

// Only for text known to parse, since the result is dereferenced unchecked. The namespace is
// spelled out because the game's own ::Level would make the bare name ambiguous.
levelgen::Level parsed(const std::string& text) {
    return *parseLevel(text).level;
}

// The first tile record (1-based record number) of a path tile with both links.
std::size_t innerPathRecord(const std::string& solution) {
    std::vector<std::string> records = split(solution, ';');
    for (std::size_t i = 1; i < records.size(); ++i) {
        std::vector<std::string> f = split(records[i], ',');
        // Fields 2 and 3 are the links, with -1 for none, so the ends of a path are passed over.
        if (f[0] == "0" && f[2] != "-1" && f[3] != "-1") {
            return i;
        }
    }
    // Record 0 is never a match, so 0 can stand for "none found".
    return 0;
}

}  // namespace

TEST(LevelTables, HaveSixPacksOfSixtyBehindAnEmptyEntry) {
    EXPECT_TRUE(::Level::LEVELSTRING[0].empty());
    EXPECT_TRUE(Hint::HINTSTRING[0].empty());
    for (int pack = 1; pack <= kPackCount; ++pack) {
        // These must stop the test on failure, as the lookups of entries 0 and 59 below would
        // otherwise run past the end.
        ASSERT_EQ(::Level::LEVELSTRING[pack].size(), 60u);
        ASSERT_EQ(Hint::HINTSTRING[pack].size(), 60u);
    }
    EXPECT_EQ(::Level::LEVELSTRING[1][0].substr(0, 4), "1,1;");
    EXPECT_EQ(Hint::HINTSTRING[6][59].substr(0, 6), "*888*;");
}

TEST(LevelTables, CommittedTablesKeepEveryRuleWithOneSolutionEach) {
    TableReport report = validateTable(levelTable(), solutionTable());
    // Each problem becomes a failure of its own, so one run lists them all.
    for (const std::string& problem : report.problems) {
        ADD_FAILURE() << problem;
    }
    EXPECT_EQ(report.uniqueLevels, kLevelCount);
}

TEST(LevelTables, StringsRoundTripThroughTheReader) {
    for (const std::string& text : levelTable()) {
        // The text must come back character for character; a reader that dropped or tidied a value
        // would show here.
        ASSERT_EQ(writeLevel(parsed(text)), text);
    }
}

TEST(LevelTables, GeneratorReproducesCommittedLevels) {
    std::vector<LevelPlan> plan = planTable(kTableSeed);
    std::vector<std::string> levels = levelTable();
    std::vector<std::string> solutions = solutionTable();
    // One pack and level index from each pack, as generating the whole table would repeat the same
    // check at greater cost.
    for (auto [pack, index] : {std::pair{1, 1}, {2, 2}, {3, 4}, {4, 8}, {5, 7}, {6, 25}}) {
        std::optional<SolvedLevel> solved = generateLevel(plan[tableIndex(pack, index)], 50);
        ASSERT_TRUE(solved) << pack << " " << index;
        // Comparing exact text means a generator change that alters one of these levels fails here
        // even if the new level is valid.
        EXPECT_EQ(writeLevel(solved->level), levels[tableIndex(pack, index)]);
        EXPECT_EQ(writeSolution(*solved), solutions[tableIndex(pack, index)]);
    }
}

// Each case spoils one rule in one level of an otherwise good table; the validator must name that
// level, and no other, with the expected problem.
TEST(LevelTables, ValidatorFindsEachSpoiledRule) {
    std::vector<std::string> levels = levelTable();
    std::vector<std::string> solutions = solutionTable();

    // A board with two solutions, made the way the generator makes candidates.
    LevelPlan ambiguousPlan = planTable(kTableSeed)[tableIndex(4, 20)];
    // One generator runs on through all the attempts, so each turn gets a new board while the
    // sequence is the same on every run.
    Rng rng(ambiguousPlan.seed);
    std::optional<SolvedLevel> ambiguous;
    while (!ambiguous) {
        std::optional<SolvedLevel> candidate = generateCandidate(ambiguousPlan, rng);
        if (candidate && Solver(candidate->level).solve(2, 200000).count == 2) {
            ambiguous = candidate;
        }
    }

    // A level with a board object crossed once, whose second tile is free.
    int onceCrossed = 0;
    // The flat position is turned back into pack and level in the case that uses it: with 60
    // levels to a pack, position 125 is pack 3, level 5.
    while (solutions[onceCrossed].find(";3,10,-1,-1,-1,-1") == std::string::npos) {
        ++onceCrossed;
    }

    // The spoil function edits the two strings in place, and expected is a piece of the message
    // that the validator must then give.
    struct Case {
        const char* what;
        int pack;
        int index;
        std::function<void(std::string& level, std::string& solution)> spoil;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"wrong link", 1, 10,
         [](std::string&, std::string& s) {
             std::size_t r = innerPathRecord(s);
             // The record has both links set, so this overwrites an existing link rather than
             // adding one.
             s = withField(s, r, 2, r == 1 ? "1" : "0");
         },
         "link"},
        {"missing record", 1, 20, [](std::string&, std::string& s) { s.erase(s.rfind(';')); },
         "tile records for"},
        {"shared cell", 2, 10,
         [](std::string& l, std::string&) {
             levelgen::Level level = parsed(l);
             // Record 1 is couple 0, so its male is moved onto the cell of couple 1's male.
             l = withField(l, 1, 1, std::to_string(level.couples[1].maleColumn));
             l = withField(l, 1, 2, std::to_string(level.couples[1].maleRow));
         },
         "a cell holds two things"},
        {"partners side by side", 2, 20,
         [](std::string& l, std::string&) {
             levelgen::Level level = parsed(l);
             const CoupleRecord& c = level.couples[0];
             // The neighbouring column on the left, or column 1 when the male stands in column 0,
             // where the left would be off the board: 4 gives 3, 0 gives 1. With the same row, the
             // partners end up one step apart.
             int column = c.maleColumn > 0 ? c.maleColumn - 1 : 1;
             l = withField(l, 1, 3, std::to_string(column));
             l = withField(l, 1, 4, std::to_string(c.maleRow));
         },
         "steps apart"},
        {"object on the outer ring", 3, 50,
         [](std::string& l, std::string&) {
             std::vector<std::string> records = split(l, ';');
             for (std::size_t i = 1; i < records.size(); ++i) {
                 // A first field of 10 or more marks a board object; couple types are smaller.
                 // Only the first object is moved, to column 0.
                 if (std::stoi(split(records[i], ',')[0]) >= 10) {
                     l = withField(l, i, 1, "0");
                     return;
                 }
             }
         },
         "inner cells"},
        {"wrong season", 3, 40, [](std::string& l, std::string&) { l = withField(l, 0, 1, "1"); },
         "season"},
        {"couple type twice", 4, 10,
         [](std::string& l, std::string&) {
             // Record 2 is couple 1, which takes the type of couple 0.
             l = withField(l, 2, 0, std::to_string(parsed(l).couples[0].type));
         },
         "occurs twice"},
        {"wrong direction", 4, 30,
         [](std::string&, std::string& s) {
             std::size_t r = innerPathRecord(s);
             std::string direction = split(split(s, ';')[r], ',')[4];
             // Picks a value that differs from the present one: "0" becomes "2", and all others
             // become "0".
             s = withField(s, r, 4, direction == "0" ? "2" : "0");
         },
         "wrong direction"},
        {"colour of no couple", 5, 10,
         [](std::string& l, std::string& s) {
             levelgen::Level level = parsed(l);
             std::vector<bool> used(10);
             for (const CoupleRecord& c : level.couples) {
                 used[c.type] = true;
             }
             int missing = 0;
             // Finds the lowest type that no couple has: with types 0, 1 and 3 in use it stops at
             // 2. It needs at least one of the ten to be free.
             while (used[missing]) {
                 ++missing;
             }
             s = withField(s, innerPathRecord(s), 1, std::to_string(missing));
         },
         "has colour"},
        {"leading zero", 5, 20, [](std::string& l, std::string&) { l = withField(l, 1, 1, "01"); },
         "plain integers"},
        {"too many records", 6, 10,
         [](std::string& l, std::string&) {
             for (int i = 0; i < 8; ++i) {
                 l += ";10,1,1";
             }
         },
         "records after the header"},
        {"marker missing", 6, 20, [](std::string&, std::string& s) { s.replace(0, 5, "*887*"); },
         "marker"},
        {"free second tile with a link", onceCrossed / kLevelsPerPack + 1,
         onceCrossed % kLevelsPerPack,
         [](std::string&, std::string& s) {
             std::size_t at = s.find(";3,10,-1,-1,-1,-1");
             // 17 is the length of the text searched for, so the two must change together. The new
             // record sets fields 2 and 4 and leaves 3 and 5 at -1.
             s.replace(at, 17, ";3,10,0,-1,1,-1");
         },
         "not a free second tile"},
        {"second solution", 4, 20,
         [&ambiguous](std::string& l, std::string& s) {
             // Level and solution come from the same candidate, so they fit each other and only
             // the second solution is wrong.
             l = writeLevel(ambiguous->level);
             s = writeSolution(*ambiguous);
         },
         "has a second solution"},
    };
    // All cases are applied before a single validation, so each needs a level of its own; two on
    // one level would blur which rule was reported.
    for (const Case& c : cases) {
        std::size_t at = tableIndex(c.pack, c.index);
        c.spoil(levels[at], solutions[at]);
    }

    TableReport report = validateTable(levels, solutions);
    for (const Case& c : cases) {
        std::string prefix =
            "pack " + std::to_string(c.pack) + " level " + std::to_string(c.index) + ": ";
        bool found = false;
        for (const std::string& problem : report.problems) {
            // rfind with position 0 tests how the message starts. The colon closing the prefix
            // keeps "level 2" from matching "level 20".
            found |= problem.rfind(prefix, 0) == 0 && problem.find(c.expected) != std::string::npos;
        }
        EXPECT_TRUE(found) << c.what;
    }
    // The other direction: a problem that names a level no case touched is a false alarm.
    for (const std::string& problem : report.problems) {
        bool expected = problem.rfind("table: ", 0) == 0;
        for (const Case& c : cases) {
            // A level that fails its own checks also drops out of its pack's figures.
            expected |= problem.rfind("pack " + std::to_string(c.pack) + ": ", 0) == 0;
            expected |= problem.rfind("pack " + std::to_string(c.pack) + " level " +
                                          std::to_string(c.index) + ": ",
                                      0) == 0;
        }
        EXPECT_TRUE(expected) << problem;
    }
    EXPECT_EQ(report.levelsWithSeveralSolutions, 1);
}

TEST(LevelTables, ValidatorChecksWholeTableFigures) {
    std::vector<std::string> levels = levelTable();
    std::vector<std::string> solutions = solutionTable();
    // Pack 1 loses its first level with board objects.
    std::swap(levels[tableIndex(1, 3)], levels[tableIndex(1, 2)]);
    // Each solution moves with its level, so every pair still fits.
    std::swap(solutions[tableIndex(1, 3)], solutions[tableIndex(1, 2)]);
    TableReport report = validateTable(levels, solutions, false);
    auto has = [&report](const std::string& text) {
        for (const std::string& problem : report.problems) {
            if (problem == text) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(has("pack 1: first board object at level 2"));
    // Swapped levels stay valid boards: only the figure is wrong.
    EXPECT_EQ(report.problems.size(), 1u);
}

// The solver must never prune a real solution: every generated cover is found, and when it is
// the only one it is the one found.
TEST(LevelSolver, FindsEveryGeneratedCover) {
    std::vector<LevelPlan> plan = planTable(kTableSeed);
    for (int pack = 1; pack <= kPackCount; ++pack) {
        LevelPlan p = plan[tableIndex(pack, 59)];
        // The plan's copy is raised to the most couples its pack allows, giving fuller boards than
        // the plan may ask for.
        p.couples = packLimits(pack).maxCouples;
        Rng rng(p.seed + 1);
        int checked = 0;
        while (checked < 8) {
            std::optional<SolvedLevel> candidate = generateCandidate(p, rng);
            if (!candidate) {
                continue;
            }
            // Counted before the search, so a candidate whose search is cut short still brings the
            // loop nearer its end.
            ++checked;
            SolveResult result = Solver(candidate->level).solve(2, 2000000);
            // An unfinished search may have missed the cover, so its count proves nothing.
            if (!result.complete) {
                continue;
            }
            ASSERT_GE(result.count, 1) << writeLevel(candidate->level);
            // With a second solution the solver may meet the other one first, so paths are
            // compared only when there is one.
            if (result.count == 1) {
                EXPECT_EQ(result.paths, candidate->paths) << writeLevel(candidate->level);
            }
        }
    }
}
