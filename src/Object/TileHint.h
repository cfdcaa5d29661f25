#pragma once

#include "Object/BoardPictures.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "puzzle/Codes.h"

// One cell of the hint layer, parallel to the board's tiles: two line pieces of the clip
// "LineHint", shown and turned by the two directions exactly as a tile's, and no fill. Its links
// are stored for whoever reads them; only the directions draw. Takes no touches.

namespace velmora {

class TileHint : public platform::display::Sprite {
  public:
    // The last argument is not used; it keeps the tile's argument list.
    TileHint(int column, int row, const BoardPictures& pictures, int objectId = puzzle::kNone,
             int colour = puzzle::kEmpty, int type = puzzle::kNormal);

    int MTX() const { return mMtx; }
    int MTY() const { return mMty; }
    int COLOR() const { return mColor; }
    // Takes effect on the pieces at the next direction set.
    void setCOLOR(int colour) { mColor = colour; }
    int PREV() const { return mPrev; }
    void setPREV(int tile) { mPrev = tile; }
    int NEXT() const { return mNext; }
    void setNEXT(int tile) { mNext = tile; }
    int OBJECTID() const { return mObjectId; }
    void setOBJECTID(int id) { mObjectId = id; }
    int LINEDIRECTIONPREV() const { return mDirPrev; }
    void setLINEDIRECTIONPREV(int direction) { setLinePrev(direction); }
    int LINEDIRECTIONNEXT() const { return mDirNext; }
    void setLINEDIRECTIONNEXT(int direction) { setLineNext(direction); }

    // Show the piece in the present colour, turned for the direction, or hide it for kNone.
    void setLinePrev(int direction);
    void setLineNext(int direction);
    // No links or directions (both pieces hidden); the colour stays.
    void reset();
    void destroy();

    platform::display::MovieClip* linePrev() const { return mLinePrev; }
    platform::display::MovieClip* lineNext() const { return mLineNext; }

  private:
    int mMtx;
    int mMty;
    int mColor = puzzle::kEmpty;
    int mPrev = puzzle::kNone;
    int mNext = puzzle::kNone;
    int mDirPrev = puzzle::kNone;
    int mDirNext = puzzle::kNone;
    int mObjectId = puzzle::kNone;
    platform::display::MovieClip* mLinePrev = nullptr;
    platform::display::MovieClip* mLineNext = nullptr;
};

}  // namespace velmora
