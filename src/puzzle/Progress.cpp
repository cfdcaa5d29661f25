/*
 * Turns remaining patience into a love score and a win into updated progress records. recordWin
 * works on its own copy of the records and moves it into the outcome, so the caller sees the
 * changes only through the result.
 */
#include "puzzle/Progress.h"

#include <cmath>

namespace puzzle {

namespace {

constexpr double kFramesPerSecond = 60;
// After these level indices a win also opens the winter page of the next pack.
constexpr int kLastSpringLevel = kSpringLevels - 1;
constexpr int kLastLevel = kLevelsPerPack - 1;

// Raises a locked level only, so a level already played or excellent keeps its status.
void unlock(int& status) {
    if (status == kLocked) {
        status = kUnlocked;
    }
}

}  // namespace

int addLove(int score, double patience) {
    // A value that is no number adds the minimum too: !(NaN > 10).
    if (!(patience > kMinimumScore)) {
        return score + kMinimumScore;
    }
    // The fraction is lost at each couple, not once at the end: two couples at 20.6 give 20 and
    // then 40, not 41.
    return static_cast<int>(std::trunc(score + patience));
}

std::vector<int> loveCount(const std::vector<double>& patience) {
    std::vector<int> totals;
    int score = 0;
    for (const double value : patience) {
        score = addLove(score, value);
        totals.push_back(score);
    }
    return totals;
}

int wonLevels(const PackTable<int>& highScores) {
    int won = 0;
    for (const auto& pack : highScores) {
        for (const int score : pack) {
            won += score > 0;
        }
    }
    return won;
}

WinOutcome recordWin(ProgressRecords records, const Win& win) {
    WinOutcome outcome;
    // Set before the range check, so a level outside the tables still reports whether its score
    // was excellent.
    outcome.excellent = win.score >= excellentThreshold(win.couples);
    if (win.pack < kFirstPack || win.pack >= kFirstPack + kPackCount || win.levelIndex < 0 ||
        win.levelIndex >= kLevelsPerPack) {
        outcome.records = std::move(records);
        return outcome;
    }
    const int p = win.pack - kFirstPack;
    const int i = win.levelIndex;

    records.levelBestTime[p][i] = win.framesPlayed / kFramesPerSecond;
    if (i < kLastLevel) {
        unlock(records.levelStatus[p][i + 1]);
    }
    if ((i == kLastSpringLevel || i == kLastLevel) && p + 1 < kPackCount) {
        unlock(records.levelStatus[p + 1][kSpringLevels]);
    }
    int& status = records.levelStatus[p][i];
    if (outcome.excellent) {
        status = kExcellent;
    } else if (status != kExcellent) {
        status = kPlayed;
    }
    int& high = records.levelHighScore[p][i];
    if (high < win.score) {
        high = win.score;
    }

    // Counted after the high score is stored, so a first win with a score above 0 counts towards
    // its own medal.
    const int won = wonLevels(records.levelHighScore);
    for (int m = 0; m < static_cast<int>(kMedalLevels.size()); ++m) {
        if (records.achievement[m] == 0 && won >= kMedalLevels[m]) {
            records.achievement[m] = 1;
            outcome.medal = static_cast<Medal>(m);
            // Stopping here leaves a second medal that is also due for the next win: with 240
            // levels won and no medals, this win gives bronze and the next one silver.
            break;
        }
    }
    outcome.records = std::move(records);
    return outcome;
}

}  // namespace puzzle
