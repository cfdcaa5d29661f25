#pragma once

// The codes of the puzzle, declared once: the game's Constant and the level tools both take them
// from here. Wherever a link, a direction or an identifier is stored, -1 means none.

namespace puzzle {

constexpr int kNone = -1;

// Directions of a step between orthogonally neighbouring cells; rows grow downwards.
constexpr int kUp = 0;
constexpr int kRight = 1;
constexpr int kDown = 2;
constexpr int kLeft = 3;

// Tile types. kTail exists in the code table and is given to no tile.
constexpr int kNormal = 0;
constexpr int kHead = 1;
constexpr int kTail = 2;
constexpr int kCrossable = 3;

// Couple colours are 0..9; kEmpty is a tile that no path holds.
constexpr int kColours = 10;
constexpr int kEmpty = 10;

// Which way a walk along a path's links goes.
constexpr int kTowardsPrev = 0;
constexpr int kTowardsNext = 1;

// Character states.
constexpr int kStand = 0;
constexpr int kFly = 1;
constexpr int kWalk = 2;
constexpr int kGandeng = 3;   // joined, hand in hand
constexpr int kSedotIn = 4;   // inside a board object
constexpr int kSedotOut = 5;  // passing a second board object in a row

constexpr int kMale = 0;
constexpr int kFemale = 1;

constexpr int kWinter = 0;
constexpr int kSpring = 1;

// A level's status in the progress records.
constexpr int kLocked = -1;
constexpr int kUnlocked = 0;
constexpr int kPlayed = 1;
constexpr int kExcellent = 2;

// Level packs 1..6 by cells per row (pack + 4), 60 levels each; the first 30 are set in spring.
constexpr int kFirstPack = 1;
constexpr int kPackCount = 6;
constexpr int kLevelsPerPack = 60;
constexpr int kLevelCount = kPackCount * kLevelsPerPack;
constexpr int kSpringLevels = 30;

// Couple types are 0..9; records of the level string with a first field from 10 are board
// objects, of kind code - 9.
constexpr int kCoupleTypes = 10;
constexpr int kFirstObjectCode = 10;
constexpr int kLastObjectCode = 14;

constexpr int boardSize(int pack) {
    return pack + 4;
}
constexpr int seasonOf(int levelIndex) {
    return levelIndex < kSpringLevels ? kSpring : kWinter;
}
// The couple colour of a couple type under a level's colour shift (0..10).
constexpr int colourOf(int coupleType, int colourShift) {
    return (coupleType + colourShift) % kColours;
}

}  // namespace puzzle
