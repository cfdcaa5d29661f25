/*
 * Builds the two-page level grid of one pack and turns taps and drags on it into page slides or
 * actions. load fills two strips, one with backgrounds, tiles and labels and one with the arrows;
 * both are moved to the same x, 0 for spring and minus one page width for winter. Touches on the
 * background strip run through swipeHandler to endSwipe, which settles the page with swipeTo, as a
 * tapped arrow does. _onSwipe joins the two paths: a drag sets it, the end of the slide clears it,
 * and btnHandler drops presses in between.
 */
#include "Scene/SubLevelScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "Scene/GameScene.h"
#include "Scene/ScreenParts.h"
#include "platform/runtime/Log.h"
#include "platform/tween/TweenEngine.h"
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
using platform::display::Sprite;

const std::string kAtlas(Constant::ATLAS_SUBLEVELSCENE);
const std::string kBandAtlas(Constant::ATLAS_SUBLEVELSCENE2);
const std::string kSpringUpper = "bgsemisublevel_01";
const std::string kWinterUpper = "bgsaljusublevel_01";
constexpr float kPageWidth = float(Constant::REAL_WIDTH);

// Places in the arrow strip, not on the screen: with the strip at -kPageWidth the prev arrow
// appears at 812 - kPageWidth.
constexpr float kNextX = 710, kPrevX = 812, kArrowY = 70;
constexpr float kBackX = 20, kBackY = 1110;
// Indexed by page. The dots are children of the scene itself, so they stand still while the strips
// slide.
constexpr std::array<float, 2> kDotX{378, 412};
constexpr float kDotY = 1060;
constexpr int kShownFrame = 0;
constexpr int kOtherFrame = 1;

// The grid of one page: five columns of six rows.
constexpr int kColumns = 5;
constexpr float kGridX = 130, kColumnStep = 112;
constexpr float kGridY = 305, kRowStep = 119;
// Inside a holder: the padlock's centre and the heart's corner.
constexpr float kPadlockX = 50, kPadlockY = 70, kPadlockScale = 0.8f;
constexpr float kHeartX = 50, kHeartY = 50, kHeartScale = 0.6f;

// The labels' centres at the top of each page.
constexpr float kLabelX = 400, kPackLabelY = 150, kSeasonLabelY = 230;

// A tap that moves more than this many units, or sends more than this many events, is a swipe.
constexpr float kTapMovement = 2;
constexpr int kTapEvents = 10;
// Units per event at which a release turns the page whatever the strips' place.
constexpr float kFlickSpeed = 5;

// These also serve as indices into kDotX and mDots and as the factor of kPageWidth, so they must
// stay 0 and 1.
constexpr int kSpring = 0;
constexpr int kWinter = 1;

TexturePtr texture(const std::string& name) {
    return Assets::getTexture(kAtlas, name);
}

// Variant 1 (played), 3 (played, pressed) or 4 (open or locked) of tile picture n (1..30).
TexturePtr tilePicture(int n, int variant) {
    return texture("sublevel" + std::to_string(n) + "_000" + std::to_string(variant));
}

// A picture centred on (x, y) of its parent.
Image* addCentred(platform::display::DisplayObjectContainer& parent, TexturePtr picture, float x,
                  float y, float scale = 1) {
    Image* image = addPicture(parent, std::move(picture), x, y);
    // Without a texture there is no size to halve, and the picture keeps its corner as its pivot.
    if (const auto& t = image->texture()) {
        image->setPivot(t->width() / 2, t->height() / 2);
    }
    image->setScale(scale);
    return image;
}

}  // namespace

// ---- Building ----------------------------------------------------------------------------------

