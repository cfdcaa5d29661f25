#include "data/Level.h"

#include "data/TableStrings.h"

constinit const std::array<std::span<const std::string_view>, 7> Level::LEVELSTRING = {{
    {},
    {tables::kLevelStrings + 0 * tables::kLevelsPerPack, tables::kLevelsPerPack},
    {tables::kLevelStrings + 1 * tables::kLevelsPerPack, tables::kLevelsPerPack},
    {tables::kLevelStrings + 2 * tables::kLevelsPerPack, tables::kLevelsPerPack},
    {tables::kLevelStrings + 3 * tables::kLevelsPerPack, tables::kLevelsPerPack},
    {tables::kLevelStrings + 4 * tables::kLevelsPerPack, tables::kLevelsPerPack},
    {tables::kLevelStrings + 5 * tables::kLevelsPerPack, tables::kLevelsPerPack},
}};
