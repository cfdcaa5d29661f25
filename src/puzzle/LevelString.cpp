/*
 * Turns level strings into Level values and back. parseLevel cuts the text at ";", parseRecord
 * cuts each record at "," and parseField converts the single fields; the numbers are then filed by
 * the record's position and first field. Couples and objects go into two separate lists, so
 * objectRecordOrder keeps how they were mixed, and writeLevel replays it to rebuild the text.
 * Reading stops at the first bad record, with the error set and no level given.
 */
#include "puzzle/LevelString.h"

#include <algorithm>
#include <charconv>

namespace puzzle {

int Level::maleCell(int couple) const {
    return cell(couples[couple].maleColumn, couples[couple].maleRow);
}

int Level::femaleCell(int couple) const {
    return cell(couples[couple].femaleColumn, couples[couple].femaleRow);
}

int Level::objectCell(int object) const {
    return cell(objects[object].column, objects[object].row);
}

// Without an object record the first search ends at end(), the second then has an empty range, and
// the answer is false. The order {couple, object, couple} gives true.
bool Level::coupleFollowsObject() const {
    auto firstObject = std::find(objectRecordOrder.begin(), objectRecordOrder.end(), true);
    return std::find(firstObject, objectRecordOrder.end(), false) != objectRecordOrder.end();
}

// The parts are views into the text, so the text must outlive them. "a;;b" gives "a", "" and "b",
// and a separator at the end gives a last empty part.
std::vector<std::string_view> splitRecords(std::string_view text, char separator) {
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

namespace {

// Four digits cover every field of both tables; longer fields are refused rather than read into
// numbers that no board has.
constexpr std::size_t kMaxDigits = 4;

}  // namespace

std::optional<int> parseField(std::string_view field, bool allowMinusOne) {
    if (allowMinusOne && field == "-1") {
        return -1;
    }
    // "0" passes, while "07" and "12345" are refused.
    if (field.empty() || field.size() > kMaxDigits || (field.size() > 1 && field[0] == '0')) {
        return std::nullopt;
    }
    int value = 0;
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // from_chars stops at the first character that is no digit without an error: "12a" gives 12
    // with the end short of the field, which refuses it.
    if (error != std::errc() || end != field.data() + field.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

// A result has at least one field, since an empty record splits into one empty part that
// parseField refuses. parseLevel relies on this when it reads f[0].
std::optional<std::vector<int>> parseRecord(std::string_view record, bool allowMinusOne) {
    std::vector<int> fields;
    for (std::string_view field : splitRecords(record, ',')) {
        std::optional<int> value = parseField(field, allowMinusOne);
        if (!value) {
            return std::nullopt;
        }
        fields.push_back(*value);
    }
    return fields;
}

ParsedLevel parseLevel(std::string_view text) {
    ParsedLevel result;
    std::vector<std::string_view> records = splitRecords(text, ';');
    Level level;
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::optional<std::vector<int>> fields = parseRecord(records[i], false);
        // An empty text fails here as record 0, and a ";" at the end fails as an empty last
        // record.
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

// The order list must hold one true per object and one false per couple, as parseLevel leaves it:
// the lists are indexed by it without a check, and a record added without its order entry is not
// written.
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

}  // namespace puzzle
