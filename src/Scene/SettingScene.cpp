#include "Scene/SettingScene.h"

namespace velmora {

SettingScene::SettingScene() {
    setVisible(false);
}

void SettingScene::load(bool gameMode) {
    mGameMode = gameMode;
    raiseToTop();
    setVisible(true);
}

void SettingScene::removeBlackScene() {}

}  // namespace velmora
