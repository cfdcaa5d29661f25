#include "Scene/BaseScene.h"

namespace velmora {

void BaseScene::sendAction(platform::display::DisplayObject& named) {
    dispatchEventWith(BTN_HANDLER, false, &named);
}

const SceneServices& BaseScene::services() const {
    if (mServices) {
        return *mServices;
    }
    static const SceneServices standard = SceneServices::standard();
    return standard;
}

}  // namespace velmora
