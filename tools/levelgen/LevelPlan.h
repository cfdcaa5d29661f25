#pragma once

#include <cstdint>
#include <vector>

// What each of the 360 levels must look like before it is generated: its counts, the special
// board objects, the record order. The plan alone fixes every whole-table figure.

namespace levelgen {

enum class Crossing { Straight, Turning, Single };

struct LevelPlan {
    int pack = 1;
    int index = 0;
    int couples = 3;
    int objects = 0;
    bool adjacentObjects = false;
    bool coupleAfterObject = false;
    // How object 0 is crossed; every other object is crossed straight by two paths.
    Crossing firstCrossing = Crossing::Straight;
    bool storedFromMale = true;
    int maxPathCells = 14;
    std::uint64_t seed = 0;
};

struct PackLimits {
    int minCouples;
    int maxCouples;
    int maxObjects;
    int levelsWithObjects;
    int firstObjectLevel;
    int objectTotal;
    int maxPathCells;
};

const PackLimits& packLimits(int pack);

// The whole table's plan in table order (pack 1 level 0 first).
std::vector<LevelPlan> planTable(std::uint64_t seed);

}  // namespace levelgen
