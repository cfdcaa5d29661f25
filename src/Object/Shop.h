#pragma once

#include "Object/BoardPictures.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/tween/TweenEngine.h"
#include "puzzle/Board.h"

// A board object as the player sees it: the clip "Shop" + kind, showing how many paths cross it
// (its frame), at its cell's centre, 1.25 times the cell pictures' scale. It quakes when a
// character passes through it. Its state is the board model's board object of the same index.
// Takes no touches.

namespace velmora {

class Shop : public platform::display::Sprite {
  public:
    Shop(puzzle::Board& board, int index, const BoardPictures& pictures);
    ~Shop() override;

    int index() const { return mIndex; }
    puzzle::ShopState& state() { return mBoard.shop(mIndex); }
    const puzzle::ShopState& state() const { return mBoard.shop(mIndex); }

    int TYPE() const { return state().TYPE; }
    int MTX() const { return state().MTX; }
    int MTY() const { return state().MTY; }
    int TOTALCROSS() const { return state().TOTALCROSS; }
    // Also shows that frame.
    void setTOTALCROSS(int count);
    int IDTILE1() const { return state().IDTILE1; }
    void setIDTILE1(int tile) { state().IDTILE1 = tile; }
    int IDTILE2() const { return state().IDTILE2; }
    void setIDTILE2(int tile) { state().IDTILE2 = tile; }

    // A shrink to 60 % (elastic in) and a spring back (elastic out), 0.4 s each. A quake while one
    // runs starts the shrink again from the present scale and still ends at the rest scale.
    void playQuake();
    // Rest scale and no paths; which tile is the lower one stays.
    void reset();
    void destroy();
    void dispose() override;

    // Shows the model's crossing count.
    void sync();

    double restScale() const { return mRestScale; }
    platform::display::MovieClip* clip() const { return mClip; }

  private:
    enum QuakeState { kNormal = 1, kShrink = 2 };

    void quakeStep();
    void stopQuake();

    puzzle::Board& mBoard;
    int mIndex;
    platform::display::MovieClip* mClip = nullptr;
    double mRestScale;
    QuakeState mQuake = kNormal;
};

}  // namespace velmora
