/*
 * Builds a page of board-size buttons from one table of names, laying a picture over those packs
 * whose opening level is still locked. Loading reads the lock state once, and every button reports
 * to a single handler that clicks and passes the action on. Unloading drops the children first,
 * then the pictures they were drawn with.
 */
#include "Scene/LevelScene.h"

#include <string>

#include "Scene/ScreenParts.h"
#include "shell/Assets.h"
#include "shell/Constant.h"
#include "shell/SaveManager.h"
#include "shell/SoundManager.h"

namespace velmora {

namespace {

const std::string kAtlas(Constant::ATLAS_LEVELSCENE);
const std::string kBandAtlas(Constant::ATLAS_LEVELSCENE2);
const std::string kUpper = "bgmenuselect_01";

// Two columns, three rows, read left to right and top to bottom.
constexpr float kLeftX = 80, kColumnStep = 340;
constexpr float kTopY = 260, kRowStep = 250;
constexpr float kBackX = 20, kBackY = 1110;

// Each name goes into both the button's name and its texture names, so entries must match the
// atlas.
const std::array<const char*, LevelScene::PACKS> kBoards{"5x5", "6x6", "7x7",
                                                         "8x8", "9x9", "10x10"};

}  // namespace

void LevelScene::load(const SceneData&) {
    addBackground(*this, Assets::getImage(kUpper),
                  Assets::getTexture(kBandAtlas, "BGMENUSELECT_02"));

    auto onButton = [this](ExtendedButton& button) { btnHandler(button); };
    for (int i = 0; i < PACKS; ++i) {
        const std::string board = kBoards[i];
        // For i = 3 the column is 1 and the row is 1, giving x = 80 + 340 = 420 and y = 260 + 250
        // = 510.
        const float x = kLeftX + kColumnStep * float(i % 2);
        const float y = kTopY + kRowStep * float(i / 2);
        mButtons[i] = addTwoPictureButton(
            *this, "Level" + board, Assets::getTexture(kAtlas, "level" + board + "_up"),
            Assets::getTexture(kAtlas, "level" + board + "_down"), x, y, onButton);
        // Packs count from 1 here, so i = 3 is the first with a lock; earlier entries of mLocks
        // stay null.
        if (i + 1 >= FIRST_LOCKABLE) {
            // Shown, it lies over the button and takes its touches without answering them.
            mLocks[i] =
                addPicture(*this, Assets::getTexture(kAtlas, "level" + board + "_locked"), x, y);
            mLocks[i]->setVisible(SaveManager::levelStatus[i][OPENING_LEVEL] == Constant::LOCKED);
        }
    }
    addTwoPictureButton(*this, "BackToTitleScreen", Assets::getTexture(kAtlas, "back0001"),
                        Assets::getTexture(kAtlas, "back0002"), kBackX, kBackY, onButton);
}

void LevelScene::btnHandler(ExtendedButton& button) {
    services().playSFX(SoundManager::SFX_CCLICK);
    sendAction(button);
}

void LevelScene::unload() {
    removeChildren(0, -1, true);
    // These pointers do not own the removed children, so they are cleared with them.
    mButtons = {};
    mLocks = {};
    // The scene manager loads a page's atlases; the page lets go of them.
    services().unloadAtlas(kAtlas);
    services().unloadAtlas(kBandAtlas);
    services().removeImage(kUpper);
}

}  // namespace velmora
