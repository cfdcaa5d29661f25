#pragma once

#include <memory>
#include <string>

#include "Scene/SceneServices.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Sprite.h"

// What every screen shares: screens never open one another, they tell the scene manager what
// the player chose by sending an action, an event on the screen itself whose data is a display
// object named after the action (as a rule the pressed button).
//
// A screen calls the shared services (music, effects, the catalogue's panels, atlases, saving)
// only through services(), never through SoundManager, CatalogModule, SaveManager::save or
// Assets::loadAtlas directly: the scene manager hands every screen it makes its own services
// right after making it, and the route tests put recorders there. Looking textures up in the
// asset store and reading the progress records are done directly.

namespace platform {
class TweenEngine;
}

namespace velmora {

class BaseScene : public platform::display::Sprite {
  public:
    // The action event, and the game page's return to a menu (its data is a text).
    static constexpr const char* BTN_HANDLER = "btnHandler";
    static constexpr const char* BACK_FROM_GAME = "backFromGame";

    // Sends the action named by `named`'s name; not bubbling.
    void sendAction(platform::display::DisplayObject& named);
    // Sends an action that no object of the screen is named after (an overlay that cannot open
    // gives the screen below its closing action so); the object sent lives for the dispatch only.
    void sendAction(const std::string& name);

    // The services this screen calls; the standard ones until it is handed others.
    const SceneServices& services() const;
    void setServices(std::shared_ptr<const SceneServices> services) {
        mServices = std::move(services);
    }

    // What a screen made once does when it is made and that already calls its services (loading
    // the atlases it keeps, applying the saved switches): the scene manager runs it right after
    // handing the screen its services. Most screens make everything in their load instead.
    virtual void init() {}

  protected:
    // The program's tween engine; null, with one log line, without a runtime. A screen stops the
    // tweens of what it releases (TweenEngine::stopTweensOf) before it releases it.
    static platform::TweenEngine* tweens();

  private:
    std::shared_ptr<const SceneServices> mServices;
};

}  // namespace velmora
