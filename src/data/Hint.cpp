/*
 * Cuts the flat hint strings into spans per pack at constant initialisation, copying no text.
 */
#include "data/Hint.h"

#include "data/TableStrings.h"

constinit const std::array<std::span<const std::string_view>, 7> Hint::HINTSTRING =
    tables::byPack(tables::kHintStrings);
