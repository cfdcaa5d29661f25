/*
 * Shows a popup holding a random tip, and a product icon if one is set, and runs it from growing
 * in to being emptied. Growing and shrinking both go through scaleTo, which starts a tween and a
 * per-frame watch; the watch sets the final scale even if the tween is dropped early. Closing
 * raises mClosing, calls the owner back, shrinks to 0 and ends in dispose. mClosing and mDisposed
 * guard the entry points, since the owner's callback may itself dispose the popup.
 */
#include "TipsOfTheDayScene/TipsScene.h"

#include <utility>

#include "catalog/ProductLink.h"
#include "platform/classic/MouseEvent.h"
#include "platform/classic/TweenProperties.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "shell/ClassicAssets.h"
#include "shell/Module.h"

namespace velmora {

using platform::classic::MouseEvent;

TipsScene::TipsScene(Callback onClose) : onClose(std::move(onClose)) {
    mTips = addChild(ClassicAssets::getClip("tipsAnime"));
    mTips->setName("tips");
    if (mTips->totalFrames() > 0) {
        // Frames count from 1, so mTipFrame stays 0 only when the clip has no frames.
        mTipFrame = Module::randomRange(1, mTips->totalFrames());
        mTips->gotoAndStop(mTipFrame);
    }
    // Looked up after the frame is chosen, so the button is the one present on that tip. A missing
    // child and a child of another type both end up null here.
    mExit = dynamic_cast<platform::classic::MovieClip*>(mTips->getChildByName("exit"));
    if (mExit) {
        mExitListener =
            mExit->on(MouseEvent::kClick, [this](platform::display::Event&) { exitHandler(); });
    } else {
        platform::Log::write("the tip of the day's art has no close button");
    }
    setVisible(false);
    setScale(0, 0);
}

void TipsScene::setMoreGamesLink(std::unique_ptr<platform::classic::Bitmap> icon,
                                 const std::string& link) {
    if (mDisposed) {
        return;
    }
    auto holder = std::make_unique<Sprite>();
    // The holder's name carries the link: navigateTo reads it back from there, so renaming the
    // holder changes what a click opens.
    holder->setName(link);
    holder->setScale(kIconScale, kIconScale);
    // One pointer target: a click anywhere on the icon is the icon's.
    holder->setMouseChildren(false);
    holder->setPosition(kIconX, kIconY);
    if (icon) {
        holder->addChild(std::move(icon));
    }
    holder->addEventListener(MouseEvent::kClick,
                             [this](platform::display::Event&) { navigateTo(); });
    // A second call replaces the earlier icon, so at most one holder is on the popup.
    if (mTipsBmp) {
        removeChild(mTipsBmp, true);
    }
    mTipsBmp = addChild(std::move(holder));
}

void TipsScene::show() {
    if (mDisposed || mClosing) {
        return;
    }
    scaleTo(1, nullptr);
}

void TipsScene::exitHandler() {
    if (mClosing || mDisposed) {
        return;
    }
    // Set before the callback runs, so a second click or a show() from inside it does nothing.
    mClosing = true;
    // Moved out: the callback may dispose this popup.
    Callback callback = onClose;
    if (callback) {
        callback();
    }
    if (mDisposed) {
        return;
    }
    scaleTo(0, [this] { dispose(); });
}

void TipsScene::navigateTo() {
    if (mTipsBmp) {
        openProductLink(mTipsBmp->name());
    }
}

void TipsScene::dispose() {
    if (mDisposed) {
        platform::Log::write("the tip of the day is already disposed: nothing to remove");
        return;
    }
    mDisposed = true;
    mScaleWatch.reset();
    // The listener goes before mTips is removed, because the button is a child of that clip.
    if (mExit) {
        mExitListener.reset();
        mExit = nullptr;
    }
    removeChild(mTips, true);
    mTips = nullptr;
    if (mTipsBmp) {
        if (mTipsBmp->numChildren() > 0) {
            if (auto* picture = dynamic_cast<platform::classic::Bitmap*>(mTipsBmp->getChildAt(0))) {
                picture->dispose();
            }
        }
        removeChild(mTipsBmp, true);
        mTipsBmp = nullptr;
    }
    onClose = nullptr;
}

void TipsScene::scaleTo(double scale, Callback onComplete) {
    platform::Runtime* runtime = platform::Runtime::current();
    // With no runtime there is nothing to tween with, so the end state and the completion happen
    // at once, within this call.
    if (!runtime) {
        setScale(float(scale), float(scale));
        if (onComplete) {
            onComplete();
        }
        return;
    }
    mScaleTarget = scale;
    mScaling = runtime->tweens().start(
        this, kGrowSeconds,
        {platform::classic::tweenScaleX(*this, scale),
         platform::classic::tweenScaleY(*this, scale)},
        {.easing = platform::Easing::QuadOut, .onComplete = std::move(onComplete)});
    // Checked after the tweens have moved in each frame.
    mScaleWatch = runtime->frameLoop().on(platform::FramePhase::Animation,
                                          [this](double) { finishCutScale(); });
}

void TipsScene::finishCutScale() {
    platform::Runtime* runtime = platform::Runtime::current();
    if (runtime && runtime->tweens().isActive(mScaling)) {
        return;
    }
    // One watch serves one scaling; the next scaleTo subscribes again.
    mScaleWatch.reset();
    if (mDisposed) {
        return;
    }
    // Ended at its place (its completion has run) or dropped half way: either way the popup
    // ends where the grow or shrink was heading.
    setScale(float(mScaleTarget), float(mScaleTarget));
    // Reached when the shrink was dropped before its completion could dispose the popup.
    if (mClosing) {
        dispose();
    }
}

}  // namespace velmora
