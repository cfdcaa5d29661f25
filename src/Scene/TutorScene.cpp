#include "Scene/TutorScene.h"

#include <utility>

#include "Scene/ScreenParts.h"
#include "Utils/ExtendedButton.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/TweenProperty.h"
#include "shell/Assets.h"
#include "shell/Constant.h"
#include "shell/SaveManager.h"
#include "shell/SoundManager.h"

namespace velmora {

namespace {

using platform::display::DisplayObject;
using platform::display::Event;
using platform::display::Image;
using platform::display::Sprite;

const std::string kAtlas(Constant::ATLAS_TUTORIALSCENE);

constexpr float kCentreX = float(Constant::REAL_WIDTH / 2);
constexpr float kCentreY = float(Constant::REAL_HEIGHT / 2);
// Next and Finish below the page, Exit at the page's top right corner.
constexpr float kNextX = 280, kNextY = 1120;
constexpr float kExitX = 690, kExitY = 80;
constexpr float kExitScale = 0.75f;
// The entrance over a game.
constexpr double kEntranceDelay = 0.2;
constexpr double kEntranceSeconds = 0.5;

void setShown(ExtendedButton& button, bool shown) {
    button.setVisible(shown);
    button.setTouchable(shown);
}

}  // namespace

TutorScene::TutorScene() {
    setVisible(false);
}

TutorScene::~TutorScene() {
    stopEntrance();
}

void TutorScene::dispose() {
    stopEntrance();
    BaseScene::dispose();
}

int TutorScene::shownPage() const {
    return _tutorialName.empty() ? -1 : _curPage - int(_tutorialName.size()) + 1;
}

ExtendedButton* TutorScene::makeButton(const std::string& prefix, const std::string& name, float x,
                                       float y) {
    return addAtlasButton(*_mContainer, name, kAtlas, prefix, x, y,
                          [this](ExtendedButton& button) { btnHandler(button); });
}

void TutorScene::load(int startPage, const std::string& caller) {
    mCaller = caller;
    const std::string close = caller == "game" ? "CloseTutorInGame" : "CloseTutorInSetting";
    _maxPage = SaveManager::tutorPlayed == 0 ? 7 : 8;
    if (startPage < 0 || startPage > _maxPage) {
        platform::Log::write("tutorial: no page " + std::to_string(startPage) + ", page 0 shown");
        startPage = 0;
    }
    services().loadAtlas(kAtlas);
    const std::string missing = firstMissing(kAtlas, {"next0001", "exit0001", "finish0001"});
    if (!missing.empty()) {
        // The atlas's own failure is in the log. Without buttons there is no way out, so the
        // tutorial does not open and the screen below is given its close action at once.
        platform::Log::write("tutorial: not opened, no " + missing + " in " + kAtlas);
        services().unloadAtlas(kAtlas);
        sendAction(close);
        return;
    }
    raiseToTop();
    setVisible(true);

    auto container = std::make_unique<Sprite>();
    container->setPivot(kCentreX, kCentreY);
    container->setPosition(kCentreX, kCentreY);
    _mContainer = addChild(std::move(container));

    _curPage = startPage;
    const std::string first(TUTORIAL_LIST[std::size_t(startPage)]);
    _tutorialName = {first};
    _tutorialImage = {Assets::getImage(first)};
    const auto& shown = _tutorialImage.front();
    _showedImage = addPicture(*_mContainer, shown, shown ? kCentreX - shown->width() / 2 : 0,
                              shown ? kCentreY - shown->height() / 2 : 0, false);

    _btnNext = makeButton("next", "Next", kNextX, kNextY);
    _btnExit = makeButton("exit", "", kExitX, kExitY);
    _btnExit->setScale(kExitScale);
    _btnFinish = makeButton("finish", "", kNextX, kNextY);
    setShown(*_btnFinish, false);

    _btnExit->setName(close);
    _btnFinish->setName(close);
    if (caller == "game") {
        _mContainer->setScale(0);
        if (platform::TweenEngine* engine = tweens()) {
            platform::TweenOptions grow;
            grow.delay = kEntranceDelay;
            grow.easing = platform::Easing::ElasticOut;
            mEntrance =
                engine->start(_mContainer, kEntranceSeconds,
                              {platform::property(*_mContainer, "scaleX", &DisplayObject::scaleX,
                                                  &DisplayObject::setScaleX, 1),
                               platform::property(*_mContainer, "scaleY", &DisplayObject::scaleY,
                                                  &DisplayObject::setScaleY, 1)},
                              std::move(grow));
        }
    }
    preloadNext();
}

void TutorScene::preloadNext() {
    if (_curPage + 1 <= _maxPage) {
        ++_curPage;
        const std::string name(TUTORIAL_LIST[std::size_t(_curPage)]);
        _tutorialName.push_back(name);
        _tutorialImage.push_back(Assets::getImage(name));
    } else {
        setShown(*_btnNext, false);
        setShown(*_btnFinish, true);
    }
}

void TutorScene::btnHandler(ExtendedButton& button) {
    services().playSFX(SoundManager::SFX_CCLICK);
    if (button.name() == "Next") {
        if (_tutorialName.size() < 2) {
            return;
        }
        services().removeImage(_tutorialName.front());
        _tutorialName.erase(_tutorialName.begin());
        _tutorialImage.erase(_tutorialImage.begin());
        // Every page has one size, so the image keeps its corners.
        _showedImage->setTexture(_tutorialImage.front());
        preloadNext();
        return;
    }
    // Sent first: the game page's answer (its ready sign) starts while the page still shows.
    sendAction(button);
    unload();
}

void TutorScene::stopEntrance() {
    if (mEntrance == 0) {
        return;
    }
    // Only the container's own growth: a tween the close action started (the game's ready
    // sign) carries on.
    if (platform::TweenEngine* engine = tweens()) {
        engine->stop(mEntrance);
    }
    mEntrance = 0;
}

void TutorScene::unload() {
    stopEntrance();
    if (!_mContainer) {
        return;
    }
    services().unloadAtlas(kAtlas);
    for (const std::string& name : _tutorialName) {
        services().removeImage(name);
    }
    _tutorialName.clear();
    _tutorialImage.clear();
    _curPage = -1;
    for (ExtendedButton* button : {_btnNext, _btnExit, _btnFinish}) {
        button->removeEventListeners();
    }
    // The container goes with its page and buttons; one of them may be the button whose event
    // is being dispatched, so the display list destroys them once that dispatch is over.
    removeChild(_mContainer, true);
    _mContainer = nullptr;
    _showedImage = nullptr;
    _btnNext = _btnExit = _btnFinish = nullptr;
}

}  // namespace velmora
