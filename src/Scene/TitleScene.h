#pragma once

#include <array>
#include <functional>
#include <string>

#include "Scene/PageScene.h"
#include "Utils/ExtendedButton.h"
#include "Utils/ExtendedMovieClip.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Signal.h"

// The title page: the game's first page and where every road back to the menu ends. A male who
// runs and tires in turn, a female, two swinging leaves, Play, More games, Settings and the three
// medal tabs; the more-games view shows the catalogue's list in place of all that. Loaded with
// the word of a medal just earned, it first plays that medal's award: the medal grows in the
// middle of the screen, flies to its tab and lights it.

namespace velmora {

class TitleScene : public PageScene {
  public:
    // Slide states of a medal tab: tucked in at the right edge, or slid out.
    static constexpr int IN = 1;
    static constexpr int OUT = 2;
    // Medals by their place in SaveManager::achievement.
    static constexpr int BRONZE = 0;
    static constexpr int SILVER = 1;
    static constexpr int GOLD = 2;
    // The male's animations: running, then tired.
    static constexpr const char* LARI = "LARI";
    static constexpr const char* CAPEK = "CAPEK";

    // data[0] is "NULL" or a medal word ("BRONZE", "SILVER", "GOLD"), whose award then plays.
    void load(const SceneData& data) override;
    void unload() override;
    // After the settings overlay: dims the tabs of medals no longer earned (a reset may have
    // taken them) and sets the master volumes again.
    virtual void refresh();

    // What the page shows, for its tests; null outside load .. unload.
    ExtendedMovieClip* male() const { return _animeCowok; }
    int maleCycle() const { return _anCowokIdx; }
    platform::display::MovieClip* female() const { return _animeCewek; }
    // 1: the leaf hanging in from the right, 2: the one from the left.
    platform::display::Image* leaf(int which) const { return which == 1 ? _leaf1 : _leaf2; }
    ExtendedButton* tab(int medal) const { return mTabs[medal].button; }
    int tabState(int medal) const { return mTabs[medal].state; }
    platform::display::Sprite* titleGroup() const { return _titleContainer; }
    ExtendedButton* backButton() const { return _btnBack; }
    platform::display::Image* upperBackground() const { return _bgUpper; }
    platform::display::Image* lowerBackground() const { return _bgLower; }
    // Only while an award is under way.
    platform::display::Quad* cover() const { return _blackCover; }
    platform::display::Image* medalPicture() const { return _achievement; }

  private:
    struct Tab {
        ExtendedButton* button = nullptr;
        int state = IN;
    };

    void buildCharacters();
    void buildTabs();
    void setVolumes();
    void dimUnearnedTabs();

    void updateAnimasiCowok();
    void eventHandler();
    void touchHandler(int medal);
    void btnHandler(ExtendedButton& button);
    void openMoreGames();
    void closeMoreGames();
    void setBackground(const std::string& upper, const std::string& lower);

    void playAchievement(const std::string& word);
    void landAchievement(int medal);
    void removeAchievement();
    // Moves a tab to x over `seconds`, then runs `done`.
    void slideTab(int medal, float x, double seconds, double delay = 0,
                  std::function<void()> done = nullptr);

    platform::display::Image* _bgUpper = nullptr;
    platform::display::Image* _bgLower = nullptr;
    platform::display::Sprite* _titleContainer = nullptr;
    ExtendedMovieClip* _animeCowok = nullptr;
    platform::display::MovieClip* _animeCewek = nullptr;
    ExtendedButton* _btnBack = nullptr;
    platform::display::Image* _leaf1 = nullptr;
    platform::display::Image* _leaf2 = nullptr;
    std::array<Tab, 3> mTabs{};
    platform::display::Quad* _blackCover = nullptr;
    platform::display::Image* _achievement = nullptr;

    // The male's cycles: 0..4 running, 5..7 tired.
    int _anCowokIdx = 0;
    // Leaf angles in degrees, and whether each is rising (1) or falling (2).
    double _rotateD1 = 0;
    double _rotateD2 = 0;
    int _rotateDir1 = 1;
    int _rotateDir2 = 1;
    platform::Connection mSwing;
};

}  // namespace velmora
