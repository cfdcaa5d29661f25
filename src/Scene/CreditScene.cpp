/*
 * Runs one showing of the credits: load builds the pictures and connects the frame and touch
 * handlers, onEnterFrame walks through the steps, and both the finished fade and a lifted finger
 * end in sendClose. The scene owns the tween but lends it to a juggler, so unload, dispose and the
 * destructor all call stopFade first. unload puts the members back to the state a new load starts
 * from.
 */
#include "Scene/CreditScene.h"

#include <string>
#include <utility>

#include "Scene/ScreenParts.h"
#include "platform/display/Juggler.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/Log.h"
#include "shell/Assets.h"
#include "shell/Constant.h"

namespace velmora {

namespace {

using platform::display::Event;
using platform::display::Image;
using platform::display::Quad;
using platform::display::Sprite;

const std::string kBackground = "BGCredit";
const std::string kCredit1 = "credit1";
const std::string kCredit2 = "credit2";
// Where the two pictures stand in the roll.
constexpr float kCreditX = 170;
constexpr float kCredit1Y = 1100;
constexpr float kCredit2Y = 3200;

}  // namespace

CreditScene::CreditScene()
    : _tween(std::make_unique<platform::display::Tween>(nullptr, FADE_SECONDS)) {
    setVisible(false);
}

CreditScene::~CreditScene() {
    stopFade();
}

void CreditScene::dispose() {
    stopFade();
    BaseScene::dispose();
}

void CreditScene::load() {
    raiseToTop();
    setVisible(true);

    _bgCredit = addPicture(*this, Assets::getImage(kBackground), 0, 0);
    _bgCredit->setBlendMode(platform::display::BlendMode::None);
    auto roll = std::make_unique<Sprite>();
    // sendClose passes this sprite as the action's data, so its name is what tells the receiver to
    // close the credits.
    roll->setName(CLOSE);
    _creditCont = addChild(std::move(roll));
    auto black =
        std::make_unique<Quad>(float(Constant::REAL_WIDTH), float(Constant::REAL_HEIGHT), 0x000000);
    black->setAlpha(0);
    _bgBlack = addChild(std::move(black));

    _credit1 = addPicture(*_creditCont, Assets::getImage(kCredit1), kCreditX, kCredit1Y);
    _credit2 = addPicture(*_creditCont, Assets::getImage(kCredit2), kCreditX, kCredit2Y);

    _step = 0;
    _endTween = false;
    mFrame = on(Event::kEnterFrame, [this](Event&) { onEnterFrame(); });
    mTouch = on(Event::kTouch, [this](Event& event) {
        const auto* touch = dynamic_cast<const platform::display::TouchEvent*>(&event);
        if (touch && !touch->touches().empty() &&
            touch->touches().front().phase() == platform::TouchPhase::Ended) {
            sendClose();
        }
    });
}

void CreditScene::onEnterFrame() {
    if (_endTween || !_creditCont) {
        return;
    }
    // One step runs per frame. From y 0 the roll reaches -2802 on frame 1401, the first value
    // below ROLL_END; "credit1" then goes from 1100 to 348 in 376 frames, and the next frame
    // starts the fade.
    switch (_step) {
        case 0:
            _creditCont->setY(_creditCont->y() - ROLL_STEP);
            if (_creditCont->y() < ROLL_END) {
                _step = 1;
            }
            break;
        case 1:
            _credit1->setY(_credit1->y() - ROLL_STEP);
            if (_credit1->y() < CREDIT1_END) {
                _step = 2;
            }
            break;
        default: {
            // Set before the fade starts, so the following frames return at the top and do not aim
            // the tween again.
            _endTween = true;
            _tween->reset(_bgBlack, FADE_SECONDS, platform::display::transitions::linear);
            _tween->fadeTo(1);
            _tween->setOnComplete([this] { sendClose(); });
            if (platform::display::Juggler* clock = services().animationClock) {
                clock->add(_tween.get());
            } else {
                // Without a clock the tween would never advance and its completion would never
                // send the close, so it is sent here.
                platform::Log::write("credits: no animation clock; closed without the fade");
                sendClose();
            }
            break;
        }
    }
}

void CreditScene::sendClose() {
    if (_creditCont) {
        sendAction(*_creditCont);
    }
}

void CreditScene::stopFade() {
    _tween->removeFromJugglers();
    // Aimed at nothing, with no completion: a fade stopped half way can never send.
    _tween->reset(nullptr, FADE_SECONDS);
}

void CreditScene::unload() {
    stopFade();
    setVisible(false);
    // An overlay that is not loaded has only its fade stopped and itself hidden; there is nothing
    // else to release.
    if (!showing()) {
        return;
    }
    mFrame.reset();
    mTouch.reset();
    for (platform::display::DisplayObject* part :
         std::initializer_list<platform::display::DisplayObject*>{_bgCredit, _bgBlack}) {
        if (part) {
            removeChild(part, true);
        }
    }
    if (_creditCont) {
        _creditCont->removeChildren(0, -1, true);
    }
    // The pictures have left the display list by now, so the images are given back after their
    // last use here.
    services().removeImage(kBackground);
    services().removeImage(kCredit1);
    services().removeImage(kCredit2);
    if (_creditCont) {
        // The roll carries the close action; the display list destroys it once the dispatch
        // that carried it is over.
        removeChild(_creditCont, true);
    }
    _bgCredit = nullptr;
    _bgBlack = nullptr;
    _credit1 = _credit2 = nullptr;
    _creditCont = nullptr;
    _endTween = false;
    _step = 0;
}

}  // namespace velmora
