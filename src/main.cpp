// The game's entry point: reads the settings, makes the runtime (a window, or headless), starts the
// game on it and runs.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/WindowCheck.h"
#include "shell/Game.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed =
        platform::SettingsParser::parse(args, platform::SettingsParser::processEnvironment(),
                                        platform::SettingsParser::programDir());
    if (!parsed.ok()) {
        for (const auto& error : parsed.errors) {
            std::fprintf(stderr, "velmora: %s\n", error.c_str());
        }
        std::fputs(platform::SettingsParser::helpText().c_str(), stderr);
        return 2;
    }
    velmora::Game::describe(parsed.settings);
    if (parsed.settings.help) {
        std::fputs(platform::SettingsParser::helpText().c_str(), stdout);
        return 0;
    }
    if (!parsed.settings.headless) {
        // A window nobody sees would run until it was killed.
        if (auto reason = platform::unseenWindowReason()) {
            std::fprintf(stderr, "velmora: %s\n", reason->c_str());
            return 1;
        }
    }
    try {
        platform::Runtime runtime(parsed.settings);
        velmora::Game game(runtime);
        return runtime.run();
    } catch (const std::exception& e) {
        platform::Log::write(std::string("cannot start: ") + e.what());
        return 1;
    }
}
