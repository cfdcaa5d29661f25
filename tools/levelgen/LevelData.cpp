#include "LevelData.h"

#include <algorithm>
#include <charconv>

namespace levelgen {

int Level::maleCell(int couple) const {
    return cell(couples[couple].maleColumn, couples[couple].maleRow);
}

int Level::femaleCell(int couple) const {
    return cell(couples[couple].femaleColumn, couples[couple].femaleRow);
}

int Level::objectCell(int object) const {
    return cell(objects[object].column, objects[object].row);
}

bool Level::coupleFollowsObject() const {
    auto firstObject = std::find(objectRecordOrder.begin(), objectRecordOrder.end(), true);
    return std::find(firstObject, objectRecordOrder.end(), false) != objectRecordOrder.end();
}

namespace {

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// Decimal, no sign, blanks or leading zeros; -1 only where the caller allows it.
std::optional<int> parseInteger(std::string_view field, bool allowMinusOne) {
    if (allowMinusOne && field == "-1") {
        return -1;
    }
    if (field.empty() || field.size() > 4 || (field.size() > 1 && field[0] == '0')) {
        return std::nullopt;
    }
    int value = 0;
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::vector<int>> parseRecord(std::string_view record, bool allowMinusOne) {
    std::vector<int> fields;
    for (std::string_view field : split(record, ',')) {
        std::optional<int> value = parseInteger(field, allowMinusOne);
        if (!value) {
            return std::nullopt;
        }
        fields.push_back(*value);
    }
    return fields;
}

}  // namespace

ParsedLevel parseLevel(std::string_view text) {
    ParsedLevel result;
    std::vector<std::string_view> records = split(text, ';');
    Level level;
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::optional<std::vector<int>> fields = parseRecord(records[i], false);
        if (!fields) {
            result.error = "record " + std::to_string(i) + " is not a list of plain integers";
            return result;
        }
        const std::vector<int>& f = *fields;
        if (i == 0) {
            if (f.size() != 2) {
                result.error = "the header has " + std::to_string(f.size()) + " fields";
                return result;
            }
            level.pack = f[0];
            level.season = f[1];
        } else if (f[0] < kFirstObjectCode) {
            if (f.size() != 5) {
                result.error = "couple record " + std::to_string(i) + " has " +
                               std::to_string(f.size()) + " fields";
                return result;
            }
            level.couples.push_back({f[0], f[1], f[2], f[3], f[4]});
            level.objectRecordOrder.push_back(false);
        } else {
            if (f.size() != 3) {
                result.error = "object record " + std::to_string(i) + " has " +
                               std::to_string(f.size()) + " fields";
                return result;
            }
            level.objects.push_back({f[0], f[1], f[2]});
            level.objectRecordOrder.push_back(true);
        }
    }
    result.level = std::move(level);
    return result;
}

std::string writeLevel(const Level& level) {
    std::string text = std::to_string(level.pack) + "," + std::to_string(level.season);
    std::size_t couple = 0;
    std::size_t object = 0;
    for (bool isObject : level.objectRecordOrder) {
        text += ';';
        if (isObject) {
            const ObjectRecord& o = level.objects[object++];
            text += std::to_string(o.code) + "," + std::to_string(o.column) + "," +
                    std::to_string(o.row);
        } else {
            const CoupleRecord& c = level.couples[couple++];
            text += std::to_string(c.type) + "," + std::to_string(c.maleColumn) + "," +
                    std::to_string(c.maleRow) + "," + std::to_string(c.femaleColumn) + "," +
                    std::to_string(c.femaleRow);
        }
    }
    return text;
}

ParsedSolution parseSolution(std::string_view text) {
    ParsedSolution result;
    std::vector<std::string_view> records = split(text, ';');
    if (records[0] != "*888*") {
        result.error = "the solution marker is missing";
        return result;
    }
    std::vector<TileRecord> tiles;
    for (std::size_t i = 1; i < records.size(); ++i) {
        std::optional<std::vector<int>> fields = parseRecord(records[i], true);
        if (!fields || fields->size() != 6) {
            result.error = "tile record " + std::to_string(i - 1) + " is not six plain integers";
            return result;
        }
        const std::vector<int>& f = *fields;
        tiles.push_back({f[0], f[1], f[2], f[3], f[4], f[5]});
    }
    result.tiles = std::move(tiles);
    return result;
}

int stepDirection(int fromCell, int toCell, int size) {
    int fromColumn = fromCell % size;
    int fromRow = fromCell / size;
    int toColumn = toCell % size;
    int toRow = toCell / size;
    if (fromColumn == toColumn && toRow == fromRow - 1) {
        return kUp;
    }
    if (fromRow == toRow && toColumn == fromColumn + 1) {
        return kRight;
    }
    if (fromColumn == toColumn && toRow == fromRow + 1) {
        return kDown;
    }
    if (fromRow == toRow && toColumn == fromColumn - 1) {
        return kLeft;
    }
    return -1;
}

std::vector<TileRecord> solutionTiles(const SolvedLevel& solved) {
    const Level& level = solved.level;
    const int n = level.size();
    const int gridTiles = n * n;
    std::vector<TileRecord> tiles(gridTiles + level.objects.size());
    std::vector<int> objectAt(gridTiles, -1);
    for (std::size_t k = 0; k < level.objects.size(); ++k) {
        int cell = level.objectCell(static_cast<int>(k));
        objectAt[cell] = static_cast<int>(k);
        tiles[cell].type = kCrossable;
        tiles[gridTiles + k].type = kCrossable;
    }
    for (std::size_t c = 0; c < level.couples.size(); ++c) {
        tiles[level.maleCell(static_cast<int>(c))].type = kHead;
        tiles[level.femaleCell(static_cast<int>(c))].type = kHead;
    }
    for (std::size_t c = 0; c < solved.paths.size(); ++c) {
        std::vector<int> cells = solved.paths[c];
        if (!solved.storedFromMale) {
            std::reverse(cells.begin(), cells.end());
        }
        std::vector<int> ids;
        for (int cell : cells) {
            int object = objectAt[cell];
            bool gridTaken = object >= 0 && tiles[cell].colour != kEmptyColour;
            ids.push_back(gridTaken ? gridTiles + object : cell);
            tiles[ids.back()].colour = level.couples[c].type;
        }
        for (std::size_t i = 0; i + 1 < ids.size(); ++i) {
            int direction = stepDirection(cells[i], cells[i + 1], n);
            tiles[ids[i]].next = ids[i + 1];
            tiles[ids[i]].directionNext = direction;
            tiles[ids[i + 1]].prev = ids[i];
            tiles[ids[i + 1]].directionPrev = direction;
        }
    }
    return tiles;
}

std::string writeSolution(const SolvedLevel& solved) {
    std::string text = "*888*";
    for (const TileRecord& t : solutionTiles(solved)) {
        text += ';';
        text += std::to_string(t.type) + "," + std::to_string(t.colour) + "," +
                std::to_string(t.next) + "," + std::to_string(t.prev) + "," +
                std::to_string(t.directionNext) + "," + std::to_string(t.directionPrev);
    }
    return text;
}

}  // namespace levelgen
