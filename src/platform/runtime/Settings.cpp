/*
 * Builds the program's settings from environment variables and command-line arguments, and gathers
 * a line for each problem it meets instead of stopping at the first. The parser copies the
 * environment in first, lets the arguments overwrite it, then runs the checks that need the whole
 * command line, and last fills in folders still empty. One table of plain text options serves the
 * environment pass, the argument match and the help text. Screen and drawing mode stay raw text
 * until both sources are read, so only the text that wins is parsed.
 */
#include "platform/runtime/Settings.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace platform {

namespace {

// An option whose value is stored as given, with no check of its content. The pointer to member
// lets one constant row write into whichever Settings object is being filled.
struct ValueOption {
    const char* flag;
    const char* env;  // nullptr: no environment variable
    std::string Settings::*field;
    const char* valueName;
    const char* help;
    // Means something only to a headless run, which ends by itself.
    bool headlessOnly = false;
};

const ValueOption kValueOptions[] = {
    {"--catalog-url", "VELMORA_CATALOG_URL", &Settings::catalogUrl, "URL",
     "catalogue server address (none: no catalogue)"},
    {"--ad-unit", "VELMORA_AD_UNIT", &Settings::adUnit, "ID",
     "advert unit identifier, for platforms with an advert service"},
    {"--data-dir", "VELMORA_DATA_DIR", &Settings::dataDir, "DIR",
     "storage folder (default $XDG_DATA_HOME/velmora)"},
    {"--assets-dir", "VELMORA_ASSETS_DIR", &Settings::assetsDir, "DIR",
     "asset folder (default <exe dir>/assets)"},
    {"--builtin-dir", "VELMORA_BUILTIN_DIR", &Settings::builtinDir, "DIR",
     "built-in assets (default <exe dir>/builtin)"},
    {"--screenshot", nullptr, &Settings::screenshot, "FILE",
     "write the last frame as PNG to FILE (with --headless)", true},
    {"--script", nullptr, &Settings::script, "FILE",
     "feed timed touches from FILE (with --headless)", true},
};

// Succeeds only when the whole text is a number: "12px" stops at "p" and fails, as do empty text,
// a leading space or plus sign, and a value too large for int. A failed call may still have
// written out ("12px" leaves 12 there), so callers must go by the result.
bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Same whole-text rule as parseInt. The words "inf" and "nan" count as numbers here, so the caller
// has to rule them out.
bool parseDouble(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Keeps the order of first appearance, so an option given twice is named once in the message.
void noteOnce(std::vector<std::string>& list, const std::string& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

std::optional<WindowDrawing> parseWindowDrawing(const std::string& text) {
    if (text == "auto") {
        return WindowDrawing::Auto;
    }
    if (text == "direct") {
        return WindowDrawing::Direct;
    }
    if (text == "accelerated") {
        return WindowDrawing::Accelerated;
    }
    return std::nullopt;
}

// A variable that is set but empty counts as unset. With HOME at /home/u and no XDG_DATA_HOME the
// result is /home/u/.local/share/velmora; with neither, a folder relative to the working
// directory.
std::string defaultDataDir(const SettingsParser::Environment& env) {
    namespace fs = std::filesystem;
    if (auto xdg = env("XDG_DATA_HOME"); xdg && !xdg->empty()) {
        return (fs::path(*xdg) / "velmora").string();
    }
    if (auto home = env("HOME"); home && !home->empty()) {
        return (fs::path(*home) / ".local" / "share" / "velmora").string();
    }
    return "velmora-data";
}

}  // namespace

// Cuts off the density at the "@" first, then splits the rest at its first "x": "1280x720@160"
// gives 1280, 720 and 160. In "1x2x3" the second part is "2x3", which is no whole number, so the
// text is refused.
std::optional<ScreenOverride> SettingsParser::parseScreen(const std::string& text) {
    ScreenOverride screen;
    std::string size = text;
    if (auto at = text.find('@'); at != std::string::npos) {
        double dpi = 0;
        // Written as !(dpi > 0) rather than dpi <= 0 because every comparison with NaN is false,
        // so NaN is refused too; isfinite then stops infinity.
        if (!parseDouble(text.substr(at + 1), dpi) || !(dpi > 0) || !std::isfinite(dpi)) {
            return std::nullopt;
        }
        screen.dpi = dpi;
        size = text.substr(0, at);
    }
    auto x = size.find('x');
    if (x == std::string::npos || !parseInt(size.substr(0, x), screen.width) ||
        !parseInt(size.substr(x + 1), screen.height)) {
        return std::nullopt;
    }
    // Larger than any screen; keeps the pixel buffers sane.
    constexpr int kMaxSide = 16384;
    // The limit itself is allowed. Two sides of 16384 make 268435456 pixels, a count that still
    // fits a 32-bit int.
    if (screen.width <= 0 || screen.height <= 0 || screen.width > kMaxSide ||
        screen.height > kMaxSide) {
        return std::nullopt;
    }
    return screen;
}

SettingsResult SettingsParser::parse(const std::vector<std::string>& args, const Environment& env,
                                     const std::string& exeDir) {
    SettingsResult result;
    Settings& s = result.settings;
    std::optional<std::string> screenText;
    // Options given that only a headless run takes.
    std::vector<std::string> headlessOnly;

    // Runs before the arguments so that they overwrite it. A variable set to empty text still
    // replaces the field's default; for the three folders the end of the function then fills the
    // gap.
    for (const auto& option : kValueOptions) {
        if (option.env) {
            if (auto value = env(option.env)) {
                s.*option.field = *value;
            }
        }
    }
    if (auto value = env("VELMORA_SCREEN")) {
        screenText = *value;
    }
    std::optional<std::string> drawingText = env("VELMORA_WINDOW_DRAWING");

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves the loop's own index on, so the value is not read again as an option. The next
        // argument is taken as it stands, even if it begins with a dash. Without one, the error is
        // recorded here and out stays untouched.
        auto takeValue = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.errors.push_back(arg + " needs a value");
                return false;
            }
            out = args[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            s.help = true;
        } else if (arg == "--headless") {
            s.headless = true;
        } else if (arg == "--screen") {
            std::string value;
            if (takeValue(value)) {
                screenText = value;
            }
        } else if (arg == "--window-drawing") {
            std::string value;
            if (takeValue(value)) {
                drawingText = value;
            }
        } else if (arg == "--frames") {
            noteOnce(headlessOnly, arg);
            std::string value;
            // A missing value ends the condition early, as takeValue has already reported it. Zero
            // frames are accepted.
            if (takeValue(value) && (!parseInt(value, s.frames) || s.frames < 0)) {
                result.errors.push_back("--frames needs a whole number of frames, not \"" + value +
                                        "\"");
            }
        } else if (arg == "--seed") {
            std::string value;
            if (takeValue(value)) {
                // An unsigned target makes from_chars refuse a minus sign as well as anything
                // above 4294967295. The optional is set only on success, so it stays empty when no
                // usable seed was given.
                std::uint32_t seed = 0;
                const char* end = value.data() + value.size();
                auto [ptr, ec] = std::from_chars(value.data(), end, seed);
                if (ec == std::errc() && ptr == end) {
                    s.seed = seed;
                } else {
                    result.errors.push_back(
                        "--seed needs a whole number from 0 to 4294967295, not \"" + value + "\"");
                }
            }
        } else {
            bool known = false;
            for (const auto& option : kValueOptions) {
                if (arg == option.flag) {
                    known = true;
                    // The result can be ignored: on failure the error is already recorded and the
                    // field keeps its value. A repeated option keeps the last value.
                    takeValue(s.*option.field);
                    if (option.headlessOnly) {
                        noteOnce(headlessOnly, arg);
                    }
                }
            }
            if (!known) {
                result.errors.push_back("unknown option \"" + arg + "\"");
            }
        }
    }

