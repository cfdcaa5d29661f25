/*
 * Binds the static file and sound services to a runtime and builds the start-up on top of them.
 * The services are attached before the constructor body runs and detached after the destructor
 * body and the other members are done. Startup gets a callback that makes the scene manager and
 * hands its ownership to the caller, so the pointer kept here stays null until that callback has
 * run.
 */
#include "shell/Game.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Settings.h"
#include "shell/Constant.h"
#include "shell/FileHandler.h"
#include "shell/Module.h"
#include "shell/SaveManager.h"
#include "shell/SoundManager.h"

namespace velmora {

Game::Services::Services(platform::Runtime& runtime) {
    FileHandler::attach(runtime.storage(), runtime.events());
    SoundManager::attach(runtime.audio(), runtime.tweens());
}

Game::Services::~Services() {
    SoundManager::detach();
    FileHandler::detach();
}

void Game::describe(platform::Settings& settings) {
    settings.title = std::string(SceneManager::APP_NAME);
    settings.designWidth = static_cast<int>(Constant::REAL_WIDTH);
    settings.designHeight = static_cast<int>(Constant::REAL_HEIGHT);
}

Game::Game(platform::Runtime& runtime) : mServices(runtime) {
    const platform::Settings& settings = runtime.settings();
    if (settings.seed) {
        Module::seedRandom(*settings.seed);
    } else if (settings.headless) {
        Module::seedRandom(kHeadlessSeed);
    }
    mStartup = std::make_unique<Startup>(runtime, mAds, [this](platform::display::GpuScene& scene) {
        auto root = std::make_unique<SceneManager>(scene);
        mSceneManager = root.get();
        return root;
    });
    mStartup->setMusicHooks({[] { return SaveManager::musicEnabled; },
                             [] { SoundManager::pauseAllBGM(); },
                             [] { SoundManager::resumeAllBGM(); }});
}

Game::~Game() {
    mStartup.reset();
    mSceneManager = nullptr;
    // The random source is static and would outlive this game, so a seeded one is replaced by the
    // default.
    Module::setRandomSource({});
}

}  // namespace velmora
