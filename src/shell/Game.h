#pragma once

#include <cstdint>
#include <memory>

#include "shell/AdService.h"
#include "shell/SceneManager.h"
#include "shell/Startup.h"

namespace platform {
class Runtime;
struct Settings;
}  // namespace platform

// The whole game on a runtime, as the program runs it: the static file and sound services
// attached to the runtime, the desktop's advert service, the start-up with the scene manager as
// the GPU scene's root, and the music's part in going to the background. The program makes one;
// so do the tools and tests that play the game exactly as the program does.

namespace velmora {

class Game {
  public:
    // The runtime must outlive the game. Writes still waiting when the game ends are put in
    // place, so that a save asked for just before quitting is kept.
    explicit Game(platform::Runtime& runtime);
    // What the platform is told of the game itself: the window's title and the design screen.
    static void describe(platform::Settings& settings);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Startup& startup() { return *mStartup; }
    SceneManager& sceneManager() { return *mSceneManager; }

    // What headless runs draw from when no seed is given.
    static constexpr std::uint32_t kHeadlessSeed = 1;

  private:
    // Attached first and detached last, around everything that uses them.
    struct Services {
        explicit Services(platform::Runtime& runtime);
        ~Services();
    };

    Services mServices;
    DesktopAdService mAds;
    SceneManager* mSceneManager = nullptr;
    std::unique_ptr<Startup> mStartup;
};

}  // namespace velmora
