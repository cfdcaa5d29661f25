#pragma once

#include <functional>

#include "Scene/BaseScene.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/tween/TweenEngine.h"

// The opening that plays at every launch, before the save file is read: the maker's logo fades in
// and out, three story slides are uncovered piece by piece and the screen fades to black, 14
// seconds in all; from the first slide on, Skip ends it at once. Every fade is a tween of the
// program's tween engine, so the opening waits while the application is in the background.
// When it ends it releases its pictures and atlas, takes itself out of the scene, is disposed,
// and then runs its completion once.

namespace velmora {

class ExtendedButton;

class OpeningScene : public BaseScene {
  public:
    // Seconds of the timeline's fades and pauses.
    static constexpr double LOGO_FADE = 2;
    static constexpr double COVER_FADE = 1.5;
    static constexpr double COVER_PAUSE = 1;
    static constexpr double LAST_PAUSE = 2;

    ~OpeningScene() override;

    virtual void play();
    // Set right after play, before the first frame.
    void setOnComplete(std::function<void()> onComplete) { mOnComplete = std::move(onComplete); }

    // The parts, for tests and pictures of the opening.
    platform::display::Image* logo() const { return _quendrilLogo; }
    platform::display::Image* slide() const { return _imgSlide; }
    platform::display::Image* cover1() const { return _imgTutup1; }
    platform::display::Image* cover2() const { return _imgTutup2; }
    platform::display::Quad* bgBlack() const { return _bgBlack; }
    ExtendedButton* btnSkip() const { return _btnSkip; }

    void dispose() override;

  protected:
    // Ends the opening: every tween stopped, everything released, out of the scene, then the
    // completion. Safe inside the event of the Skip button it disposes; the second call does
    // nothing.
    void finish();

  private:
    // One fade of the timeline's chain: `object` to `alpha` after `delay`, then `next`.
    void fade(platform::display::DisplayObject& object, double alpha, double seconds, double delay,
              std::function<void()> next);
    void showSlides();
    void showSecondSlide();
    void showThirdSlide();
    void stopFades();

    std::function<void()> mOnComplete;
    bool mFinished = false;
    platform::display::Image* _quendrilLogo = nullptr;
    platform::display::Image* _imgSlide = nullptr;
    platform::display::Image* _imgTutup1 = nullptr;
    platform::display::Image* _imgTutup2 = nullptr;
    platform::display::Quad* _bgBlack = nullptr;
    ExtendedButton* _btnSkip = nullptr;
};

}  // namespace velmora
