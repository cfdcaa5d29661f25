#include "LevelPlan.h"

#include <algorithm>
#include <cmath>

#include "LevelData.h"
#include "Rng.h"

namespace levelgen {

namespace {

constexpr PackLimits kLimits[kPackCount] = {
    {3, 5, 5, 38, 3, 80, 14},   {4, 6, 3, 33, 2, 70, 17},  {5, 8, 6, 36, 3, 95, 22},
    {5, 10, 6, 42, 2, 110, 33}, {6, 10, 5, 27, 3, 72, 37}, {6, 10, 5, 32, 2, 86, 34},
};
constexpr int kAdjacentPerPack = 15;
constexpr int kCoupleAfterObject[kPackCount] = {7, 7, 7, 7, 6, 6};
// Where the few unusual crossings go: near these level indices of these packs.
constexpr int kTurningAt[][2] = {{3, 47}, {6, 52}};
constexpr int kSingleAt[][2] = {{2, 45}, {4, 50}};

std::uint64_t levelSeed(std::uint64_t seed, int pack, int index) {
    Rng rng(seed ^ (static_cast<std::uint64_t>(pack) << 32 | static_cast<std::uint64_t>(index)));
    rng.next();
    return rng.next();
}

// Position within its season, 0 at the first level and 1 at the last.
double seasonPosition(int index) {
    return (index % 30) / 29.0;
}

// The levels of a pack that get board objects: the first allowed one, then the latest of each
// season, so that objects arrive as a season goes on.
std::vector<int> objectLevels(const PackLimits& limits) {
    int spring = limits.levelsWithObjects / 2;
    int winter = limits.levelsWithObjects - spring;
    std::vector<int> levels = {limits.firstObjectLevel};
    for (int i = 30 - (spring - 1); i < 30; ++i) {
        levels.push_back(i);
    }
    for (int i = 60 - winter; i < 60; ++i) {
        levels.push_back(i);
    }
    return levels;
}

// Spreads count picks evenly over the candidates.
std::vector<int> spread(const std::vector<int>& candidates, int count, int offset) {
    std::vector<int> picked;
    int size = static_cast<int>(candidates.size());
    for (int i = 0; i < count && i < size; ++i) {
        picked.push_back(candidates[(offset + i * size / count) % size]);
    }
    return picked;
}

int nearest(const std::vector<int>& levels, int target) {
    return *std::min_element(levels.begin(), levels.end(), [target](int a, int b) {
        return std::abs(a - target) < std::abs(b - target);
    });
}

}  // namespace

const PackLimits& packLimits(int pack) {
    return kLimits[pack - 1];
}

std::vector<LevelPlan> planTable(std::uint64_t seed) {
    std::vector<LevelPlan> plan(kLevelCount);
    for (int pack = 1; pack <= kPackCount; ++pack) {
        const PackLimits& limits = packLimits(pack);
        std::vector<int> withObjects = objectLevels(limits);
        std::vector<int> objects(kLevelsPerPack, 0);
        for (int index : withObjects) {
            objects[index] = 1;
        }
        // The last level of each season shows the most objects; the rest rise towards it.
        objects[59] = limits.maxObjects;
        objects[29] = std::max(1, limits.maxObjects - 1);
        int remaining = limits.objectTotal;
        for (int index : withObjects) {
            remaining -= objects[index];
        }
        std::vector<int> latestFirst = withObjects;
        std::sort(latestFirst.begin(), latestFirst.end(), [](int a, int b) {
            return seasonPosition(a) != seasonPosition(b) ? seasonPosition(a) > seasonPosition(b)
                                                          : a > b;
        });
        for (int round = 0; remaining > 0 && round < 10; ++round) {
            for (int index : latestFirst) {
                int cap = 1 + static_cast<int>(
                                  std::ceil((limits.maxObjects - 1) * seasonPosition(index) * 1.3));
                if (remaining > 0 && objects[index] < std::min(cap, limits.maxObjects)) {
                    ++objects[index];
                    --remaining;
                }
            }
        }

        // Side-by-side objects go where objects are most crowded, which is also where a board
        // without them is often impossible to cross straight.
        std::vector<int> crowded = withObjects;
        std::stable_sort(crowded.begin(), crowded.end(),
                         [&objects](int a, int b) { return objects[a] > objects[b]; });
        std::vector<int> adjacent(crowded.begin(), crowded.begin() + kAdjacentPerPack);
        std::vector<int> interleaved = spread(withObjects, kCoupleAfterObject[pack - 1], 1);

        Rng rng(seed + static_cast<std::uint64_t>(pack));
        for (int index = 0; index < kLevelsPerPack; ++index) {
            LevelPlan& p = plan[tableIndex(pack, index)];
            p.pack = pack;
            p.index = index;
            p.objects = objects[index];
            // Few couples only at the very start of a season: on the large boards they make
            // long paths, which rarely leave a single solution.
            p.couples = limits.minCouples +
                        static_cast<int>(std::lround((limits.maxCouples - limits.minCouples) *
                                                     std::sqrt(seasonPosition(index))));
            if (index == limits.firstObjectLevel) {
                p.couples = limits.minCouples;  // the first object comes with a light board
            }
            // Four to fifteen records and at most 138 characters.
            p.couples = std::max(p.couples, 4 - p.objects);
            while (p.couples + p.objects > 15 || 3 + 10 * p.couples + 8 * p.objects > 138) {
                --p.couples;
            }
            p.adjacentObjects = std::count(adjacent.begin(), adjacent.end(), index) > 0;
            p.coupleAfterObject = std::count(interleaved.begin(), interleaved.end(), index) > 0;
            p.storedFromMale = index == 0 || (index != 1 && rng.chance(0.5));
            p.maxPathCells = limits.maxPathCells;
            p.seed = levelSeed(seed, pack, index);
        }
        for (const auto& at : kTurningAt) {
            if (at[0] == pack) {
                plan[tableIndex(pack, nearest(withObjects, at[1]))].firstCrossing =
                    Crossing::Turning;
            }
        }
        for (const auto& at : kSingleAt) {
            if (at[0] == pack) {
                plan[tableIndex(pack, nearest(withObjects, at[1]))].firstCrossing =
                    Crossing::Single;
            }
        }
    }
    return plan;
}

}  // namespace levelgen
