#include "Scene/CreditScene.h"

namespace velmora {

CreditScene::CreditScene() {
    setVisible(false);
}

void CreditScene::load() {
    raiseToTop();
    setVisible(true);
}

void CreditScene::unload() {
    setVisible(false);
}

}  // namespace velmora
