#pragma once

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "SceneManagerRecorders.h"
#include "platform/runtime/Harness.h"
#include "platform/runtime/TouchScript.h"
#include "shell/AdService.h"
#include "shell/FileHandler.h"
#include "shell/SaveManager.h"
#include "shell/SceneManager.h"
#include "shell/Startup.h"

// The game as the binary runs it with --script: the real start-up and screens on the game's
// folders, fresh progress, the touches of the scripts in scripts/, and the scene manager's
// services noted in a journal.

namespace velmora::scene_testing {

inline std::string scriptText(const std::string& name) {
    std::ifstream file(std::string(VELMORA_SOURCE_ROOT) + "/scripts/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class ScriptedGame {
  public:
    // `adjust` may change the noted services (noting in the journal it is given) before the
    // scene manager gets them.
    explicit ScriptedGame(const std::string& touches,
                          std::function<void(SceneServices&, Journal&)> adjust = {})
        : harness(gameFolders()) {
        FileHandler::attach(harness.runtime().storage(), harness.runtime().events());
        SaveManager::restoreDefaults();
        harness.runtime().setTouchScript(platform::TouchScript::parse(touches));
        startup = std::make_unique<Startup>(
            harness.runtime(), ads, [this, adjust](platform::display::GpuScene& scene) {
                SceneServices services = recordingServices(journal, showTips);
                if (adjust) {
                    adjust(services, journal);
                }
                auto root = std::make_unique<SceneManager>(scene, SceneScreens::standard(),
                                                           std::move(services));
                manager = root.get();
                return root;
            });
    }
    ~ScriptedGame() {
        startup.reset();
        FileHandler::detach();
        SaveManager::restoreDefaults();
    }

    platform::Harness harness;
    Journal journal;
    bool showTips = false;
    SceneManager* manager = nullptr;

  private:
    DesktopAdService ads;
    std::unique_ptr<Startup> startup;
};

}  // namespace velmora::scene_testing