    // Checked after the loop because --headless may come after the options that depend on it.
    if (!s.headless && !headlessOnly.empty()) {
        std::string given = headlessOnly.front();
        // Puts " and " before the last name and commas before the others: three options read
        // "--frames, --script and --screenshot work only with --headless".
        for (std::size_t i = 1; i < headlessOnly.size(); ++i) {
            given += (i + 1 == headlessOnly.size() ? " and " : ", ") + headlessOnly[i];
        }
        // A window runs until it is closed: a run of frames or its last picture would never come.
        result.errors.push_back(given + (headlessOnly.size() == 1 ? " works" : " work") +
                                " only with --headless");
    }
    if (screenText) {
        s.screen = parseScreen(*screenText);
        if (!s.screen) {
            result.errors.push_back("the screen must be given as WxH or WxH@DPI, not \"" +
                                    *screenText + "\"");
        }
    }
    if (drawingText) {
        if (auto drawing = parseWindowDrawing(*drawingText)) {
            s.windowDrawing = *drawing;
        } else {
            result.errors.push_back(
                "the window's drawing must be auto, direct or accelerated, not \"" + *drawingText +
                "\"");
        }
    }
    namespace fs = std::filesystem;
    // Empty means not given, whichever source left it so; that is why defaults come after both.
    if (s.dataDir.empty()) {
        s.dataDir = defaultDataDir(env);
    }
    if (s.assetsDir.empty()) {
        s.assetsDir = (fs::path(exeDir) / "assets").string();
    }
    if (s.builtinDir.empty()) {
        s.builtinDir = (fs::path(exeDir) / "builtin").string();
    }
    return result;
}

// Keeps unset (nullopt) apart from set but empty. The value is copied because the pointer from
// getenv may not survive a later change to the environment.
SettingsParser::Environment SettingsParser::processEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        if (const char* value = std::getenv(name.c_str())) {
            return std::string(value);
        }
        return std::nullopt;
    };
}

// SDL hands over ownership of the returned text, so it is copied before being freed.
std::string SettingsParser::programDir() {
    char* base = SDL_GetBasePath();
    if (!base) {
        return ".";
    }
    std::string dir = base;
    SDL_free(base);
    return dir;
}

std::string SettingsParser::helpText() {
    std::string text =
        "Usage: velmora [options]\n"
        "  --screen WxH[@DPI]   screen size in pixels and density (env VELMORA_SCREEN)\n"
        "  --headless           run without a window on a virtual clock\n"
        "  --window-drawing auto|direct|accelerated\n"
        "                       draw a window's frames in memory as headless ones (direct)\n"
        "                       or through the GPU's renderer; auto: direct where the only\n"
        "                       renderer draws on the processor (env VELMORA_WINDOW_DRAWING)\n"
        "  --frames N           logic frames to run (with --headless; default 1)\n"
        "  --seed N             seed of the game's random draws (headless default: 1)\n";
    for (const auto& option : kValueOptions) {
        std::string line = std::string("  ") + option.flag + " " + option.valueName;
        // Pads, or would cut, the option to the 23 columns used by the handwritten lines above: "
        // --catalog-url URL" has 19 characters and gets four spaces. A longer flag and value name
        // would lose their end here.
        line.resize(23, ' ');
        line += option.help;
        if (option.env) {
            line += std::string(" (env ") + option.env + ")";
        }
        text += line + "\n";
    }
    text +=
        "  --help               this text\n"
        "A window runs until it is closed. A desktop has no advert service: it shows no adverts.\n";
    return text;
}

}  // namespace platform
