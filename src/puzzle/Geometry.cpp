#include "puzzle/Geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "puzzle/Codes.h"

namespace puzzle {

namespace {

// The sizes are meant as these decimals, not 700 / 6 and 700 / 9: the boards of packs 2 and 5
// are a few hundredths of a unit narrower and wider than 700.
constexpr std::array<PackGeometry, kPackCount> kPacks{{
    {140, 5, true},
    {116.66, 6, true},
    {100, 7, false},
    {87.5, 8, false},
    {77.78, 9, false},
    {70, 10, false},
}};

}  // namespace

std::optional<PackGeometry> packGeometry(int pack) {
    if (pack < kFirstPack || pack >= kFirstPack + kPackCount) {
        return std::nullopt;
    }
    return kPacks[pack - kFirstPack];
}

std::optional<int> cellAt(double v, double origin, double size) {
    // Division alone can put a point lying exactly on an edge into the cell before it
    // (245 + 116.66 divides back to 0.999...), so the edges are checked as the board makes them.
    double k = std::floor((v - origin) / size);
    if (std::isnan(k)) {
        return std::nullopt;
    }
    // Keep one step of room inside int for the edge correction below.
    constexpr double kLowest = std::numeric_limits<int>::min() + 1.0;
    constexpr double kHighest = std::numeric_limits<int>::max() - 1.0;
    k = std::clamp(k, kLowest, kHighest);
    if (origin + (k + 1) * size <= v) {
        k += 1;
    } else if (origin + k * size > v) {
        k -= 1;
    }
    return static_cast<int>(k);
}

}  // namespace puzzle
