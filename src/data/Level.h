#pragma once

#include <array>
#include <span>
#include <string_view>

// The level table: for each level pack 1..6 (entry 0 is empty) the 60 level strings by level
// index. Built from data/levels.txt.
class Level {
  public:
    static const std::array<std::span<const std::string_view>, 7> LEVELSTRING;
};
