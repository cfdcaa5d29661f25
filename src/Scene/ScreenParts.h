#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "Utils/ExtendedButton.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"

// The pieces the menu screens are built of: pictures placed by their top-left corner and buttons
// named after their action, each with its own handler.

namespace velmora {

using TexturePtr = std::shared_ptr<platform::display::Texture>;

// A picture at (x, y) of `parent`. A missing texture gives a picture that draws nothing (the
// asset store has logged it).
platform::display::Image* addPicture(platform::display::DisplayObjectContainer& parent,
                                     TexturePtr texture, float x, float y, bool touchable = true);

// Every full-screen background is two pictures: the upper part from y 0 and the lower band at this
// y.
constexpr float LOWER_BAND_Y = 1022;
struct Background {
    platform::display::Image* upper = nullptr;
    platform::display::Image* lower = nullptr;
};
// The two pictures of a background at x of `parent`.
Background addBackground(platform::display::DisplayObjectContainer& parent, TexturePtr upper,
                         TexturePtr lower, float x = 0, bool touchable = false);

// A button named `name` at (x, y) of `parent` that calls `onTriggered` with itself when it is
// released; a pointer hovering over it shows `over` (none: the up picture). Null, with one log
// line, when its picture is missing.
ExtendedButton* addButton(platform::display::DisplayObjectContainer& parent,
                          const std::string& name, TexturePtr up, TexturePtr down, float x, float y,
                          std::function<void(ExtendedButton&)> onTriggered,
                          TexturePtr over = nullptr);

// A two-picture button as the menus draw them: its down picture is also what a hovering pointer
// shows; otherwise as addButton.
ExtendedButton* addTwoPictureButton(platform::display::DisplayObjectContainer& parent,
                                    const std::string& name, TexturePtr up, TexturePtr down,
                                    float x, float y,
                                    std::function<void(ExtendedButton&)> onTriggered);

// A two-picture button of an atlas: the up picture prefix + "0001", the down picture prefix +
// "0002".
ExtendedButton* addAtlasButton(platform::display::DisplayObjectContainer& parent,
                               const std::string& name, const std::string& atlas,
                               const std::string& prefix, float x, float y,
                               std::function<void(ExtendedButton&)> onTriggered);

// The first of the pictures that the atlas does not hold; "" when it holds them all. A screen
// that cannot work without them checks first and stays empty, with one log line.
std::string firstMissing(const std::string& atlas, std::initializer_list<std::string> names);

}  // namespace velmora
