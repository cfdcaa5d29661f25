#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/Cells.h"
#include "puzzle/Codes.h"

// A level string of the level table: a header "pack,season" and then, in any order, couple
// records "type,male column,male row,female column,female row" and object records
// "code,column,row", separated by ";". The reader checks the format only (plain integers, record
// shapes); what holds in every level is the level tools' validator's business.

namespace puzzle {

struct CoupleRecord {
    int type = 0;
    int maleColumn = 0;
    int maleRow = 0;
    int femaleColumn = 0;
    int femaleRow = 0;
};

struct ObjectRecord {
    int code = kFirstObjectCode;
    int column = 0;
    int row = 0;
};

struct Level {
    int pack = kFirstPack;
    int season = kSpring;
    std::vector<CoupleRecord> couples;
    std::vector<ObjectRecord> objects;
    // Record kinds after the header in string order, true for an object record.
    std::vector<bool> objectRecordOrder;

    int size() const { return boardSize(pack); }
    int cell(int column, int row) const { return cellId(column, row, size()); }
    int maleCell(int couple) const;
    int femaleCell(int couple) const;
    int objectCell(int object) const;
    // Whether a couple record stands after an object record.
    bool coupleFollowsObject() const;
};

struct ParsedLevel {
    std::optional<Level> level;
    std::string error;
};

ParsedLevel parseLevel(std::string_view text);
std::string writeLevel(const Level& level);

// Splits at every separator; an empty text is one empty part.
std::vector<std::string_view> splitRecords(std::string_view text, char separator);

// One field: a decimal integer without sign, blanks or leading zeros, or -1 where
// `allowMinusOne`; nothing for anything else.
std::optional<int> parseField(std::string_view field, bool allowMinusOne);

// The fields of one record: decimal integers without sign, blanks or leading zeros, and -1 where
// `allowMinusOne`. Nothing when any field is not one.
std::optional<std::vector<int>> parseRecord(std::string_view record, bool allowMinusOne);

}  // namespace puzzle
