#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The raw table strings, made by the build from data/levels.txt and data/solutions.txt (library
// velmora_tables): 360 each, pack 1 level 0 first.
namespace tables {

constexpr int kLevelsPerPack = 60;
constexpr int kTableSize = 6 * kLevelsPerPack;

extern const std::string_view kLevelStrings[kTableSize];
extern const std::string_view kHintStrings[kTableSize];

// The table as the game indexes it: entry 0 empty, then one span of 60 strings per pack.
constexpr std::array<std::span<const std::string_view>, 7> byPack(const std::string_view* all) {
    std::array<std::span<const std::string_view>, 7> packs{};
    for (int pack = 1; pack <= 6; ++pack) {
        packs[pack] = {all + (pack - 1) * kLevelsPerPack, static_cast<std::size_t>(kLevelsPerPack)};
    }
    return packs;
}

// Every string of a table indexed by pack, pack 1 level 0 first, as the level tools take them.
inline std::vector<std::string> allStrings(
    const std::array<std::span<const std::string_view>, 7>& table) {
    std::vector<std::string> out;
    for (int pack = 1; pack <= 6; ++pack) {
        for (std::string_view text : table[pack]) {
            out.emplace_back(text);
        }
    }
    return out;
}

}  // namespace tables
