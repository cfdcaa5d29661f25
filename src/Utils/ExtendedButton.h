#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Geometry.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchEvent.h"

// The push button of every screen: a picture with up, down and hover textures and optional
// centred text. A press shrinks the picture about its centre, dragging the finger far off cancels
// it for good, and lifting the finger dispatches a bubbling "triggered".

namespace velmora {

class ExtendedButton : public platform::display::DisplayObjectContainer {
  public:
    using TexturePtr = std::shared_ptr<platform::display::Texture>;

    // How far a pressed finger may leave the drawn button, in stage pixels, before the press is
    // cancelled; stage pixels so that the feel is the same whatever the screen's fit scale.
    static constexpr double MAX_DRAG_DIST = 50;

    // A missing down or hover texture is the up texture; without a down texture the press
    // shrinks the picture instead. Throws std::invalid_argument "Texture cannot be null" without
    // an up texture.
    explicit ExtendedButton(TexturePtr up, TexturePtr down = nullptr, TexturePtr over = nullptr,
                            const std::string& text = "");
    // A hand this button put up goes with it.
    ~ExtendedButton() override;

    bool enabled() const { return mEnabled; }
    // A change fades the button in or out and ends any press.
    void setEnabled(bool enabled);
    double scaleWhenDown() const { return mScaleWhenDown; }
    void setScaleWhenDown(double scale) { mScaleWhenDown = scale; }
    double alphaWhenDisabled() const { return mAlphaWhenDisabled; }
    // Takes effect at the next disabling.
    void setAlphaWhenDisabled(double alpha) { mAlphaWhenDisabled = alpha; }
    bool isDown() const { return mIsDown; }

    const TexturePtr& upState() const { return mUpState; }
    void setUpState(TexturePtr texture);
    const TexturePtr& downState() const { return mDownState; }
    void setDownState(TexturePtr texture);
    const TexturePtr& overState() const { return mOverState; }
    void setOverState(TexturePtr texture) { mOverState = std::move(texture); }
    // Replaces all three textures and sizes the picture to the up texture.
    void resetTextures(TexturePtr up, TexturePtr down = nullptr, TexturePtr over = nullptr);

    // Reads without text give the text field's defaults; a write makes the field.
    std::string text() const;
    void setText(const std::string& text);
    std::string fontName() const;
    void setFontName(const std::string& name);
    float fontSize() const;
    void setFontSize(float size);
    std::uint32_t fontColor() const;
    void setFontColor(std::uint32_t rgb);
    bool fontBold() const;
    void setFontBold(bool bold);
    // Where the text lies inside the button.
    platform::display::Rectangle textBounds() const { return mTextBounds; }
    void setTextBounds(const platform::display::Rectangle& bounds);

    bool useHandCursor() const { return mUseHandCursor; }
    void setUseHandCursor(bool on) { mUseHandCursor = on; }

    // What shrinks and fades, and the picture inside it.
    platform::display::Sprite* contents() const { return mContents; }
    platform::display::Image* background() const { return mBackground; }

  private:
    void onTouch(const platform::display::TouchEvent& event);
    void press();
    void resetPress();
    bool beyondDragMargin(const platform::display::Touch& touch) const;
    platform::display::TextField& textField();

    TexturePtr mUpState;
    TexturePtr mDownState;
    TexturePtr mOverState;
    platform::display::Sprite* mContents = nullptr;
    platform::display::Image* mBackground = nullptr;
    platform::display::TextField* mTextField = nullptr;
    platform::display::Rectangle mTextBounds;
    double mScaleWhenDown;
    double mAlphaWhenDisabled = 0.5;
    bool mEnabled = true;
    bool mIsDown = false;
    bool mUseHandCursor = true;
};

}  // namespace velmora
