/*
 * Turns touch events into a button's press, cancel and trigger, and keeps what is drawn in step
 * with them. The picture and the text both sit inside one contents sprite, so a single scale,
 * shift or alpha acts on the two together. A touch moves the button between up and down through
 * one pair of methods, and the flag they set decides whether a later move or release still counts.
 * The text field is made by the first write that needs it and placed again from the stored bounds
 * at each further write.
 */
#include "Utils/ExtendedButton.h"

#include <stdexcept>

#include "Utils/PointerCursor.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/Event.h"

namespace velmora {

using platform::TouchPhase;
using platform::display::Event;
using platform::display::Image;
using platform::display::Rectangle;
using platform::display::Sprite;
using platform::display::TextField;
using platform::display::Touch;
using platform::display::TouchEvent;

namespace {

// Checked before anything is built from it.
ExtendedButton::TexturePtr required(ExtendedButton::TexturePtr texture) {
    if (!texture) {
        throw std::invalid_argument("Texture cannot be null");
    }
    return texture;
}

// What reads give while the button has no text field.
constexpr const char* kDefaultFontName = "Verdana";
constexpr float kDefaultFontSize = 12;

}  // namespace

// Members are initialised in the order the header declares them, so mUpState must stay first: the
// fallbacks and the text bounds read it. `down` is copied, not moved, because mScaleWhenDown tests
// it afterwards; a moved-from pointer would give 0.9 even with a down texture.
ExtendedButton::ExtendedButton(TexturePtr up, TexturePtr down, TexturePtr over,
                               const std::string& text)
    : mUpState(required(std::move(up))),
      mDownState(down ? down : mUpState),
      mOverState(over ? std::move(over) : mUpState),
      mTextBounds{0, 0, mUpState->width(), mUpState->height()},
      mScaleWhenDown(down ? 1.0 : 0.9) {
    mContents = addChild(std::make_unique<Sprite>());
    mBackground = mContents->addChild(std::make_unique<Image>(mUpState));
    addEventListener(Event::kTouch, [this](Event& event) {
        if (const auto* touch = dynamic_cast<const TouchEvent*>(&event)) {
            onTouch(*touch);
        }
    });
    if (!text.empty()) {
        setText(text);
    }
}

ExtendedButton::~ExtendedButton() {
    PointerCursor::release(this);
}

void ExtendedButton::onTouch(const TouchEvent& event) {
    const Touch* touch = event.getTouch(this);
    // The button names itself as owner for the arrow too, so its destructor's release matches
    // whichever shape it asked for last.
    PointerCursor::show(mUseHandCursor && mEnabled && touch ? PointerCursor::Shape::Hand
                                                            : PointerCursor::Shape::Arrow,
                        this);
    if (!mEnabled || !touch) {
        mBackground->setTexture(mUpState);
        return;
    }
    switch (touch->phase()) {
        case TouchPhase::Began:
            if (!mIsDown) {
                press();
            }
            break;
        case TouchPhase::Moved:
            // Clearing mIsDown makes the cancel final: bringing the finger back does nothing, and
            // the later Ended finds no press to trigger.
            if (mIsDown && beyondDragMargin(*touch)) {
                resetPress();
            }
            break;
        case TouchPhase::Hover:
            mBackground->setTexture(mOverState);
            break;
        case TouchPhase::Ended:
            if (mIsDown) {
                // Reset comes before the dispatch, so a listener finds isDown() false and whatever
                // it changes on the button is not overwritten afterwards.
                resetPress();
                dispatchEventWith(Event::kTriggered, true);
            }
            break;
        case TouchPhase::Cancelled:
            // The finger is gone without a release: no action.
            if (mIsDown) {
                resetPress();
            }
            break;
        case TouchPhase::Stationary:
            break;
    }
}

void ExtendedButton::press() {
    mBackground->setTexture(mDownState);
    const float s = float(mScaleWhenDown);
    mContents->setScale(s);
    // Half of the lost size goes to each side, which keeps the centre still. At scale 0.9 a
    // picture 200 wide moves right by 0.05 * 200 = 10 and is drawn 180 wide, leaving 10 on both
    // sides.
    mContents->setPosition((1 - s) / 2 * mBackground->width(), (1 - s) / 2 * mBackground->height());
    mIsDown = true;
}

void ExtendedButton::resetPress() {
    mIsDown = false;
    mBackground->setTexture(mUpState);
    mContents->setScale(1);
    mContents->setPosition(0, 0);
}

bool ExtendedButton::beyondDragMargin(const Touch& touch) const {
    // Both in the space at the top of the tree, the stage's, whose units are screen pixels.
    const Rectangle drawn = getBounds(nullptr);
    const double x = touch.globalX(), y = touch.globalY();
    // The margin itself still counts as inside: with the drawn right edge at 300, x = 350 keeps
    // the press and 351 cancels it.
    return x < drawn.left() - MAX_DRAG_DIST || y < drawn.top() - MAX_DRAG_DIST ||
           x > drawn.right() + MAX_DRAG_DIST || y > drawn.bottom() + MAX_DRAG_DIST;
}

void ExtendedButton::setEnabled(bool enabled) {
    if (enabled == mEnabled) {
        return;
    }
    mEnabled = enabled;
    mContents->setAlpha(enabled ? 1.0f : float(mAlphaWhenDisabled));
    // Runs without a press as well, which also takes away a hover picture.
    resetPress();
}

void ExtendedButton::setUpState(TexturePtr texture) {
    if (texture == mUpState) {
        return;
    }
    mUpState = std::move(texture);
    if (!mIsDown) {
        mBackground->setTexture(mUpState);
    }
}

void ExtendedButton::setDownState(TexturePtr texture) {
    if (texture == mDownState) {
        return;
    }
    mDownState = std::move(texture);
    if (mIsDown) {
        mBackground->setTexture(mDownState);
    }
}

// The up texture is stored first because the other two fall back on it. The press scale and text
// bounds keep their earlier values.
void ExtendedButton::resetTextures(TexturePtr up, TexturePtr down, TexturePtr over) {
    mUpState = std::move(up);
    mDownState = down ? std::move(down) : mUpState;
    mOverState = over ? std::move(over) : mUpState;
    mBackground->setTexture(mUpState);
    mBackground->readjustSize();
}

TextField& ExtendedButton::textField() {
    if (!mTextField) {
        auto field = std::make_unique<TextField>(mTextBounds.width, mTextBounds.height);
        field->setHAlign(platform::display::HAlign::Center);
        field->setVAlign(platform::display::VAlign::Center);
        field->setTouchable(false);
        field->setAutoScale(true);
        mTextField = mContents->addChild(std::move(field));
    }
    // Every write places the field from the bounds again.
    mTextField->setBoxSize(mTextBounds.width, mTextBounds.height);
    mTextField->setPosition(mTextBounds.x, mTextBounds.y);
    return *mTextField;
}

// Reads go to the pointer, not through textField(), so asking never creates a field.
std::string ExtendedButton::text() const {
    return mTextField ? mTextField->text() : "";
}

// Unlike the constructor, an empty string here still makes the field.
void ExtendedButton::setText(const std::string& text) {
    textField().setText(text);
}

std::string ExtendedButton::fontName() const {
    return mTextField ? mTextField->fontName() : kDefaultFontName;
}

void ExtendedButton::setFontName(const std::string& name) {
    textField().setFontName(name);
}

float ExtendedButton::fontSize() const {
    return mTextField ? mTextField->fontSize() : kDefaultFontSize;
}

void ExtendedButton::setFontSize(float size) {
    textField().setFontSize(size);
}

std::uint32_t ExtendedButton::fontColor() const {
    return mTextField ? mTextField->color() : 0x000000u;
}

void ExtendedButton::setFontColor(std::uint32_t rgb) {
    textField().setColor(rgb);
}

bool ExtendedButton::fontBold() const {
    return mTextField ? mTextField->bold() : false;
}

void ExtendedButton::setFontBold(bool bold) {
    textField().setBold(bold);
}

void ExtendedButton::setTextBounds(const Rectangle& bounds) {
    mTextBounds = bounds;
    // Called for its effect: it places the field in the new bounds, making one if there is none.
    textField();
}

}  // namespace velmora
