#include "Scene/TutorScene.h"

namespace velmora {

TutorScene::TutorScene() {
    setVisible(false);
}

void TutorScene::load(int startPage, const std::string& caller) {
    mStartPage = startPage;
    mCaller = caller;
    raiseToTop();
    setVisible(true);
}

}  // namespace velmora
