/*
 * Checks the rules that turn patience into a love count, decide when that count is excellent, and
 * update the stored records after a win. The main test is a table: each case prepares fresh
 * records, applies the changes it expects to a copy, plays its wins through recordWin and then
 * compares the two sets cell by cell. A change that a case does not name therefore fails it. Each
 * win starts from the records the one before it returned, so the order of a case's wins matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "puzzle/Progress.h"

namespace puzzle {
namespace {

// What a first start holds: level index 0 of every pack open, the rest locked.
ProgressRecords fresh() {
    ProgressRecords records;
    for (auto& pack : records.levelStatus) {
        // The fill has to come first, since it would lock index 0 again if it ran after the next
        // line.
        pack.fill(kLocked);
        pack[0] = kUnlocked;
    }
    return records;
}

// `count` levels won, pack by pack from the 5x5 pack's first, each PLAYED with a high score.
void winLevels(ProgressRecords& records, int count) {
    // count may be at most kPackCount * kLevelsPerPack, or the first index runs past the last
    // pack. With 60 levels a pack, a count of 89 fills row 0 and indexes 0 to 28 of row 1.
    for (int n = 0; n < count; ++n) {
        records.levelStatus[n / kLevelsPerPack][n % kLevelsPerPack] = kPlayed;
        // wonLevels takes just the high scores, so this line and not the status makes the level
        // count as won.
        records.levelHighScore[n / kLevelsPerPack][n % kLevelsPerPack] = 150;
    }
}

// Each entry is the running total up to that couple: 95.7 counts 95, 5 is raised to 10 and makes
// 105, 62.2 adds 62 and makes 167. Fractions are dropped per couple, before adding: 10.5 and
// 99.999 give 10 + 99 = 109, where adding first would give 110.
TEST(ProgressTest, TheLoveCountAddsEachCouplesWholePatienceAndAtLeastTen) {
    struct Case {
        const char* name;
        std::vector<double> patience;
        std::vector<int> shown;
    };
    const std::vector<Case> cases{
        {"three couples", {95.7, 5, 62.2}, {95, 105, 167}},
        {"patience fallen below 0", {-3.5, 100, 10.0}, {10, 110, 120}},
        {"just above the minimum", {10.5, 99.999}, {10, 109}},
        {"ten full couples",
         std::vector<double>(10, 100),
         {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(loveCount(c.patience), c.shown) << c.name;
    }
    // Both limits equal 80 times one less than the number of couples: 80 * 2 = 160 and 80 * 9 =
    // 720.
    EXPECT_EQ(excellentThreshold(3), 160);
    EXPECT_EQ(excellentThreshold(10), 720);
}

// Each case starts from its records, plays its wins in turn and expects, after each, whether it
// was excellent and its medal, and at the end exactly the records it names changed.
TEST(ProgressTest, AWinStoresTimeUnlocksStatusHighScoreAndAtMostOneMedal) {
    struct Step {
        // The five numbers are the love count, the couples, the pack counted from 1, the level
        // index counted from 0, and a time that is stored divided by 60.
        Win win;
        bool excellent;
        Medal medal;
    };
    struct Case {
        const char* name;
        // Null leaves the fresh records as they are.
        std::function<void(ProgressRecords&)> before;
        std::vector<Step> wins;
        // Runs on a copy taken after `before`, so it lists differences from the prepared records,
        // not from fresh ones. Null expects no difference.
        std::function<void(ProgressRecords&)> changes;
    };
    const std::vector<Case> cases{
        {"three couples at 167 reach 160",
         nullptr,
         {{{167, 3, 1, 0, 1830}, true, Medal::None}},
         [](ProgressRecords& r) {
             // 1830 / 60 = 30.5. Pack 1 of the win is row 0 here.
             r.levelBestTime[0][0] = 30.5;
             r.levelStatus[0][1] = kUnlocked;
             r.levelStatus[0][0] = kExcellent;
             r.levelHighScore[0][0] = 167;
         }},
        {"three couples at 159 miss it",
         nullptr,
         {{{159, 3, 1, 0, 600}, false, Medal::None}},
         [](ProgressRecords& r) {
             r.levelBestTime[0][0] = 10;
             // The next level opens although 159 is one short of 160: a win is enough, it need not
             // be excellent.
             r.levelStatus[0][1] = kUnlocked;
             r.levelStatus[0][0] = kPlayed;
             r.levelHighScore[0][0] = 159;
         }},
        {"ten couples at full patience",
         [](ProgressRecords& r) { r.levelStatus[5][0] = kUnlocked; },
         {{{1000, 10, 6, 0, 60}, true, Medal::None}},
         [](ProgressRecords& r) {
             r.levelBestTime[5][0] = 1;
             r.levelStatus[5][1] = kUnlocked;
             r.levelStatus[5][0] = kExcellent;
             r.levelHighScore[5][0] = 1000;
         }},
        {"an excellent level won again below the threshold",
         [](ProgressRecords& r) {
             // The stored 400 beats the new 250, and the level is already excellent, so score and
             // status both stay. The next level is already played and is not set back to unlocked.
             // That leaves the time, which falls from 95 to 3000 / 60 = 50.
             r.levelStatus[1][4] = kExcellent;
             r.levelHighScore[1][4] = 400;
             r.levelBestTime[1][4] = 95;
             r.levelStatus[1][5] = kPlayed;
         },
         {{{250, 5, 2, 4, 3000}, false, Medal::None}},
         [](ProgressRecords& r) { r.levelBestTime[1][4] = 50; }},
        {"a better score below the threshold of an excellent level",
         [](ProgressRecords& r) {
             // Here 300 beats the stored 200 without being excellent. The high score rises while
             // kExcellent stays, so a status is not worked out afresh from the latest win.
             r.levelStatus[1][4] = kExcellent;
             r.levelHighScore[1][4] = 200;
         },
         {{{300, 5, 2, 4, 90}, false, Medal::None}},
         [](ProgressRecords& r) {
             r.levelBestTime[1][4] = 1.5;
             r.levelStatus[1][5] = kUnlocked;
             r.levelHighScore[1][4] = 300;
         }},
        {"index 29 of pack 2 opens both winter pages",
         [](ProgressRecords& r) { r.levelStatus[1][29] = kUnlocked; },
         {{{100, 4, 2, 29, 60}, false, Medal::None}},
         [](ProgressRecords& r) {
             r.levelBestTime[1][29] = 1;
             // Index 30 opens as the next level of the same pack, and index 30 of the following
             // pack opens with it.
             r.levelStatus[1][30] = kUnlocked;
             r.levelStatus[2][30] = kUnlocked;
             r.levelStatus[1][29] = kPlayed;
             r.levelHighScore[1][29] = 100;
         }},
        {"index 29 of pack 6 opens its own winter page only",
         [](ProgressRecords& r) { r.levelStatus[5][29] = kUnlocked; },
         {{{100, 6, 6, 29, 60}, false, Medal::None}},
         [](ProgressRecords& r) {
             r.levelBestTime[5][29] = 1;
             // Row 5 is the last pack, so there is no following pack whose index 30 could open as
             // well.
             r.levelStatus[5][30] = kUnlocked;
             r.levelStatus[5][29] = kPlayed;
             r.levelHighScore[5][29] = 100;
         }},
        {"index 59 of pack 3 opens the winter page of pack 4 and nothing of pack 3",
         [](ProgressRecords& r) { r.levelStatus[2][59] = kUnlocked; },
         {{{900, 8, 3, 59, 120}, true, Medal::None}},
         [](ProgressRecords& r) {
             r.levelBestTime[2][59] = 2;
             // Index 59 ends a pack, so no index 60 exists to open. The next pack opens at index
             // 30, not at index 0.
             r.levelStatus[3][30] = kUnlocked;
             r.levelStatus[2][59] = kExcellent;
             r.levelHighScore[2][59] = 900;
         }},
        {"an unlock never lowers a status",
         [](ProgressRecords& r) {
             r.levelStatus[1][29] = kPlayed;
             r.levelHighScore[1][29] = 20;
             // Both levels this win would open already stand above kUnlocked, so neither appears
             // among the changes.
             r.levelStatus[1][30] = kExcellent;
             r.levelStatus[2][30] = kPlayed;
         },
         {{{100, 4, 2, 29, 60}, false, Medal::None}},
         [](ProgressRecords& r) {
             r.levelBestTime[1][29] = 1;
             r.levelHighScore[1][29] = 100;
         }},
        {"the 90th won level earns bronze",
         [](ProgressRecords& r) {
             // 89 wins cover the 60 levels of pack 1 and indexes 0 to 28 of pack 2, which makes
             // index 29 the 90th. It is unlocked by hand because winLevels opens nothing.
             winLevels(r, 89);
             r.levelStatus[1][29] = kUnlocked;
         },
         {{{100, 4, 2, 29, 60}, false, Medal::Bronze}},
         [](ProgressRecords& r) {
             r.levelBestTime[1][29] = 1;
             r.levelStatus[1][29] = kPlayed;
             r.levelHighScore[1][29] = 100;
             r.levelStatus[1][30] = kUnlocked;
             r.levelStatus[2][30] = kUnlocked;
             r.achievement[0] = 1;
         }},
        {"the 240th won level earns silver; a win that adds none earns nothing",
         [](ProgressRecords& r) {
             // 239 wins leave index 59 of pack 4 as the 240th. Bronze must be set beforehand, or
             // this win would earn bronze in place of silver. The second win finds a high score
             // there already, so the count stays at 240.
             winLevels(r, 239);
             r.achievement[0] = 1;
         },
         {{{100, 5, 4, 59, 60}, false, Medal::Silver}, {{90, 5, 4, 59, 60}, false, Medal::None}},
         [](ProgressRecords& r) {
             r.levelBestTime[3][59] = 1;
             r.levelStatus[3][59] = kPlayed;
             r.levelHighScore[3][59] = 100;
             r.levelStatus[4][30] = kUnlocked;
             r.achievement[1] = 1;
         }},
        {"the last level won makes 360 and earns gold",
         [](ProgressRecords& r) {
             // 359 wins leave out just the last level of the last pack, and 6 * 60 = 360. No level
             // or pack follows it, so the win opens nothing.
             winLevels(r, 359);
             r.achievement = {1, 1, 0};
         },
         {{{1000, 10, 6, 59, 60}, true, Medal::Gold}, {{1000, 10, 6, 59, 60}, true, Medal::None}},
         [](ProgressRecords& r) {
             r.levelBestTime[5][59] = 1;
             r.levelStatus[5][59] = kExcellent;
             r.levelHighScore[5][59] = 1000;
             r.achievement[2] = 1;
         }},
        {"after a progress reset with 240 won levels: bronze, then silver, one a win",
         [](ProgressRecords& r) {
             // A reset keeps the high scores and clears status and medals.
             for (int n = 0; n < 240; ++n) {
                 // With 240 levels counted from the start, the first win already meets the limits
                 // for bronze and silver. It gives the lower medal, the next win gives the other,
                 // and the third gives none because 240 is short of 360. The stored 150 beats each
                 // new 100, so no high score changes.
                 r.levelHighScore[n / kLevelsPerPack][n % kLevelsPerPack] = 150;
             }
         },
         {{{100, 3, 1, 0, 60}, false, Medal::Bronze},
          {{100, 3, 1, 1, 60}, false, Medal::Silver},
          {{100, 3, 1, 2, 60}, false, Medal::None}},
         [](ProgressRecords& r) {
             for (int i = 0; i < 3; ++i) {
                 r.levelBestTime[0][i] = 1;
                 r.levelStatus[0][i] = kPlayed;
             }
             r.levelStatus[0][3] = kUnlocked;
             r.achievement = {1, 1, 0};
         }},
        {"a level outside the tables changes nothing",
         nullptr,
         {{{100, 3, 7, 0, 60}, false, Medal::None}, {{500, 3, 1, 60, 60}, true, Medal::None}},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressRecords records = fresh();
        if (c.before) {
            c.before(records);
        }
        ProgressRecords expected = records;
        if (c.changes) {
            c.changes(expected);
        }
        for (std::size_t w = 0; w < c.wins.size(); ++w) {
            const WinOutcome outcome = recordWin(records, c.wins[w].win);
            // This depends on score and couples alone: the win at index 60 is outside the tables
            // and stores nothing, yet 500 for three couples still counts as excellent.
            EXPECT_EQ(outcome.excellent, c.wins[w].excellent) << "win " << w;
            EXPECT_EQ(outcome.medal, c.wins[w].medal) << "win " << w;
            // Carries the stored result into the next win. The reset case relies on it to get
            // silver after bronze.
            records = outcome.records;
        }
        for (int p = 0; p < kPackCount; ++p) {
            for (int i = 0; i < kLevelsPerPack; ++i) {
                EXPECT_EQ(records.levelStatus[p][i], expected.levelStatus[p][i]) << p << "/" << i;
                EXPECT_EQ(records.levelHighScore[p][i], expected.levelHighScore[p][i])
                    << p << "/" << i;
                EXPECT_DOUBLE_EQ(records.levelBestTime[p][i], expected.levelBestTime[p][i])
                    << p << "/" << i;
            }
        }
        EXPECT_EQ(records.achievement, expected.achievement);
    }
}

TEST(ProgressTest, WonLevelsCountHighScoresAboveZero) {
    ProgressRecords records = fresh();
    EXPECT_EQ(wonLevels(records.levelHighScore), 0);
    winLevels(records, 100);
    // A negative score must not count: a test for "not zero" would give 101 here.
    records.levelHighScore[5][59] = -4;
    EXPECT_EQ(wonLevels(records.levelHighScore), 100);
}

}  // namespace
}  // namespace puzzle
