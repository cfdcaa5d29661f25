#pragma once

#include "Scene/BaseScene.h"

// The settings overlay, over the title page (menu mode) or the game page (game mode). It is
// made once, stays in the scene, raises itself when loaded and hides itself when it closes.

namespace velmora {

class SettingScene : public BaseScene {
  public:
    SettingScene();

    virtual void load(bool gameMode);
    // Takes back the dark cover laid over the settings while the tutorial was open on them.
    virtual void removeBlackScene();

    bool gameMode() const { return mGameMode; }

  private:
    bool mGameMode = false;
};

}  // namespace velmora
