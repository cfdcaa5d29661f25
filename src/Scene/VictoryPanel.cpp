/*
 * Builds the panel shown when a level is won, as one group of frame, headline, buttons,
 * characters, love pictures and score. The constructor places everything, with the buttons
 * disabled and the headline and small love picture hidden; the panel's owner then picks a headline
 * frame and enables the buttons. A press reaches the owner through the callback given at
 * construction, with the action readable as the button's name. The fields are plain pointers to
 * children the panel owns, so destroy() stops tweens and clears those pointers before the panel
 * goes.
 */
#include "Scene/VictoryPanel.h"

#include <string>

#include "Object/BoardPictures.h"
#include "Object/DisplayTweens.h"

namespace velmora {

using platform::display::Image;
using platform::display::Point;

namespace {

// The panel turns about the centre of the design screen.
constexpr float kCentreX = 400;
constexpr float kCentreY = 616;
constexpr float kScreenX = 160;
constexpr float kScreenY = 320;
constexpr float kScreenScale = 1.1f;
constexpr float kTextX = 400;
constexpr float kTextY = 330;
constexpr float kTextStartScale = 0.1f;
// The buttons, one column from the top, by their centres.
constexpr float kButtonX = 400;
constexpr std::array<float, 3> kButtonY{650, 745, 840};
constexpr float kButtonScale = 1.4f;
constexpr float kCharScale = 0.8f;
constexpr float kSmallLoveScale = 0.3f;
constexpr float kScoreX = 345;
constexpr float kScoreY = 515;
constexpr float kScoreWidth = 110;
constexpr float kScoreHeight = 57;
constexpr float kScoreSize = 40;
constexpr float kBigLoveX = 360;
constexpr float kBigLoveY = 530;
constexpr float kBigLoveScale = 0.6f;

// Without a texture the pivot stays as it was, since there is no size to halve.
void centrePivot(Image& image) {
    if (const auto& texture = image.texture()) {
        image.setPivot(texture->width() / 2, texture->height() / 2);
    }
}

// Makes an image even when there is no picture for the name, so the returned pointer is not null.
// With `centred`, x and y place the picture's middle; otherwise they place its pivot's default
// corner. The panel owns the image.
Image* addImage(platform::display::Sprite& panel, const std::string& name, float x, float y,
                float scale, bool centred) {
    auto made = std::make_unique<Image>(gamePicture(name));
    if (centred) {
        centrePivot(*made);
    }
    made->setPosition(x, y);
    made->setScale(scale);
    made->setTouchable(false);
    return panel.addChild(std::move(made));
}

}  // namespace

VictoryPanel::VictoryPanel(const std::vector<int>& coupleTypes,
                           std::function<void(ExtendedButton&)> onButton) {
    // Pivot and position are equal, so at scale 1 a child's coordinates are also those of the
    // panel's parent, while scaling keeps the centre still: at scale 0.5 the headline's y of 330
    // lands at 616 - 143 = 473.
    setPivot(kCentreX, kCentreY);
    setPosition(kCentreX, kCentreY);

    _victoryScreen = addImage(*this, "bingkai", kScreenX, kScreenY, kScreenScale, false);

    BoardPictures::Frames frames = gameClip("tulisan");
    if (!frames.empty()) {
        auto clip = std::make_unique<platform::display::MovieClip>(std::move(frames), 1);
        // Stopped and not looping, the clip serves as a set of still pictures; showText() chooses
        // the frame.
        clip->setLoop(false);
        clip->stop();
        centrePivot(*clip);
        clip->setPosition(kTextX, kTextY);
        clip->setScale(kTextStartScale);
        clip->setVisible(false);
        clip->setTouchable(false);
        _victoryText = addChild(std::move(clip));
    }

    // One row per button: the picture prefix, the name the callback reads, and the field to fill.
    // Rows follow the order of kButtonY.
    struct Made {
        const char* prefix;
        const char* action;
        ExtendedButton** field;
    };
    const std::array<Made, 3> made{{{"next level", "NextLevel", &_btnNext},
                                    {"selectlevel", "BackToLevelPack", &_btnSelectLevel},
                                    {"play again", "PlayAgain", &_btnPlayAgain}}};
    for (std::size_t i = 0; i < made.size(); ++i) {
        auto up = gamePicture(std::string(made[i].prefix) + "0001");
        if (!up) {
            // A button without its up picture is left out and its field stays null. The others
            // keep their own heights, so the column shows a gap there.
            continue;
        }
        auto down = gamePicture(std::string(made[i].prefix) + "0002");
        auto button = std::make_unique<ExtendedButton>(up, down, down);
        button->setName(made[i].action);
        button->setPivot(up->width() / 2, up->height() / 2);
        button->setPosition(kButtonX, kButtonY[i]);
        button->setScale(kButtonScale);
        button->setEnabled(false);
        ExtendedButton* placed = addChild(std::move(button));
        placed->addEventListener(platform::display::Event::kTriggered,
                                 [placed, onButton](platform::display::Event&) {
                                     if (onButton) {
                                         onButton(*placed);
                                     }
                                 });
        *made[i].field = placed;
    }

    const std::vector<Point> slots = charPositions(static_cast<int>(coupleTypes.size()));
    // Types count from 0 and pictures from 1, so type 0 uses "CharWin1". A number of couples
    // without a layout gives no slots, and then no characters are added.
    for (std::size_t k = 0; k < coupleTypes.size() && k < slots.size(); ++k) {
        _victoryChar.push_back(addImage(*this, "CharWin" + std::to_string(coupleTypes[k] + 1),
                                        slots[k].x, slots[k].y, kCharScale, true));
    }

    _victoryLoveScore = addImage(*this, "love", 0, 0, kSmallLoveScale, false);
    _victoryLoveScore->setVisible(false);

    auto score = std::make_unique<platform::display::TextField>(kScoreWidth, kScoreHeight, "0",
                                                                "Dimbo_f", kScoreSize, 0xFFFFFF);
    // Right-aligned in a box from x 345 to 455, so a longer score grows to the left.
    score->setHAlign(platform::display::HAlign::Right);
    score->setPosition(kScoreX, kScoreY);
    score->setTouchable(false);
    _victoryScore = addChild(std::move(score));

    _victoryLove = addImage(*this, "love", kBigLoveX, kBigLoveY, kBigLoveScale, true);
}

// Centres for 3 to 10 characters: one row up to five, two rows from six. Seven, for instance,
// gives four at y 421 and three at y 483. Other counts return an empty list.
std::vector<Point> VictoryPanel::charPositions(int couples) {
    switch (couples) {
        case 3:
            return {{335, 452}, {399, 452}, {463, 452}};
        case 4:
            return {{300, 452}, {365, 452}, {423, 452}, {493, 452}};
        case 5:
            return {{273, 452}, {337, 452}, {400, 452}, {465, 452}, {529, 452}};
        case 6:
            return {{335, 421}, {400, 421}, {465, 421}, {335, 483}, {400, 483}, {465, 483}};
        case 7:
            return {{303, 421}, {367, 421}, {431, 421}, {495, 421},
                    {335, 483}, {400, 483}, {465, 483}};
        case 8:
            return {{303, 421}, {367, 421}, {431, 421}, {495, 421},
                    {303, 483}, {367, 483}, {431, 483}, {495, 483}};
        case 9:
            return {{271, 421}, {335, 421}, {400, 421}, {463, 421}, {527, 421},
                    {303, 483}, {367, 483}, {431, 483}, {495, 483}};
        case 10:
            return {{271, 421}, {335, 421}, {400, 421}, {463, 421}, {527, 421},
                    {271, 483}, {335, 483}, {400, 483}, {463, 483}, {527, 483}};
        default:
            return {};
    }
}

// Skips buttons that were not made, so callers need no null checks.
std::vector<ExtendedButton*> VictoryPanel::buttons() const {
    std::vector<ExtendedButton*> out;
    for (ExtendedButton* button : {_btnNext, _btnSelectLevel, _btnPlayAgain}) {
        if (button) {
            out.push_back(button);
        }
    }
    return out;
}

void VictoryPanel::enableButtons(bool enabled) {
    for (ExtendedButton* button : buttons()) {
        button->setEnabled(enabled);
    }
}

// A frame out of range, or a missing headline, changes nothing. Visibility and scale are left
// alone.
void VictoryPanel::showText(int frame) {
    if (_victoryText && frame >= 0 && frame < _victoryText->numFrames()) {
        _victoryText->setCurrentFrame(frame);
    }
}

// Tweens on the direct children and on the panel are stopped first, so none goes on changing an
// object that is being destroyed.
void VictoryPanel::destroy() {
    for (int i = 0; i < numChildren(); ++i) {
        stopProgramTweensOf(getChildAt(i));
    }
    stopProgramTweensOf(this);
    // Must come before the fields are cleared, because buttons() reads them.
    for (ExtendedButton* button : buttons()) {
        button->removeEventListeners();
    }
    _btnNext = _btnSelectLevel = _btnPlayAgain = nullptr;
    _victoryScreen = _victoryLoveScore = _victoryLove = nullptr;
    _victoryText = nullptr;
    _victoryScore = nullptr;
    _victoryChar.clear();
    // Removal may end this object, so it comes last and no member is used after it.
    if (parent()) {
        removeFromParent(true);
    } else {
        dispose();
    }
}

}  // namespace velmora
