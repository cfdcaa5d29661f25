#include "Scene/LevelScene.h"

#include <string>

#include "shell/Constant.h"

namespace velmora {

void LevelScene::load(const SceneData&) {}

void LevelScene::unload() {
    // The scene manager loads a page's atlases; the page lets go of them.
    services().unloadAtlas(std::string(Constant::ATLAS_LEVELSCENE));
    services().unloadAtlas(std::string(Constant::ATLAS_LEVELSCENE2));
}

}  // namespace velmora
