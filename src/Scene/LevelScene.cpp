#include "Scene/LevelScene.h"

#include <string>

#include "shell/Assets.h"
#include "shell/Constant.h"

namespace velmora {

void LevelScene::load(const SceneData&) {}

void LevelScene::unload() {
    // The scene manager loads a page's atlases; the page lets go of them.
    Assets::unloadAtlas(std::string(Constant::ATLAS_LEVELSCENE));
    Assets::unloadAtlas(std::string(Constant::ATLAS_LEVELSCENE2));
}

}  // namespace velmora
