#include "Scene/LevelScene.h"

namespace velmora {

void LevelScene::load(const SceneData&) {}

void LevelScene::unload() {}

}  // namespace velmora
