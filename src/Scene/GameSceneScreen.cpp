// The game page as a whole: what load builds around the board and in which order, the tutorial
// and the ready sign, the phases with pause, resume and the retry, the buttons, the frame step,
// and unload with its release of atlases. The board itself is set up in GameScene.cpp.

#include <string>

#include "Object/DisplayTweens.h"
#include "Scene/GameScene.h"
#include "platform/runtime/Log.h"
#include "shell/Assets.h"
#include "shell/Constant.h"
#include "shell/Module.h"
#include "shell/SaveManager.h"
#include "shell/SoundManager.h"

namespace velmora {

using platform::display::DisplayObject;
using platform::display::Image;
using platform::display::Sprite;
using platform::display::TextField;

namespace {

constexpr double kMusicFade = 1;
// The victory's music goes as quickly as it came.
constexpr double kVictoryMusicFade = 0.2;
// The ready sign's centre stands at this share of the screen's height, measured from the top.
constexpr double kReadyHeightShare = 0.2;
constexpr float kDarkOpacity = 0.6f;
// The dark picture is 150 x 200 units; stretched, it covers the design screen.
constexpr double kDarkWidth = 150;
constexpr double kDarkHeight = 200;
constexpr float kLowerBackgroundY = 1020;
constexpr std::uint32_t kTextColour = 0xFFFFFF;
constexpr float kTextSize = 35;
// Levels on one season's page, used as a modulus: level index 29 shows as "level30", and 59 shows
// as "level30" too.
constexpr int kSpringLevels = 30;

// Where the head-up display stands. Every button lies off the board (50..750 x 245..945).
constexpr float kBackX = 20, kBackY = 20;
constexpr float kSettingX = 590, kSettingY = 20;
constexpr float kRetryX = 690, kRetryY = 20;
constexpr float kTitleX = 400, kTitleY = 70, kTitleScale = 0.78f;
constexpr float kPackLabelX = 330, kLevelLabelX = 470;
constexpr float kBoxScale = 0.81f;
constexpr float kCoverageBoxX = 30, kBoxY = 140;
constexpr float kGrassX = 50, kGrassY = 155;
constexpr float kCoverageTextX = 130, kCoverageTextY = 126.45f;
constexpr float kCoverageTextWidth = 200, kCoverageTextHeight = 100;
constexpr float kLoveBoxX = 560;
constexpr float kLoveIconX = 582, kLoveIconY = 162, kLoveIconScale = 0.44f;
constexpr float kLoveTextX = 632, kLoveTextY = 151.45f;
constexpr float kLoveTextWidth = 130, kLoveTextHeight = 50;
constexpr float kHintX = 640, kHintY = 1010;
constexpr float kHintCounterWidth = 67, kHintCounterHeight = 45;
constexpr float kTapPromptX = 400, kTapPromptY = 50;

// Can be null, so every caller tests the result before it starts, holds or resets tweens.
platform::TweenEngine* gameTweens() {
    return programTweens("game page");
}

// A picture of the game atlas in a layer, not touchable.
Image* addPicture(Sprite& layer, const std::string& name, float x, float y, float scale = 1) {
    // A missing picture still gives an Image, only without a texture, so the returned pointer can
    // be used without a test. The layer owns the picture; the pointer is good only as long as the
    // layer keeps it.
    auto picture = std::make_unique<Image>(gamePicture(name));
    picture->setPosition(x, y);
    picture->setScale(scale);
    picture->setTouchable(false);
    return layer.addChild(std::move(picture));
}

// Makes the position name the picture's middle, so that it also scales about its middle. A picture
// without a texture keeps the pivot it has.
void centrePivot(Image& picture) {
    if (const auto& texture = picture.texture()) {
        picture.setPivot(texture->width() / 2, texture->height() / 2);
    }
}

TextField* addText(Sprite& layer, float width, float height, const std::string& text,
                   const char* font, platform::display::HAlign align, float x, float y) {
    auto field = std::make_unique<TextField>(width, height, text, font, kTextSize, kTextColour);
    field->setHAlign(align);
    // Should a font's line be taller than the box, the text shrinks to fit rather than vanish.
    field->setAutoScale(true);
    field->setPosition(x, y);
    field->setTouchable(false);
    return layer.addChild(std::move(field));
}

// Takes null, an object in the display tree or one outside it, and disposes the latter two. The
// pointer is dead afterwards, so a caller that keeps it in a member has to set that member to null
// itself.
void discard(DisplayObject* object) {
    if (object) {
        object->removeEventListeners();
        if (object->parent()) {
            object->removeFromParent(true);
        } else {
            object->dispose();
        }
    }
}

// Level index + 1; after the last level of a pack the first of the next pack, after the last
// pack the first.
void advance(int& pack, int& levelIndex) {
    // With 60 levels in each of 6 packs: pack 3, index 59 goes to index 0 and 3 % 6 + 1 = pack 4;
    // pack 6, index 59 goes to 6 % 6 + 1 = pack 1. The pack counts from 1 and the level index from
    // 0, which is why only the pack needs the + 1.
    if (++levelIndex >= SaveManager::LEVELS_PER_PACK) {
        levelIndex = 0;
        pack = pack % SaveManager::PACK_COUNT + 1;
    }
}

}  // namespace

// ---- Building a level ---------------------------------------------------------------------------

void GameScene::load(const SceneData&) {
    // Leaving for a menu is the default; next level, play again and skip level overwrite the tag
    // before the page goes, and releaseAtlases reads it then.
    _tag = "normal";
    services().fadeIn(kMusicFade);
    const std::string level = levelString();
    // A copy, because setLevel writes the next level's atlases into the constant while this level
    // is still loaded. At unload the copy says what is held and the constant what is needed next.
    _atlasCharacterAr = Constant::ATLAS_CHARACTER;
    Module::setConstant(LEVEL);
    _timePlayed = 0;
    _rules = puzzle::patienceRules(LEVEL, SUBLEVEL);
    // The phase alone starts nothing: no frames are counted and the board takes no touches until
    // startGame registers the frame step and the touch handler.
    _gamePhase = PLAY;
    _hintColor = Constant::EMPTY;
    _hintWay.clear();
    _leaving = false;
    addLayers();
    _hintContainer->flatten();
    addBackground();
    loadTile();
    // Has to come before the bars, the hint choices and the tutorial test: they read the couples
    // and board objects it makes.
    loadObject(level);
    addHud();
    for (std::size_t i = 0; i < _coupAr.size(); ++i) {
        const Couple& character = *_coupAr[i];
        if (character.GENDER() == Constant::MALE) {
            // A male's bar goes on the bar layer with the character's index in _coupAr, the same
            // list that the frame step hands to the bars; a female's goes on the sign layer. The
            // order of _coupAr must therefore not change during the level.
            mBars.addMale(*_barContainer, character, static_cast<int>(i));
        } else {
            mBars.addFemale(*_signContainer, character);
        }
    }
    addTotalLove();
    addSigns();
    mLeaves.build(*_leafContainer, _season);
    // When the tutorial opens, the ready sign is not shown here; resume("tutor") shows it once the
    // tutorial has closed.
    if (!openTutorial()) {
        waitReady();
    }
    // Done last, when the layers hold all their pictures. Whatever changes one of these layers
    // later flattens it again, as the frame step does for the bars and leaves. The object and sign
    // layers are left out.
    for (Sprite* layer :
         {_bgContainer, _hintContainer, _tileContainer, _barContainer, _leafContainer}) {
        layer->flatten();
    }
}

void GameScene::addBackground() {
    // The table is indexed by the pack number itself, 1..6, unlike the progress records, which are
    // indexed by LEVEL - 1. The name is kept in a member so that unload can release this very
    // atlas after the season has moved on to the next level's.
    _atlasBackground = std::string(Constant::BG_IMAGE[_season][LEVEL]);
    auto upper =
        std::make_unique<Image>(Assets::getTexture(_atlasBackground, _atlasBackground + "_01"));
    auto lower = std::make_unique<Image>(
        Assets::getTexture(std::string(Constant::ATLAS_BG02),
                           _season == Constant::WINTER ? "BGSALJU_02" : "BGSEMI_02"));
    if (!upper->texture() || !lower->texture()) {
        platform::Log::write("ERROR :: no background pictures in " + _atlasBackground + " or " +
                             std::string(Constant::ATLAS_BG02));
    }
    lower->setY(kLowerBackgroundY);
    for (auto* picture : {upper.get(), lower.get()}) {
        picture->setTouchable(false);
    }
    _bgImage = _bgContainer->addChild(std::move(upper));
    _bgBottom = _bgContainer->addChild(std::move(lower));
}

// Gives null when the up picture is missing, so the button members may be null after load and are
// tested wherever they are used. The action becomes the button's name, and btnHandler chooses by
// that name; renaming a button changes what it does.
ExtendedButton* GameScene::addButton(const std::string& up, const std::string& down,
                                     const std::string& action, float x, float y) {
    auto upTexture = gamePicture(up);
    if (!upTexture) {
        return nullptr;
    }
    auto downTexture = down.empty() ? nullptr : gamePicture(down);
    auto made = std::make_unique<ExtendedButton>(upTexture, downTexture, downTexture);
    made->setName(action);
    made->setPosition(x, y);
    ExtendedButton* button = _bgContainer->addChild(std::move(made));
    button->addEventListener(platform::display::Event::kTriggered,
                             [this, button](platform::display::Event&) { btnHandler(*button); });
    return button;
}

void GameScene::addHud() {
    _btnRetry = addButton("retry0001", "retry0002", "RetryLevel", kRetryX, kRetryY);
    _btnSetting = addButton("setting0001", "setting0002", "SettingFromGame", kSettingX, kSettingY);
    _btnBack = addButton("back0001", "back0002", "BackToSubLevelScreen", kBackX, kBackY);

    _titleFrame = addPicture(*_bgContainer, "Bingkai Judul", kTitleX, kTitleY, kTitleScale);
    centrePivot(*_titleFrame);
    _packLabel = addPicture(*_bgContainer, "pack" + std::to_string(LEVEL), kPackLabelX, kTitleY);
    centrePivot(*_packLabel);
    // A level shows as its place on its season's page: index 30 is "level1" again.
    _levelLabel = addPicture(*_bgContainer, "level" + std::to_string(SUBLEVEL % kSpringLevels + 1),
                             kLevelLabelX, kTitleY);
    centrePivot(*_levelLabel);

    _btnHint = addButton("Hint0001", "", "Hint", kHintX, kHintY);
    if (_btnHint) {
        _btnHint->setEnabled(true);
    }

    addPicture(*_bgContainer, "Bingkai Level", kCoverageBoxX, kBoxY, kBoxScale);
    addPicture(*_bgContainer, "rumput", kGrassX, kGrassY);
    _coverageText = addText(*_bgContainer, kCoverageTextWidth, kCoverageTextHeight, "0%", "Dimbo_f",
                            platform::display::HAlign::Left, kCoverageTextX, kCoverageTextY);

    // Centres the counter on the Hint button: a button 107 units wide puts it at 640 + (107 - 67)
    // / 2 = 660. Without a button the counter stands at the button's corner.
    const float counterX = kHintX + (_btnHint ? _btnHint->width() - kHintCounterWidth : 0) / 2;
    const float counterY = kHintY + (_btnHint ? _btnHint->height() - kHintCounterHeight : 0) / 2;
    _totalHint = addText(*_bgContainer, kHintCounterWidth, kHintCounterHeight, "", "Dimbo_w",
                         platform::display::HAlign::Center, counterX, counterY);
    showHintCounter();
}

// Reads the record anew at each call, so it has to be called after the number of hints may have
// changed. The record is stored encoded; a count of zero or less shows as "0".
void GameScene::showHintCounter() {
    if (!_totalHint) {
        return;
    }
    const int left = Module::decode(SaveManager::totalHintLeft);
    _totalHint->setText(left <= 0 ? "0" : Module::conv2MoneyFormat(std::to_string(left)));
}

void GameScene::addTotalLove() {
    // The sum of the stored scores of all levels in all packs, in a wider type than the single
    // scores so that the sum has room.
    long long love = 0;
    for (const auto& pack : SaveManager::levelHighScore) {
        for (const int score : pack) {
            love += score;
        }
    }
    addPicture(*_bgContainer, "Bingkai Level", kLoveBoxX, kBoxY, kBoxScale);
    addPicture(*_bgContainer, "love", kLoveIconX, kLoveIconY, kLoveIconScale);
    _totalLove = addText(*_bgContainer, kLoveTextWidth, kLoveTextHeight,
                         Module::conv2MoneyFormat(std::to_string(love)), "Dimbo_f",
                         platform::display::HAlign::Center, kLoveTextX, kLoveTextY);
}

// These pictures are children of the page itself and are added after the layers, so they draw over
// the whole board. Their own order matters too: the dark picture comes first, so the warning, the
// hint choices and the prompt stay bright above it.
void GameScene::addSigns() {
    auto black = std::make_unique<Image>(gamePicture("BLACKTEXTURE"));
    black->setScaleX(static_cast<float>(Constant::REAL_WIDTH / kDarkWidth));
    black->setScaleY(static_cast<float>(Constant::REAL_HEIGHT / kDarkHeight));
    black->setSmoothing(false);
    black->setAlpha(kDarkOpacity);
    black->setVisible(false);
    _bgBlack = addChild(std::move(black));

    auto warning = std::make_unique<Image>(gamePicture("warning"));
    centrePivot(*warning);
    warning->setPosition(static_cast<float>(Constant::REAL_WIDTH / 2),
                         static_cast<float>(Constant::REAL_HEIGHT / 2));
    warning->setVisible(false);
    // Lets a touch on the warning reach the dark layer underneath, whose listener is what closes
    // the warning.
    warning->setTouchable(false);
    _warningPic = addChild(std::move(warning));

    addHintChoices();

    auto prompt = std::make_unique<Image>(gamePicture("ClickAnywhere"));
    // Centred across only: the prompt's y is its top edge, not its middle.
    if (const auto& texture = prompt->texture()) {
        prompt->setPivotX(texture->width() / 2);
    }
    prompt->setPosition(kTapPromptX, kTapPromptY);
    prompt->setVisible(false);
    prompt->setTouchable(false);
    _anyKeyText = addChild(std::move(prompt));
}

void GameScene::addHintChoices() {
    // One hidden button for each character, so both partners of a couple offer the same hint: type
    // 0 gives two buttons named "HINT1". A character without a picture is skipped, so an index in
    // _selectChar need not match one in _coupAr.
    for (const Couple* character : _coupAr) {
        const int type = character->TYPE();
        const std::string atlas = type >= 0 && type < static_cast<int>(_atlasCharacterAr.size())
                                      ? _atlasCharacterAr[type]
                                      : "";
        const char* frame =
            character->GENDER() == Constant::MALE ? "MALE_STAND_0001" : "FEMALE_0001";
        auto texture = Assets::getTexture(atlas, frame);
        if (!texture) {
            platform::Log::write("ERROR :: no picture " + std::string(frame) + " in " + atlas);
            continue;
        }
        auto made = std::make_unique<ExtendedButton>(texture);
        made->setName("HINT" + std::to_string(type + 1));
        // Pivot, cell position and scale are taken from the character, so that its button appears
        // exactly where the character stands at the start.
        made->setPivot(static_cast<float>(character->SPivotX()),
                       static_cast<float>(character->SPivotY()));
        made->setPosition(static_cast<float>(Module::conv2COORDX(character->MTX())),
                          static_cast<float>(Module::conv2COORDY(character->MTY())));
        made->setScaleX(character->scaleX());
        made->setScaleY(character->scaleY());
        made->setVisible(false);
        ExtendedButton* button = addChild(std::move(made));
        button->addEventListener(
            platform::display::Event::kTriggered,
            [this, button](platform::display::Event&) { btnHandler(*button); });
        _selectChar.push_back(button);
    }
}

// ---- The tutorial, the ready sign and the start of play -----------------------------------------

bool GameScene::openTutorial() {
    const char* action = nullptr;
    // The record counts the tutorials seen. At 0 any level opens the first; at 1 the second waits
    // for a level with a board object, and levels without one go straight to the ready sign.
    if (SaveManager::tutorPlayed == 0) {
        action = "TutorFromGame1";
    } else if (SaveManager::tutorPlayed == 1 && !_shopAr.empty()) {
        action = "TutorFromGame2";
    } else {
        return false;
    }
    showBlackLayer();
    // sendAction names the action after the object it is given, so the page has to bear the
    // action's name before it sends itself.
    setName(action);
    sendAction(*this);
    // Set directly rather than through pause(), which would also hold the game's tweens. The phase
    // stays PAUSE through the ready sign, until startGame sets PLAY.
    _gamePhase = PAUSE;
    return true;
}

void GameScene::waitReady() {
    setVisible(true);
    // A sign left from an earlier call goes first. Its tweens are stopped before it is disposed,
    // so that none works on a dead picture.
    if (_ready) {
        stopProgramTweensOf(_ready);
        _ready->removeFromParent(true);
    }
    auto ready = std::make_unique<Image>(gamePicture("ready"));
    centrePivot(*ready);
    ready->setPosition(static_cast<float>(Constant::REAL_WIDTH / 2),
                       static_cast<float>(Constant::REAL_HEIGHT * kReadyHeightShare));
    ready->setTouchable(false);
    ready->setScale(0);
    _ready = addChild(std::move(ready));
    showBlackLayer();
    platform::TweenEngine* tweens = gameTweens();
    if (!tweens) {
        return;
    }
    platform::TweenOptions grow = gameTweenOptions();
    grow.easing = platform::Easing::ElasticInOut;
    // The stay is no timer of its own but the delay of the shrinking tween, so a pause that holds
    // the game's tweens holds it as well. Engine and sign are looked up again because this runs
    // later, when either may be gone.
    grow.onComplete = [this] {
        platform::TweenEngine* engine = gameTweens();
        if (!engine || !_ready) {
            return;
        }
        platform::TweenOptions shrink = gameTweenOptions();
        shrink.delay = READY_STAY;
        shrink.onComplete = [this] { startGame(); };
        engine->start(_ready, READY_SHRINK, scaleTo(*_ready, 0), std::move(shrink));
    };
    tweens->start(_ready, READY_GROWTH, scaleTo(*_ready, 1), std::move(grow));
}

void GameScene::startGame() {
    removeBlackLayer();
    if (_ready) {
        stopProgramTweensOf(_ready);
        _ready->removeFromParent(true);
        _ready = nullptr;
    }
    _gamePhase = PLAY;
    // There is no engine when no board was made for the level; the rest of the start goes on
    // without it.
    if (_engine) {
        _engine->startPlay();
    }
    // The connection held in _frameStep is what keeps the step registered; stopFrameStep drops it.
    // A retry drops it before it comes back here, so that frames are not counted twice.
    _frameStep = on(platform::display::Event::kEnterFrame, [this](platform::display::Event& event) {
        eventHandler(static_cast<platform::display::EnterFrameEvent&>(event).passedTime());
    });
    listenToBoard();
}

// ---- Phases -------------------------------------------------------------------------------------

void GameScene::pause() {
    _gamePhase = PAUSE;
    if (platform::TweenEngine* tweens = gameTweens()) {
        // Held in the game's own name; resume lets go under the same name, so the two calls belong
        // together.
        tweens->pauseGroup(Constant::PAUSE_BY_GAME, Constant::GAME_TWEENS);
    }
}

void GameScene::resume(const std::string& mode) {
    if (mode == "tutor") {
        // Moves the record on by one, from 0 to 1 after the first tutorial and from 1 to 2 after
        // the second, and saves it at once. The return below leaves the phase alone, since play
        // starts only when the ready sign has gone.
        ++SaveManager::tutorPlayed;
        services().save();
        waitReady();
        return;
    }
    _gamePhase = PLAY;
    if (platform::TweenEngine* tweens = gameTweens()) {
        tweens->resumeAll(Constant::PAUSE_BY_GAME);
    }
    services().hideNews();
    showHintCounter();
    // The hint counter lies on the flattened background layer, so its new text needs this to show.
    if (_bgContainer) {
        _bgContainer->flatten();
    }
}

void GameScene::reset() {
    // Has to be read first: releaseVictory and the phase set below wipe out the signs of a
    // victory. It decides whether the music changes back; a retry in the middle of play lets the
    // music run on.
    const bool victory = _victoryContainer || _gamePhase == VICTORY1 || _gamePhase == VICTORY2;
    if (platform::TweenEngine* tweens = gameTweens()) {
        tweens->reset();
    }
    // A victory or a warning under way goes with the retry, so that the level starts clean: a
    // count stopped here stores nothing, and the head-up display takes touches again.
    releaseVictory();
    if (_warningPic) {
        _warningPic->setVisible(false);
    }
    removeBlackLayer();
    setHudTouchable(true);
    _gamePhase = PLAY;
    if (victory) {
        services().fadeOut(kVictoryMusicFade);
        services().fadeIn(kMusicFade);
    }
    for (Tile* tile : _tileAr) {
        tile->reset();
    }
    for (TileHint* hint : _hintAr) {
        hint->setVisible(false);
        hint->reset();
    }
    for (Couple* character : _coupAr) {
        character->reset();
    }
    for (Shop* shop : _shopAr) {
        shop->reset();
    }
    if (_engine) {
        _engine->reset();
    }
    mBars.refill();
    if (_coverageText) {
        _coverageText->setText("0%");
    }
    // Back to zero so that the new try gets its full grace period before patience falls.
    _timePlayed = 0;
    _hintColor = Constant::EMPTY;
    _hintWay.clear();
    if (_btnHint) {
        _btnHint->setEnabled(true);
    }
    // The resets above changed pictures on these four layers. The leaf layer is not among them,
    // since the swing goes on through a retry.
    for (Sprite* layer : {_hintContainer, _tileContainer, _bgContainer, _barContainer}) {
        if (layer) {
            layer->flatten();
        }
    }
    waitReady();
}

void GameScene::skipLevel() {
    // Comes first, so that the status looked up below is that of the level moved to.
    advance(LEVEL, SUBLEVEL);
    int& status = SaveManager::levelStatus[LEVEL - 1][SUBLEVEL];
    // Only a locked level is touched: one already unlocked or won keeps its status, and nothing is
    // saved for it.
    if (status == Constant::LOCKED) {
        status = Constant::UNLOCKED;
        services().save();
    }
    // Set before the page sends itself away, because the release of the atlases at unload depends
    // on it.
    _tag = "nextlevel";
    sendBack("skiplevel");
}

void GameScene::sendBack(const std::string& type) {
    dispatchEventWith(BACK_FROM_GAME, false, type);
}

// ---- Buttons and the dark layer -----------------------------------------------------------------

void GameScene::setHudTouchable(bool touchable) {
    // A button whose picture was missing at load is null here.
    for (ExtendedButton* button : {_btnBack, _btnRetry, _btnSetting, _btnHint}) {
        if (button) {
            button->setTouchable(touchable);
        }
    }
}

void GameScene::btnHandler(ExtendedButton& button) {
    services().playSFX(SoundManager::SFX_CCLICK);
    const std::string& action = button.name();
    if (action == "RetryLevel") {
        // startGame registers both again at the end of the ready sign, so they are taken off
        // first; until then the board takes no touches and no frames count.
        stopListeningToBoard();
        stopFrameStep();
        reset();
    } else if (action == "SettingFromGame") {
        pause();
        sendAction(button);
    } else if (action == "BackToSubLevelScreen") {
        _tag = "normal";
        fadeScreenTo("sublevel");
    } else if (action == "Hint") {
        // The names are compared with case: "Hint" is the button that opens the choice, "HINT3" a
        // character in it, from which "3" is passed on.
        openHint();
    } else if (action.starts_with("HINT")) {
        showHint(action.substr(4));
    } else if (action == "NextLevel") {
        _tag = "nextlevel";
        advance(LEVEL, SUBLEVEL);
        removeVictory();
        sendAction(button);
    } else if (action == "PlayAgain") {
        // The level held is not moved on, so the same level is built again; the tag still keeps
        // the atlases that it needs once more.
        _tag = "nextlevel";
        removeVictory();
        sendAction(button);
    } else if (action == "BackToLevelPack") {
        _tag = "normal";
        fadeScreenTo("levelpack");
    }
}

void GameScene::showBlackLayer(const std::string& mode) {
    if (!_bgBlack) {
        return;
    }
    // Modes other than "warning" and "hint" only darken. Each call with one of those two adds a
    // listener, so a showing has to be ended with removeBlackLayer before the next begins.
    _bgBlack->setVisible(true);
    if (mode == "warning") {
        _bgBlack->addEventListener(
            platform::display::Event::kTouch, [this](platform::display::Event& event) {
                closeWarning(static_cast<const platform::display::TouchEvent&>(event));
            });
    } else if (mode == "hint") {
        _bgBlack->addEventListener(
            platform::display::Event::kTouch, [this](platform::display::Event& event) {
                closeHint(static_cast<const platform::display::TouchEvent*>(&event));
            });
    }
}

void GameScene::removeBlackLayer() {
    if (!_bgBlack) {
        return;
    }
    // Takes off whichever mode's listener there is, so that a later plain showing does not close a
    // warning or a hint choice that is not open.
    _bgBlack->removeEventListeners();
    _bgBlack->setVisible(false);
}

// ---- The frame step -----------------------------------------------------------------------------

void GameScene::eventHandler(double passedTime) {
    // While the application is inactive nothing moves and no frame counts, so patience does not
    // fall either.
    if (!Constant::ISACTIVATE) {
        return;
    }
    switch (_gamePhase) {
        case PLAY:
            // Counts steps, not seconds, and starts at 1 on the first frame; the grace period is
            // measured in the same unit. Only the animation clock below works with the elapsed
            // time.
            _timePlayed += 1;
            mBars.step(_timePlayed, _rules, _coupAr);
            mLeaves.swing();
            if (_barContainer && _leafContainer) {
                // Both layers are flattened, so the new bar lengths and leaf angles show only
                // after this.
                _barContainer->flatten();
                _leafContainer->flatten();
            }
            _juggler.advanceTime(passedTime);
            break;
        case PAUSE:
            // Held again at every frame, so that a game tween that something else resumed stays
            // held while the game is paused.
            if (platform::TweenEngine* tweens = gameTweens()) {
                tweens->pauseGroup(Constant::PAUSE_BY_GAME, Constant::GAME_TWEENS);
            }
            break;
        case VICTORY1:
            _juggler.advanceTime(passedTime);
            break;
        case VICTORY2:
            _juggler.advanceTime(passedTime);
            playFirework();
            break;
        // WARNING ends here: patience, leaves and characters all stand still until the warning is
        // closed.
        default:
            break;
    }
}

// ---- Tear-down ----------------------------------------------------------------------------------

void GameScene::unload() {
    if (platform::TweenEngine* tweens = gameTweens()) {
        tweens->reset();
    }
    services().fadeOut(kMusicFade);
    // The clock lets go of the characters' animations before clearBoard destroys the characters.
    _juggler.purge();
    // Uses the lists filled at load, and has to run while _tag still says where the page goes; the
    // next load sets it back.
    releaseAtlases();
    clearBoard();
    stopListeningToBoard();
    stopFrameStep();
}

void GameScene::releaseAtlases() {
    const SceneServices& s = services();
    s.unloadAtlas(std::string(Constant::ATLAS_BG02));
    if (!_atlasBackground.empty()) {
        s.unloadAtlas(_atlasBackground);
    }
    const bool leavingForALevel = _tag == "nextlevel";
    // Every level uses these three, so they stay loaded between two levels.
    if (!leavingForALevel) {
        s.unloadAtlas(std::string(Constant::ATLAS_GAMESCENE));
        s.unloadAtlas(std::string(Constant::ATLAS_FIREWORK));
        s.unloadAtlas(std::string(Constant::ATLAS_GAMELEAF));
    }
    for (std::size_t type = 0; type < _atlasCharacterAr.size(); ++type) {
        const std::string& atlas = _atlasCharacterAr[type];
        // Compared type by type: an atlas stays only when the next level has the same one at the
        // same couple type. One whose type is empty, different or beyond the end of the new list
        // is released.
        const bool kept = leavingForALevel && type < Constant::ATLAS_CHARACTER.size() &&
                          Constant::ATLAS_CHARACTER[type] == atlas;
        if (!atlas.empty() && !kept) {
            s.unloadAtlas(atlas);
        }
    }
    // Emptied so that a second unload without a load between does not release the same atlases
    // again.
    _atlasCharacterAr.clear();
    _atlasBackground.clear();
}

void GameScene::addLayers() {
    // A level still standing goes first, so that load cannot leave two sets of layers on the page.
    // On an empty page this finds only null pointers and empty lists.
    clearBoard();
    _bgContainer = addChild(std::make_unique<Sprite>());
    _tileContainer = addChild(std::make_unique<Sprite>());
    _hintContainer = addChild(std::make_unique<Sprite>());
    _objContainer = addChild(std::make_unique<Sprite>());
    _signContainer = addChild(std::make_unique<Sprite>());
    _barContainer = addChild(std::make_unique<Sprite>());
    // Bars and leaves lie above the board and the buttons; touches have to pass through them.
    _barContainer->setTouchable(false);
    _leafContainer = addChild(std::make_unique<Sprite>());
    _leafContainer->setTouchable(false);
}

void GameScene::clearBoard() {
    // The engine drives the characters and reads the board: it goes first.
    _engine.reset();
    releaseVictory();
    if (_ready) {
        stopProgramTweensOf(_ready);
        discard(_ready);
        _ready = nullptr;
    }
    // Only its tweens are stopped here; the picture itself is discarded with the other signs
    // below.
    if (_warningPic) {
        stopProgramTweensOf(_warningPic);
    }
    for (Tile* tile : _tileAr) {
        tile->destroy();
    }
    for (TileHint* hint : _hintAr) {
        hint->destroy();
    }
    for (Couple* couple : _coupAr) {
        couple->destroy();
    }
    for (Shop* shop : _shopAr) {
        shop->destroy();
    }
    // The objects behind these pointers were destroyed just above, so the lists must not outlive
    // them.
    _tileAr.clear();
    _hintAr.clear();
    _coupAr.clear();
    _shopAr.clear();
    _board.loadTile(0);
    for (ExtendedButton* choice : _selectChar) {
        discard(choice);
    }
    _selectChar.clear();
    // Goes through the addresses of the members, so that the members themselves become null and
    // not a copy of them.
    for (Image** sign : {&_bgBlack, &_warningPic, &_anyKeyText}) {
        discard(*sign);
        *sign = nullptr;
    }
    // The head-up display, the bars and the leaves go with their layers.
    for (Sprite** layer : {&_bgContainer, &_tileContainer, &_hintContainer, &_objContainer,
                           &_signContainer, &_barContainer, &_leafContainer}) {
        discard(*layer);
        *layer = nullptr;
    }
    // These pictures were children of the layers and are gone with them; the pointers are only
    // forgotten. A picture newly added to a layer at load needs its pointer set to null here as
    // well.
    _bgImage = _bgBottom = nullptr;
    _btnBack = _btnRetry = _btnSetting = _btnHint = nullptr;
    _titleFrame = _packLabel = _levelLabel = nullptr;
    _totalHint = _coverageText = _totalLove = nullptr;
    mBars.clear();
    mLeaves.clear();
}

}  // namespace velmora
