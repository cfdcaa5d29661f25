#include "Scene/TitleScene.h"

#include <memory>

#include "platform/display/Image.h"
#include "shell/Assets.h"
#include "shell/Constant.h"
#include "shell/SoundManager.h"

namespace velmora {

namespace {

const std::string kBackground = "bgtitlescreenback_01";
const std::string kAtlas(Constant::ATLAS_TITLESCENE);

}  // namespace

void TitleScene::load(const SceneData& data) {
    using platform::display::Image;
    auto upper = std::make_unique<Image>(Assets::getImage(kBackground));
    upper->setTouchable(false);
    addChild(std::move(upper));
    auto lower = std::make_unique<Image>(Assets::getTexture(kAtlas, "BGTITLESCREENBACK_02"));
    lower->setTouchable(false);
    lower->setY(1022);
    addChild(std::move(lower));

    const std::string* word = data.empty() ? nullptr : std::get_if<std::string>(&data.front());
    // The scene manager leaves the music to a page loaded with a medal; with no award to play
    // first, the menu music starts at once.
    if (word && *word != "NULL") {
        services().playBGM(SoundManager::BGM_CMENU, true, "default");
    }
    services().showNews();
}

void TitleScene::unload() {
    removeChildren(0, -1, true);
    services().unloadAtlas(kAtlas);
    services().removeImage(kBackground);
}

void TitleScene::refresh() {}

}  // namespace velmora
