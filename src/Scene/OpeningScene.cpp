/*
 * Runs the opening as a chain of alpha fades, in which the completion of one starts the next. From
 * play it goes through the logo and three slides to finish, and the Skip button can jump to finish
 * once the slides are up. Covers lie over the slide and fade to uncover it, and a black layer
 * closes the last one. The finish method runs once, stops the tweens, frees the pictures, removes
 * the scene and then calls the completion.
 */
#include "Scene/OpeningScene.h"

#include <string>
#include <utility>

#include "Scene/ScreenParts.h"
#include "Utils/ExtendedButton.h"
#include "platform/display/Disposal.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/TweenProperty.h"
#include "shell/Assets.h"
#include "shell/Constant.h"

namespace velmora {

namespace {

using platform::display::DisplayObject;
using platform::display::Event;
using platform::display::Image;
using platform::display::Quad;

const std::string kAtlas(Constant::ATLAS_OPENING);
// Must list each picture the slides load by name, since finish releases them from this list.
constexpr const char* kPictures[] = {"slide1", "slide2", "slide3", "tutup1", "tutup2", "tutup3"};
// Skip's distance from the top right corner.
constexpr float kSkipMargin = 20;

}  // namespace

OpeningScene::~OpeningScene() {
    stopFades();
}

// The fades stop before the base class disposes of the children they write to.
void OpeningScene::dispose() {
    stopFades();
    BaseScene::dispose();
}

void OpeningScene::stopFades() {
    // Gone without finishing (the program ends during the opening): no fade may write to it.
    platform::TweenEngine* engine = tweens();
    if (!engine) {
        return;
    }
    // These four are the parts that get faded; the slide itself just changes its texture. After
    // finish the pointers are null and nothing is left to stop.
    for (const DisplayObject* part : std::initializer_list<const DisplayObject*>{
             _quendrilLogo, _imgTutup1, _imgTutup2, _bgBlack}) {
        if (part) {
            engine->stopTweensOf(part);
        }
    }
}

// Fades from the object's present alpha after the delay, then calls next. Without an engine
// neither happens, which is why play checks for one before the chain begins.
void OpeningScene::fade(DisplayObject& object, double alpha, double seconds, double delay,
                        std::function<void()> next) {
    platform::TweenEngine* engine = tweens();
    if (!engine) {
        return;
    }
    platform::TweenOptions options;
    options.delay = delay;
    options.onComplete = std::move(next);
    engine->start(&object, seconds,
                  {platform::property(object, "alpha", &DisplayObject::alpha,
                                      &DisplayObject::setAlpha, alpha)},
                  std::move(options));
}

// ---- The timeline -----------------------------------------------------------------------------

void OpeningScene::play() {
    // Without a runtime (logged) there is no timeline to run.
    if (!tweens()) {
        return;
    }
    services().loadAtlas(kAtlas);
    const auto logo = Assets::getTexture(kAtlas, "QUENDRIL_LOGO");
    // The logo is centred by its own size; if its texture is missing, it is placed at 0, 0 instead
    // of reading a null width.
    _quendrilLogo =
        addPicture(*this, logo, logo ? float(Constant::REAL_WIDTH - logo->width()) / 2 : 0,
                   logo ? float(Constant::REAL_HEIGHT - logo->height()) / 2 : 0, false);
    _quendrilLogo->setAlpha(0);
    fade(*_quendrilLogo, 1, LOGO_FADE, 0,
         [this] { fade(*_quendrilLogo, 0, LOGO_FADE, 0, [this] { showSlides(); }); });
}

void OpeningScene::showSlides() {
    // The order of adding is the order of drawing: the slide, the two covers, the black layer, and
    // Skip on top, where it can still be pressed while the black comes in.
    _imgSlide = addPicture(*this, Assets::getImage("slide1"), 0, 0, false);
    _imgTutup1 = addPicture(*this, Assets::getImage("tutup1"), 0, 0, false);
    _imgTutup2 = addPicture(*this, Assets::getImage("tutup2"), 0, 0, false);
    auto black =
        std::make_unique<Quad>(float(Constant::REAL_WIDTH), float(Constant::REAL_HEIGHT), 0x000000);
    black->setAlpha(0);
    black->setTouchable(false);
    _bgBlack = addChild(std::move(black));

    const auto skip = Assets::getTexture(kAtlas, "skip0001");
    const float skipX = float(Constant::REAL_WIDTH) - (skip ? skip->width() : 0) - kSkipMargin;
    // No click: the opening ends at once.
    _btnSkip = addAtlasButton(*this, "Skip", kAtlas, "skip", skipX, kSkipMargin,
                              [this](ExtendedButton&) { finish(); });

    // The covers go one after the other: the second waits COVER_PAUSE after the first is gone, and
    // its end brings the second slide.
    fade(*_imgTutup1, 0, COVER_FADE, 0,
         [this] { fade(*_imgTutup2, 0, COVER_FADE, COVER_PAUSE, [this] { showSecondSlide(); }); });
}

void OpeningScene::showSecondSlide() {
    _imgSlide->setTexture(Assets::getImage("slide2"));
    _imgSlide->readjustSize();
    // The first cover is used again with a new picture. Its earlier fade left it at alpha 0, so it
    // must be made opaque before it can fade once more.
    _imgTutup1->setTexture(Assets::getImage("tutup3"));
    _imgTutup1->readjustSize();
    _imgTutup1->setAlpha(1);
    fade(*_imgTutup1, 0, COVER_FADE, COVER_PAUSE, [this] { showThirdSlide(); });
}

void OpeningScene::showThirdSlide() {
    // Shown at the second slide's size.
    _imgSlide->setTexture(Assets::getImage("slide3"));
    // The black layer has been at alpha 0 since showSlides; here it covers the slide after
    // LAST_PAUSE, and its end closes the opening.
    fade(*_bgBlack, 1, COVER_FADE, LAST_PAUSE, [this] { finish(); });
}

// ---- The end ----------------------------------------------------------------------------------

void OpeningScene::finish() {
    // Both Skip and the last fade lead here, so the flag lets just the first of them through and
    // the completion runs once.
    if (mFinished) {
        return;
    }
    mFinished = true;
    // The opening may be ending inside its Skip button's own event, or inside a tween's
    // completion; either way it is destroyed only when this scope closes, after the completion.
    platform::display::DisposalScope scope;
    // Comes before the pictures are removed, so that no fade is left to write to them.
    if (platform::TweenEngine* engine = tweens()) {
        engine->reset();
    }
    if (_btnSkip) {
        _btnSkip->removeEventListeners(Event::kTriggered);
        removeChild(_btnSkip, true);
        _btnSkip = nullptr;
    }
    services().unloadAtlas(kAtlas);
    for (const char* name : kPictures) {
        services().removeImage(name);
    }
    for (Image* part : {_imgSlide, _imgTutup1, _imgTutup2}) {
        if (part) {
            removeChild(part, true);
        }
    }
    // Cleared before the scene is disposed of, because dispose calls stopFades, which reads these
    // pointers.
    _imgSlide = _imgTutup1 = _imgTutup2 = nullptr;
    _quendrilLogo = nullptr;
    _bgBlack = nullptr;
    // Moved to a local so that the call below does not depend on the scene's own field after the
    // scene has been taken down.
    auto onComplete = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (parent()) {
        removeFromParent(true);
    } else {
        // A scene that was not added to a parent still has to release its children.
        dispose();
    }
    if (onComplete) {
        onComplete();
    }
}

}  // namespace velmora
