#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Utils/ExtendedMovieClip.h"
#include "platform/display/Sprite.h"
#include "puzzle/Walker.h"

// One character of a couple: a female, who never moves, or a male, who walks a finished path to
// her step by step, is joined with her, and flies back to his own cell when his path is cut. The
// character is one animation sprite of its type's character atlas; every motion is a tween of the
// program's tween engine, and the animations run on the game screen's own animation clock.
// A male sends "depthChange" when he starts a vertical step and when he lands, and moves himself
// in his layer around a step (to the top, to his remembered index, to the bottom, or past his
// partner); the game screen sorts the layer by y at every "depthChange".

namespace velmora {

class Couple : public platform::display::Sprite, public puzzle::Walker {
  public:
    static constexpr const char* DEPTH_CHANGE = "depthChange";

    // The board-object test of a walked cell: true when the cell holds one (which then quakes).
    using ShopTest = std::function<bool(int column, int row)>;

    // A male is given his female and the shop test. The animations come from the atlas
    // Constant::ATLAS_CHARACTER names for the type; an animation without frames is logged and
    // left out.
    Couple(int type, int column, int row, int gender, Couple* partner = nullptr,
           ShopTest shopFunc = nullptr);
    ~Couple() override;

    int MTX() const { return _mtx; }
    int MTY() const { return _mty; }
    int GENDER() const override { return _gender; }
    bool ANIMATE() const override { return _animate; }
    void setANIMATE(bool animate) { _animate = animate; }
    int TYPE() const { return _type; }
    int ACT() const override { return _act; }
    void setACT(int act) { _act = act; }
    // Columns and rows still to walk, taken from the end.
    const std::vector<int>& PATHX() const { return _pathVECX; }
    void setPATHX(std::vector<int> columns) { _pathVECX = std::move(columns); }
    const std::vector<int>& PATHY() const { return _pathVECY; }
    void setPATHY(std::vector<int> rows) { _pathVECY = std::move(rows); }
    double SPivotX() const { return _SPivotX; }
    double SPivotY() const { return _SPivotY; }
    // Remembers the index and moves the character there in its layer at once.
    void setCHILDIDX(int index);
    ExtendedMovieClip* OBJ() const { return _obj; }

    // One step of the walk, or the arrival when the path is used up. While he flies home it only
    // keeps the path, which is walked after the landing.
    void startAnimate(std::function<void()> onComplete = nullptr);
    // Sends him flying home; ignored while he flies.
    void stopAnimate() override;
    // The landing.
    void endAnimate();
    void reset();
    void destroy();
    void dispose() override;

    // The path engine's side of a male.
    void startWalk(std::vector<int> columns, std::vector<int> rows,
                   std::function<void()> onArrival) override;
    void dropQueuedWalk() override;

    bool isStopped() const { return _isStopped; }
    // The animation shown; "" before any.
    const std::string& animationName() const { return mAnimationName; }

  private:
    void stopAnimate2();
    void arrive();
    void moveTo(int direction);
    void play(const std::string& name);
    void computePivot();
    void moveInLayer(int index);
    int layerIndex() const;
    int layerTop() const;
    void stopTweens();
    Couple* partner() const;

    ExtendedMovieClip* _obj = nullptr;
    int _mtx;
    int _mty;
    double _SPivotX = 0;
    double _SPivotY = 0;
    int _type;
    int _gender;
    int _act;
    bool _animate = false;
    bool _shopCrossed = false;
    int _curnChildIdx = -1;
    bool _isStopped = false;
    double _moveDelay = 0;
    platform::display::DisplayObject::Handle _coupObj;
    ShopTest _shopFunc;
    std::function<void()> _onCompleteMove;
    std::vector<int> _pathVECX;
    std::vector<int> _pathVECY;
    // The cell he stands on or steps onto: a walk's entry is his own position when it names it.
    int mCellX;
    int mCellY;
    std::string mAnimationName;
};

}  // namespace velmora
