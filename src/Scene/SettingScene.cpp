/*
 * Runs the settings overlay, which is built once and then shown or hidden in a menu form or a game
 * form. Button releases reach btnHandler, which goes by the button's current name and either
 * changes the overlay or sends the action on. The reset panel is built at each opening and torn
 * down at each closing. Holding Yes runs a timer that moves the runner and the bar; completion
 * resets the progress, while an early lift sends the runner flying back. _enableReset, _startMove
 * and _resetPhase carry that state between touches, timer and tweens.
 */
#include "Scene/SettingScene.h"

#include <utility>
#include <vector>

#include "Scene/ScreenParts.h"
#include "Utils/ExtendedButton.h"
#include "Utils/ExtendedMovieClip.h"
#include "Utils/ScrollImage.h"
#include "platform/display/Juggler.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/TweenProperty.h"
#include "shell/Assets.h"
#include "shell/Constant.h"
#include "shell/SaveManager.h"
#include "shell/SoundManager.h"

namespace velmora {

namespace {

using platform::TouchPhase;
using platform::display::DisplayObject;
using platform::display::Event;
using platform::display::Image;
using platform::display::Quad;
using platform::display::Sprite;
using platform::display::TouchEvent;

const std::string kAtlas(Constant::ATLAS_SETTINGSCENE);
const std::string kBGAtlas(Constant::ATLAS_BGSETTING);
const std::string kTitleAtlas(Constant::ATLAS_TITLESCENE);
// Fetched when the reset panel opens and removed from the store when it closes, so both places
// must use the same name.
const std::string kResetPicture = "BGReset_01";

// Where the parts stand that the row table leaves open.
constexpr float kBackX = 20, kBackY = 1110;
// Each switch and its disabled mark stand at the same point, so a change here moves both together.
constexpr float kSoundX = 270, kMusicX = 420, kSwitchY = 380;
constexpr float kYesX = 190, kNoX = 430, kAnswerY = 960;
constexpr float kAnswerScale = 0.75f;
constexpr float kBarX = 185, kBarY = 845;

// The runner: where he starts, how he stands, and the top of his flight back.
constexpr double kRunnerX = 175;
constexpr double kRunnerY = 720;
constexpr float kRunnerScale = 0.75f;
constexpr double kRunnerFps = 12;
// Smaller than kRunnerY because y grows downwards: he rises 60 units at the middle of his flight.
constexpr double kFlightTopY = 660;
constexpr double kFlightTopScale = 1.5;
// Design units the runner covers in a second of his flight back.
constexpr double kFlightSpeed = 175;
constexpr float kCoverAlpha = 0.6f;

platform::TweenProperty runnerX(DisplayObject& runner, double end) {
    return platform::property(runner, "x", &DisplayObject::x, &DisplayObject::setX, end);
}
platform::TweenProperty runnerY(DisplayObject& runner, double end) {
    return platform::property(runner, "y", &DisplayObject::y, &DisplayObject::setY, end);
}
// Returned as a list so that flyBack can append the x and y of the same leg and run all four in
// one tween.
std::vector<platform::TweenProperty> runnerScale(DisplayObject& runner, double end) {
    return {platform::property(runner, "scaleX", &DisplayObject::scaleX, &DisplayObject::setScaleX,
                               end),
            platform::property(runner, "scaleY", &DisplayObject::scaleY, &DisplayObject::setScaleY,
                               end)};
}

// A looping animation of the runner from a clip of an atlas; false, logged, when the clip is
// not there.
bool addRunnerAnimation(ExtendedMovieClip& runner, const std::string& name,
                        const std::string& atlas, const std::string& prefix) {
    auto frames = Assets::getClip(atlas, prefix);
    if (!frames || frames->empty()) {
        platform::Log::write("reset panel: no clip " + prefix + " in " + atlas);
        return false;
    }
    // The name given here is the one play() is called with later, "run" or "fly"; the last
    // argument makes the animation loop.
    runner.addAnimation(name, *frames, kRunnerFps, true);
    return true;
}

}  // namespace

// Hidden and deaf to touches until load opens it, even if init has not run yet.
SettingScene::SettingScene() {
    setVisible(false);
    setTouchable(false);
}

// Covers an overlay destroyed without dispose: the flight's callbacks hold this object's address.
SettingScene::~SettingScene() {
    stopRunnerTweens();
}

// Tweens and timer stop before the base class disposes, since their callbacks still write to the
// runner and the bar.
void SettingScene::dispose() {
    stopRunnerTweens();
    if (_startTimer) {
        _startTimer->stop();
    }
    BaseScene::dispose();
}

// Needs _settingCont to exist already. The name given here is only the button's first one; load
// renames two of them.
ExtendedButton* SettingScene::makeButton(const std::string& prefix, const std::string& name,
                                         float x, float y) {
    return addAtlasButton(*_settingCont, name, kAtlas, prefix, x, y,
                          [this](ExtendedButton& button) { btnHandler(button); });
}

// ---- Making the overlay -----------------------------------------------------------------------

void SettingScene::init() {
    // _settingCont doubles as the mark of a finished build. When pictures are missing it stays
    // null, so a later init tries again, and the other methods test it before they touch the
    // parts.
    if (_settingCont) {
        return;
    }
    services().loadAtlas(kAtlas);
    services().loadAtlas(kBGAtlas);
    // These are the up pictures of the buttons. addButton returns null without one, and the code
    // below uses the button pointers unguarded, so a new button's up picture belongs in this list
    // too.
    const std::string missing = firstMissing(
        kAtlas, {"back0001", "sound0001", "music0001", "main menu0001", "how to play0001",
                 "reset progress0001", "credit0001", "skip level0001", "yes0001", "no0001"});
    if (!missing.empty()) {
        // The atlas's own failure is in the log already. The saved switches hold all the same.
        platform::Log::write("settings: no " + missing + " in " + kAtlas +
                             "; the overlay stays empty");
        applySound();
        applyMusic();
        return;
    }

    _settingCont = addChild(std::make_unique<Sprite>());
    addBackground(*_settingCont, Assets::getTexture(kBGAtlas, "BGSetting_01"),
                  Assets::getTexture(kAtlas, "BGSetting_02"));
    _btnBack = makeButton("back", "BackInMenu", kBackX, kBackY);
    _btnSound = makeButton("sound", "Sound", kSoundX, kSwitchY);
    // Added after its button so that it is drawn on top, and not touchable, so that a press on the
    // mark still reaches the switch below it. The music mark works the same way.
    _soundMark = addPicture(*_settingCont, Assets::getTexture(kAtlas, "sounddisabled"), kSoundX,
                            kSwitchY, false);
    _btnMusic = makeButton("music", "Music", kMusicX, kSwitchY);
    _musicMark = addPicture(*_settingCont, Assets::getTexture(kAtlas, "musicdisabled"), kMusicX,
                            kSwitchY, false);
    // The row buttons start at y 0; layoutRows gives them their real height, here and again at
    // every load.
    _btnMenu = makeButton("main menu", "BackInMenu", ROW_X, 0);
    _btnHTP = makeButton("how to play", "TutorFromSetting", ROW_X, 0);
    _btnReset = makeButton("reset progress", "Reset", ROW_X, 0);
    _btnCredit = makeButton("credit", "OpenCredit", ROW_X, 0);
    _btnSkip = makeButton("skip level", "SkipLevel", ROW_X, 0);
    layoutRows({_btnMenu, _btnHTP, _btnReset, _btnCredit});
    _btnSkip->setVisible(false);

    // Added after _settingCont, so the panel lies over the settings. Yes and No live in it
    // permanently, while its other parts come and go with each opening.
    _resetCont = addChild(std::make_unique<Sprite>());
    _resetCont->setVisible(false);
    // Yes answers to its raw touches, not to its release: it has no action.
    auto yesUp = Assets::getTexture(kAtlas, "yes0001");
    auto yes =
        std::make_unique<ExtendedButton>(yesUp, yesUp, Assets::getTexture(kAtlas, "yes0002"));
    yes->setScale(kAnswerScale);
    yes->setPosition(kYesX, kAnswerY);
    _btnYes = _resetCont->addChild(std::move(yes));
    // A release event would come too late for a hold: the handler needs the moment the finger goes
    // down as well as the lift, and both arrive as touch events.
    _btnYes->addEventListener(Event::kTouch, [this](Event& event) {
        if (const auto* touch = dynamic_cast<const TouchEvent*>(&event)) {
            onYesTouch(*touch);
        }
    });
    auto noUp = Assets::getTexture(kAtlas, "no0001");
    _btnNo = addButton(
        *_resetCont, "No", noUp, noUp, kNoX, kAnswerY,
        [this](ExtendedButton& button) { btnHandler(button); },
        Assets::getTexture(kAtlas, "no0002"));
    _btnNo->setScale(kAnswerScale);

    // Called once the marks exist, so that they show the saved switches from the start and the
    // volumes follow the same values.
    applySound();
    applyMusic();

    if (platform::Runtime* runtime = platform::Runtime::current()) {
        // Ticks every RESET_TICK_MS and completes after RESET_TICKS of them, so a hold lasts the
        // product of the two. Without a runtime the timer stays null, and every later use tests
        // for that.
        _startTimer =
            std::make_unique<platform::Timer>(runtime->timers(), RESET_TICK_MS, RESET_TICKS);
        _startTimer->setOnTick([this] { onHoldTick(); });
        _startTimer->setOnComplete([this] { onHoldComplete(); });
    } else {
        platform::Log::write("settings made without a runtime: the reset cannot be held");
    }

    // Left as unload leaves it, so the first load starts from the same state as any later one.
    flatten();
    setVisible(false);
    setTouchable(false);
}

// ---- Opening and closing ----------------------------------------------------------------------

void SettingScene::load(bool gameMode) {
    mGameMode = gameMode;
    if (!_settingCont) {
        // Opened empty, it would be a cover with no way out: the screen below gets its Back
        // instead, and takes touches again.
        platform::Log::write("settings: not opened, their pictures are missing");
        sendAction(gameMode ? "BackInGame" : "BackInMenu");
        return;
    }
    raiseToTop();
    setVisible(true);
    setTouchable(true);
    // Undoes the flatten of init or unload before the rows are shown, hidden and moved.
    unflatten();
    _btnReset->setVisible(!gameMode);
    _btnCredit->setVisible(!gameMode);
    _btnSkip->setVisible(gameMode);
    if (gameMode) {
        // Skip takes the first row here and pushes the menu and how-to-play buttons down by one.
        // Reset and credit, hidden above, keep their old places.
        layoutRows({_btnSkip, _btnMenu, _btnHTP});
        // The name is the action btnHandler sends, so renaming is what makes the same two buttons
        // lead elsewhere in a game. Both forms set both names, because the overlay is reused and
        // may have been opened the other way last time.
        _btnBack->setName("BackInGame");
        _btnMenu->setName("GameToMenu");
    } else {
        layoutRows({_btnMenu, _btnHTP, _btnReset, _btnCredit});
        _btnBack->setName("BackInMenu");
        _btnMenu->setName("BackInMenu");
    }
}

void SettingScene::unload() {
    setVisible(false);
    setTouchable(false);
    flatten();
}

// The list's order is the order on screen: the first button gets POSITION[0], the second
// POSITION[1]. POSITION must have at least as many entries as the longest list, which is four.
void SettingScene::layoutRows(std::initializer_list<ExtendedButton*> rows) {
    std::size_t row = 0;
    for (ExtendedButton* button : rows) {
        button->setPosition(float(ROW_X), float(POSITION[row++]));
    }
}

void SettingScene::showBlackScene() {
    // A second call keeps the cover that is already there, so there is only one to remove.
    if (!_bgBlack) {
        auto cover = std::make_unique<Quad>(float(Constant::REAL_WIDTH),
                                            float(Constant::REAL_HEIGHT), 0x000000);
        cover->setAlpha(kCoverAlpha);
        // The cover itself stops no touches; the settings beneath are blocked by switching off
        // _settingCont below.
        cover->setTouchable(false);
        _bgBlack = addChild(std::move(cover));
    }
    if (_settingCont) {
        _settingCont->setTouchable(false);
    }
}

void SettingScene::removeBlackScene() {
    if (_bgBlack) {
        // The cover is disposed with its removal, so the pointer is cleared at once;
        // showBlackScene makes a new one next time.
        removeChild(_bgBlack, true);
        _bgBlack = nullptr;
    }
    if (_settingCont) {
        _settingCont->setTouchable(true);
    }
}

// ---- Buttons ----------------------------------------------------------------------------------

void SettingScene::btnHandler(ExtendedButton& button) {
    // The name decides everything that follows. A button with an unlisted name falls to the last
    // branch, which closes the overlay and sends the action.
    const std::string name = button.name();
    if (name == "Sound") {
        // The switch's own click is heard as the sound was before it: switching sound off clicks,
        // switching it on is silent. It keeps that volume while the switch sets every other one.
        services().playSFXKeepingVolume(SoundManager::SFX_CCLICK);
    } else {
        services().playSFX(SoundManager::SFX_CCLICK);
    }
    if (name == "Music") {
        SaveManager::musicEnabled = !SaveManager::musicEnabled;
        applyMusic();
    } else if (name == "Sound") {
        SaveManager::soundEnabled = !SaveManager::soundEnabled;
        applySound();
    } else if (name == "Reset") {
        openResetPanel();
    } else if (name == "No") {
        // False while the runner flies back, so No cannot remove him in the middle of his flight.
        // During a hold it is still true, and No then ends the hold by closing the panel.
        if (_enableReset) {
            closeResetPanel();
        }
    } else if (name == "TutorFromSetting") {
        // The overlay stays open under the dark cover for this one action; removeBlackScene makes
        // it usable again.
        showBlackScene();
        sendAction(button);
    } else {
        // OpenCredit, BackInMenu, BackInGame, GameToMenu, SkipLevel.
        unload();
        sendAction(button);
    }
}

// The switches reach the save file with the next save made for another reason.
void SettingScene::applySound() {
    services().SFXVolume(SaveManager::soundEnabled ? 1 : 0);
    // Null when init found pictures missing; the volume is set even then. The mark shows the
    // switched-off state, hence the negation.
    if (_soundMark) {
        _soundMark->setVisible(!SaveManager::soundEnabled);
    }
}

void SettingScene::applyMusic() {
    services().BGMVolume(SaveManager::musicEnabled ? 1 : 0);
    if (_musicMark) {
        _musicMark->setVisible(!SaveManager::musicEnabled);
    }
}

// ---- The reset panel --------------------------------------------------------------------------

void SettingScene::openResetPanel() {
    // A second opening would add another set of parts and lose the pointers to the first, which
    // closeResetPanel could then no longer remove.
    if (!_resetCont || resetOpen()) {
        return;
    }
    // The background goes to the back, under Yes and No.
    const Background background = addBackground(*_resetCont, Assets::getImage(kResetPicture),
                                                Assets::getTexture(kAtlas, "BGReset_02"));
    _bgReset1 = background.upper;
    _bgReset2 = background.lower;
    // addBackground appends, which would put both pictures over the answers made in init. Indexes
    // 0 and 1 move them to the back in their own order.
    _resetCont->setChildIndex(_bgReset1, 0);
    _resetCont->setChildIndex(_bgReset2, 1);
    _resetCont->setVisible(true);
    // Keeps the settings buttons under the panel from answering until closeResetPanel turns them
    // on again.
    _settingCont->setTouchable(false);

    _bar = addPicture(*_resetCont, Assets::getTexture(kAtlas, "bar0001"), kBarX, kBarY, false);
    // The fill lies over the empty bar at the same point and is uncovered from the left, starting
    // at nothing. Without its picture _barFill stays null and the hold works without it.
    if (auto fill = Assets::getTexture(kAtlas, "bar0002")) {
        auto image = std::make_unique<ScrollImage>(fill);
        image->setPosition(kBarX, kBarY);
        image->setTouchable(false);
        image->setClipMaskRight(0);
        _barFill = _resetCont->addChild(std::move(image));
    }

    auto runner = std::make_unique<ExtendedMovieClip>();
    // Both clips are needed. If one is missing the runner is dropped here and _maleChar stays
    // null; the hold can still complete, only without him. init does not load the title atlas that
    // the first clip comes from.
    if (addRunnerAnimation(*runner, "run", kTitleAtlas, "AnimasiCowokRun") &&
        addRunnerAnimation(*runner, "fly", kAtlas, "MALE_FLY")) {
        // The pivot at half the picture's width keeps him centred on his x while the flight
        // changes his scale.
        runner->setPivotX(float(runner->picture()->texture()->width() / 2));
        runner->setPosition(float(kRunnerX), float(kRunnerY));
        runner->setScale(kRunnerScale);
        runner->setTouchable(false);
        runner->play("run");
        _maleChar = _resetCont->addChild(std::move(runner));
        if (platform::display::Juggler* clock = services().animationClock) {
            // The clock keeps a plain pointer to him, so closeResetPanel has to remove him from it
            // before disposing him.
            clock->add(_maleChar);
        } else {
            platform::Log::write("reset panel: no animation clock; the runner stands still");
        }
    }

    _startMove = false;
    _resetPhase = ResetPhase::Released;
    _enableReset = true;
}

void SettingScene::closeResetPanel() {
    // Disarmed first: the lift of a hold that has just completed finds nothing to send back.
    _enableReset = false;
    _startMove = false;
    _resetPhase = ResetPhase::Released;
    if (_startTimer) {
        _startTimer->stop();
    }
    // Has to come before the parts are disposed: a flight still under way would go on setting them
    // and use _maleChar in its callbacks.
    stopRunnerTweens();
    _resetCont->setVisible(false);
    if (_maleChar) {
        if (platform::display::Juggler* clock = services().animationClock) {
            clock->remove(_maleChar);
        }
    }
    for (DisplayObject* part :
         std::initializer_list<DisplayObject*>{_bgReset1, _bgReset2, _maleChar, _barFill, _bar}) {
        // A part whose picture or clip was missing was never made and is null here.
        if (part) {
            _resetCont->removeChild(part, true);
        }
    }
    // Cleared because the ticks, the press and the flight decide by these pointers whether a part
    // exists.
    _bgReset1 = _bgReset2 = _bar = nullptr;
    _barFill = nullptr;
    _maleChar = nullptr;
    // Last, after the background picture that shows this image has been disposed.
    services().removeImage(kResetPicture);
    _settingCont->setTouchable(true);
}

void SettingScene::onYesTouch(const TouchEvent& event) {
    const platform::display::Touch* touch = event.getTouch(_btnYes);
    // The lift of a hold that completed and closed the panel lands here too: nothing to do.
    if (!touch || !resetOpen()) {
        return;
    }
    switch (touch->phase()) {
        case TouchPhase::Began:
            pressYes();
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            // A touch cancelled (the application went to the background, the scene stopped
            // taking touches) is a finger gone: the hold ends here, and the last ticks, which
            // keep coming in the background, cannot complete it.
            releaseYes();
            break;
        default:
            break;
    }
}

void SettingScene::pressYes() {
    // He is still away from his start, so the press is dropped and not remembered.
    if (_maleChar && _maleChar->x() > kRunnerX) {
        return;
    }
    // He is back at his start x but landRunner has not run yet. The press is remembered, and
    // landRunner begins the hold if the finger is still down.
    if (!_enableReset) {
        _startMove = true;
        return;
    }
    services().playSFX(SoundManager::SFX_CCLICK);
    startHold();
}

void SettingScene::startHold() {
    _resetPhase = ResetPhase::Held;
    if (_startTimer) {
        // The count returns to 0 first; otherwise a second try would go on from where the last
        // hold stopped and complete too early.
        _startTimer->reset();
        _startTimer->start();
    }
}

void SettingScene::onHoldTick() {
    // Worked out from the count instead of added up, so runner and bar cannot drift apart: after
    // 10 ticks both have moved 10 times RESET_STEP, the runner from 175 and the bar from 0.
    const double grown = RESET_STEP * _startTimer->currentCount();
    if (_maleChar) {
        _maleChar->setX(float(kRunnerX + grown));
    }
    if (_barFill) {
        _barFill->setClipMaskRight(grown);
    }
}

void SettingScene::onHoldComplete() {
    // Both a lift and a closing set Released, so a completion that arrives after either one resets
    // nothing.
    if (_resetPhase != ResetPhase::Held) {
        return;
    }
    services().playSFX(SoundManager::SFX_CLOVESCORE);
    services().resetProgress();
    closeResetPanel();
}

void SettingScene::releaseYes() {
    // The runner is flying or the panel is closed: there is no hold to end, only a remembered
    // press to forget.
    if (!_enableReset) {
        _startMove = false;
        return;
    }
    if (_startTimer) {
        _startTimer->stop();
    }
    _resetPhase = ResetPhase::Released;
    flyBack();
}

void SettingScene::flyBack() {
    platform::TweenEngine* engine = tweens();
    // Returns before the panel is disarmed below. Only landRunner arms it again after a flight, so
    // without a flight Yes and No have to keep working.
    if (!_maleChar || !engine) {
        platform::Log::write("BGBLACK NOT AVAILABLE");
        return;
    }
    _maleChar->play("fly");
    services().playSFX(SoundManager::SFX_CCOUPLEFLING);
    // Disarmed until landRunner: meanwhile No does nothing and Yes can at most be remembered.
    _enableReset = false;
    _startMove = false;

    const double x = _maleChar->x();
    // The time follows the distance. Let go at x 350, he needs (350 - 175) / 175 = 1 second; let
    // go before the first tick, 0 seconds.
    const double seconds = (x - kRunnerX) / kFlightSpeed;
    platform::TweenOptions linear;
    linear.easing = platform::Easing::Linear;
    // Linear over the whole flight, as is his x over both legs, so the fill shrinks in step with
    // his way back.
    if (_barFill) {
        engine->start(_barFill, seconds,
                      {platform::property(*_barFill, "clipMaskRight", &ScrollImage::clipMaskRight,
                                          &ScrollImage::setClipMaskRight, 0)},
                      linear);
    }
    std::vector<platform::TweenProperty> up = runnerScale(*_maleChar, kFlightTopScale);
    // The first leg ends halfway and highest: from x 350 he reaches x 262.5, y 660 and scale 1.5
    // after half a second.
    up.push_back(runnerX(*_maleChar, (x + kRunnerX) / 2));
    up.push_back(runnerY(*_maleChar, kFlightTopY));
    platform::TweenOptions first = linear;
    // The second leg starts only when the first is done, from wherever that left him. The
    // callbacks use this and _maleChar unguarded and so rely on stopRunnerTweens being called
    // before either goes away.
    first.onComplete = [this, seconds, linear] {
        // The leg shrinks him to 1, not to kRunnerScale; landRunner sets the standing size of 0.75
        // when he is down.
        std::vector<platform::TweenProperty> down = runnerScale(*_maleChar, 1);
        down.push_back(runnerX(*_maleChar, kRunnerX));
        down.push_back(runnerY(*_maleChar, kRunnerY));
        platform::TweenOptions second = linear;
        second.onComplete = [this] { landRunner(); };
        if (platform::TweenEngine* engine = tweens()) {
            engine->start(_maleChar, seconds / 2, std::move(down), std::move(second));
        }
    };
    engine->start(_maleChar, seconds / 2, std::move(up), std::move(first));
}

void SettingScene::landRunner() {
    _maleChar->play("run");
    _maleChar->setScale(kRunnerScale);
    // Set before the remembered press is looked at, so that a lift during the hold started below
    // counts as a real release in releaseYes.
    _enableReset = true;
    if (_startMove) {
        // The finger pressed while he was landing is still down.
        _startMove = false;
        startHold();
    }
}

void SettingScene::stopRunnerTweens() {
    platform::TweenEngine* engine = tweens();
    if (!engine) {
        return;
    }
    // Tweens are stopped by their target, and the flight has two, the runner and the fill. Either
    // may be missing, so each is tested by itself.
    if (_maleChar) {
        engine->stopTweensOf(_maleChar);
    }
    if (_barFill) {
        engine->stopTweensOf(_barFill);
    }
}

}  // namespace velmora
