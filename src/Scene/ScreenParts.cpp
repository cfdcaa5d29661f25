/*
 * Builds pictures and buttons, hands their ownership to a parent container and gives the caller
 * plain pointers for later changes. The button helpers stack up: the atlas form looks up two
 * textures, the two-picture form reuses the down picture for hovering, and addButton makes the
 * object and its listener. Only addButton can return null, so callers check with firstMissing
 * before they use buttons unguarded.
 */
#include "Scene/ScreenParts.h"

#include <utility>

#include "platform/display/Event.h"
#include "platform/runtime/Log.h"
#include "shell/Assets.h"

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
                          std::function<void(ExtendedButton&)> onTriggered, TexturePtr over) {
    // Tested before anything is moved or created, so a missing up picture leaves the parent
    // unchanged. Missing down or over pictures are not checked.
    if (!up) {
        platform::Log::write("button " + name + " left out: its picture is missing");
        return nullptr;
    }
    auto button = std::make_unique<ExtendedButton>(std::move(up), std::move(down), std::move(over));
    button->setName(name);
    button->setPosition(x, y);
    // Taken before ownership moves to the parent. The listener passes this pointer on, so a
    // handler shared by several buttons can read the name the button has at that moment.
    ExtendedButton* raw = button.get();
    button->addEventListener(platform::display::Event::kTriggered,
                             [raw, onTriggered = std::move(onTriggered)](
                                 platform::display::Event&) { onTriggered(*raw); });
    return parent.addChild(std::move(button));
}

ExtendedButton* addTwoPictureButton(platform::display::DisplayObjectContainer& parent,
                                    const std::string& name, TexturePtr up, TexturePtr down,
                                    float x, float y,
                                    std::function<void(ExtendedButton&)> onTriggered) {
    // Copied in its own statement: the order in which arguments are set up is not fixed, so
    // copying down beside its move in one call could yield an empty pointer.
    TexturePtr over = down;
    return addButton(parent, name, std::move(up), std::move(down), x, y, std::move(onTriggered),
                     std::move(over));
}

ExtendedButton* addAtlasButton(platform::display::DisplayObjectContainer& parent,
                               const std::string& name, const std::string& atlas,
                               const std::string& prefix, float x, float y,
                               std::function<void(ExtendedButton&)> onTriggered) {
    // The prefix is used as it is, spaces included: "main menu" looks up "main menu0001" and "main
    // menu0002".
    return addTwoPictureButton(parent, name, Assets::getTexture(atlas, prefix + "0001"),
                               Assets::getTexture(atlas, prefix + "0002"), x, y,
                               std::move(onTriggered));
}

// Checks in list order and stops at the first gap, so a log line made from the result names one
// picture even when several are missing.
std::string firstMissing(const std::string& atlas, std::initializer_list<std::string> names) {
    for (const std::string& name : names) {
        if (!Assets::getTexture(atlas, name)) {
            return name;
        }
    }
    return "";
}

}  // namespace velmora
