#include "data/Hint.h"

#include "data/TableStrings.h"

constinit const std::array<std::span<const std::string_view>, 7> Hint::HINTSTRING = {{
    {},
    {tables::kHintStrings + 0 * tables::kLevelsPerPack, tables::kLevelsPerPack},
    {tables::kHintStrings + 1 * tables::kLevelsPerPack, tables::kLevelsPerPack},
    {tables::kHintStrings + 2 * tables::kLevelsPerPack, tables::kLevelsPerPack},
    {tables::kHintStrings + 3 * tables::kLevelsPerPack, tables::kLevelsPerPack},
    {tables::kHintStrings + 4 * tables::kLevelsPerPack, tables::kLevelsPerPack},
    {tables::kHintStrings + 5 * tables::kLevelsPerPack, tables::kLevelsPerPack},
}};
