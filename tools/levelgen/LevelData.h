#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A level as the level table stores it, and its solved form: the couples' paths that win it.
// Both table strings are written from a SolvedLevel, so the two can never disagree.

namespace levelgen {

constexpr int kPackCount = 6;
constexpr int kLevelsPerPack = 60;
constexpr int kLevelCount = kPackCount * kLevelsPerPack;
constexpr int kEmptyColour = 10;
constexpr int kFirstObjectCode = 10;
constexpr int kLastObjectCode = 14;

enum TileType { kNormal = 0, kHead = 1, kTail = 2, kCrossable = 3 };
enum Direction { kUp = 0, kRight = 1, kDown = 2, kLeft = 3 };

inline int boardSize(int pack) {
    return pack + 4;
}
inline int seasonOf(int levelIndex) {
    return levelIndex < 30 ? 1 : 0;
}
inline int tableIndex(int pack, int levelIndex) {
    return (pack - 1) * kLevelsPerPack + levelIndex;
}

struct CoupleRecord {
    int type = 0;
    int maleColumn = 0;
    int maleRow = 0;
    int femaleColumn = 0;
    int femaleRow = 0;
};

struct ObjectRecord {
    int code = kFirstObjectCode;
    int column = 0;
    int row = 0;
};

struct Level {
    int pack = 1;
    int season = 1;
    std::vector<CoupleRecord> couples;
    std::vector<ObjectRecord> objects;
    // Record kinds after the header in string order, true for an object record.
    std::vector<bool> objectRecordOrder;

    int size() const { return boardSize(pack); }
    int cell(int column, int row) const { return column + row * size(); }
    int maleCell(int couple) const;
    int femaleCell(int couple) const;
    int objectCell(int object) const;
    // Whether a couple record stands after an object record.
    bool coupleFollowsObject() const;
};

struct ParsedLevel {
    std::optional<Level> level;
    std::string error;
};

// Reads the format only (integers, record shapes); ranges are the validator's business.
ParsedLevel parseLevel(std::string_view text);
std::string writeLevel(const Level& level);

// One tile record of a solution string.
struct TileRecord {
    int type = kNormal;
    int colour = kEmptyColour;
    int next = -1;
    int prev = -1;
    int directionNext = -1;
    int directionPrev = -1;
};

struct ParsedSolution {
    std::optional<std::vector<TileRecord>> tiles;
    std::string error;
};

ParsedSolution parseSolution(std::string_view text);

// The direction of the step between two orthogonally neighbouring cells, -1 if they are not.
int stepDirection(int fromCell, int toCell, int size);

struct SolvedLevel {
    Level level;
    // Per couple, in couple-record order: the cells of its path from the male to the female.
    std::vector<std::vector<int>> paths;
    // Whether the solution string stores the paths from the male's head (else from the female's).
    bool storedFromMale = true;
};

// The tile list of the winning board: grid tiles by cell, then the objects' second tiles. A board
// object crossed by one path holds it on its grid tile; of two paths, the earlier couple record
// takes the grid tile.
std::vector<TileRecord> solutionTiles(const SolvedLevel& solved);
std::string writeSolution(const SolvedLevel& solved);

}  // namespace levelgen
