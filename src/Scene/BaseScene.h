#pragma once

#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/Sprite.h"

// What every screen shares: screens never open one another, they tell the scene manager what
// the player chose by sending an action, an event on the screen itself whose data is a display
// object named after the action (as a rule the pressed button).

namespace velmora {

class BaseScene : public platform::display::Sprite {
  public:
    // The action event, and the game page's return to a menu (its data is a text).
    static constexpr const char* BTN_HANDLER = "btnHandler";
    static constexpr const char* BACK_FROM_GAME = "backFromGame";

    // Sends the action named by `named`'s name; not bubbling.
    void sendAction(platform::display::DisplayObject& named);
};

}  // namespace velmora
