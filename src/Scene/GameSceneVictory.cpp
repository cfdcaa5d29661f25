// The victory: the panel over the board, the love count couple by couple, what the win stores,
// the fireworks, and the fade to black with which the page leaves for a menu.

#include <string>

#include "Object/DisplayTweens.h"
#include "Scene/GameScene.h"
#include "platform/runtime/Log.h"
#include "shell/Constant.h"
#include "shell/SaveManager.h"
#include "shell/SoundManager.h"

namespace velmora {

namespace {

constexpr double kMusicFade = 0.2;
constexpr float kPanelStartScale = 0.1f;
constexpr double kPanelGrowth = 0.3;
constexpr double kLoveFlight = 0.15;
// Each arriving heart snaps the big heart down to 0.4 and lets it swell to 0.6, so every beat
// looks the same however the last one ended.
constexpr float kLoveBeatFrom = 0.4f;
constexpr float kLoveBeatTo = 0.6f;
constexpr double kLoveBeat = 0.1;
constexpr float kTextStartScale = 0.1f;
constexpr float kTextScale = 1.2f;
constexpr double kTextGrowth = 0.6;
// The fade out: the text settles, then the dark layer covers everything from this opacity.
constexpr double kTextSettle = 0.3;
constexpr float kDarkFrom = 0.2f;
constexpr float kPanelFadeTo = 0.5f;
constexpr double kPanelFade = 0.25;
// The level-pack and medal fades begin only after kTextSettle, so leaving takes 0.3 + 0.8 = 1.1 or
// 0.3 + 1.8 = 2.1; other targets skip the settling and take 0.3.
constexpr double kDarkToLevels = 0.8;
constexpr double kDarkToMedal = 1.8;
constexpr double kDarkToMenu = 0.3;
// Fireworks: frames between launches less one, and launches per victory.
constexpr int kFireworkPause = 8;
constexpr int kFireworkLaunches = 12;

// The result can be null, so callers test it before starting a tween. Only fadeScreenTo has
// another way on without an engine.
platform::TweenEngine* victoryTweens() {
    return programTweens("victory");
}

// Names the end value only. The fade starts from the alpha the object already has, which is why
// the dark layer is set to kDarkFrom before its tween.
platform::TweenProperty alphaTo(platform::display::DisplayObject& object, float alpha) {
    return platform::property(object, "alpha", &platform::display::DisplayObject::alpha,
                              &platform::display::DisplayObject::setAlpha, alpha);
}

// Keeps the game's shared tween options and replaces just the easing and the callback. An empty
// callback is accepted for tweens that nothing waits on.
platform::TweenOptions eased(platform::Easing easing, std::function<void()> onComplete) {
    platform::TweenOptions options = gameTweenOptions();
    options.easing = easing;
    options.onComplete = std::move(onComplete);
    return options;
}

platform::TweenOptions linear(std::function<void()> onComplete) {
    return eased(platform::Easing::Linear, std::move(onComplete));
}

// The words double as the type given to fadeScreenTo, which compares them literally, so a change
// here needs the same change there. Null means the win earned no medal.
const char* medalWord(puzzle::Medal medal) {
    switch (medal) {
        case puzzle::Medal::Bronze:
            return "BRONZE";
        case puzzle::Medal::Silver:
            return "SILVER";
        case puzzle::Medal::Gold:
            return "GOLD";
        default:
            return nullptr;
    }
}

}  // namespace

// ---- The panel and the count --------------------------------------------------------------------

void GameScene::playVictory() {
    services().fadeOut(kMusicFade);
    services().playBGM(SoundManager::BGM_CVICTORY, false, "default");

    _gamePhase = VICTORY1;
    setHudTouchable(false);
    stopListeningToBoard();

    // Clears whatever an earlier victory left, so the pointers assigned below never overwrite a
    // live panel or firework.
    releaseVictory();
    std::vector<int> coupleTypes;
    // Taking only the male pieces gives one entry for a pair whose two halves both stand in
    // _coupAr.
    for (const Couple* character : _coupAr) {
        if (character->GENDER() == Constant::MALE) {
            coupleTypes.push_back(character->TYPE());
        }
    }
    _victoryContainer = addChild(std::make_unique<VictoryPanel>(
        coupleTypes, [this](ExtendedButton& button) { btnHandler(button); }));
    // Pointers to the members let the loop fill all three. Firework::SLOTS must not exceed the
    // three entries here.
    Firework** slots[] = {&_victoryFW1, &_victoryFW2, &_victoryFW3};
    for (int k = 0; k < Firework::SLOTS; ++k) {
        *slots[k] = addChild(std::make_unique<Firework>(k));
        _juggler.add(*slots[k]);
    }
    _victoryFWRepeat = 0;

    _victoryContainer->setScale(kPanelStartScale);
    showBlackLayer();
    // The count rebuilds _score from zero out of mBars, one bar per step, and _victoryStep is the
    // bar whose turn it is.
    _score = 0;
    _victoryStep = 0;
    if (platform::TweenEngine* tweens = victoryTweens()) {
        tweens->start(_victoryContainer, kPanelGrowth, scaleTo(*_victoryContainer, 1),
                      eased(platform::Easing::ElasticOut, [this] { playLoveScore(); }));
    }
}

// Starts one round of the count: the small heart flies, Step2 beats the big heart, Step3 adds the
// bar and calls back here. With three bars this runs four times, the last with _victoryStep at 3,
// which passes to Step4.
void GameScene::playLoveScore() {
    // Leaving the page ends the count where it is: the win is not stored.
    if (_leaving || !_victoryContainer) {
        return;
    }
    if (_victoryStep >= static_cast<int>(mBars.size())) {
        playLoveScoreStep4();
        return;
    }
    platform::display::Image* love = _victoryContainer->smallLove();
    const std::vector<platform::display::Image*>& chars = _victoryContainer->chars();
    // The same index picks the picture here and the bar in Step3, so both lists need the same
    // order. With fewer pictures than bars the heart starts on its target; the tween still runs
    // its time and the chain goes on.
    if (_victoryStep < static_cast<int>(chars.size())) {
        love->setPosition(chars[_victoryStep]->x(), chars[_victoryStep]->y());
    } else {
        love->setPosition(VictoryPanel::LOVE_TARGET_X, VictoryPanel::LOVE_TARGET_Y);
    }
    love->setVisible(true);
    if (platform::TweenEngine* tweens = victoryTweens()) {
        tweens->start(love, kLoveFlight,
                      {platform::property(*love, "x", &platform::display::DisplayObject::x,
                                          &platform::display::DisplayObject::setX,
                                          VictoryPanel::LOVE_TARGET_X),
                       platform::property(*love, "y", &platform::display::DisplayObject::y,
                                          &platform::display::DisplayObject::setY,
                                          VictoryPanel::LOVE_TARGET_Y)},
                      linear([this] { playLoveScoreStep2(); }));
    }
}

// The guard is repeated in each step because a tween callback can arrive after the page has begun
// to leave or the panel is gone.
void GameScene::playLoveScoreStep2() {
    if (_leaving || !_victoryContainer) {
        return;
    }
    services().playSFX(SoundManager::SFX_CLOVESCORE);
    platform::display::Image* love = _victoryContainer->bigLove();
    love->setScale(kLoveBeatFrom);
    if (platform::TweenEngine* tweens = victoryTweens()) {
        tweens->start(love, kLoveBeat, scaleTo(*love, kLoveBeatTo),
                      eased(platform::Easing::QuadOut, [this] { playLoveScoreStep3(); }));
    }
}

void GameScene::playLoveScoreStep3() {
    if (_leaving || !_victoryContainer) {
        return;
    }
    _score = puzzle::addLove(_score, mBars.value(static_cast<std::size_t>(_victoryStep)));
    _victoryContainer->score()->setText(std::to_string(_score));
    _victoryContainer->smallLove()->setVisible(false);
    // The step must advance before the call below, which tests it against the number of bars;
    // otherwise the same bar would be added again without end.
    ++_victoryStep;
    playLoveScore();
}

// Ends the count: stores the win in the progress, then picks the exit. A medal goes first, then
// the pack's last level, and any other win stays on the panel with its buttons.
void GameScene::playLoveScoreStep4() {
    const puzzle::WinOutcome win =
        puzzle::recordWin(SaveManager::progress(),
                          {_score, static_cast<int>(mBars.size()), LEVEL, SUBLEVEL, _timePlayed});
    SaveManager::setProgress(win.records);

    services().playBGM(win.excellent ? SoundManager::BGM_CEXCELLENT : SoundManager::BGM_CGOOD,
                       false, "default");
    _victoryContainer->showText(win.excellent ? VictoryPanel::EXCELLENT_TEXT
                                              : VictoryPanel::GOOD_TEXT);
    if (const char* medal = medalWord(win.medal)) {
        // The medal test precedes the last-level test, so a medal won on the closing level of the
        // pack leads to the medal's target.
        fadeScreenTo(medal);
    } else if (LEVEL == Constant::LEVEL10 && SUBLEVEL == SaveManager::LEVELS_PER_PACK - 1) {
        fadeScreenTo("levelpack");
    } else if (platform::display::MovieClip* text = _victoryContainer->text()) {
        text->setScale(kTextStartScale);
        text->setVisible(true);
        if (platform::TweenEngine* tweens = victoryTweens()) {
            tweens->start(text, kTextGrowth, scaleTo(*text, kTextScale),
                          eased(platform::Easing::ElasticOut, [this] {
                              if (_leaving || !_victoryContainer) {
                                  return;
                              }
                              // Buttons and phase change together once the text has grown, so the
                              // panel's buttons are enabled only after the win is recorded.
                              _victoryContainer->enableButtons(true);
                              _gamePhase = VICTORY2;
                          }));
        }
    } else {
        _victoryContainer->enableButtons(true);
        _gamePhase = VICTORY2;
    }
    services().save();
}

// ---- Fireworks ----------------------------------------------------------------------------------

void GameScene::playFirework() {
    // Eight calls are skipped after a launch and the ninth may launch again. The count returns to
    // zero only on a successful launch, so when no slot is free the next call tries again at once.
    if (++_countFW <= kFireworkPause || _victoryFWRepeat >= kFireworkLaunches) {
        return;
    }
    for (Firework* slot : fireworks()) {
        if (!slot) {
            continue;
        }
        if (!slot->visible()) {
            if (slot->launch()) {
                _countFW = 0;
                ++_victoryFWRepeat;
                services().playSFX(slot->sound());
            }
            return;
        }
        // A finished firework is only hidden here. The loop has already passed it, so it can
        // launch on a later call at the earliest.
        if (slot->isComplete()) {
            slot->setVisible(false);
        }
    }
}

// ---- Leaving ------------------------------------------------------------------------------------

void GameScene::fadeScreenTo(const std::string& type) {
    if (_leaving) {
        return;
    }
    // Set before any tween starts: it makes a second request do nothing and stops the love count
    // at its next callback.
    _leaving = true;
    stopListeningToBoard();
    if (_victoryContainer) {
        _victoryContainer->setTouchable(false);
    }
    setVisible(true);
    showBlackLayer();
    if (_gamePhase == PAUSE) {
        _gamePhase = PLAY;
    }
    platform::TweenEngine* tweens = victoryTweens();
    // With no engine or no dark layer there is nothing to fade, so the page is left immediately.
    if (!tweens || !_bgBlack) {
        removeVictory();
        sendBack(type);
        return;
    }
    const bool throughPanel = _victoryContainer && (type == "levelpack" || type == "BRONZE" ||
                                                    type == "SILVER" || type == "GOLD");
    if (!throughPanel) {
        _bgBlack->setAlpha(kDarkFrom);
        _bgBlack->raiseToTop();
        tweens->start(_bgBlack, kDarkToMenu, {alphaTo(*_bgBlack, 1)},
                      linear([this, type] { sendBack(type); }));
        return;
    }
    const double darkFade = type == "levelpack" ? kDarkToLevels : kDarkToMedal;
    // The lambda runs after this function has returned, so it holds its own copy of type and looks
    // up the engine and the objects again.
    auto fadeOut = [this, type, darkFade] {
        platform::TweenEngine* engine = victoryTweens();
        if (!engine || !_bgBlack || !_victoryContainer) {
            return;
        }
        _bgBlack->setAlpha(kDarkFrom);
        _bgBlack->raiseToTop();
        engine->start(_victoryContainer, kPanelFade, {alphaTo(*_victoryContainer, kPanelFadeTo)},
                      linear(nullptr));
        // The cleanup hangs on the dark fade, the longer of the two (0.8 or 1.8 against 0.25), so
        // the panel is not destroyed while its own fade is running.
        engine->start(_bgBlack, darkFade, {alphaTo(*_bgBlack, 1)}, linear([this, type] {
                          removeVictory();
                          sendBack(type);
                      }));
    };
    if (platform::display::MovieClip* text = _victoryContainer->text()) {
        tweens->start(text, kTextSettle, scaleTo(*text, 1),
                      eased(platform::Easing::ElasticOut, fadeOut));
    } else {
        // A tween with no properties serves as a plain delay, keeping the timing equal when there
        // is no text.
        tweens->start(_victoryContainer, kTextSettle, {}, linear(fadeOut));
    }
}

void GameScene::removeVictory() {
    pause();
    releaseVictory();
}

// Can be called repeatedly, since each pointer is tested and then cleared. A firework leaves the
// juggler before it is removed from the page, so the juggler keeps no pointer to it.
void GameScene::releaseVictory() {
    for (Firework** slot : {&_victoryFW1, &_victoryFW2, &_victoryFW3}) {
        if (*slot) {
            _juggler.remove(*slot);
            (*slot)->removeFromParent(true);
            *slot = nullptr;
        }
    }
    if (_victoryContainer) {
        _victoryContainer->destroy();
        _victoryContainer = nullptr;
    }
}

}  // namespace velmora
