/*
 * Picks one couple's steps out of a stored solution string, and tells whether a board already
 * holds a hint's tiles in a given colour. The string has a marker and then one record per tile, so
 * a record's position is its tile identifier. Faulty records are noted as problems and reading
 * goes on.
 */
#include "puzzle/HintPath.h"

#include <algorithm>
#include <array>
#include <optional>

#include "puzzle/LevelString.h"

namespace puzzle {

namespace {

constexpr std::size_t kFields = 6;
constexpr std::size_t kColourField = 1;

// The next part of `text` up to the separator, which is passed over; `text` keeps the rest.
std::string_view cut(std::string_view& text, char separator) {
    // When no separator is left, the whole text is the part and the rest becomes empty, which ends
    // the callers' loops.
    const std::size_t end = text.find(separator);
    const std::string_view part = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return part;
}

}  // namespace

HintPath readHintPath(std::string_view solution, int coupleType, int tileCount) {
    HintPath path;
    std::string_view rest = solution;
    cut(rest, ';');  // the marker
    int tile = 0;
    for (; tile < tileCount && !rest.empty(); ++tile) {
        std::string_view record = cut(rest, ';');
        std::array<std::string_view, kFields> fields;
        std::size_t count = 0;
        while (count < kFields && !record.empty()) {
            fields[count++] = cut(record, ',');
        }
        const std::optional<int> colour =
            count > kColourField ? parseField(fields[kColourField], false) : std::nullopt;
        if (!colour) {
            path.problems.push_back("tile record " + std::to_string(tile) + " has no colour");
            // Skipping still counts the tile, so later records keep their identifiers.
            continue;
        }
        // The stored colour is compared with the couple type itself; no colour shift enters here.
        if (*colour != coupleType) {
            continue;
        }
        std::array<int, kFields> values{};
        // A seventh field leaves text in the record, and fewer than six leave the count short;
        // both fail here.
        bool read = count == kFields && record.empty();
        for (std::size_t f = kColourField + 1; read && f < kFields; ++f) {
            const std::optional<int> value = parseField(fields[f], true);
            read = value.has_value();
            values[f] = value.value_or(kNone);
        }
        if (!read) {
            path.problems.push_back("tile record " + std::to_string(tile) +
                                    " is not six plain integers");
            continue;
        }
        path.steps.push_back({tile, values[2], values[3], values[4], values[5]});
    }
    // For 25 tiles, 24 records stop the count at 24, and a 26th leaves text over.
    if (tile < tileCount || !rest.empty()) {
        path.problems.push_back("the solution string does not have one record for each of the " +
                                std::to_string(tileCount) + " tiles");
    }
    return path;
}

// An empty way counts as followed. Only colours are compared, not links, and on a board object
// either tile will do.
bool hintFollowed(const Board& board, const std::vector<int>& hintWay, int colour) {
    return std::all_of(hintWay.begin(), hintWay.end(), [&](int id) {
        if (id < 0 || id >= board.tileCount()) {
            return false;
        }
        const TileState& tile = board.tile(id);
        if (tile.isCrossable() && tile.OBJECTID() >= 0 &&
            tile.OBJECTID() < static_cast<int>(board.shops().size())) {
            const ShopState& shop = board.shop(tile.OBJECTID());
            return board.tile(shop.IDTILE1).COLOR() == colour ||
                   board.tile(shop.IDTILE2).COLOR() == colour;
        }
        return tile.COLOR() == colour;
    });
}

}  // namespace puzzle
