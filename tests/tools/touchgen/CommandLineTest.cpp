#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "TempFolder.h"

// The programs' command lines as a newcomer meets them: what each refuses, with what status and
// which words, and that nothing is left running unseen.

namespace {

namespace fs = std::filesystem;
using program_testing::EnvironmentChanges;

std::vector<std::string> lines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> all;
    for (std::string line; std::getline(in, line);) {
        all.push_back(line);
    }
    return all;
}

class CommandLineTest : public ::testing::Test {
  protected:
    testing_support::TempFolder temp{"velmora-command-line"};
    const fs::path& root = temp.path();
};

TEST_F(CommandLineTest, EachRefusalEndsWithItsStatusAndOneClearLine) {
    // Every run has a storage folder of its own, so that none touches a player's save.
    const std::string data = (root / "data").string();
    const std::string script = (root / "bad.touch").string();
    std::ofstream(script) << "# a tap\n10 began 100 200\n11 lifted 100 200\n";
    // No display at all: SDL falls back to a driver that draws nowhere.
    const EnvironmentChanges noDisplay = {{"DISPLAY", std::nullopt},
                                          {"WAYLAND_DISPLAY", std::nullopt},
                                          {"SDL_VIDEODRIVER", std::nullopt}};
    const EnvironmentChanges dummy = {{"SDL_VIDEODRIVER", "dummy"}};
    struct Case {
        const char* what;
        std::vector<std::string> args;
        EnvironmentChanges env;
        int status;
        std::string line;  // the log's line that starts so
    };
    const Case cases[] = {
        {"a window without a display",
         {VELMORA_GAME, "--data-dir", data},
         noDisplay,
         1,
         "velmora: no display to show the window on"},
        {"a window on the driver that draws nowhere",
         {VELMORA_GAME, "--data-dir", data},
         dummy,
         1,
         "velmora: no display to show the window on: the video driver \"dummy\" draws nowhere; "
         "set DISPLAY (or WAYLAND_DISPLAY), or run with --headless"},
        {"frames and a screenshot of a window",
         {VELMORA_GAME, "--data-dir", data, "--frames", "60", "--screenshot",
          (root / "shot.png").string()},
         dummy,
         2,
         "velmora: --frames and --screenshot work only with --headless"},
        {"a script for a window",
         {VELMORA_GAME, "--data-dir", data, "--script", script},
         dummy,
         2,
         "velmora: --script works only with --headless"},
        {"a script with a line that cannot be read",
         {VELMORA_GAME, "--headless", "--data-dir", data, "--script", script, "--frames", "20"},
         dummy,
         1,
         "touch script " + script + ", line 3 (\"11 lifted 100 200\"): unknown phase \"lifted\""},
        {"the game's help",
         {VELMORA_GAME, "--help"},
         dummy,
         0,
         "A window runs until it is closed. A desktop has no advert service: it shows no adverts."},
        {"the player's help",
         {VELMORA_TOUCHGEN, "--help"},
         dummy,
         0,
         "usage: velmora_touchgen JOURNEY SCRIPT [game options]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path log = root / "run.log";
        // Generous: the limit only stops a program that would otherwise never end.
        EXPECT_EQ(program_testing::run(c.args, log, c.env, std::chrono::seconds(120)), c.status);
        bool found = false;
        for (const std::string& line : lines(log)) {
            found = found || line.rfind(c.line, 0) == 0;
        }
        EXPECT_TRUE(found) << "no line starting \"" << c.line << "\" in:\n"
                           << std::ifstream(log).rdbuf();
        EXPECT_FALSE(fs::exists(root / "shot.png"));
    }
}

}  // namespace
