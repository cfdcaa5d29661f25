#pragma once

#include <functional>
#include <memory>
#include <string>

#include "catalog/CatalogPanels.h"
#include "platform/classic/Bitmap.h"
#include "platform/classic/MovieClip.h"
#include "platform/classic/Sprite.h"
#include "platform/display/Event.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/Signal.h"
#include "platform/tween/TweenEngine.h"

// The tip-of-the-day popup: one tip, drawn at random for the run, and, when the catalogue found
// a product for it, that product's icon, which opens the product's link. It is drawn around its
// origin and grows from nothing when shown; its close button calls the owner back once, shrinks
// it away and empties it for good.

namespace velmora {

class TipsScene : public CatalogTipsPanel {
  public:
    using Callback = std::function<void()>;

    static constexpr double kGrowSeconds = 0.2;
    static constexpr float kIconX = -218;
    static constexpr float kIconY = 50;
    static constexpr float kIconScale = 0.74f;

    // Starts hidden at scale 0, at a tip drawn from 1 to the number of tips.
    explicit TipsScene(Callback onClose);

    // Shows the product's icon on the tip; a click on it opens the link.
    void setMoreGamesLink(std::unique_ptr<platform::classic::Bitmap> icon,
                          const std::string& link) override;
    // Grows the popup to its full size; the caller has made it visible and placed it.
    void show() override;
    // Empties the popup: the tip and the icon go, the icon's picture is released and the
    // callback forgotten. A second call only writes one log line.
    void dispose() override;

    // The close button: calls back (once in the popup's life), then shrinks the popup and
    // disposes it. A shrink cut short still ends with the popup gone.
    void exitHandler();
    // The tip icon: hands its link to the browser opener.
    void navigateTo();

    bool disposed() const { return mDisposed; }
    bool closing() const { return mClosing; }
    int tipFrame() const { return mTipFrame; }
    platform::classic::MovieClip* tips() const { return mTips; }
    platform::classic::MovieClip* exitButton() const { return mExit; }
    platform::classic::Sprite* tipsBmp() const { return mTipsBmp; }

  private:
    void scaleTo(double scale, Callback onComplete);
    // Ends a grow or shrink that the tween engine dropped before its end.
    void finishCutScale();

    platform::classic::MovieClip* mTips = nullptr;
    platform::classic::MovieClip* mExit = nullptr;
    platform::classic::Sprite* mTipsBmp = nullptr;
    Callback onClose;
    // Taken off the close button by dispose.
    platform::Connection mExitListener;
    int mTipFrame = 0;
    bool mClosing = false;
    bool mDisposed = false;
    platform::TweenId mScaling = 0;
    double mScaleTarget = 0;
    platform::FrameSubscription mScaleWatch;
};

}  // namespace velmora
