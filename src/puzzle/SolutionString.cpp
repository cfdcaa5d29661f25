/*
 * Converts between the solution text and a list of tile records. Both directions use the same
 * field order, that of TileRecord's members, so a change to one must be made in the other and in
 * the struct.
 */
#include "puzzle/SolutionString.h"

#include "puzzle/LevelString.h"

namespace puzzle {

namespace {
constexpr std::size_t kFields = 6;
}

ParsedSolution parseSolution(std::string_view text) {
    ParsedSolution result;
    std::vector<std::string_view> records = splitRecords(text, ';');
    if (records[0] != kSolutionMarker) {
        result.error = "the solution marker is missing";
        return result;
    }
    std::vector<TileRecord> tiles;
    for (std::size_t i = 1; i < records.size(); ++i) {
        std::optional<std::vector<int>> fields = parseRecord(records[i], true);
        if (!fields || fields->size() != kFields) {
            // The marker is record 0, so one is taken off to name the tile by its index in the
            // list.
            result.error = "tile record " + std::to_string(i - 1) + " is not six plain integers";
            return result;
        }
        const std::vector<int>& f = *fields;
        tiles.push_back({f[0], f[1], f[2], f[3], f[4], f[5]});
    }
    result.tiles = std::move(tiles);
    return result;
}

std::string writeSolution(const std::vector<TileRecord>& tiles) {
    std::string text{kSolutionMarker};
    for (const TileRecord& t : tiles) {
        // The separator goes before each record, so the text has none at its end and an empty list
        // gives the marker alone.
        text += ';';
        text += std::to_string(t.type) + "," + std::to_string(t.colour) + "," +
                std::to_string(t.next) + "," + std::to_string(t.prev) + "," +
                std::to_string(t.directionNext) + "," + std::to_string(t.directionPrev);
    }
    return text;
}

}  // namespace puzzle
