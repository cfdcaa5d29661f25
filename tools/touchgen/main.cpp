// Writes the touch script of a journey: plays it on the game, headless and on the virtual clock,
// and keeps every touch it makes. The program then plays the script the same way:
//   velmora_touchgen first-launch first.touch --data-dir DIR --screen 450x800
//   velmora --headless --data-dir OTHER --screen 450x800 --script first.touch --frames N
// N is the script's "frames" line. The game's options (storage folder, screen, asset folders,
// --screenshot of the last frame) mean what they mean to the program.
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Journeys.h"
#include "Player.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Settings.h"
#include "shell/Game.h"

namespace {

// Frames the game runs on after the journey's last touch, so that what it led to is shown.
constexpr int kAfterLastTouch = 30;

constexpr const char* kUsage =
    "usage: velmora_touchgen JOURNEY SCRIPT [game options]\n"
    "       velmora_touchgen --list\n"
    "Plays JOURNEY on the game headless and writes its touches to SCRIPT. The game options are\n"
    "those of velmora --help (the run is always headless; --screenshot FILE keeps its last\n"
    "frame); --list names the journeys.\n";

int usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--list") {
        for (const touchgen::Journey& journey : touchgen::journeys()) {
            std::printf("%s\n", journey.name.c_str());
            std::istringstream lines(journey.description);
            for (std::string line; std::getline(lines, line);) {
                std::printf("  %s\n", line.c_str());
            }
        }
        return 0;
    }
    if (args.size() < 2) {
        return usage();
    }
    const touchgen::Journey* journey = touchgen::findJourney(args[0]);
    if (!journey) {
        std::fprintf(stderr, "velmora_touchgen: no journey \"%s\" (--list names them)\n",
                     args[0].c_str());
        return 2;
    }
    const std::string scriptPath = args[1];
    // A journey is always played headless, so the options of headless runs are the game's too.
    std::vector<std::string> gameArgs = {"--headless"};
    gameArgs.insert(gameArgs.end(), args.begin() + 2, args.end());
    auto parsed =
        platform::SettingsParser::parse(gameArgs, platform::SettingsParser::processEnvironment(),
                                        platform::SettingsParser::programDir());
    if (!parsed.settings.script.empty() || parsed.settings.help) {
        parsed.errors.push_back("--script and --help are not options of a journey");
    }
    if (!parsed.ok()) {
        for (const auto& error : parsed.errors) {
            std::fprintf(stderr, "velmora_touchgen: %s\n", error.c_str());
        }
        return usage();
    }
    velmora::Game::describe(parsed.settings);
    try {
        platform::Runtime runtime(parsed.settings);
        long frames = 0;
        std::string script;
        {
            velmora::Game game(runtime);
            touchgen::Player player(runtime, game);
            try {
                journey->play(player, game);
            } catch (const touchgen::PlayError& e) {
                std::fprintf(stderr, "velmora_touchgen: %s: %s\nits last steps:\n%s",
                             journey->name.c_str(), e.what(), player.lastSteps(6).c_str());
                return 1;
            }
            player.wait(kAfterLastTouch);
            frames = player.frame();
            script = player.script(journey->name + ": " + journey->description +
                                   "\nMade by velmora_touchgen; play it with --frames as below.\n" +
                                   "frames " + std::to_string(frames));
            if (!parsed.settings.screenshot.empty() &&
                !runtime.saveScreenshot(parsed.settings.screenshot)) {
                return 1;
            }
        }
        std::ofstream out(scriptPath, std::ios::trunc);
        out << script;
        if (!out.flush()) {
            std::fprintf(stderr, "velmora_touchgen: cannot write %s\n", scriptPath.c_str());
            return 1;
        }
        std::printf("%s: %ld frames\n", journey->name.c_str(), frames);
        return 0;
    } catch (const std::exception& e) {
        platform::Log::write(std::string("cannot start: ") + e.what());
        return 1;
    }
}
