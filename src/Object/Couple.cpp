/*
 * Runs a character's animation sprite and, for the one that walks, a chain of tweens. A walk is
 * two vectors used up from the back: startAnimate() takes a cell, moveTo() picks animation and
 * layer place, and the tween's end calls startAnimate() again until arrive() joins the pair. A cut
 * path runs through stopAnimate(), stopAnimate2() and endAnimate(), which then starts a path
 * queued during the flight. _act carries the phase from step to step, and _isStopped holds walks
 * back until the landing. The tween callbacks capture `this`, so tweens must be stopped before the
 * object goes.
 */
#include "Object/Couple.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "Object/DisplayTweens.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/runtime/Log.h"
#include "shell/Assets.h"
#include "shell/Constant.h"
#include "shell/Module.h"
#include "shell/SoundManager.h"

namespace velmora {

namespace {

constexpr double kFemaleFps = 10;
constexpr double kMaleFps = 12;
constexpr double kPivotHeightShare = 0.6;
constexpr double kStepTime = Constant::MOVE_DELAY * 0.8;
// A step into or out of a board object takes half the time of a plain one, 0.4 against 0.8 of
// MOVE_DELAY.
constexpr double kObjectStepTime = Constant::MOVE_DELAY * 0.4;
constexpr double kInsideObjectScale = 0.05;
constexpr double kFlightScale = 1.5;

// `name` is what play() asks for; `prefix` picks the frames out of the atlas.
struct AnimationClip {
    const char* name;
    const char* prefix;
};

// The male's animations; "STAND" first, the animation shown at construction.
constexpr AnimationClip kMaleClips[] = {
    {"STAND", "MALE_STAND"},
    {"WALKUP", "MALE_WALKUP"},
    {"WALKDOWN", "MALE_WALKDOWN"},
    {"WALKLEFT", "MALE_WALKLEFT"},
    {"WALKRIGHT", "MALE_WALKRIGHT"},
    {"FLY", "MALE_FLY"},
    {"GANDENG", "MALE_GANDENG_0001"},
    {"SEDOTUPIN", "MALE_SEDOTUP_0001"},
    {"SEDOTDOWNIN", "MALE_SEDOTDOWN_0001"},
    {"SEDOTLEFTIN", "MALE_SEDOTLEFT_0001"},
    {"SEDOTRIGHTIN", "MALE_SEDOTRIGHT_0001"},
    {"SEDOTUPOUT", "MALE_SEDOTUP_0002"},
    {"SEDOTDOWNOUT", "MALE_SEDOTDOWN_0002"},
    {"SEDOTLEFTOUT", "MALE_SEDOTLEFT_0002"},
    {"SEDOTRIGHTOUT", "MALE_SEDOTRIGHT_0002"},
};

// Animation names by direction (UP, RIGHT, DOWN, LEFT).
constexpr const char* kWalk[] = {"WALKUP", "WALKRIGHT", "WALKDOWN", "WALKLEFT"};
// Indexed by the direction value, so the order must match kWalk.
constexpr const char* kIntoObject[] = {"SEDOTUPIN", "SEDOTRIGHTIN", "SEDOTDOWNIN", "SEDOTLEFTIN"};
constexpr const char* kOutOfObject[] = {"SEDOTUPOUT", "SEDOTRIGHTOUT", "SEDOTDOWNOUT",
                                        "SEDOTLEFTOUT"};

// A type outside the list gives an empty name instead of reading past the list's end.
std::string atlasOf(int type) {
    if (type >= 0 && type < static_cast<int>(Constant::ATLAS_CHARACTER.size())) {
        return Constant::ATLAS_CHARACTER[type];
    }
    return "";
}

// A missing clip is passed on as no frames; an invalid_argument from the sprite is logged here, so
// the remaining animations are still added.
void addAnimation(ExtendedMovieClip& sprite, const std::string& atlas, const AnimationClip& clip,
                  double fps) {
    auto frames = Assets::getClip(atlas, clip.prefix);
    try {
        sprite.addAnimation(
            clip.name, frames.value_or(std::vector<ExtendedMovieClip::TexturePtr>{}), fps, true);
    } catch (const std::invalid_argument& e) {
        platform::Log::write("ERROR :: " + atlas + " " + clip.prefix + ": " + e.what());
    }
}

}  // namespace

Couple::Couple(int type, int column, int row, int gender, Couple* partner, ShopTest shopFunc)
    : _mtx(column),
      _mty(row),
      _type(type),
      _gender(gender),
      _act(Constant::STAND),
      _shopFunc(std::move(shopFunc)),
      mCellX(column),
      mCellY(row) {
    if (partner) {
        _coupObj = partner->handle();
    }
    auto sprite = std::make_unique<ExtendedMovieClip>(true);
    const std::string atlas = atlasOf(type);
    if (gender == Constant::FEMALE) {
        addAnimation(*sprite, atlas, {"STAND", "FEMALE"}, kFemaleFps);
    } else {
        for (const AnimationClip& clip : kMaleClips) {
            addAnimation(*sprite, atlas, clip, kMaleFps);
        }
    }
    _obj = addChild(std::move(sprite));
    play("STAND");
    _curnChildIdx = -1;
    _isStopped = false;
    _animate = false;
    _act = Constant::STAND;
    // Needs the STAND frame already showing, since the pivot is measured from the current texture.
    // The two copies below keep this first pivot when later animations change it.
    computePivot();
    _SPivotX = pivotX();
    _SPivotY = pivotY();
    setTouchable(false);
    setPosition(static_cast<float>(Module::conv2COORDX(_mtx)),
                static_cast<float>(Module::conv2COORDY(_mty)));
    setScale(static_cast<float>(Constant::OBJ_SCALE));
}

Couple::~Couple() {
    stopTweens();
}

void Couple::setCHILDIDX(int index) {
    _curnChildIdx = index;
    moveInLayer(index);
}

// Loops only to skip an entry naming his own cell; otherwise it starts one tween and returns. At
// cell (2, 3) with columns {4, 3, 2} and rows {3, 3, 3} it drops (2, 3) and steps right to (3, 3);
// later calls go to (4, 3) and then arrive.
void Couple::startAnimate(std::function<void()> onComplete) {
    while (true) {
        if (_isStopped) {
            return;
        }
        platform::Log::write("Start Animate " + std::to_string(_act));
        // Calls from a finished tween bring no callback, so the stored one survives the steps.
        if (onComplete) {
            _onCompleteMove = std::move(onComplete);
            onComplete = nullptr;
        }
        if (_pathVECX.empty() || _pathVECY.empty()) {
            arrive();
            return;
        }
        _animate = true;
        const int column = _pathVECX.back();
        const int row = _pathVECY.back();
        _pathVECX.pop_back();
        _pathVECY.pop_back();
        // Asked before the own-cell check below, so that cell is tested too. moveTo() reads the
        // answer from _shopCrossed.
        _shopCrossed = _shopFunc ? _shopFunc(column, row) : false;
        double duration = kStepTime;
        double scale = Constant::OBJ_SCALE;
        if (_shopCrossed) {
            SoundManager::playSFX(SoundManager::SFX_PASSEDBYSHOP);
            duration = kObjectStepTime;
            scale = Constant::OBJ_SCALE * kInsideObjectScale;
        } else if (_act == Constant::SEDOTIN || _act == Constant::SEDOTOUT) {
            // The cell ahead holds no object but he comes out of one: the step is short, and the
            // scale grows back to OBJ_SCALE.
            SoundManager::playSFX(SoundManager::SFX_PASSEDBYSHOP);
            duration = kObjectStepTime;
        }
        // The first entry of every path is his own cell: no step is made for it. Cells, not
        // positions, are compared, so a position a tween left a hair off still counts.
        if (column == mCellX && row == mCellY) {
            _act = Constant::WALK;
            continue;
        }
        int direction;
        // Neighbouring cells are expected: a cell in another column counts as a sideways step
        // whatever its row.
        if (column == mCellX) {
            direction = row < mCellY ? Constant::UP : Constant::DOWN;
            // Sent before moveTo(), so that his own layer change comes after the screen's sort.
            dispatchEventWith(DEPTH_CHANGE);
        } else {
            direction = column > mCellX ? Constant::RIGHT : Constant::LEFT;
        }
        // Set before the tween starts, so the next step's direction is worked out from this cell
        // and not from the sprite's position.
        mCellX = column;
        mCellY = row;
        moveTo(direction);
        platform::TweenEngine* tweens = programTweens("walk");
        if (!tweens) {
            return;
        }
        platform::TweenOptions options = gameTweenOptions();
        options.onComplete = [this] { startAnimate(); };
        tweens->start(
            this, duration,
            moveAndScaleTo(*this, static_cast<float>(Module::conv2COORDX(column)),
                           static_cast<float>(Module::conv2COORDY(row)), static_cast<float>(scale)),
            std::move(options));
        return;
    }
}

void Couple::arrive() {
    platform::Log::write("Ini Pas Terakhir ?");
    _pathVECX.clear();
    _pathVECY.clear();
    _act = Constant::GANDENG;
    if (Couple* female = partner()) {
        female->setVisible(false);
    }
    play("GANDENG");
    if (_obj) {
        _obj->stop();
    }
    // Comes after play(), as the joined picture may differ in size from the walking one.
    computePivot();
    setScale(static_cast<float>(Constant::OBJ_SCALE));
    SoundManager::playSFX(SoundManager::SFX_CCOUPLEARRIVED);
    if (_onCompleteMove) {
        // Kept for a later walk: the arrival callback is the one given at the first walk.
        std::function<void()> callback = _onCompleteMove;
        // The local copy stays alive even if the callback leads to destroy() or a new walk, which
        // overwrite the member.
        callback();
    }
}

// Reads _shopCrossed for the cell ahead and _act for the one behind, then sets _act for the next
// step. Crossing a single object cell goes from WALK to SEDOTIN and back to WALK on the way out.
void Couple::moveTo(int direction) {
    const bool entering = _shopCrossed;
    if (entering && _act == Constant::SEDOTIN) {
        // A second object cell in a row: he keeps his picture and layer place, and SEDOTOUT makes
        // the following step a short one too.
        _act = Constant::SEDOTOUT;
        return;
    }
    if (entering) {
        // _curnChildIdx is -1 until setCHILDIDX() is called, which moveInLayer() turns into the
        // bottom place.
        moveInLayer(direction == Constant::UP ? layerTop() : _curnChildIdx);
        play(kIntoObject[direction]);
        _act = Constant::SEDOTIN;
        return;
    }
    if (_act == Constant::SEDOTIN) {
        moveInLayer(direction == Constant::DOWN ? layerTop() : 0);
        play(kOutOfObject[direction]);
        _act = Constant::WALK;
        return;
    }
    play(kWalk[direction]);
    Couple* female = partner();
    // Both must share a layer, as child indices under different parents can't be compared.
    if (female && female->parent() == parent() && parent()) {
        const int me = layerIndex();
        const int her = parent()->getChildIndex(female);
        // Up he is drawn in front of her, down behind her.
        if ((direction == Constant::UP && me < her) || (direction == Constant::DOWN && me > her)) {
            parent()->swapChildren(this, female);
        }
    }
    _act = Constant::WALK;
}

void Couple::stopAnimate() {
    if (_act == Constant::FLY) {
        return;
    }
    // From here startAnimate() returns at once, so a path given in flight waits for endAnimate().
    _isStopped = true;
    _animate = false;
    // The step tween has to go first, or it would work on the same position and scale as the
    // flight.
    stopTweens();
    moveInLayer(layerTop());
    _pathVECX.clear();
    _pathVECY.clear();
    const double homeX = Module::conv2COORDX(_mtx);
    const double homeY = Module::conv2COORDY(_mty);
    const double distX = homeX - x();
    const double distY = homeY - y();
    const double dist = std::hypot(distX, distY);
    if (Couple* female = partner()) {
        female->setVisible(true);
    }
    // Time for one half of the flight. Over 4 times STANDARD_DIST each half takes 2 MOVE_DELAY, so
    // the whole flight takes 4.
    _moveDelay = dist / Constant::STANDARD_DIST * Constant::MOVE_DELAY * 0.5;
    const double midX = x() + distX / 2;
    const double midY = y() + distY / 2;
    // Already the home cell while he is in the air, so a queued path that begins there has its
    // first entry skipped after the landing.
    mCellX = _mtx;
    mCellY = _mty;
    _act = Constant::FLY;
    play("FLY");
    SoundManager::playSFX(SoundManager::SFX_CCOUPLEFLING);
    computePivot();
    platform::TweenEngine* tweens = programTweens("flight home");
    if (!tweens) {
        return;
    }
    platform::TweenOptions options = gameTweenOptions();
    options.onComplete = [this] { stopAnimate2(); };
    tweens->start(this, _moveDelay,
                  moveAndScaleTo(*this, static_cast<float>(midX), static_cast<float>(midY),
                                 static_cast<float>(Constant::OBJ_SCALE * kFlightScale)),
                  std::move(options));
}

// Second half: from the midpoint to his own cell, shrinking from 1.5 times to normal size in the
// same time as the first.
void Couple::stopAnimate2() {
    platform::TweenEngine* tweens = programTweens("flight home");
    if (!tweens) {
        return;
    }
    platform::TweenOptions options = gameTweenOptions();
    options.onComplete = [this] { endAnimate(); };
    tweens->start(this, _moveDelay,
                  moveAndScaleTo(*this, static_cast<float>(Module::conv2COORDX(_mtx)),
                                 static_cast<float>(Module::conv2COORDY(_mty)),
                                 static_cast<float>(Constant::OBJ_SCALE)),
                  std::move(options));
}

void Couple::endAnimate() {
    _act = Constant::STAND;
    play("STAND");
    // Must be cleared before startAnimate(), which would otherwise return without a step.
    _isStopped = false;
    dispatchEventWith(DEPTH_CHANGE);
    if (!_pathVECX.empty()) {
        startAnimate();
    }
}

void Couple::startWalk(std::vector<int> columns, std::vector<int> rows,
                       std::function<void()> onArrival) {
    setPATHX(std::move(columns));
    setPATHY(std::move(rows));
    startAnimate(std::move(onArrival));
}

// Acts only between stopAnimate() and the landing; a path being walked is left alone.
void Couple::dropQueuedWalk() {
    if (_isStopped) {
        _pathVECX.clear();
        _pathVECY.clear();
    }
}

// Puts him home at once, without a flight or a DEPTH_CHANGE. The stored arrival callback and layer
// index stay.
void Couple::reset() {
    _isStopped = false;
    _animate = false;
    mCellX = _mtx;
    mCellY = _mty;
    setPosition(static_cast<float>(Module::conv2COORDX(_mtx)),
                static_cast<float>(Module::conv2COORDY(_mty)));
    play("STAND");
    setVisible(true);
    computePivot();
    _pathVECX.clear();
    _pathVECY.clear();
    _act = Constant::STAND;
    setScale(static_cast<float>(Constant::OBJ_SCALE));
}

// Drops the sprite, the partner and the stored functions first. Leaving the parent comes last,
// since the parent may own this object and no member may be touched afterwards.
void Couple::destroy() {
    stopTweens();
    if (_obj) {
        _obj->removeEventListeners();
        _obj->removeFromParent(true);
        _obj = nullptr;
    }
    _coupObj = {};
    _shopFunc = nullptr;
    _onCompleteMove = nullptr;
    removeEventListeners();
    if (parent()) {
        removeFromParent(true);
    } else {
        dispose();
    }
}

void Couple::dispose() {
    stopTweens();
    Sprite::dispose();
}

// The name is remembered even when the sprite is gone or lacks the animation.
void Couple::play(const std::string& name) {
    mAnimationName = name;
    if (!_obj) {
        return;
    }
    try {
        _obj->play(name);
    } catch (const std::invalid_argument&) {
        // The missing animation was logged when the character was made.
    }
}

// Half the width across and 60 % of the height down: a 100 by 200 texture gives (50, 120). Without
// a texture the pivot is (0, 0).
void Couple::computePivot() {
    float width = 0;
    float height = 0;
    if (_obj && _obj->picture() && _obj->picture()->texture()) {
        width = _obj->picture()->texture()->width();
        height = _obj->picture()->texture()->height();
    }
    setPivot(width / 2, static_cast<float>(height * kPivotHeightShare));
}

int Couple::layerIndex() const {
    return parent() ? parent()->getChildIndex(this) : -1;
}

int Couple::layerTop() const {
    return parent() ? parent()->numChildren() - 1 : 0;
}

// Clamps to the layer's range: among 5 children, -1 becomes 0 and 9 becomes 4.
void Couple::moveInLayer(int index) {
    if (!parent()) {
        return;
    }
    const int last = parent()->numChildren() - 1;
    parent()->setChildIndex(this, index < 0 ? 0 : (index > last ? last : index));
}

void Couple::stopTweens() {
    stopProgramTweensOf(this);
}

// May be null, so the callers check the result before using it.
Couple* Couple::partner() const {
    return static_cast<Couple*>(_coupObj.get());
}

}  // namespace velmora
