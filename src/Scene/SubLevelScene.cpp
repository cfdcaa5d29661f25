#include "Scene/SubLevelScene.h"

#include <string>

#include "platform/runtime/Log.h"
#include "shell/Constant.h"

namespace velmora {

void SubLevelScene::load(const SceneData& data) {
    const int* pack = data.size() == 2 ? std::get_if<int>(&data[0]) : nullptr;
    const int* level = data.size() == 2 ? std::get_if<int>(&data[1]) : nullptr;
    if (!pack || !level) {
        platform::Log::write("level page loaded without a pack and a level index");
        return;
    }
    mPack = *pack;
    mLevelIndex = *level;
}

void SubLevelScene::unload() {
    // The scene manager loads a page's atlases; the page lets go of them.
    services().unloadAtlas(std::string(Constant::ATLAS_SUBLEVELSCENE));
    services().unloadAtlas(std::string(Constant::ATLAS_SUBLEVELSCENE2));
}

}  // namespace velmora
