/*
 * Sets up the tiles, board objects, characters and pairs of one level, then keeps the path links
 * in the tiles. The lists refer to one another by index, so the grid is loaded first and records
 * are only appended after it: a tile, pair or object number is its position at the moment of
 * adding. Colour starts on the heads and spreads tile by tile as steps are connected.
 */
#include "puzzle/Board.h"

namespace puzzle {

void Board::loadTile(int cellsPerRow) {
    mSize = cellsPerRow > 0 ? cellsPerRow : 0;
    mTiles.clear();
    mShops.clear();
    mCharacters.clear();
    mPairs.clear();
    mPairColours.clear();
    mTiles.reserve(static_cast<std::size_t>(mSize * mSize));
    for (int id = 0; id < mSize * mSize; ++id) {
        mTiles.emplace_back(id % mSize, id / mSize);
    }
}

bool Board::freeCell(int column, int row) const {
    // This test has to come first, because tileAt checks no range and would give an index outside
    // the tiles.
    if (!onGrid(column, row)) {
        return false;
    }
    const TileState& t = mTiles[tileAt(column, row)];
    return t.TYPE() == kNormal && t.OBJECTID() == kNone;
}

Board::Added Board::addCouple(const CoupleRecord& r, int colourShift) {
    const std::string name = "the couple of type " + std::to_string(r.type);
    if (r.type < 0 || r.type >= kCoupleTypes) {
        return {kNone, "couple type " + std::to_string(r.type) + " is not one of 0..9"};
    }
    for (const CharacterSlot& c : mCharacters) {
        if (c.type == r.type) {
            return {kNone, name + " is on the board already"};
        }
    }
    // Both cells are tested before either is marked, so two heads on one cell would each find it
    // free; the last clause catches that. Refusing before the first push keeps half a couple from
    // staying behind.
    if (!freeCell(r.femaleColumn, r.femaleRow) || !freeCell(r.maleColumn, r.maleRow) ||
        (r.femaleColumn == r.maleColumn && r.femaleRow == r.maleRow)) {
        return {kNone, name + " stands off the board or on a cell already taken"};
    }
    const int pair = static_cast<int>(mPairs.size());
    mPairs.push_back({});
    const int colour = colourOf(r.type, colourShift);
    mPairColours.push_back(colour);
    auto mark = [&](int column, int row) {
        TileState& head = mTiles[tileAt(column, row)];
        head.setOBJECTID(pair);
        head.setTYPE(kHead);
        head.setCOLOR(colour);
    };
    mCharacters.push_back({r.type, r.femaleColumn, r.femaleRow, kFemale});
    mark(r.femaleColumn, r.femaleRow);
    // The first couple's female is character 0 and its male 1, so its pair is x = 1, y = 0.
    mPairs[pair].y = static_cast<int>(mCharacters.size()) - 1;
    mCharacters.push_back({r.type, r.maleColumn, r.maleRow, kMale});
    mark(r.maleColumn, r.maleRow);
    mPairs[pair].x = static_cast<int>(mCharacters.size()) - 1;
    return {pair, ""};
}

Board::Added Board::addObject(const ObjectRecord& r) {
    if (r.code < kFirstObjectCode || r.code > kLastObjectCode) {
        return {kNone, "object code " + std::to_string(r.code) + " is not one of 10..14"};
    }
    if (!freeCell(r.column, r.row)) {
        return {kNone, "the board object at " + std::to_string(r.column) + "," +
                           std::to_string(r.row) + " stands off the board or on a cell taken"};
    }
    const int k = static_cast<int>(mShops.size());
    const int lower = tileAt(r.column, r.row);
    TileState& grid = mTiles[lower];
    grid.setOBJECTID(k);
    grid.setTYPE(kCrossable);
    grid.setCOLOR(kEmpty);
    // Appending may move the tiles in memory, so the reference above must not be used from here
    // on, while indices stay good. On a 5 x 5 board the first object's upper tile is 25, the
    // second's 26.
    mTiles.emplace_back(r.column, r.row, k, kEmpty, kCrossable);
    const int upper = tileCount() - 1;
    mShops.push_back({r.code - (kFirstObjectCode - 1), r.column, r.row, 0, lower, upper});
    return {k, ""};
}

Board Board::build(const Level& level, int colourShift, std::vector<std::string>* problems) {
    Board board;
    board.loadTile(level.size());
    std::size_t couple = 0;
    std::size_t object = 0;
    // Each flag picks the list the next record comes from. A refused record still advances its
    // counter, so the later ones stay in step.
    for (bool isObject : level.objectRecordOrder) {
        Added added = isObject ? board.addObject(level.objects[object++])
                               : board.addCouple(level.couples[couple++], colourShift);
        if (problems && !added.problem.empty()) {
            problems->push_back(added.problem);
        }
    }
    return board;
}

// Tile a must already hold the path's colour, so a path is linked outwards from its head. Both
// ends store the direction of the step from a to b.
void Board::connect(int a, int b, int direction) {
    TileState& from = mTiles[a];
    TileState& to = mTiles[b];
    from.setNEXT(b);
    from.setLINEDIRECTIONNEXT(direction);
    to.setCOLOR(from.COLOR());
    to.setPREV(a);
    to.setLINEDIRECTIONPREV(direction);
}

void Board::reset() {
    for (TileState& t : mTiles) {
        t.reset();
    }
    for (ShopState& s : mShops) {
        s.TOTALCROSS = 0;
    }
}

int Board::maleHead(int pair) const {
    const CharacterSlot& male = mCharacters[mPairs[pair].x];
    return tileAt(male.column, male.row);
}

int Board::femaleHead(int pair) const {
    const CharacterSlot& female = mCharacters[mPairs[pair].y];
    return tileAt(female.column, female.row);
}

int Board::pairOfColour(int colour) const {
    for (int pair = 0; pair < static_cast<int>(mPairs.size()); ++pair) {
        if (colourOfPair(pair) == colour) {
            return pair;
        }
    }
    return kNone;
}

std::vector<TileRecord> Board::records() const {
    std::vector<TileRecord> out;
    out.reserve(mTiles.size());
    for (const TileState& t : mTiles) {
        out.push_back({t.TYPE(), t.COLOR(), t.NEXT(), t.PREV(), t.LINEDIRECTIONNEXT(),
                       t.LINEDIRECTIONPREV()});
    }
    return out;
}

}  // namespace puzzle
