#include "Scene/BaseScene.h"

namespace velmora {

void BaseScene::sendAction(platform::display::DisplayObject& named) {
    dispatchEventWith(BTN_HANDLER, false, &named);
}

}  // namespace velmora
