#pragma once

#include <string>
#include <vector>

#include "puzzle/Codes.h"
#include "puzzle/LevelString.h"
#include "puzzle/SolutionString.h"
#include "puzzle/TileState.h"

// The board of one level as the game plays it, without any picture: the tiles (the n x n grid
// tiles by cell identifier, then the second tile of each board object), the board objects, the
// characters (each couple's female, then its male, in level-string order) and the couple pairs.
// The game screen builds its pictures alongside, record by record, with the same calls.

namespace puzzle {

// A board object: a cell that two paths may cross, one on each of its two tiles.
struct ShopState {
    // Kind 1..5: the object code of the level string - 9.
    int TYPE = 1;
    int MTX = 0;
    int MTY = 0;
    // How many of its two tiles hold a colour.
    int TOTALCROSS = 0;
    // The lower tile (at set-up the cell's grid tile) and the upper one, drawn above it.
    int IDTILE1 = kNone;
    int IDTILE2 = kNone;
};

// One character: a couple's female or male, standing on its home cell.
struct CharacterSlot {
    int type = 0;
    int column = 0;
    int row = 0;
    int gender = kMale;
};

// Indices into the characters: x the male, y the female. Both head tiles of a couple carry the
// index of its pair as their object identifier.
struct CouplePair {
    int x = kNone;
    int y = kNone;
};

class Board {
  public:
    // n x n grid tiles with the tile defaults, by cell identifier; whatever the board held goes.
    void loadTile(int cellsPerRow);

    // One record of the level string, marking its tiles. Female first, then male, then the
    // pair; on each head its object identifier, type and colour in that order. A record that
    // names a cell off the board or already taken, a couple type out of range or already on the
    // board, or an unknown object code changes nothing and is answered with a problem text.
    struct Added {
        int index = kNone;
        std::string problem;
    };
    Added addCouple(const CoupleRecord& record, int colourShift);
    Added addObject(const ObjectRecord& record);

    // loadTile and then every record in string order. Problems, if any, are appended.
    static Board build(const Level& level, int colourShift,
                       std::vector<std::string>* problems = nullptr);

    // setConnection: a's NEXT and direction to b, then b's colour from a, b's PREV and direction.
    void connect(int a, int b, int direction);
    // A retry: every tile reset (heads keep their colour), every board object uncrossed. Which
    // of an object's tiles is the lower one stays as the drags left it.
    void reset();

    int size() const { return mSize; }
    int gridTiles() const { return mSize * mSize; }
    int tileCount() const { return static_cast<int>(mTiles.size()); }
    bool onGrid(int column, int row) const {
        return column >= 0 && row >= 0 && column < mSize && row < mSize;
    }
    // The grid tile of a cell (no range check).
    int tileAt(int column, int row) const { return column + row * mSize; }
    // The grid cell a tile stands on.
    int cellOf(int tile) const { return tileAt(mTiles[tile].MTX(), mTiles[tile].MTY()); }

    TileState& tile(int id) { return mTiles[id]; }
    const TileState& tile(int id) const { return mTiles[id]; }
    const std::vector<TileState>& tiles() const { return mTiles; }
    ShopState& shop(int k) { return mShops[k]; }
    const ShopState& shop(int k) const { return mShops[k]; }
    const std::vector<ShopState>& shops() const { return mShops; }
    const std::vector<CharacterSlot>& characters() const { return mCharacters; }
    const std::vector<CouplePair>& pairs() const { return mPairs; }

    // The head tiles of a couple pair.
    int maleHead(int pair) const;
    int femaleHead(int pair) const;
    // The colour of a couple pair, which its heads carry for the whole level.
    int colourOfPair(int pair) const { return mPairColours[pair]; }
    // The pair whose heads carry the colour; kNone when no couple has it.
    int pairOfColour(int colour) const;

    // Every tile as a solution record, its colour as it stands.
    std::vector<TileRecord> records() const;

  private:
    // Whether a cell is on the board and holds nothing yet.
    bool freeCell(int column, int row) const;

    int mSize = 0;
    std::vector<TileState> mTiles;
    std::vector<ShopState> mShops;
    std::vector<CharacterSlot> mCharacters;
    std::vector<CouplePair> mPairs;
    std::vector<int> mPairColours;
};

}  // namespace puzzle
