#pragma once

#include "Scene/BaseScene.h"

// The credits overlay, opened from the settings in menu mode. It is made once and stays in the
// scene; the scene manager empties it when it sends "CloseCredit".

namespace velmora {

class CreditScene : public BaseScene {
  public:
    CreditScene();

    virtual void load();
    virtual void unload();
};

}  // namespace velmora