void SubLevelScene::load(const SceneData& data) {
    // Both values count only when data has exactly two entries and each is an int; otherwise the
    // defaults, pack 1 and index 0, stand in.
    const int* pack = data.size() == 2 ? std::get_if<int>(&data[0]) : nullptr;
    const int* level = data.size() == 2 ? std::get_if<int>(&data[1]) : nullptr;
    // The clamping keeps every later levelStatus[mPack - 1][...] lookup in range. An out-of-range
    // value is replaced and logged, not refused: {0, 75} shows pack 1 at level index 59.
    mPack = pack ? std::clamp(*pack, 1, SaveManager::PACK_COUNT) : 1;
    mLevelIndex = level ? std::clamp(*level, 0, LEVELS - 1) : 0;
    if (!pack || !level || *pack != mPack || *level != mLevelIndex) {
        platform::Log::write(
            "level page loaded without a pack 1..6 and a level index 0..59; "
            "pack " +
            std::to_string(mPack) + ", level index " + std::to_string(mLevelIndex) + " shown");
    }

    // The background strip goes in first so that the arrows are drawn over it.
    _bgContainer = addChild(std::make_unique<Sprite>());
    _container = addChild(std::make_unique<Sprite>());
    buildBackgrounds();
    buildArrows();
    _btnBack =
        addTwoPictureButton(*this, "BackToLevelScreen", texture("back0001"), texture("back0002"),
                            kBackX, kBackY, [this](ExtendedButton& b) { btnHandler(b); });
    const std::vector<TexturePtr> frames =
        Assets::getClip(kAtlas, "lingkaran").value_or(std::vector<TexturePtr>{});
    for (int page : {kSpring, kWinter}) {
        auto dot = std::make_unique<platform::display::MovieClip>(frames);
        dot->setPosition(kDotX[page], kDotY);
        dot->stop();
        mDots[page] = addChild(std::move(dot));
    }
    buildTiles();
    buildLabels();
    // This comes last because it moves both strips, sets the dots and reads _btnNext.
    showFirstPage();
}

void SubLevelScene::buildBackgrounds() {
    // They take touches: a drag anywhere on the page area swipes.
    addBackground(*_bgContainer, Assets::getImage(kSpringUpper),
                  Assets::getTexture(kBandAtlas, "BGSEMISUBLEVEL_02"), 0, true);
    addBackground(*_bgContainer, Assets::getImage(kWinterUpper),
                  Assets::getTexture(kBandAtlas, "BGSALJUSUBLEVEL_02"), kPageWidth, true);
}

void SubLevelScene::buildArrows() {
    // Each arrow is named after the page it leads to; btnHandler passes that name to swipeTo
    // unchanged.
    auto onButton = [this](ExtendedButton& b) { btnHandler(b); };
    // Each page shows only the arrow towards the other one.
    _btnNext = addButton(*_container, "salju", texture("next"), nullptr, kNextX, kArrowY, onButton);
    _btnPrev = addButton(*_container, "semi", texture("prev"), nullptr, kPrevX, kArrowY, onButton);
}

void SubLevelScene::buildTiles() {
    // Tiles are pushed in level order, so a position in _sublevelAr is the level index that
    // holder() takes.
    _sublevelAr.clear();
    for (int i = 0; i < LEVELS; ++i) {
        _sublevelAr.push_back(buildTile(i));
    }
}

// Level index 37 gives page 1, column 2 and row 1, so its holder stands at x kPageWidth + 130 +
// 224 and y 305 + 119 = 424.
Sprite* SubLevelScene::buildTile(int i) {
    const int page = i / LEVELS_PER_PAGE;
    const int column = i % kColumns;
    const int row = (i % LEVELS_PER_PAGE) / kColumns;
    Sprite* holder = _bgContainer->addChild(std::make_unique<Sprite>());
    holder->setPosition(kPageWidth * float(page) + kGridX + kColumnStep * float(column),
                        kGridY + kRowStep * float(row));

    // The pictures repeat on each page while the key does not: index 37 shows picture 8, but its
    // key carries 37 and the pack counted from 0. The key is the button's name, by which
    // sendAction can tell the level.
    const int n = i % LEVELS_PER_PAGE + 1;
    const std::string key = LevelKey{mPack - 1, i}.text();
    auto onButton = [this](ExtendedButton& b) { btnHandler(b); };
    switch (SaveManager::levelStatus[mPack - 1][i]) {
        case Constant::UNLOCKED:
            // An open level shares picture variant 4 with a locked one; what sets it apart is that
            // it is a button and has no padlock.
            addButton(*holder, key, tilePicture(n, 4), nullptr, 0, 0, onButton);
            break;
        case Constant::PLAYED:
            addButton(*holder, key, tilePicture(n, 1), tilePicture(n, 3), 0, 0, onButton);
            break;
        case Constant::EXCELLENT:
            addButton(*holder, key, tilePicture(n, 1), tilePicture(n, 3), 0, 0, onButton);
            addPicture(*holder, texture("love"), kHeartX, kHeartY, false)->setScale(kHeartScale);
            break;
        default:
            // Locked: a picture, which a tap passes by; a drag on it still swipes.
            addPicture(*holder, tilePicture(n, 4), 0, 0);
            addCentred(*holder, texture("gembok"), kPadlockX, kPadlockY, kPadlockScale);
            break;
    }
    return holder;
}

