#pragma once

#include <string_view>

// The raw table strings, made by the build from data/levels.txt and data/solutions.txt (library
// velmora_tables): 360 each, pack 1 level 0 first.
namespace tables {

constexpr int kLevelsPerPack = 60;
constexpr int kTableSize = 6 * kLevelsPerPack;

extern const std::string_view kLevelStrings[kTableSize];
extern const std::string_view kHintStrings[kTableSize];

}  // namespace tables
