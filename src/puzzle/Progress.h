#pragma once

#include <array>
#include <vector>

#include "puzzle/Codes.h"

// What a win earns: the love score counted from the couples' remaining patience, and the progress
// records a win changes (winning time, unlocks, status, high score, medals). The rules are one
// function from the records before the win to the records after it, so that the game stores a
// win whole or not at all.

namespace puzzle {

// Indexed [pack - 1][level index].
template <typename T>
using PackTable = std::array<std::array<T, kLevelsPerPack>, kPackCount>;

struct ProgressRecords {
    // kLocked .. kExcellent.
    PackTable<int> levelStatus{};
    // The best love score; 0 until the level's first win.
    PackTable<int> levelHighScore{};
    // Seconds of the level's most recent win.
    PackTable<double> levelBestTime{};
    // Medals bronze, silver, gold; 0 or 1.
    std::array<int, 3> achievement{};

    bool operator==(const ProgressRecords&) const = default;
};

enum class Medal { None = -1, Bronze = 0, Silver = 1, Gold = 2 };

// Won levels (levels with a high score above 0) that earn each medal.
constexpr std::array<int, 3> kMedalLevels{90, 240, 360};

// ---- Love score ---------------------------------------------------------------------------------

// What a couple adds at the least, also when its patience ran out long ago.
constexpr int kMinimumScore = 10;

// The score with one more couple counted: kMinimumScore is added for a patience of
// kMinimumScore or less, else the patience, and the sum keeps its whole part only.
int addLove(int score, double patience);

// The love score after each couple in turn, the couples' patience in bar order: what the count
// shows, the last entry being the score.
std::vector<int> loveCount(const std::vector<double>& patience);

// The score at which a win of a level with this many couples is excellent: 80 x (couples - 1).
constexpr int excellentThreshold(int couples) {
    return 80 * (couples - 1);
}

// ---- The win ------------------------------------------------------------------------------------

struct Win {
    int score = 0;
    int couples = 0;
    // 1..6 and 0..59.
    int pack = kFirstPack;
    int levelIndex = 0;
    // Frames of play, at 60 a second.
    double framesPlayed = 0;
};

struct WinOutcome {
    ProgressRecords records;
    // The score reached the threshold.
    bool excellent = false;
    // The one medal this win awards, if any.
    Medal medal = Medal::None;
};

// The records after a win, in this order: the winning time replaced; the pack's next level
// unlocked where locked; after level index 29 or 59 of packs 1 to 5 also level index 30 of the
// next pack where locked; the status EXCELLENT at the threshold, else PLAYED unless it is
// EXCELLENT already; the higher high score kept; and the first medal not yet awarded whose count
// of won levels is reached, at most one. A level outside the tables changes nothing.
WinOutcome recordWin(ProgressRecords records, const Win& win);

// Levels of all six packs with a high score above 0.
int wonLevels(const PackTable<int>& highScores);

}  // namespace puzzle
