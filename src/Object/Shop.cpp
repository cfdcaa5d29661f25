/*
 * Shows a board object as one still clip whose frame follows the model's crossing count. The count
 * lives in the board model, and sync() copies it to the picture. A quake is two chained tweens:
 * quakeStep() shrinks the object, and the end of that tween calls it again to spring back.
 */
#include "Object/Shop.h"

#include <utility>

#include "Object/DisplayTweens.h"
#include "shell/Constant.h"
#include "shell/Module.h"

namespace velmora {

namespace {
constexpr double kRestScaleOfCell = 1.25;
constexpr double kQuakeScale = 0.6;
constexpr double kQuakeStep = Constant::MOVE_DELAY * 0.8;
}  // namespace

Shop::Shop(puzzle::Board& board, int index, const BoardPictures& pictures)
    : mBoard(board), mIndex(index), mRestScale(Constant::MS_SCALE * kRestScaleOfCell) {
    // Kinds count from 1 and the array from 0, so kind 3 takes shop[2]. Other kinds leave mClip
    // null.
    const int kind = state().TYPE;
    if (kind >= 1 && kind <= static_cast<int>(pictures.shop.size())) {
        if (auto clip = stillClip(pictures.shop[kind - 1])) {
            clip->setPivot(clip->width() / 2, clip->height() / 2);
            mClip = addChild(std::move(clip));
        }
    }
    // Building the view also clears the count in the model.
    state().TOTALCROSS = 0;
    setTouchable(false);
    setPosition(static_cast<float>(Module::conv2COORDX(MTX())),
                static_cast<float>(Module::conv2COORDY(MTY())));
    setScale(static_cast<float>(mRestScale));
    sync();
}

Shop::~Shop() {
    stopQuake();
}

void Shop::setTOTALCROSS(int count) {
    state().TOTALCROSS = count;
    sync();
}

void Shop::sync() {
    showFrame(mClip, state().TOTALCROSS);
}

void Shop::playQuake() {
    mQuake = kShrink;
    quakeStep();
}

// mQuake is switched before the tween starts, so the callback takes the other branch. With a rest
// scale of 1.25 it shrinks to 0.75 and returns to 1.25; the second tween has no callback and ends
// the chain.
void Shop::quakeStep() {
    platform::TweenEngine* tweens = programTweens("board object quake");
    if (!tweens) {
        return;
    }
    platform::TweenOptions options = gameTweenOptions();
    if (mQuake == kShrink) {
        mQuake = kNormal;
        options.easing = platform::Easing::ElasticIn;
        options.onComplete = [this] { quakeStep(); };
        tweens->start(this, kQuakeStep,
                      scaleTo(*this, static_cast<float>(mRestScale * kQuakeScale)),
                      std::move(options));
    } else {
        mQuake = kShrink;
        options.easing = platform::Easing::ElasticOut;
        tweens->start(this, kQuakeStep, scaleTo(*this, static_cast<float>(mRestScale)),
                      std::move(options));
    }
}

void Shop::stopQuake() {
    stopProgramTweensOf(this);
}

void Shop::reset() {
    setScale(static_cast<float>(mRestScale));
    setTOTALCROSS(0);
}

void Shop::destroy() {
    stopQuake();
    removeChildren(0, -1, true);
    // The clip was disposed with the children, so the pointer must not outlive it.
    mClip = nullptr;
    if (parent()) {
        removeFromParent(true);
    } else {
        dispose();
    }
}

void Shop::dispose() {
    stopQuake();
    Sprite::dispose();
}

}  // namespace velmora
