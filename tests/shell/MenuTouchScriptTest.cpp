#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "SceneManagerRecorders.h"
#include "platform/runtime/Harness.h"
#include "platform/runtime/TouchScript.h"
#include "shell/AdService.h"
#include "shell/FileHandler.h"
#include "shell/SaveManager.h"
#include "shell/SceneManager.h"
#include "shell/Startup.h"

namespace velmora {
namespace {

using scene_testing::Journal;

// The frames at which scripts/menu-screenshots.sh takes its pictures, between the script's taps.
constexpr int kTitleFrame = 275;
constexpr int kPacksFrame = 295;
constexpr int kLevelsFrame = 315;
constexpr int kLoadingFrame = 330;

std::string touchScript() {
    std::ifstream file(std::string(VELMORA_SOURCE_ROOT) + "/scripts/title-to-level.touch");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The game as the binary runs it with --script, on its real screens, with the services noted.
TEST(MenuTouchScriptTest, TheScreenshotScriptsTouchesGoFromTheTitleToALevelKeyOnTheRouter) {
    platform::Harness harness(scene_testing::gameFolders());
    FileHandler::attach(harness.runtime().storage(), harness.runtime().events());
    SaveManager::restoreDefaults();
    const std::string text = touchScript();
    ASSERT_FALSE(text.empty());
    harness.runtime().setTouchScript(platform::TouchScript::parse(text));

    Journal journal;
    bool showTips = false;
    SceneManager* manager = nullptr;
    {
        DesktopAdService ads;
        Startup startup(harness.runtime(), ads, [&](platform::display::GpuScene& scene) {
            auto root =
                std::make_unique<SceneManager>(scene, SceneScreens::standard(),
                                               scene_testing::recordingServices(journal, showTips));
            manager = root.get();
            return root;
        });
        harness.stepFrames(kTitleFrame);
        EXPECT_EQ(manager->page(), SceneManager::MENUSCENE);
        harness.stepFrames(kPacksFrame - kTitleFrame);
        EXPECT_EQ(manager->page(), SceneManager::LEVELSCENE);
        harness.stepFrames(kLevelsFrame - kPacksFrame);
        EXPECT_EQ(manager->page(), SceneManager::SUBLEVELSCENE);
        EXPECT_EQ(manager->levels()->pack(), 2);
        journal.clear();
        harness.stepFrames(kLoadingFrame - kLevelsFrame);
        // Only a level key starts the game music silently and hands the game page its level.
        const Journal route = {"sfx 0", "stopBGM", "bgm 0 loop mute"};
        ASSERT_GE(journal.size(), route.size());
        EXPECT_EQ(Journal(journal.begin(), journal.begin() + long(route.size())), route);
        EXPECT_EQ(manager->targetPage(), SceneManager::GAMESCENE);
        EXPECT_EQ(manager->game()->LEVEL, 2);
        EXPECT_EQ(manager->game()->SUBLEVEL, 0);
        EXPECT_TRUE(manager->loader()->visible());
    }
    FileHandler::detach();
    SaveManager::restoreDefaults();
}

}  // namespace
}  // namespace velmora
