/*
 * Checks how command-line arguments and environment variables turn into settings. Apart from the
 * screen-size and help tests, which call the parser's helpers directly, the tests go through
 * parseWith, which puts a map in place of the process environment so that results don't depend on
 * the machine. A parse gives back settings and a list of error lines together. The tests pin the
 * defaults, the precedence of options over variables, and how many errors a bad input yields.
 */
#include "platform/runtime/Settings.h"

#include <gtest/gtest.h>

#include <map>

namespace platform {
namespace {

// The lambda keeps its own copy of env and tells an unset variable (nullopt) from one set to an
// empty string. The last argument is the root under which the default assets and builtin
// directories are expected.
SettingsResult parseWith(std::vector<std::string> args, std::map<std::string, std::string> env) {
    return SettingsParser::parse(
        args,
        [env](const std::string& name) -> std::optional<std::string> {
            // Indexing with [] would insert an empty string for a missing name, and a later lookup
            // would then take the variable for set.
            auto it = env.find(name);
            if (it == env.end()) {
                return std::nullopt;
            }
            return it->second;
        },
        "/opt/velmora");
}

TEST(Settings, DefaultsWithoutOptions) {
    auto r = parseWith({}, {{"HOME", "/home/p"}});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.settings.catalogUrl, "");  // no catalogue server
    EXPECT_FALSE(r.settings.adUnit.empty());
    EXPECT_EQ(r.settings.dataDir, "/home/p/.local/share/velmora");
    EXPECT_EQ(r.settings.assetsDir, "/opt/velmora/assets");
    EXPECT_EQ(r.settings.builtinDir, "/opt/velmora/builtin");
    EXPECT_FALSE(r.settings.screen);
    EXPECT_FALSE(r.settings.headless);
    EXPECT_FALSE(r.settings.seed);

