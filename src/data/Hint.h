#pragma once

#include <array>
#include <span>
#include <string_view>

// The solution table, indexed like the level table: the winning board of every level, from which
// a hint draws one couple's path. Built from data/solutions.txt.
class Hint {
  public:
    static const std::array<std::span<const std::string_view>, 7> HINTSTRING;
};
