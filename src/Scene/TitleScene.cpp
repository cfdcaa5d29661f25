/*
 * Builds the title page and runs what moves on it: two characters, two swinging leaves, three
 * medal tabs and, when load receives a medal's word, an award. Three sources drive the movement:
 * the animation clock plays the characters, an enter-frame listener swings the leaves, and the
 * tween engine moves the tabs and the award. Taps on tabs go to touchHandler; other buttons go to
 * btnHandler, which opens and closes the more-games view itself and sends the remaining names out
 * as actions. unload must cut the ties to all three sources before it releases the children.
 */
#include "Scene/TitleScene.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "Scene/ScreenParts.h"
#include "platform/display/Juggler.h"
#include "platform/runtime/Log.h"
#include "platform/tween/TweenEngine.h"
#include "shell/Assets.h"
#include "shell/Constant.h"
#include "shell/SaveManager.h"
#include "shell/SoundManager.h"

namespace velmora {

namespace {

using platform::display::DisplayObject;
using platform::display::Event;

const std::string kAtlas(Constant::ATLAS_TITLESCENE);
const std::string kTitleUpper = "bgtitlescreenback_01";
const std::string kTitleLower = "BGTITLESCREENBACK_02";
// These replace the title pictures in the same two images while the more-games view is open.
const std::string kMoreGamesUpper = "bgmoregames_01";
const std::string kMoreGamesLower = "BGMOREGAMES_02";

constexpr double kCharacterFps = 20;
// The male runs this many cycles, then is tired until the counter's last value.
constexpr int kLastRun = 4;
constexpr int kLastTired = 7;

// Where the pictures stand, by their top-left corners.
constexpr float kMaleX = 150, kMaleY = 610;
constexpr float kFemaleX = 450, kFemaleY = 610;
constexpr float kPlayX = 240, kPlayY = 900;
constexpr float kMoreGamesX = 260, kMoreGamesY = 1035;
// Settings, and Back in its place.
constexpr float kCornerX = 20, kCornerY = 1110;

// Each leaf turns about its own point, placed so that it hangs in from a side edge.
constexpr float kLeaf1PivotX = 275, kLeaf1PivotY = 295, kLeaf1X = 961, kLeaf1Y = 395;
constexpr float kLeaf2PivotX = 130, kLeaf2PivotY = 155, kLeaf2X = -180, kLeaf2Y = 295;
constexpr int kRising = 1;
constexpr int kFalling = 2;

// A tab comes out to the left, by 710 - 496 = 214 units.
constexpr float kTabInX = 710;
constexpr float kTabOutX = 496;
constexpr double kTabSlide = 0.2;
constexpr float kDimmed = 0.6f;

// The award's timeline, in seconds from its start.
constexpr float kCoverAlpha = 0.6f;
constexpr float kMedalStart = 0.1f;
// The medal grows from 0 to 1.5, rests until 2.0, flies until 2.4 and swells until 2.8. Flight and
// swelling both write the scale, so kSwellAt should stay at kFlyAt + kFlyFor or later.
constexpr double kGrowFor = 1.5;
constexpr double kFlyAt = 2.0;
constexpr double kFlyFor = 0.4;
constexpr float kFlightScale = 0.46f;
constexpr double kSwellAt = 2.4;
constexpr double kSwellFor = 0.4;
constexpr float kSwellScale = 1.2f;
constexpr double kTabAwardSlide = 0.1;
// How long a lit tab stays out before it tucks itself in again.
constexpr double kTabRest = 1.5;

// One row of kMedals, which is indexed with BRONZE, SILVER and GOLD; the rows must keep that
// order. word is what load is given to start the award.
struct Medal {
    std::string_view word;
    std::string_view picture;
    std::string_view tab;
    float tabY;
    // Over the tucked-in part of the tab.
    float targetX;
    // Each row aims 50 right of kTabInX and 45 below its tabY: for bronze 710 + 50 = 760 and 370 +
    // 45 = 415.
    float targetY;
};

// By medal: bronze, silver, gold.
constexpr std::array<Medal, 3> kMedals{{
    {"BRONZE", "Ach-Bronze", "Toolbar-Bronze", 370, 760, 415},
    {"SILVER", "Ach-Silver", "Toolbar-Silver", 235, 760, 280},
    {"GOLD", "Ach-Gold", "Toolbar-Gold", 100, 760, 145},
}};

TexturePtr texture(std::string_view name) {
    return Assets::getTexture(kAtlas, std::string(name));
}

// A clip's frames, or none (logged) when the atlas lacks them.
std::vector<TexturePtr> frames(const std::string& prefix) {
    auto clip = Assets::getClip(kAtlas, prefix);
    // A missing clip and an empty one are treated alike: buildCharacters leaves that character out
    // and the page still loads.
    if (!clip || clip->empty()) {
        platform::Log::write("title page: no frames named " + prefix + " in " + kAtlas);
        return {};
    }
    return *clip;
}

platform::TweenProperty tweenX(DisplayObject& o, float end) {
    return platform::property(o, "x", &DisplayObject::x, &DisplayObject::setX, end);
}
platform::TweenProperty tweenY(DisplayObject& o, float end) {
    return platform::property(o, "y", &DisplayObject::y, &DisplayObject::setY, end);
}
// Returned as a list so that a caller can append further properties and run them all in one tween.
std::vector<platform::TweenProperty> tweenScale(DisplayObject& o, float end) {
    return {
        platform::property(o, "scaleX", &DisplayObject::scaleX, &DisplayObject::setScaleX, end),
        platform::property(o, "scaleY", &DisplayObject::scaleY, &DisplayObject::setScaleY, end)};
}

// Moves the angle one step per call and turns round at a limit. The angle is not cut off there, so
// it may pass the limit by less than one step before the next call brings it back. The pace
// follows the frame rate, since no time is measured.
void swing(double& angle, int& direction) {
    if (direction == kRising) {
        angle += Constant::ROTATE_SPEED;
        if (angle >= Constant::MAX_ROTATE) {
            direction = kFalling;
        }
    } else {
        angle -= Constant::ROTATE_SPEED;
        if (angle <= Constant::MIN_ROTATE) {
            direction = kRising;
        }
    }
}

}  // namespace

// ---- Building ----------------------------------------------------------------------------------

void TitleScene::load(const SceneData& data) {
    const Background background =
        addBackground(*this, Assets::getImage(kTitleUpper), texture(kTitleLower));
    // Kept because setBackground later swaps the pictures inside these two images.
    _bgUpper = background.upper;
    _bgLower = background.lower;
    // Holds everything that vanishes while the more-games view is open. The background and the
    // Back button are added to the scene itself so that they stay.
    _titleContainer = addChild(std::make_unique<platform::display::Sprite>());

    buildCharacters();
    auto onButton = [this](ExtendedButton& button) { btnHandler(button); };
    addTwoPictureButton(*_titleContainer, "play", texture("play_up"), texture("play_down"), kPlayX,
                        kPlayY, onButton);
    addButton(*_titleContainer, "MoreGames", texture("btn_moregames"), nullptr, kMoreGamesX,
              kMoreGamesY, onButton);
    _btnBack = addTwoPictureButton(*this, "BackFromMoreGames", texture("back0001"),
                                   texture("back0002"), kCornerX, kCornerY, onButton);
    // Back shares its corner with Settings, so it stays hidden and untouchable until openMoreGames
    // shows it.
    if (_btnBack) {
        _btnBack->setVisible(false);
        _btnBack->setTouchable(false);
    }
    addTwoPictureButton(*_titleContainer, "SettingFromTitle", texture("setting0001"),
                        texture("setting0002"), kCornerX, kCornerY, onButton);

    _leaf1 = addPicture(*_titleContainer, texture("Leaf1"), kLeaf1X, kLeaf1Y, false);
    _leaf1->setPivot(kLeaf1PivotX, kLeaf1PivotY);
    _leaf2 = addPicture(*_titleContainer, texture("Leaf2"), kLeaf2X, kLeaf2Y, false);
    _leaf2->setPivot(kLeaf2PivotX, kLeaf2PivotY);
    // The angles are kept in the unit of ROTATE_SPEED and its limits; eventHandler converts them
    // back with ROTATE_CONV for each setRotation.
    _rotateD1 = _leaf1->rotation() * Constant::RADIAN_CONV;
    _rotateD2 = _leaf2->rotation() * Constant::RADIAN_CONV;
    _rotateDir1 = kRising;
    _rotateDir2 = kRising;

    buildTabs();
    setVolumes();

    // Only the first entry matters, and only if it is a string; the text "NULL" stands for no
    // award. The award starts after the tabs are built, because it ends on one of them and its
    // cover must lie over everything added before.
    const std::string* word = data.empty() ? nullptr : std::get_if<std::string>(&data.front());
    if (word && *word != "NULL") {
        playAchievement(*word);
    }
    // The listener lives as long as mSwing holds it; unload resets it.
    mSwing = on(Event::kEnterFrame, [this](Event&) { eventHandler(); });
    services().showNews();
}

void TitleScene::buildCharacters() {
    // Without a clock the characters are still built and shown, but nothing advances them.
    platform::display::Juggler* clock = services().animationClock;
    if (!clock) {
        platform::Log::write("title page: no animation clock, its characters stand still");
    }
    const auto run = frames("AnimasiCowokRun");
    const auto tired = frames("AnimasiCowokTired");
    // updateAnimasiCowok switches between both clips, so the male needs the two of them; the
    // female is built independently.
    if (!run.empty() && !tired.empty()) {
        auto male = std::make_unique<ExtendedMovieClip>();
        male->addAnimation(LARI, run, kCharacterFps, true);
        male->addAnimation(CAPEK, tired, kCharacterFps, true);
        male->setPosition(kMaleX, kMaleY);
        male->setTouchable(false);
        _animeCowok = _titleContainer->addChild(std::move(male));
        _anCowokIdx = 0;
        _animeCowok->play(LARI);
        _animeCowok->addEventListener(Event::kComplete, [this](Event&) { updateAnimasiCowok(); });
        if (clock) {
            // The clock is handed a bare pointer, so unload has to take the clip out again before
            // it is released.
            clock->add(_animeCowok);
        }
    }
    const auto female = frames("AnimasiCewek");
    if (!female.empty()) {
        auto clip = std::make_unique<platform::display::MovieClip>(female, kCharacterFps);
        clip->setPosition(kFemaleX, kFemaleY);
        clip->setTouchable(false);
        _animeCewek = _titleContainer->addChild(std::move(clip));
        _animeCewek->setLoop(true);
        _animeCewek->play();
        if (clock) {
            clock->add(_animeCewek);
        }
    }
}

void TitleScene::buildTabs() {
    // Drawn gold first, bronze last; each tab's taps are its own, so that its name never goes
    // out as an action.
    for (int medal : {GOLD, SILVER, BRONZE}) {
        const Medal& m = kMedals[medal];
        ExtendedButton* tab =
            addButton(*_titleContainer, std::string(m.tab), texture(m.tab), nullptr, kTabInX,
                      m.tabY, [this, medal](ExtendedButton&) { touchHandler(medal); });
        if (tab) {
            tab->setScaleWhenDown(1);
        }
        // A button that could not be made is stored as null; the code that slides or dims tabs
        // checks for it.
        mTabs[medal] = {tab, IN};
    }
    for (int medal : {BRONZE, SILVER, GOLD}) {
        if (ExtendedButton* tab = mTabs[medal].button) {
            tab->setAlpha(SaveManager::achievement[medal] == 0 ? kDimmed : 1.0f);
        }
    }
}

void TitleScene::setVolumes() {
    // A switch that is off was applied by the settings overlay already.
    if (SaveManager::soundEnabled) {
        services().SFXVolume(1);
    }
    if (SaveManager::musicEnabled) {
        services().BGMVolume(1);
    }
}

// Brings a loaded page in line with the saved progress and switches without rebuilding it.
void TitleScene::refresh() {
    dimUnearnedTabs();
    setVolumes();
}

// Only dims, for a medal whose saved count is 0. Full brightness comes from buildTabs or from
// landAchievement.
void TitleScene::dimUnearnedTabs() {
    for (int medal : {BRONZE, SILVER, GOLD}) {
        ExtendedButton* tab = mTabs[medal].button;
        if (tab && SaveManager::achievement[medal] == 0) {
            tab->setAlpha(kDimmed);
        }
    }
}

// ---- What moves by itself ----------------------------------------------------------------------

void TitleScene::updateAnimasiCowok() {
    // The counter is 0 when the run starts, so the fifth completion finds 4 and begins the tired
    // clip at 5. The third completion of that clip finds 7 and starts the run again at 0.
    if (_anCowokIdx == kLastRun) {
        _anCowokIdx = kLastRun + 1;
        _animeCowok->play(CAPEK);
    } else if (_anCowokIdx == kLastTired) {
        _anCowokIdx = 0;
        _animeCowok->play(LARI);
    } else {
        ++_anCowokIdx;
    }
}

// Runs once per frame. The angles go on changing even when a leaf is missing; only the drawing of
// it is skipped.
void TitleScene::eventHandler() {
    swing(_rotateD1, _rotateDir1);
    swing(_rotateD2, _rotateDir2);
    if (_leaf1) {
        _leaf1->setRotation(float(_rotateD1 * Constant::ROTATE_CONV));
    }
    if (_leaf2) {
        _leaf2->setRotation(float(_rotateD2 * Constant::ROTATE_CONV));
    }
}

// ---- Taps --------------------------------------------------------------------------------------

void TitleScene::touchHandler(int medal) {
    Tab& tab = mTabs[medal];
    if (platform::TweenEngine* engine = tweens()) {
        // Also a return still waiting after an award.
        engine->stopTweensOf(tab.button);
    }
    // After an award a tab is out while its state is still IN. A tap then makes it OUT, and with
    // the waiting return stopped above it stays out until the next tap.
    tab.state = tab.state == IN ? OUT : IN;
    slideTab(medal, tab.state == OUT ? kTabOutX : kTabInX, kTabSlide);
}

void TitleScene::btnHandler(ExtendedButton& button) {
    services().playSFX(SoundManager::SFX_CCLICK);
    if (button.name() == "MoreGames") {
        openMoreGames();
    } else if (button.name() == "BackFromMoreGames") {
        closeMoreGames();
    } else {
        // Reached by "play" and "SettingFromTitle", whose names serve as the actions.
        sendAction(button);
    }
}

void TitleScene::openMoreGames() {
    services().hideNews();
    services().showMoreGames();
    // Hiding the container takes the play, settings and more-games buttons and the tabs away in
    // one step.
    _titleContainer->setVisible(false);
    setBackground(kMoreGamesUpper, kMoreGamesLower);
    if (_btnBack) {
        _btnBack->setVisible(true);
        _btnBack->setTouchable(true);
    }
}

// Undoes openMoreGames; the container's contents were only hidden, so the tabs and characters are
// still there.
void TitleScene::closeMoreGames() {
    services().showNews();
    services().hideMoreGames();
    setBackground(kTitleUpper, kTitleLower);
    if (_btnBack) {
        _btnBack->setVisible(false);
        _btnBack->setTouchable(false);
    }
    _titleContainer->setVisible(true);
}

void TitleScene::setBackground(const std::string& upper, const std::string& lower) {
    // The upper picture is a single image and the lower one comes from the page's atlas. Each
    // image is fitted to its new texture, which may differ in size from the one before.
    _bgUpper->setTexture(Assets::getImage(upper));
    _bgUpper->readjustSize();
    _bgLower->setTexture(texture(lower));
    _bgLower->readjustSize();
}

// ---- The medal award ---------------------------------------------------------------------------

void TitleScene::playAchievement(const std::string& word) {
    // Stays -1 when the word matches no row.
    int medal = -1;
    for (int m : {BRONZE, SILVER, GOLD}) {
        if (kMedals[m].word == word) {
            medal = m;
        }
    }
    platform::TweenEngine* engine = tweens();
    // Checked before anything is added: the cover is taken away by the end of a tween, so without
    // an engine it would go on blocking the page.
    if (medal < 0 || !engine) {
        platform::Log::write("title page: no award for " + word);
        return;
    }
    const Medal& m = kMedals[medal];

    // It takes every touch until the award is over; the catalogue's panel above the scene stays
    // usable.
    auto cover = std::make_unique<platform::display::Quad>(float(Constant::REAL_WIDTH),
                                                           float(Constant::REAL_HEIGHT), 0x000000);
    cover->setAlpha(kCoverAlpha);
    _blackCover = addChild(std::move(cover));
    _achievement = addPicture(*this, texture(m.picture), 0, 0, false);
    if (const auto& picture = _achievement->texture()) {
        // With the pivot at its centre the medal grows in place, and the flight target is where
        // its centre lands.
        _achievement->setPivot(picture->width() / 2, picture->height() / 2);
    }
    _achievement->setPosition(float(Constant::REAL_WIDTH / 2), float(Constant::REAL_HEIGHT / 2));
    _achievement->setAlpha(kMedalStart);
    _achievement->setScale(kMedalStart);
    // The award has its own music; landAchievement puts the menu music back.
    services().playBGM(SoundManager::BGM_CEXCELLENT, false, "default");

    DisplayObject& picture = *_achievement;
    auto grow = tweenScale(picture, 1);
    // Fading in shares the tween with the growth, both going from 0.1 to 1 in 1.5 seconds.
    grow.push_back(
        platform::property(picture, "alpha", &DisplayObject::alpha, &DisplayObject::setAlpha, 1));
    engine->start(&picture, kGrowFor, std::move(grow));

    // Shrinks the medal to 0.46 on its way, so that it arrives small at the tab; gold flies to
    // (760, 145).
    auto fly = tweenScale(picture, kFlightScale);
    fly.push_back(tweenX(picture, m.targetX));
    fly.push_back(tweenY(picture, m.targetY));
    platform::TweenOptions flyOptions;
    flyOptions.delay = kFlyAt;
    engine->start(&picture, kFlyFor, std::move(fly), std::move(flyOptions));

    platform::TweenOptions swellOptions;
    swellOptions.delay = kSwellAt;
    swellOptions.easing = platform::Easing::ElasticIn;
    // The end of this last tween is what ends the award. If it is stopped first, as unload does,
    // landAchievement never runs.
    swellOptions.onComplete = [this, medal] { landAchievement(medal); };
    engine->start(&picture, kSwellFor, tweenScale(picture, kSwellScale), std::move(swellOptions));
}

void TitleScene::landAchievement(int medal) {
    services().playSFX(SoundManager::SFX_CLOVESCORE);
    services().playBGM(SoundManager::BGM_CMENU, true, "default");
    // A missing tab skips only the slide; the cover and the medal are removed all the same.
    if (ExtendedButton* tab = mTabs[medal].button) {
        tab->setAlpha(1);
        // The tab stays IN: it comes back by itself.
        slideTab(medal, kTabOutX, kTabAwardSlide, 0,
                 [this, medal] { slideTab(medal, kTabInX, kTabAwardSlide, kTabRest); });
    }
    removeAchievement();
}

// Used both when the award lands and when the page is left in the middle of it, so it stops the
// tweens itself before it releases their targets.
void TitleScene::removeAchievement() {
    platform::TweenEngine* engine = tweens();
    for (DisplayObject* shown : std::initializer_list<DisplayObject*>{_achievement, _blackCover}) {
        if (shown) {
            if (engine) {
                engine->stopTweensOf(shown);
            }
            removeChild(shown, true);
        }
    }
    // unload reads a null _achievement as no award running.
    _achievement = nullptr;
    _blackCover = nullptr;
}

// Moves a tab to x after the delay, then calls done, which landAchievement uses to chain the way
// back. Without a tab or an engine nothing moves and done is not called.
void TitleScene::slideTab(int medal, float x, double seconds, double delay,
                          std::function<void()> done) {
    ExtendedButton* tab = mTabs[medal].button;
    platform::TweenEngine* engine = tweens();
    if (!tab || !engine) {
        return;
    }
    platform::TweenOptions options;
    options.delay = delay;
    options.onComplete = std::move(done);
    engine->start(tab, seconds, {tweenX(*tab, x)}, std::move(options));
}

// ---- Leaving -----------------------------------------------------------------------------------

void TitleScene::unload() {
    // Nothing that is released here may still be moved: the tabs' slides (a return after an award
    // waits 1.5 s) and the award itself.
    if (platform::TweenEngine* engine = tweens()) {
        for (const Tab& tab : mTabs) {
            engine->stopTweensOf(tab.button);
        }
    }
    if (platform::display::Juggler* clock = services().animationClock) {
        // The clock would otherwise go on advancing clips that removeChildren has released.
        for (platform::display::Animatable* clip :
             std::initializer_list<platform::display::Animatable*>{_animeCowok, _animeCewek}) {
            if (clip) {
                clock->remove(clip);
            }
        }
    }
    // Ends the calls of eventHandler before the leaves are released.
    mSwing.reset();
    if (_achievement) {
        removeAchievement();
    } else {
        // Also logged when no award was played or when it has already landed.
        platform::Log::write("ACHIEVEMENT IS NULL");
    }
    removeChildren(0, -1, true);
    // The display list held these objects; clearing the pointers keeps a later call from reaching
    // released ones.
    _bgUpper = _bgLower = nullptr;
    _titleContainer = nullptr;
    _animeCowok = nullptr;
    _animeCewek = nullptr;
    _btnBack = nullptr;
    _leaf1 = _leaf2 = nullptr;
    mTabs = {};

    // The atlas and the images go after the children that displayed them.
    services().unloadAtlas(kAtlas);
    services().removeImage(kTitleUpper);
    // Let go whether or not the more-games view was opened during this visit.
    services().removeImage(kMoreGamesUpper);
}

}  // namespace velmora
