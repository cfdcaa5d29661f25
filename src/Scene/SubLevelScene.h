#pragma once

#include <array>
#include <string>
#include <vector>

#include "Scene/PageScene.h"
#include "Utils/ExtendedButton.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"

// The level page of one pack: its 60 levels on two pages side by side, spring (level indices
// 0..29) on the left and winter (30..59) on the right. The player changes pages with the arrows
// or by swiping; a tap on an open level sends that level's key. The winter page stays closed
// until level index 30 of the pack is open.

namespace velmora {

class SubLevelScene : public PageScene {
  public:
    // The way the finger last went: left, towards the winter page, or right, towards spring.
    static constexpr int SWIPE_LEFT = 1;
    static constexpr int SWIPE_RIGHT = 2;
    static constexpr int LEVELS = 60;
    static constexpr int LEVELS_PER_PAGE = 30;
    // The seconds of a page slide.
    static constexpr double SLIDE_TIME = 0.25;

    // [pack 1..6, level index 0..59]; the index chooses the page shown first.
    void load(const SceneData& data) override;
    void unload() override;

    // "semi" shows the spring page, "salju" the winter page (nothing while it is closed); animated,
    // the strips slide there, otherwise they are put there at once.
    void swipeTo(const std::string& target, bool animate = true);

    int pack() const { return mPack; }
    int levelIndex() const { return mLevelIndex; }

    // For its tests; null outside load .. unload.
    platform::display::Sprite* backgroundStrip() const { return _bgContainer; }
    platform::display::Sprite* arrowStrip() const { return _container; }
    // Level index 0..59.
    platform::display::Sprite* holder(int index) const { return _sublevelAr.at(index); }
    ExtendedButton* nextButton() const { return _btnNext; }
    ExtendedButton* prevButton() const { return _btnPrev; }
    ExtendedButton* backButton() const { return _btnBack; }
    // 0: the spring page's dot, 1: the winter page's.
    platform::display::MovieClip* dot(int page) const { return mDots[page]; }
    bool onSwipe() const { return _onSwipe; }
    int swipeDirection() const { return _swipeDirection; }

  private:
    void buildBackgrounds();
    void buildArrows();
    void buildTiles();
    void buildLabels();
    platform::display::Sprite* buildTile(int index);
    void showFirstPage();

    void btnHandler(ExtendedButton& button);
    void swipeHandler(const platform::display::TouchEvent& event);
    void endSwipe();
    void setStripsX(float x);
    void stopSlides();

    int mPack = 0;
    int mLevelIndex = 0;

    platform::display::Sprite* _bgContainer = nullptr;
    platform::display::Sprite* _container = nullptr;
    ExtendedButton* _btnNext = nullptr;
    ExtendedButton* _btnPrev = nullptr;
    ExtendedButton* _btnBack = nullptr;
    std::array<platform::display::MovieClip*, 2> mDots{};
    std::vector<platform::display::Sprite*> _sublevelAr;

    // The touch's x when it began, the strips' x then, and the x that movement is counted from.
    float _startX = 0;
    float _contX = 0;
    float _lastX = 0;
    // Movement and touch events since the drag began or last turned.
    float _moveX = 0;
    int _swipeCounter = 1;
    int _swipeDirection = SWIPE_LEFT;
    // Set while a drag counts as a swipe: every button of the page is ignored then.
    bool _onSwipe = false;
};

}  // namespace velmora
