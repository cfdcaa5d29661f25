#pragma once

#include "puzzle/Codes.h"

// One tile of the board: its part in a path (colour, type, links, line directions), its cell, the
// object identifier of a head or a board object, and a saved state that lets a cut path be put
// back. The setters keep what the tile shows (its look) the way the tile's picture does: a fill
// and two line pieces, each piece taking the tile's colour at the moment its direction is set.

namespace puzzle {

// What a tile shows. A line piece is shown exactly when its direction is not kNone.
struct TileLook {
    bool fillShown = false;
    // 0..9 a head in that colour, 11..20 a path cell in colour frame - 11, 10 the empty colour.
    int fillFrame = kEmpty;
    int prevDirection = kNone;
    int prevColour = kEmpty;
    int nextDirection = kNone;
    int nextColour = kEmpty;

    bool operator==(const TileLook&) const = default;
};

class TileState {
  public:
    // Sets, in this order, the object identifier, the cell, no links or directions, no saved
    // state, the type and the colour, and then hides the fill: a new tile shows nothing.
    TileState(int column, int row, int objectId = kNone, int colour = kEmpty, int type = kNormal);

    // On a head the fill is shown at once in the new colour; on any other tile nothing it shows
    // changes until showColor or a direction setter runs.
    int COLOR() const { return mColor; }
    void setCOLOR(int colour);
    // The fill frame offset: 0 for heads (and tails), 11 for every other type.
    int TYPE() const { return mType; }
    void setTYPE(int type);
    int PREV() const { return mPrev; }
    void setPREV(int tile) { mPrev = tile; }
    int NEXT() const { return mNext; }
    void setNEXT(int tile) { mNext = tile; }
    // Show the line piece in the tile's present colour, or hide it for kNone.
    int LINEDIRECTIONPREV() const { return mDirectionPrev; }
    void setLINEDIRECTIONPREV(int direction);
    int LINEDIRECTIONNEXT() const { return mDirectionNext; }
    void setLINEDIRECTIONNEXT(int direction);
    int MTX() const { return mColumn; }
    int MTY() const { return mRow; }
    int OBJECTID() const { return mObjectId; }
    void setOBJECTID(int id) { mObjectId = id; }

    bool HASLAST() const { return mHasLast; }
    // Clearing it forgets the saved state; the saved values themselves stay readable.
    void setHASLAST(bool hasLast) { mHasLast = hasLast; }
    int LASTPREV() const { return mLastPrev; }
    void setLASTPREV(int tile) { mLastPrev = tile; }
    int LASTNEXT() const { return mLastNext; }
    void setLASTNEXT(int tile) { mLastNext = tile; }
    int lastColor() const { return mLastColor; }

    // Heads are left alone: their fill shows their colour for the whole level.
    void showColor();
    void hideColor();
    // Saves colour, links and directions unless a state is saved already (the first one stays).
    void savePrev();
    // Puts a saved state back through the setters (colour first, so the line pieces take it),
    // then forgets it. The fill is not touched. Nothing without a saved state.
    void loadPrev();
    // No links or directions, no saved state (the saved values stay), EMPTY unless a head, fill
    // hidden.
    void reset();

    const TileLook& look() const { return mLook; }
    bool isHead() const { return mType == kHead; }
    bool isCrossable() const { return mType == kCrossable; }
    bool isLinked() const { return mPrev != kNone || mNext != kNone; }

  private:
    int mColor = kEmpty;
    int mType = kNormal;
    int mPrev = kNone;
    int mNext = kNone;
    int mDirectionPrev = kNone;
    int mDirectionNext = kNone;
    int mColumn;
    int mRow;
    int mObjectId = kNone;
    bool mHasLast = false;
    int mLastPrev = kNone;
    int mLastNext = kNone;
    int mLastColor = kNone;
    int mLastDirectionPrev = kNone;
    int mLastDirectionNext = kNone;
    int mFillOffset = 11;
    TileLook mLook;
};

}  // namespace puzzle
