#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Scene/BaseScene.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "platform/tween/TweenEngine.h"

// The tutorial overlay: the how-to-play pages, one picture at a time, with Next, Exit on every
// page and Finish on the last. Opened from the settings, or by the game page itself at a level's
// start, when it grows in from the centre. It is made once and stays in the scene; between
// showings it is empty, and it empties itself after sending its close action. It holds at most
// two page pictures, the shown one and the next.

namespace velmora {

class ExtendedButton;

class TutorScene : public BaseScene {
  public:
    // The page pictures by page index.
    static constexpr std::array<std::string_view, 9> TUTORIAL_LIST{
        "tutorial1", "tutorial2", "tutorial3", "tutorial4", "tutorial5",
        "tutorial6", "tutorial7", "tutorial8", "tutorial9"};

    TutorScene();
    ~TutorScene() override;

    // From the start page, for the caller "setting" or "game"; the caller names the close action.
    virtual void load(int startPage = 0, const std::string& caller = "setting");
    // Releases the atlas, the pictures and everything shown.
    void unload();

    bool showing() const { return _mContainer != nullptr; }
    const std::string& caller() const { return mCaller; }
    int maxPage() const { return _maxPage; }
    // The shown page's index; -1 while empty.
    int shownPage() const;
    // The pictures held, in page order.
    const std::vector<std::string>& tutorialName() const { return _tutorialName; }

    // The parts, for tests and pictures of the overlay.
    platform::display::Sprite* container() const { return _mContainer; }
    platform::display::Image* showedImage() const { return _showedImage; }
    ExtendedButton* btnNext() const { return _btnNext; }
    ExtendedButton* btnExit() const { return _btnExit; }
    ExtendedButton* btnFinish() const { return _btnFinish; }

    void dispose() override;

  private:
    ExtendedButton* makeButton(const std::string& prefix, const std::string& name, float x,
                               float y);
    void btnHandler(ExtendedButton& button);
    // Loads the page after the last one loaded, or, past the last page, puts Finish in Next's
    // place.
    void preloadNext();
    void stopEntrance();

    std::string mCaller;
    int _maxPage = 7;
    int _curPage = -1;
    std::vector<std::string> _tutorialName;
    std::vector<std::shared_ptr<platform::display::Texture>> _tutorialImage;
    platform::display::Sprite* _mContainer = nullptr;
    platform::display::Image* _showedImage = nullptr;
    ExtendedButton* _btnNext = nullptr;
    ExtendedButton* _btnExit = nullptr;
    ExtendedButton* _btnFinish = nullptr;
    platform::TweenId mEntrance = 0;
};

}  // namespace velmora
