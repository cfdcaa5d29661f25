// The game's entry point: reads the settings, makes the runtime (a window, or headless), starts the
// game on it and runs.
#include <SDL.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Settings.h"
#include "shell/AdService.h"
#include "shell/Constant.h"
#include "shell/FileHandler.h"
#include "shell/SaveManager.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "shell/Startup.h"

namespace {

using velmora::FileHandler;
using velmora::SoundManager;

// The static services the screens use, for as long as the runtime lives. Writes still waiting
// are put in place when it ends, so that a save asked for just before quitting is kept.
class Services {
  public:
    explicit Services(platform::Runtime& runtime) {
        FileHandler::attach(runtime.storage(), runtime.events());
        SoundManager::attach(runtime.audio(), runtime.tweens());
    }
    ~Services() {
        SoundManager::detach();
        FileHandler::detach();
    }
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;
};

std::string exeDir() {
    char* base = SDL_GetBasePath();
    if (!base) {
        return ".";
    }
    std::string dir = base;
    SDL_free(base);
    return dir;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = platform::SettingsParser::parse(
        args, platform::SettingsParser::processEnvironment(), exeDir());
    if (!parsed.ok()) {
        for (const auto& error : parsed.errors) {
            std::fprintf(stderr, "velmora: %s\n", error.c_str());
        }
        std::fputs(platform::SettingsParser::helpText().c_str(), stderr);
        return 2;
    }
    // What the platform is told of the game itself.
    parsed.settings.title = std::string(velmora::SceneManager::APP_NAME);
    parsed.settings.designWidth = static_cast<int>(velmora::Constant::REAL_WIDTH);
    parsed.settings.designHeight = static_cast<int>(velmora::Constant::REAL_HEIGHT);
    if (parsed.settings.help) {
        std::fputs(platform::SettingsParser::helpText().c_str(), stdout);
        return 0;
    }
    try {
        platform::Runtime runtime(parsed.settings);
        Services services(runtime);
        velmora::DesktopAdService ads;
        velmora::Startup startup(runtime, ads, [](platform::display::GpuScene& scene) {
            return std::make_unique<velmora::SceneManager>(scene);
        });
        startup.setMusicHooks({[] { return velmora::SaveManager::musicEnabled; },
                               [] { velmora::SoundManager::pauseAllBGM(); },
                               [] { velmora::SoundManager::resumeAllBGM(); }});
        return runtime.run();
    } catch (const std::exception& e) {
        platform::Log::write(std::string("cannot start: ") + e.what());
        return 1;
    }
}
