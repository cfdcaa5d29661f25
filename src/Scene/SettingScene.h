#pragma once

#include <array>
#include <memory>
#include <string>

#include "Scene/BaseScene.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/Timer.h"

// The settings overlay, over the title page (menu mode) or the paused game page (game mode): the
// sound and music switches, the ways to the tutorial, the credits, the title page and the next
// level, and the hold-to-confirm reset of the progress. It is made once and stays in the scene;
// it raises itself when loaded and hides itself when it sends an action that leaves it.
//
// The reset panel: the player holds Yes while a runner crosses a bar, one step per tick of a
// repeating timer; a hold that lasts every tick resets the progress and closes the panel. Letting
// go earlier sends the runner flying back, and the panel is armed again (a press counts) only
// once he stands at his start. A touch that is cancelled (the application went to the
// background) lets go like a lift, so only a hold that really lasted erases anything.

namespace velmora {

class ExtendedButton;
class ExtendedMovieClip;
class ScrollImage;

class SettingScene : public BaseScene {
  public:
    // The hold: this many ticks of this many milliseconds; the runner and the fill grow by the
    // step at each tick.
    static constexpr int RESET_TICKS = 100;
    static constexpr double RESET_TICK_MS = 30;
    static constexpr double RESET_STEP = 4.2;
    // The row buttons stand at x 230 and at these heights, from the top.
    static constexpr double ROW_X = 230;
    static constexpr std::array<double, 4> POSITION{540, 660, 780, 900};

    SettingScene();
    ~SettingScene() override;

    // Loads the two atlases kept for the whole run, builds the overlay, applies the saved
    // switches to the master volumes and leaves the overlay hidden.
    void init() override;
    virtual void load(bool gameMode = false);
    // Hidden and untouchable; nothing is released.
    void unload();
    // The dark cover laid over the settings while the tutorial is open on them.
    void showBlackScene();
    virtual void removeBlackScene();

    bool gameMode() const { return mGameMode; }
    bool resetOpen() const { return _resetCont && _resetCont->visible(); }
    // A press counts (the runner stands at his start).
    bool resetArmed() const { return _enableReset; }
    bool yesHeld() const { return _resetPhase == ResetPhase::Held; }

    // The parts, for tests and pictures of the overlay.
    platform::display::Sprite* settingCont() const { return _settingCont; }
    platform::display::Sprite* resetCont() const { return _resetCont; }
    ExtendedButton* btnBack() const { return _btnBack; }
    ExtendedButton* btnSound() const { return _btnSound; }
    ExtendedButton* btnMusic() const { return _btnMusic; }
    ExtendedButton* btnMenu() const { return _btnMenu; }
    ExtendedButton* btnHTP() const { return _btnHTP; }
    ExtendedButton* btnReset() const { return _btnReset; }
    ExtendedButton* btnCredit() const { return _btnCredit; }
    ExtendedButton* btnSkip() const { return _btnSkip; }
    ExtendedButton* btnYes() const { return _btnYes; }
    ExtendedButton* btnNo() const { return _btnNo; }
    platform::display::Image* soundMark() const { return _soundMark; }
    platform::display::Image* musicMark() const { return _musicMark; }
    ExtendedMovieClip* maleChar() const { return _maleChar; }
    ScrollImage* barFill() const { return _barFill; }
    platform::display::Quad* bgBlack() const { return _bgBlack; }

    void dispose() override;

  private:
    enum class ResetPhase { Released, Held };

    ExtendedButton* makeButton(const std::string& prefix, const std::string& name, float x,
                               float y);
    void btnHandler(ExtendedButton& button);
    void applySound();
    void applyMusic();
    void layoutRows(std::initializer_list<ExtendedButton*> rows);

    void openResetPanel();
    void closeResetPanel();
    void onYesTouch(const platform::display::TouchEvent& event);
    void pressYes();
    void releaseYes();
    void startHold();
    void onHoldTick();
    void onHoldComplete();
    void flyBack();
    void landRunner();
    void stopRunnerTweens();

    bool mGameMode = false;

    platform::display::Sprite* _settingCont = nullptr;
    platform::display::Sprite* _resetCont = nullptr;
    ExtendedButton* _btnBack = nullptr;
    ExtendedButton* _btnSound = nullptr;
    ExtendedButton* _btnMusic = nullptr;
    ExtendedButton* _btnMenu = nullptr;
    ExtendedButton* _btnHTP = nullptr;
    ExtendedButton* _btnReset = nullptr;
    ExtendedButton* _btnCredit = nullptr;
    ExtendedButton* _btnSkip = nullptr;
    platform::display::Image* _soundMark = nullptr;
    platform::display::Image* _musicMark = nullptr;

    ExtendedButton* _btnYes = nullptr;
    ExtendedButton* _btnNo = nullptr;
    // Only while the panel is open.
    platform::display::Image* _bgReset1 = nullptr;
    platform::display::Image* _bgReset2 = nullptr;
    platform::display::Image* _bar = nullptr;
    ScrollImage* _barFill = nullptr;
    ExtendedMovieClip* _maleChar = nullptr;

    std::unique_ptr<platform::Timer> _startTimer;
    ResetPhase _resetPhase = ResetPhase::Released;
    bool _enableReset = false;
    bool _startMove = false;

    platform::display::Quad* _bgBlack = nullptr;
};

}  // namespace velmora
