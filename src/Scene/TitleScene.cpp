#include "Scene/TitleScene.h"

#include "catalog/CatalogModule.h"
#include "shell/SoundManager.h"

namespace velmora {

void TitleScene::load(const SceneData& data) {
    const std::string* word = data.empty() ? nullptr : std::get_if<std::string>(&data.front());
    // The scene manager leaves the music to a page loaded with a medal; with no award to play
    // first, the menu music starts at once.
    if (word && *word != "NULL") {
        SoundManager::playBGM(SoundManager::BGM_CMENU, true);
    }
    CatalogModule::showNews();
}

void TitleScene::unload() {}

void TitleScene::refresh() {}

}  // namespace velmora
