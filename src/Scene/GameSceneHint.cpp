// The hint: the choice of a couple under the dark layer, the drawing of its stored solution path
// on the hint layer, and the test after every drag of whether the player has followed it.

#include <string>

#include "Scene/GameScene.h"
#include "data/Hint.h"
#include "platform/runtime/Log.h"
#include "puzzle/HintPath.h"
#include "puzzle/LevelString.h"
#include "shell/Constant.h"
#include "shell/Module.h"
#include "shell/SaveManager.h"

namespace velmora {

// Covers a hint from the tap on the Hint button to the followed path. openHint pauses the game and
// shows the characters as buttons; a tap on one brings its number to showHint, which copies the
// stored path onto the hint tiles, spends a hint and ends through closeHint, which resumes play.
// showHint leaves the colour and the tiles in _hintColor and _hintWay, and hintTest reads them
// after a drag. The hint layer is unflattened before its tiles change and flattened again by
// closeHint or hintTest.
std::string_view GameScene::solutionString() const {
    if (LEVEL < 1 || LEVEL >= static_cast<int>(Hint::HINTSTRING.size()) || SUBLEVEL < 0 ||
        SUBLEVEL >= static_cast<int>(Hint::HINTSTRING[LEVEL].size())) {
        platform::Log::write("ERROR :: no solution string for pack " + std::to_string(LEVEL) +
                             " level " + std::to_string(SUBLEVEL));
        return {};
    }
    return Hint::HINTSTRING[LEVEL][SUBLEVEL];
}

void GameScene::openHint() {
    if (_gamePhase != PLAY) {
        return;
    }
    pause();
    showBlackLayer("hint");
    for (ExtendedButton* choice : _selectChar) {
        choice->setVisible(true);
    }
    if (_anyKeyText) {
        _anyKeyText->setVisible(true);
    }
}

void GameScene::closeHint(const platform::display::TouchEvent* event) {
    // Without an event the choice closes at once, which is how showHint calls it. From the dark
    // layer, a touch that has just begun or is moving is passed over.
    if (event && (event->touches().empty() ||
                  event->touches().front().phase() != platform::TouchPhase::Ended)) {
        return;
    }
    for (ExtendedButton* choice : _selectChar) {
        choice->setVisible(false);
    }
    removeBlackLayer();
    if (_anyKeyText) {
        _anyKeyText->setVisible(false);
    }
    if (_hintContainer) {
        _hintContainer->flatten();
    }
    resume();
}

void GameScene::showHint(const std::string& type) {
    // The choice's buttons are named after the couple type + 1.
    const std::optional<int> number = puzzle::parseField(type, false);
    // The button's "3" means couple type 2. A text that does not parse as a number becomes kNone.
    const int coupleType = number ? *number - 1 : puzzle::kNone;
    const Couple* male = nullptr;
    for (const Couple* character : _coupAr) {
        if (character->GENDER() == Constant::MALE && character->TYPE() == coupleType) {
            male = character;
            break;
        }
    }
    // This return comes before the counter is touched, so a failed hint costs nothing.
    if (!male || !_hintContainer) {
        platform::Log::write("ERROR :: no couple on the board for the hint " + type);
        closeHint();
        return;
    }

    _hintContainer->unflatten();
    // The head tile carries the couple's colour after the level's shift; the table holds the
    // couple type itself.
    _hintColor = _board.tile(_board.tileAt(male->MTX(), male->MTY())).COLOR();
    const puzzle::HintPath path =
        puzzle::readHintPath(solutionString(), coupleType, static_cast<int>(_hintAr.size()));
    for (const std::string& problem : path.problems) {
        platform::Log::write("ERROR :: solution string of pack " + std::to_string(LEVEL) +
                             " level " + std::to_string(SUBLEVEL) + ": " + problem);
    }
    _hintWay.clear();
    // One pass over the tiles serves both lists, so the steps must ascend by tile without repeats.
    // With steps on tiles 4 and 9, tiles 0 to 3 are hidden, 4 takes the first step, 5 to 8 are
    // hidden and 9 takes the second.
    std::size_t next = 0;
    for (int id = 0; id < static_cast<int>(_hintAr.size()); ++id) {
        TileHint& hint = *_hintAr[id];
        if (next < path.steps.size() && path.steps[next].tile == id) {
            const puzzle::HintStep& step = path.steps[next++];
            _hintWay.push_back(id);
            // The colour first: the pieces take it when their directions are set.
            hint.setCOLOR(_hintColor);
            hint.setNEXT(step.next);
            hint.setPREV(step.prev);
            hint.setLINEDIRECTIONNEXT(step.directionNext);
            hint.setLINEDIRECTIONPREV(step.directionPrev);
            hint.setVisible(true);
        } else {
            hint.setVisible(false);
        }
    }
    if (_btnHint) {
        _btnHint->setEnabled(false);
    }

    const int left = std::max(Module::decode(SaveManager::totalHintLeft) - 1, 0);
    SaveManager::totalHintLeft = Module::encode(left);
    if (_totalHint) {
        _totalHint->setText(Module::conv2MoneyFormat(std::to_string(left)));
    }
    services().save();
    closeHint();
}

void GameScene::hintTest(int dragColour) {
    // EMPTY means that no hint has been asked for; a drag of another colour skips the walk over
    // the path.
    if (_hintColor != Constant::EMPTY && dragColour == _hintColor &&
        puzzle::hintFollowed(_board, _hintWay, _hintColor)) {
        for (TileHint* hint : _hintAr) {
            hint->setVisible(false);
        }
        if (_btnHint) {
            _btnHint->setEnabled(true);
        }
    }
    if (_hintContainer) {
        _hintContainer->flatten();
    }
}

}  // namespace velmora
