#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "Utils/ExtendedButton.h"
#include "platform/display/Geometry.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

// The panel a won level shows over the board: the frame, the excellent or good text, the three
// buttons (next level, level selection, play again), one picture per couple, the love score with
// the small love that flies to it, and the big love beside it. It stands at the centre of the
// design screen with its pivot there, so that it grows and shrinks about the centre; its parts
// are placed in design units as at scale 1. The game page builds it, tweens its parts and takes
// it away; the panel only holds and places them.

namespace velmora {

class VictoryPanel : public platform::display::Sprite {
  public:
    // The excellent and the good text: frames of the text clip.
    static constexpr int EXCELLENT_TEXT = 0;
    static constexpr int GOOD_TEXT = 1;
    // Where the small love flies to, beside the score.
    static constexpr float LOVE_TARGET_X = 355;
    static constexpr float LOVE_TARGET_Y = 520;

    // The couples' types in slot order; each button reports its press with itself. Missing
    // pictures are logged and leave their parts out (a missing button is null).
    VictoryPanel(const std::vector<int>& coupleTypes,
                 std::function<void(ExtendedButton&)> onButton);

    // The couple pictures' places by number of couples, 3..10, slot 0 first; empty for others.
    static std::vector<platform::display::Point> charPositions(int couples);

    platform::display::Image* screen() const { return _victoryScreen; }
    platform::display::MovieClip* text() const { return _victoryText; }
    ExtendedButton* nextButton() const { return _btnNext; }
    ExtendedButton* selectLevelButton() const { return _btnSelectLevel; }
    ExtendedButton* playAgainButton() const { return _btnPlayAgain; }
    // The three buttons from the top, the missing ones left out.
    std::vector<ExtendedButton*> buttons() const;
    const std::vector<platform::display::Image*>& chars() const { return _victoryChar; }
    platform::display::Image* smallLove() const { return _victoryLoveScore; }
    platform::display::TextField* score() const { return _victoryScore; }
    platform::display::Image* bigLove() const { return _victoryLove; }

    // The buttons take touches and look usable, or neither.
    void enableButtons(bool enabled);
    // The text clip on the excellent or the good text.
    void showText(int frame);

    // Stops the tweens of every part and of the panel, drops the buttons' listeners and then
    // removes and releases the panel with its parts.
    void destroy();

  private:
    platform::display::Image* _victoryScreen = nullptr;
    platform::display::MovieClip* _victoryText = nullptr;
    ExtendedButton* _btnNext = nullptr;
    ExtendedButton* _btnSelectLevel = nullptr;
    ExtendedButton* _btnPlayAgain = nullptr;
    std::vector<platform::display::Image*> _victoryChar;
    platform::display::Image* _victoryLoveScore = nullptr;
    platform::display::TextField* _victoryScore = nullptr;
    platform::display::Image* _victoryLove = nullptr;
};

}  // namespace velmora
