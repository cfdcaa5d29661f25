#include "Scene/ScreenParts.h"

#include <utility>

#include "platform/display/Event.h"
#include "platform/runtime/Log.h"

namespace velmora {

platform::display::Image* addPicture(platform::display::DisplayObjectContainer& parent,
                                     TexturePtr texture, float x, float y, bool touchable) {
    auto picture = std::make_unique<platform::display::Image>(std::move(texture));
    picture->setPosition(x, y);
    picture->setTouchable(touchable);
    return parent.addChild(std::move(picture));
}

Background addBackground(platform::display::DisplayObjectContainer& parent, TexturePtr upper,
                         TexturePtr lower, float x, bool touchable) {
    Background background;
    background.upper = addPicture(parent, std::move(upper), x, 0, touchable);
    background.lower = addPicture(parent, std::move(lower), x, LOWER_BAND_Y, touchable);
    return background;
}

ExtendedButton* addButton(platform::display::DisplayObjectContainer& parent,
                          const std::string& name, TexturePtr up, TexturePtr down, float x, float y,
                          std::function<void(ExtendedButton&)> onTriggered) {
    if (!up) {
        platform::Log::write("button " + name + " left out: its picture is missing");
        return nullptr;
    }
    auto button = std::make_unique<ExtendedButton>(std::move(up), std::move(down));
    button->setName(name);
    button->setPosition(x, y);
    ExtendedButton* raw = button.get();
    button->addEventListener(platform::display::Event::kTriggered,
                             [raw, onTriggered = std::move(onTriggered)](
                                 platform::display::Event&) { onTriggered(*raw); });
    return parent.addChild(std::move(button));
}

}  // namespace velmora
