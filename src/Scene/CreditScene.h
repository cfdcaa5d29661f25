#pragma once

#include <memory>

#include "Scene/BaseScene.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tween.h"
#include "platform/runtime/Signal.h"

// The credits overlay, opened from the settings in menu mode: two credit pictures roll up over a
// background, counted in frames of the scene (so the roll waits while the application is in the
// background), then the screen fades to black and the overlay asks to be closed with
// "CloseCredit"; a finger lifted anywhere on it asks at once. It is made once and stays in the
// scene; the scene manager empties it with unload, so each showing asks once.

namespace velmora {

class CreditScene : public BaseScene {
  public:
    // The close action, the roll's name.
    static constexpr const char* CLOSE = "CloseCredit";
    // The roll moves this many units a frame, first whole until it is above ROLL_END, then
    // "credit1" alone until it is above CREDIT1_END.
    static constexpr float ROLL_STEP = 2;
    static constexpr float ROLL_END = -2800;
    static constexpr float CREDIT1_END = 350;
    static constexpr double FADE_SECONDS = 0.5;

    // Makes the fade, which every showing aims anew.
    CreditScene();
    ~CreditScene() override;

    virtual void load();
    virtual void unload();

    bool showing() const { return _creditCont != nullptr; }
    // 0 the roll moves, 1 "credit1" moves alone, 2 the fade has started.
    int step() const { return _step; }
    bool fading() const { return _endTween; }

    // The parts, for tests and pictures of the overlay.
    platform::display::Sprite* creditCont() const { return _creditCont; }
    platform::display::Image* credit1() const { return _credit1; }
    platform::display::Image* credit2() const { return _credit2; }
    platform::display::Quad* bgBlack() const { return _bgBlack; }
    platform::display::Tween& fade() { return *_tween; }

    void dispose() override;

  private:
    void onEnterFrame();
    void sendClose();
    void stopFade();

    platform::display::Image* _bgCredit = nullptr;
    platform::display::Quad* _bgBlack = nullptr;
    platform::display::Sprite* _creditCont = nullptr;
    platform::display::Image* _credit1 = nullptr;
    platform::display::Image* _credit2 = nullptr;
    bool _endTween = false;
    std::unique_ptr<platform::display::Tween> _tween;
    int _step = 0;
    platform::Connection mFrame;
    platform::Connection mTouch;
};

}  // namespace velmora