void SubLevelScene::buildLabels() {
    // Pack 3 gives "level angka0003". The label is added to both pages, so it slides along with
    // each of them.
    const std::string packLabel = "level angka000" + std::to_string(mPack);
    for (int page : {kSpring, kWinter}) {
        const float x = kPageWidth * float(page) + kLabelX;
        addCentred(*_bgContainer, texture(packLabel), x, kPackLabelY);
        addCentred(*_bgContainer,
                   texture(page == kSpring ? "level season0001" : "level season0002"), x,
                   kSeasonLabelY);
    }
}

// Swiping is possible only when the touch listener is added, so a closed winter page is shut off
// twice: no listener for drags, and an untouchable arrow that makes swipeTo refuse "salju".
void SubLevelScene::showFirstPage() {
    auto listen = [this] {
        _bgContainer->addEventListener(Event::kTouch, [this](Event& event) {
            if (const auto* touch = dynamic_cast<const platform::display::TouchEvent*>(&event)) {
                swipeHandler(*touch);
            }
        });
    };
    if (mLevelIndex < LEVELS_PER_PAGE) {
        swipeTo("semi", false);
        // LEVELS_PER_PAGE used as an index is level 30, the first one of the winter page.
        const bool winterOpen =
            SaveManager::levelStatus[mPack - 1][LEVELS_PER_PAGE] != Constant::LOCKED;
        if (winterOpen) {
            listen();
        } else if (_btnNext) {
            // Closed for this visit.
            if (TexturePtr locked = texture("next gembok")) {
                _btnNext->resetTextures(std::move(locked));
            }
            _btnNext->setTouchable(false);
        }
    } else {
        // A start index of 30 or more shows the winter page without looking at the level's status.
        // The next arrow is still touchable here, which swipeTo needs.
        swipeTo("salju", false);
        listen();
    }
    _onSwipe = false;
    _swipeCounter = 1;
    // The starting direction is the one that leads to the other page, so a first drag that way is
    // not taken for a turn.
    _swipeDirection = mLevelIndex < LEVELS_PER_PAGE ? SWIPE_LEFT : SWIPE_RIGHT;
}

// ---- Pages -------------------------------------------------------------------------------------

void SubLevelScene::swipeTo(const std::string& target, bool animate) {
    int page = kSpring;
    if (target == "salju") {
        if (!_btnNext || !_btnNext->touchable()) {
            return;
        }
        page = kWinter;
    } else if (target != "semi") {
        platform::Log::write("level page: no page called " + target);
        return;
    }
    // The dots change at once, before the strips have arrived.
    for (int dot : {kSpring, kWinter}) {
        if (mDots[dot]) {
            mDots[dot]->setCurrentFrame(dot == page ? kShownFrame : kOtherFrame);
        }
    }
    const float x = page == kSpring ? 0 : -kPageWidth;
    platform::TweenEngine* engine = animate ? tweens() : nullptr;
    if (!engine) {
        // A slide still running would move the strips away again after they are put in place.
        stopSlides();
        setStripsX(x);
        return;
    }
    for (Sprite* strip : {_bgContainer, _container}) {
        platform::TweenOptions options;
        options.easing = platform::Easing::QuadOut;
        // Both slides last equally long, so one completion is enough to let the buttons work again
        // after a drag.
        if (strip == _bgContainer) {
            options.onComplete = [this] { _onSwipe = false; };
        }
        engine->start(strip, SLIDE_TIME,
                      {platform::property(*strip, "x", &DisplayObject::x, &DisplayObject::setX, x)},
                      std::move(options));
    }
}

void SubLevelScene::setStripsX(float x) {
    _bgContainer->setX(x);
    _container->setX(x);
}

void SubLevelScene::stopSlides() {
    // Only the page's own slides: a music fade or the catalogue's animation runs on.
    if (platform::TweenEngine* engine = tweens()) {
        engine->stopTweensOf(_bgContainer);
        engine->stopTweensOf(_container);
    }
}

// ---- Taps and swipes ---------------------------------------------------------------------------