    // XDG_DATA_HOME wins over HOME and gets only the application's directory appended; the
    // .local/share part belongs to the HOME fallback.
    EXPECT_EQ(parseWith({}, {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}).settings.dataDir,
              "/x/velmora");
}

TEST(Settings, OptionsOverrideEnvironment) {
    // Each value differs from the one its option gives below, so a setting wrongly left at its
    // environment value shows up.
    std::map<std::string, std::string> env = {
        {"VELMORA_CATALOG_URL", "http://env"}, {"VELMORA_AD_UNIT", "env-unit"},
        {"VELMORA_DATA_DIR", "/env/data"},     {"VELMORA_SCREEN", "400x800"},
        {"VELMORA_ASSETS_DIR", "/env/assets"}, {"VELMORA_BUILTIN_DIR", "/env/builtin"}};
    auto fromEnv = parseWith({}, env);
    ASSERT_TRUE(fromEnv.ok());
    EXPECT_EQ(fromEnv.settings.catalogUrl, "http://env");
    EXPECT_EQ(fromEnv.settings.adUnit, "env-unit");
    EXPECT_EQ(fromEnv.settings.dataDir, "/env/data");
    EXPECT_EQ(fromEnv.settings.assetsDir, "/env/assets");
    EXPECT_EQ(fromEnv.settings.builtinDir, "/env/builtin");
    EXPECT_EQ(fromEnv.settings.screen->width, 400);

    auto r = parseWith({"--catalog-url",
                        "http://127.0.0.1:8080",
                        "--ad-unit",
                        "unit-7",
                        "--data-dir",
                        "/tmp/d",
                        "--screen",
                        "800x616@320",
                        "--assets-dir",
                        "/a",
                        "--builtin-dir",
                        "/b",
                        "--headless",
                        "--frames",
                        "60",
                        "--screenshot",
                        "out.png",
                        "--script",
                        "touches.txt",
                        "--seed",
                        "4294967295"},
                       env);
    // The arguments include --frames, --screenshot and --script, which are accepted here only
    // because --headless stands among them.
    ASSERT_TRUE(r.ok());
    const Settings& s = r.settings;
    EXPECT_EQ(s.catalogUrl, "http://127.0.0.1:8080");
    EXPECT_EQ(s.adUnit, "unit-7");
    EXPECT_EQ(s.dataDir, "/tmp/d");
    EXPECT_EQ(s.assetsDir, "/a");
    EXPECT_EQ(s.builtinDir, "/b");
    ASSERT_TRUE(s.screen);
    EXPECT_EQ(s.screen->width, 800);
    EXPECT_EQ(s.screen->height, 616);
    EXPECT_EQ(s.screen->dpi, 320.0);
    EXPECT_TRUE(s.headless);
    EXPECT_EQ(s.frames, 60);
    EXPECT_EQ(s.screenshot, "out.png");
    EXPECT_EQ(s.script, "touches.txt");
    // This is 2^32 - 1, the largest seed accepted; one more is refused in
    // ProblemsAreReportedOneLineEach.
    EXPECT_EQ(s.seed, 4294967295u);
}

TEST(Settings, ScreenForms) {
    // Width, height and dpi are compared only when ok is true. An empty dpi in an accepted case
    // means that the text had no @ part, which must stay distinct from any number.
    struct Case {
        const char* text;
        bool ok;
        int width;
        int height;
        std::optional<double> dpi;
    };
    // The refused forms cover a missing height, zero and negative sizes, an empty or zero density,
    // trailing text, an oversized width and plain letters. The "inf" case matters because common
    // number parsers such as strtod accept that word, and a density has to be finite.
    const Case cases[] = {
        {"400x800", true, 400, 800, std::nullopt},    {"800x1232@160", true, 800, 1232, 160.0},
        {"1080x1920@480.5", true, 1080, 1920, 480.5}, {"400", false, 0, 0, std::nullopt},
        {"0x800", false, 0, 0, std::nullopt},         {"-4x800", false, 0, 0, std::nullopt},
        {"400x800@", false, 0, 0, std::nullopt},      {"400x800@0", false, 0, 0, std::nullopt},
        {"400x800x2", false, 0, 0, std::nullopt},     {"99999x800", false, 0, 0, std::nullopt},
        {"axb", false, 0, 0, std::nullopt},           {"400x800@inf", false, 0, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto screen = SettingsParser::parseScreen(c.text);
        // ASSERT rather than EXPECT: it leaves the test on a mismatch, so the dereferences below
        // never touch an empty result.
        ASSERT_EQ(screen.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(screen->width, c.width);
            EXPECT_EQ(screen->height, c.height);
            EXPECT_EQ(screen->dpi, c.dpi);
        }
    }
}

// A window draws its frames the way it is told, the option over the environment; auto unless
// told.
TEST(Settings, AWindowsDrawingIsChosenByOptionOrEnvironment) {
    EXPECT_EQ(parseWith({}, {}).settings.windowDrawing, WindowDrawing::Auto);
    EXPECT_EQ(parseWith({}, {{"VELMORA_WINDOW_DRAWING", "direct"}}).settings.windowDrawing,
              WindowDrawing::Direct);
    EXPECT_EQ(parseWith({"--window-drawing", "accelerated"}, {{"VELMORA_WINDOW_DRAWING", "direct"}})
                  .settings.windowDrawing,
              WindowDrawing::Accelerated);
    EXPECT_EQ(parseWith({"--window-drawing", "auto"}, {}).settings.windowDrawing,
              WindowDrawing::Auto);
    EXPECT_EQ(parseWith({"--window-drawing", "gpu"}, {}).errors.size(), 1u);
    // A variable set to nothing counts as a given, bad value and doesn't fall back to auto.
    EXPECT_EQ(parseWith({}, {{"VELMORA_WINDOW_DRAWING", ""}}).errors.size(), 1u);
    EXPECT_EQ(parseWith({"--window-drawing"}, {}).errors.size(), 1u);
}

TEST(Settings, ProblemsAreReportedOneLineEach) {
    EXPECT_EQ(parseWith({"--bogus"}, {}).errors.size(), 1u);
    EXPECT_EQ(parseWith({"--data-dir"}, {}).errors.size(), 1u);
    // With --headless present, --frames itself is allowed, so the one error counted is about
    // "ten".
    EXPECT_EQ(parseWith({"--headless", "--frames", "ten"}, {}).errors.size(), 1u);
    // The second seed is 2^32, one past the limit. "-1" is listed because C's unsigned conversions
    // would wrap it to a large number instead of failing.
    for (const char* seed : {"-1", "4294967296", "7x", ""}) {
        EXPECT_EQ(parseWith({"--seed", seed}, {}).errors.size(), 1u) << seed;
    }
    EXPECT_EQ(parseWith({"--screen", "big"}, {}).errors.size(), 1u);
    EXPECT_EQ(parseWith({}, {{"VELMORA_SCREEN", "big"}}).errors.size(), 1u);
    EXPECT_TRUE(parseWith({"--help"}, {}).settings.help);
}

// A window runs until it is closed: its frames are not counted, and its last one never comes.
TEST(Settings, OptionsOfHeadlessRunsAreRefusedForAWindow) {
    // The message names the options in the order they were first given and names a repeated one
    // once: --script, --frames, --frames gives "--script and --frames". One name takes "works",
    // several take "work".
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--frames", "60"}, "--frames works only with --headless"},
        {{"--screenshot", "a.png"}, "--screenshot works only with --headless"},
        {{"--script", "a.touch", "--frames", "9", "--frames", "10"},
         "--script and --frames work only with --headless"},
        {{"--frames", "1", "--screenshot", "a.png", "--script", "a.touch"},
         "--frames, --screenshot and --script work only with --headless"},
    };
    for (const auto& [args, error] : cases) {
        SCOPED_TRACE(error);
        // Comparing the whole list also proves that several misplaced options share a single error
        // line.
        EXPECT_EQ(parseWith(args, {}).errors, std::vector<std::string>{error});
        std::vector<std::string> headless = args;
        // Appended last on purpose: the refusal may be decided only after all arguments are read,
        // not when --frames or --script is met.
        headless.push_back("--headless");
        EXPECT_TRUE(parseWith(headless, {}).ok());
    }
}

TEST(Settings, HelpListsEveryOption) {
    const std::string help = SettingsParser::helpText();
    // The fragments are looked up anywhere in the text, so their order and layout are free. The
    // list is kept by hand: a new option is covered only once it is added here.
    for (const char* option :
         {"--catalog-url URL", "--ad-unit ID", "--data-dir DIR", "--screen WxH[@DPI]",
          "--assets-dir", "--builtin-dir", "--headless", "--frames N", "--screenshot FILE",
          "--script FILE", "--seed N", "--window-drawing", "--help", "VELMORA_CATALOG_URL",
          "VELMORA_WINDOW_DRAWING", "A window runs until it is closed", "no adverts"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace platform
