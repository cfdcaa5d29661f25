#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the game is told from outside: command-line options first, then environment variables, then
// defaults. There is no configuration file.

namespace platform {

// A screen size given by hand, for tests and for trying other devices.
struct ScreenOverride {
    int width = 0;
    int height = 0;
    // Dots per inch; absent when the option gave none.
    std::optional<double> dpi;
};

// How a window's frames are drawn. Direct: into pixels in memory by the same path as headless
// frames, then shown in the window; Accelerated: through the renderer SDL picks for the window;
// Auto: directly where the only renderer there is a software one (no GPU, or an OpenGL drawn by
// the processor), else accelerated.
enum class WindowDrawing { Auto, Direct, Accelerated };

struct Settings {
    // Catalogue server address; empty means the game has no catalogue server.
    std::string catalogUrl;
    std::string adUnit = "velmora-banner";
    // The application-private storage folder.
    std::string dataDir;
    std::optional<ScreenOverride> screen;
    std::string assetsDir;
    std::string builtinDir;

    bool headless = false;
    WindowDrawing windowDrawing = WindowDrawing::Auto;
    // Seed of the game's random draws. Headless runs draw from a fixed seed unless one is given, so
    // that a scripted run plays and looks the same every time; a window draws from the machine.
    std::optional<std::uint32_t> seed;
    // Logic frames to run in headless mode.
    int frames = 1;
    std::string screenshot;
    std::string script;
    bool help = false;

    // Given by the game rather than from outside: the window's title, and the design screen the
    // game is drawn for, in pixels. Without a screen given, a window takes the design's shape
    // (fitted to the desktop) and a headless screen its size.
    std::string title;
    int designWidth = 0;
    int designHeight = 0;
};

struct SettingsResult {
    Settings settings;
    // One line per problem; the settings are not to be used when this is not empty.
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

class SettingsParser {
  public:
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    // exeDir is the folder of the executable, under which the asset folders are found by default.
    static SettingsResult parse(const std::vector<std::string>& args, const Environment& env,
                                const std::string& exeDir);
    // Reads the process environment.
    static Environment processEnvironment();
    // The folder of the running program, "." when it cannot be told.
    static std::string programDir();
    static std::string helpText();
    // Parses "WxH" or "WxH@DPI".
    static std::optional<ScreenOverride> parseScreen(const std::string& text);
};

}  // namespace platform
