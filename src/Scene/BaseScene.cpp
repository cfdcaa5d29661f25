/*
 * Lets a screen announce named actions as events and reach its services and the running program's
 * tween engine.
 */
#include "Scene/BaseScene.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace velmora {

void BaseScene::sendAction(platform::display::DisplayObject& named) {
    dispatchEventWith(BTN_HANDLER, false, &named);
}

void BaseScene::sendAction(const std::string& name) {
    // This sprite dies when the call returns, so listeners may read its name but must not keep the
    // pointer.
    platform::display::Sprite named;
    named.setName(name);
    sendAction(named);
}

const SceneServices& BaseScene::services() const {
    if (mServices) {
        return *mServices;
    }
    // Built once, at the first call that finds no services set, then shared by all such screens.
    static const SceneServices standard = SceneServices::standard();
    return standard;
}

platform::TweenEngine* BaseScene::tweens() {
    if (platform::Runtime* runtime = platform::Runtime::current()) {
        return &runtime->tweens();
    }
    platform::Log::write("a screen has no runtime to run its tweens on");
    return nullptr;
}

}  // namespace velmora
