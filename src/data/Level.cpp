/*
 * Cuts the flat level strings into spans per pack, ready before any dynamic initialiser runs.
 */
#include "data/Level.h"

#include "data/TableStrings.h"

constinit const std::array<std::span<const std::string_view>, 7> Level::LEVELSTRING =
    tables::byPack(tables::kLevelStrings);
