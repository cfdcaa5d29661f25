#pragma once

#include "Object/BoardPictures.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "puzzle/Board.h"

// One tile of the board as the player sees it: the fill and the two line pieces of the game
// atlas, in this drawing order, standing at its cell's centre. Its state is the board model's
// tile of the same identifier; the setters change the model and then the pictures, and after the
// path engine has changed the model, sync() brings the pictures in line. Takes no touches.

namespace velmora {

class Tile : public platform::display::Sprite {
  public:
    Tile(puzzle::Board& board, int id, const BoardPictures& pictures);

    int id() const { return mId; }
    puzzle::TileState& state() { return mBoard.tile(mId); }
    const puzzle::TileState& state() const { return mBoard.tile(mId); }

    int COLOR() const { return state().COLOR(); }
    void setCOLOR(int colour);
    int TYPE() const { return state().TYPE(); }
    void setTYPE(int type);
    int PREV() const { return state().PREV(); }
    void setPREV(int tile) { state().setPREV(tile); }
    int NEXT() const { return state().NEXT(); }
    void setNEXT(int tile) { state().setNEXT(tile); }
    int LINEDIRECTIONPREV() const { return state().LINEDIRECTIONPREV(); }
    void setLINEDIRECTIONPREV(int direction);
    int LINEDIRECTIONNEXT() const { return state().LINEDIRECTIONNEXT(); }
    void setLINEDIRECTIONNEXT(int direction);
    int MTX() const { return state().MTX(); }
    int MTY() const { return state().MTY(); }
    int OBJECTID() const { return state().OBJECTID(); }
    void setOBJECTID(int id) { state().setOBJECTID(id); }
    bool HASLAST() const { return state().HASLAST(); }
    int LASTPREV() const { return state().LASTPREV(); }
    void setLASTPREV(int tile) { state().setLASTPREV(tile); }
    int LASTNEXT() const { return state().LASTNEXT(); }
    void setLASTNEXT(int tile) { state().setLASTNEXT(tile); }

    void showColor();
    void hideColor();
    void savePrev() { state().savePrev(); }
    void loadPrev();
    void reset();
    // Removes and disposes the three pictures, then the tile itself.
    void destroy();

    // Shows what the model's tile shows.
    void sync();

    platform::display::MovieClip* fill() const { return mFill; }
    platform::display::MovieClip* linePrev() const { return mLinePrev; }
    platform::display::MovieClip* lineNext() const { return mLineNext; }

  private:
    puzzle::Board& mBoard;
    int mId;
    platform::display::MovieClip* mFill = nullptr;
    platform::display::MovieClip* mLinePrev = nullptr;
    platform::display::MovieClip* mLineNext = nullptr;
};

}  // namespace velmora