void SubLevelScene::btnHandler(ExtendedButton& button) {
    // A finger lifted from a tile after a drag also presses that tile. The flag falls only when
    // the slide ends, not at the lift, so such a press opens no level.
    if (_onSwipe) {
        return;
    }
    services().playSFX(SoundManager::SFX_CCLICK);
    if (button.name() == "semi" || button.name() == "salju") {
        swipeTo(button.name());
    } else {
        sendAction(button);
    }
}

void SubLevelScene::swipeHandler(const platform::display::TouchEvent& event) {
    // Counted before the touch is looked up, so events without a touch on the strip count too, and
    // so does the final lift.
    ++_swipeCounter;
    const platform::display::Touch* touch = event.getTouch(_bgContainer);
    if (!touch) {
        return;
    }
    // Measured in the scene, not in the strip: the strip moves with the finger, and its own
    // movement would distort the distance.
    const float x = touch->getLocation(this).x;
    switch (touch->phase()) {
        case TouchPhase::Began:
            // A new touch catches a sliding strip where it is. Stopping the slide also drops its
            // completion, so _onSwipe has to be cleared here.
            _swipeCounter = 1;
            _onSwipe = false;
            stopSlides();
            _moveX = 0;
            _contX = _bgContainer->x();
            _startX = _lastX = x;
            break;
        case TouchPhase::Moved: {
            // This is the direction opposite to the movement. _lastX changes only at a touch's
            // start or a turn, so a small step back is no turn. Started at 400 going left, 350
            // gives -50 and 380 gives -20; only 410, past 400, turns the direction to right and
            // counts from 410.
            const int against = x > _lastX ? SWIPE_LEFT : SWIPE_RIGHT;
            if (x != _lastX) {
                if (_swipeDirection == against) {
                    // A turn: movement is counted afresh from here.
                    _swipeDirection = against == SWIPE_LEFT ? SWIPE_RIGHT : SWIPE_LEFT;
                    _swipeCounter = 1;
                    _moveX = 0;
                    _lastX = x;
                } else {
                    _moveX = x - _lastX;
                }
            }
            if (_swipeCounter > kTapEvents || std::abs(_moveX) > kTapMovement) {
                _onSwipe = true;
            }
            // The strips follow from _startX, which a turn leaves alone, so they do not jump; the
            // clamp stops them at the outer edge of either page.
            setStripsX(std::clamp(_contX + (x - _startX), -kPageWidth, 0.0f));
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            // A touch the display list ended (the game went to the background) settles the page
            // like a lift, rather than leaving it half way with every button ignored.
            endSwipe();
            break;
        default:
            break;
    }
}

// Picks the page on which a released drag comes to rest: a fast flick wins over the place of the
// strips, a slow drag goes by the half they are in.
void SubLevelScene::endSwipe() {
    // A plain tap has moved nothing, so there is no slide and no swipe sound.
    if (_moveX == 0 || _swipeCounter == 1) {
        return;
    }
    // Average units per event, the lift included. From 400 to 370 in three moves the counter is 5
    // at the lift: -30 / 5 = -6, fast enough for winter although the strips have hardly moved.
    const float speed = _moveX / float(_swipeCounter);
    const float stripX = _bgContainer->x();
    const float middle = -kPageWidth / 2;
    bool winter = false;
    if (_swipeDirection == SWIPE_LEFT) {
        winter = speed <= -kFlickSpeed || stripX < middle;
    } else {
        // With the strips exactly in the middle and no flick, both branches return to the page the
        // finger was leaving.
        winter = !(speed >= kFlickSpeed || stripX > middle);
    }
    swipeTo(winter ? "salju" : "semi");
    services().playSFX(SoundManager::SFX_CSWIPE);
}

// ---- Leaving -----------------------------------------------------------------------------------

void SubLevelScene::unload() {
    // A tap that opens a level leaves the settle-back slide running: it must not reach the
    // released strips.
    stopSlides();
    // The fields below only borrow objects that the display list holds, so they are cleared once
    // the children are gone.
    removeChildren(0, -1, true);
    _bgContainer = nullptr;
    _container = nullptr;
    _btnNext = _btnPrev = _btnBack = nullptr;
    mDots = {};
    _sublevelAr.clear();
    // The scene manager loads a page's atlases; the page lets go of them.
    services().unloadAtlas(kAtlas);
    services().unloadAtlas(kBandAtlas);
    // The upper backgrounds are single images outside both atlases and have to be let go one by
    // one.
    services().removeImage(kSpringUpper);
    services().removeImage(kWinterUpper);
}

}  // namespace velmora
