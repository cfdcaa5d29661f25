/*
 * Runs the game's start-up on a headless runtime and checks the screen fit, the splash and band
 * pictures, touch routing, the advert banner and the reaction to lifecycle changes. Most tests
 * build a Started from a screen() description, drive it through the harness by stepping frames,
 * touching or switching the lifecycle, and then read the outcome from the Startup accessors, the
 * log or a captured frame. The pure calculations fitScreen, placeBands and placeBanner are also
 * checked alone against tables of worked cases. Start-up writes its results into the process-wide
 * Constant values, so the tests keep just one Startup alive at a time.
 */
#include "shell/Startup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AdServiceDouble.h"
#include "platform/classic/MouseEvent.h"
#include "platform/classic/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/Harness.h"
#include "platform/tween/TweenProperty.h"
#include "shell/Constant.h"

namespace velmora {
namespace {

using platform::Harness;
using platform::HarnessOptions;

// The splash and band pictures are read from here, so the build must have generated this folder
// before the tests run.
const std::string kBuiltin = std::string(VELMORA_BUILD_ROOT) + "/builtin";
// The band picture's size in the built-in assets.
constexpr double kBandWidth = 800;
constexpr double kBandHeight = 400;

// At the default of 160 dpi one density-independent unit equals one pixel. An empty builtin gives
// a runtime that finds no pictures, which is how the missing-picture case is made.
HarnessOptions screen(int width, int height, double dpi = 160, std::string builtin = kBuiltin) {
    HarnessOptions options;
    options.width = width;
    options.height = height;
    options.dpi = dpi;
    options.builtinDir = std::move(builtin);
    return options;
}

// The root draws nothing, so whatever a captured frame shows inside the view-port comes from the
// splash, the scene's own colour or the classic layer.
Startup::RootFactory emptyRoot() {
    return
        [](platform::display::GpuScene&) { return std::make_unique<platform::display::Sprite>(); };
}

// A headless runtime with the game started on it, under an empty root.
struct Started {
    // Without a service the banner goes to the desktop one held here. A service passed in stays
    // the caller's and has to be declared before this object.
    explicit Started(const HarnessOptions& options, AdService* ads = nullptr)
        : harness(options), startup(harness.runtime(), ads ? *ads : desktop, emptyRoot()) {}

    // The order of these members matters: startup is built last because it takes the harness's
    // runtime and possibly desktop, and it is destroyed first, while both still exist.
    Harness harness;
    DesktopAdService desktop;
    Startup startup;
};

// ---- Aspect fit and bands ----------------------------------------------------------------------

struct FitCase {
    const char* name;
    int width, height;
    double scale;
    // The view-port in screen pixels: its top left corner, then its size after scaling.
    double offsetX, offsetY, viewWidth, viewHeight;
    // The lower band is turned half round, so its position names the corner that ends up at the
    // bottom right. For 400 x 800 that is (400, 908), from which the 400 x 200 band reaches back
    // to (0, 708), the bottom of the view-port.
    double upperX, upperY, lowerX, lowerY;
};

// Bands are the 800 x 400 picture scaled by the fit.
constexpr FitCase kFitCases[] = {
    {"taller", 400, 800, 0.5, 0, 92, 400, 616, 0, -108, 400, 908},
    {"wider", 800, 616, 0.5, 200, 0, 400, 616, 0, -200, 400, 816},
    {"equal", 800, 1232, 1, 0, 0, 800, 1232, 0, -400, 800, 1632},
    {"fractional", 801, 1500, 801.0 / 800, 0, (1500 - 1232 * 801.0 / 800) / 2, 801,
     1232 * 801.0 / 800, 0, (1500 - 1232 * 801.0 / 800) / 2 - 400 * 801.0 / 800, 800 * 801.0 / 800,
     (1500 + 1232 * 801.0 / 800) / 2 + 400 * 801.0 / 800},
};

// The fit takes the smaller ratio to the 800 x 1232 design. For 400 x 800 these are 0.5 and about
// 0.65, so the scale is 0.5, the view is 400 x 616 and the spare 184 rows split into 92 above and
// below. The 801-wide case shows that nothing is rounded to whole pixels.
TEST(StartupFit, ScreenShapesAndBands) {
    for (const FitCase& c : kFitCases) {
        SCOPED_TRACE(c.name);
        const ScreenFit fit = fitScreen(c.width, c.height);
        EXPECT_DOUBLE_EQ(fit.scale, c.scale);
        EXPECT_DOUBLE_EQ(fit.offsetX, c.offsetX);
        EXPECT_DOUBLE_EQ(fit.offsetY, c.offsetY);
        EXPECT_DOUBLE_EQ(fit.width, c.viewWidth);
        EXPECT_DOUBLE_EQ(fit.height, c.viewHeight);
        // Bands follow only the vertical offset. In the "wider" case the view-port starts at x
        // 200, yet the upper band stays at x 0 and sits at y -200, wholly above the screen.
        const BandPlacement bands =
            placeBands(fit, kBandWidth * fit.scale, kBandHeight * fit.scale);
        EXPECT_DOUBLE_EQ(bands.upperX, c.upperX);
        EXPECT_DOUBLE_EQ(bands.upperY, c.upperY);
        EXPECT_DOUBLE_EQ(bands.lowerX, c.lowerX);
        EXPECT_DOUBLE_EQ(bands.lowerY, c.lowerY);
    }
}

TEST(StartupFit, StartUpWritesTheFitAndPlacesSplashBandsAndScene) {
    for (const FitCase& c : kFitCases) {
        SCOPED_TRACE(c.name);
        Started started(screen(c.width, c.height));
        Startup& startup = started.startup;

        // These values outlive a Startup, so each pass of the loop also shows that a new start-up
        // overwrites what the previous case left behind.
        EXPECT_DOUBLE_EQ(Constant::stageScale, c.scale);
        EXPECT_DOUBLE_EQ(Constant::STG_WIDTH, c.viewWidth);
        EXPECT_DOUBLE_EQ(Constant::STG_HEIGHT, c.viewHeight);
        EXPECT_EQ(Constant::STAGE, &startup.stage());
        EXPECT_TRUE(Constant::ISACTIVATE);

        // The view-port is compared in single precision, because expected values such as 801.0 /
        // 800 have to be narrowed to float first.
        const auto view = startup.scene().viewPort();
        EXPECT_FLOAT_EQ(view.x, float(c.offsetX));
        EXPECT_FLOAT_EQ(view.y, float(c.offsetY));
        EXPECT_FLOAT_EQ(view.width, float(c.viewWidth));
        EXPECT_FLOAT_EQ(view.height, float(c.viewHeight));
        EXPECT_TRUE(startup.scene().isStarted());
        EXPECT_FALSE(startup.scene().multiTouch());

        // No frame has been stepped yet, so the splash is still on the stage. It covers the
        // view-port and not the whole screen.
        auto* splash = startup.splash();
        ASSERT_NE(splash, nullptr);
        EXPECT_FLOAT_EQ(splash->x(), float(c.offsetX));
        EXPECT_FLOAT_EQ(splash->y(), float(c.offsetY));
        EXPECT_FLOAT_EQ(splash->width(), float(c.viewWidth));
        EXPECT_FLOAT_EQ(splash->height(), float(c.viewHeight));

        auto* upper = startup.upperBand();
        auto* lower = startup.lowerBand();
        ASSERT_NE(upper, nullptr);
        ASSERT_NE(lower, nullptr);
        EXPECT_FLOAT_EQ(upper->x(), float(c.upperX));
        EXPECT_FLOAT_EQ(upper->y(), float(c.upperY));
        EXPECT_FLOAT_EQ(upper->rotation(), 0);
        EXPECT_FLOAT_EQ(lower->x(), float(c.lowerX));
        EXPECT_FLOAT_EQ(lower->y(), float(c.lowerY));
        EXPECT_FLOAT_EQ(lower->rotation(), 180);
        // One picture, read once, serves both bands.
        EXPECT_EQ(upper->texture(), lower->texture());
        // Splash first, then the upper band, then the lower one.
        ASSERT_EQ(startup.stage().numChildren(), 3);
        EXPECT_EQ(startup.stage().getChildAt(0), splash);
        EXPECT_EQ(startup.stage().getChildAt(1), upper);
        EXPECT_EQ(startup.stage().getChildAt(2), lower);
    }
}

// ---- Splash, bands and the scene on screen -----------------------------------------------------

struct Pixel {
    int r, g, b;
};

Pixel at(const platform::Image& image, int x, int y) {
    // Pixels are four bytes each with no padding between rows, so (200, 400) in a 400-wide image
    // starts at byte (400 * 400 + 200) * 4 = 640800. The caller must keep x and y inside the
    // image.
    const auto* p = &image.rgba[(std::size_t(y) * image.width + x) * 4];
    return {p[0], p[1], p[2]};
}

bool isBlack(Pixel p) {
    return p.r == 0 && p.g == 0 && p.b == 0;
}

// Each channel may differ by up to 8, so 100 matches 108 but not 109. This leaves room for small
// sampling differences between a scaled picture and the same picture turned round.
bool near(Pixel a, Pixel b) {
    return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

TEST(StartupScreen, SplashShowsInTheFirstFrameOnlyAndBandsMirrorEachOther) {
    // 400 x 800: the view-port is 400 x 616 at (0, 92), with 92 rows of band above and below.
    Started started(screen(400, 800));
    Harness& harness = started.harness;
    Startup& startup = started.startup;

    // The frame is captured before the next step, because that step takes the splash away.
    harness.stepFrames(1);
    platform::Image first = harness.captureFrame();
    ASSERT_EQ(first.width, 400);
    EXPECT_FALSE(isBlack(at(first, 200, 400)));
    EXPECT_NE(startup.splash(), nullptr);

    harness.stepFrames(1);
    EXPECT_EQ(startup.splash(), nullptr);
    EXPECT_EQ(startup.stage().numChildren(), 2);
    platform::Image later = harness.captureFrame();
    // The empty root leaves the view-port in the scene's colour.
    EXPECT_TRUE(isBlack(at(later, 200, 400)));
    // These two points lie one row inside the view-port, whose first and last rows are 92 and 707,
    // so a band reaching into it would show up here.
    EXPECT_TRUE(isBlack(at(later, 5, 93)));
    EXPECT_TRUE(isBlack(at(later, 395, 706)));
    // Each band's bottom edge touches the view-port; the lower one is the upper one turned.
    for (int d : {0, 30, 91}) {
        for (int x : {3, 150, 320}) {
            SCOPED_TRACE(std::to_string(d) + " " + std::to_string(x));
            // A half turn of the 400 x 800 screen takes (x, y) to (399 - x, 799 - y), so row 91 -
            // d pairs with row 708 + d. At d = 0 these are the rows touching the view-port, at d =
            // 91 the outermost rows of the screen.
            const Pixel above = at(later, x, 91 - d);
            const Pixel below = at(later, 399 - x, 708 + d);
            EXPECT_FALSE(isBlack(above));
            EXPECT_TRUE(near(above, below));
        }
    }

    // A later loss of the renderer's textures restores the bands, not the splash.
    harness.runtime().notifyRenderReset();
    harness.stepFrames(1);
    EXPECT_EQ(startup.splash(), nullptr);
    platform::Image restored = harness.captureFrame();
    // One point in each band is compared with the frame taken before the reset, so a band that
    // came back blank or with another picture would fail.
    EXPECT_TRUE(near(at(restored, 150, 50), at(later, 150, 50)));
    EXPECT_TRUE(near(at(restored, 150, 750), at(later, 150, 750)));
    EXPECT_TRUE(isBlack(at(restored, 200, 400)));
}

TEST(StartupScreen, TouchesReachTheSceneInViewPortPixels) {
    // On this screen the view-port is 400 wide and starts at x 200, so screen and scene
    // coordinates differ.
    Started started(screen(800, 616));
    Harness& harness = started.harness;
    Startup& startup = started.startup;
    std::vector<platform::display::Point> seen;
    startup.scene().stage().addEventListener(
        platform::display::Event::kTouch, [&seen](platform::display::Event& event) {
            auto& touch = static_cast<platform::display::TouchEvent&>(event);
            // Every touch of every event is kept, so the size check below also catches a touch
            // that is delivered twice.
            for (const auto& t : touch.touches()) {
                seen.push_back({t.globalX(), t.globalY()});
            }
        });
    harness.touch(300, 100, platform::TouchPhase::Began);
    harness.stepFrames(1);
    ASSERT_EQ(seen.size(), 1u);
    // Only the offset is taken away: 300 - 200 = 100. Dividing by the 0.5 scale as well would have
    // given 200.
    EXPECT_FLOAT_EQ(seen[0].x, 100);
    EXPECT_FLOAT_EQ(seen[0].y, 100);
}

TEST(StartupScreen, TheClassicLayerTakesWhatIsPressedOnItAndHearsEveryFrame) {
    // At 800 x 1232 the scale is 1 and the offset 0, so the same numbers serve as screen, stage
    // and picture coordinates.
    Started started(screen(800, 1232));
    Harness& harness = started.harness;
    Startup& startup = started.startup;
    harness.stepFrames(2);  // the splash is gone
    int sceneTouches = 0, clicks = 0, frames = 0;
    startup.scene().stage().addEventListener(platform::display::Event::kTouch,
                                             [&](platform::display::Event&) { ++sceneTouches; });
    auto panel = std::make_unique<platform::classic::Sprite>();
    auto shape = std::make_unique<platform::classic::Shape>();
    shape->graphics().beginFill(0x0000FF);
    // The square covers 100 to 299 both ways, so the press at (150, 150) hits it and the one at
    // (500, 500) misses.
    shape->graphics().drawRect(100, 100, 200, 200);
    panel->addChild(std::move(shape));
    panel->addEventListener(platform::classic::MouseEvent::kClick,
                            [&](platform::display::Event&) { ++clicks; });
    startup.stage().addChild(std::move(panel));
    // Added after the first two frames, so only the two steps below are counted.
    startup.stage().addEventListener(platform::display::Event::kEnterFrame,
                                     [&](platform::display::Event&) { ++frames; });
    harness.touch(150, 150, platform::TouchPhase::Began);
    harness.touch(150, 150, platform::TouchPhase::Ended);
    harness.stepFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sceneTouches, 0);
    harness.touch(500, 500, platform::TouchPhase::Began);
    harness.touch(500, 500, platform::TouchPhase::Ended);
    harness.stepFrames(1);
    EXPECT_EQ(clicks, 1);
    // The press and the release outside the panel each reach the scene, while the pair on the
    // panel added nothing.
    EXPECT_EQ(sceneTouches, 2);
    EXPECT_EQ(frames, 2);
    const platform::Image frame = harness.captureFrame();
    EXPECT_EQ(frame.rgba[(150 * 800 + 150) * 4 + 2], 255);  // the panel's blue on top
}

TEST(StartupScreen, MissingPicturesAreLoggedAndStartUpGoesOn) {
    Started started(screen(400, 800, 160, ""));
    Harness& harness = started.harness;
    Startup& startup = started.startup;
    EXPECT_EQ(startup.splash(), nullptr);
    EXPECT_EQ(startup.upperBand(), nullptr);
    EXPECT_EQ(startup.lowerBand(), nullptr);
    EXPECT_EQ(harness.log().countStartingWith("cannot load the built-in picture splash_BG: "), 1);
    // Two bands share this picture, but it is tried once and so logged once.
    EXPECT_EQ(harness.log().countStartingWith("cannot load the built-in picture repeater_BG: "), 1);
    EXPECT_TRUE(startup.scene().isStarted());
    // Stepping past the frame in which the splash would be removed shows that this works without a
    // splash too.
    harness.stepFrames(3);
    EXPECT_EQ(startup.stage().numChildren(), 0);
}

// ---- Advert banner -----------------------------------------------------------------------------

struct BannerCase {
    const char* name;
    int width, height;
    double dpi;
    // The screen in density-independent units, pixels * 160 / dpi: 1080 pixels at 480 dpi give
    // 360.
    double dpWidth, dpHeight;
    // The banner is centred at the bottom, cut to whole units and held at 0 or above. For 1080 x
    // 1920 at 420 dpi, (411.43 - 320) / 2 = 45.71 becomes 45 and 731.43 - 50 becomes 681; a screen
    // 300 units wide would give -10 and gets 0.
    int x, y;
};

constexpr BannerCase kBannerCases[] = {
    {"design screen", 800, 1232, 160, 800, 1232, 240, 1182},
    {"phone", 1080, 1920, 480, 360, 640, 20, 590},
    {"fractions dropped", 1080, 1920, 420, 1080 * 160.0 / 420, 1920 * 160.0 / 420, 45, 681},
    {"exactly banner wide", 480, 800, 240, 320, 533.0 + 1.0 / 3, 0, 483},
    {"narrow", 600, 1000, 320, 300, 500, 0, 450},
    {"lower than the banner", 200, 60, 320, 100, 30, 0, 0},
};

TEST(StartupBanner, PlacementOnNarrowAndNormalScreens) {
    for (const BannerCase& c : kBannerCases) {
        SCOPED_TRACE(c.name);
        // Both pairs of sizes get the same values, so a case does not depend on which pair is
        // read.
        platform::ScreenInfo info{c.width, c.height, c.width, c.height, c.dpi};
        const BannerPlacement banner = placeBanner(info);
        EXPECT_DOUBLE_EQ(banner.dpWidth, c.dpWidth);
        EXPECT_DOUBLE_EQ(banner.dpHeight, c.dpHeight);
        // The banner keeps its 320 x 50 size even on a screen only 100 units wide; just its
        // position adapts.
        EXPECT_EQ(banner.rect, (AdRect{c.x, c.y, 320, 50}));
    }
}

TEST(StartupBanner, AvailableServiceIsSetUpOnceAndLogged) {
    // Declared before Started, so the service is still there while the Startup using it is
    // destroyed.
    RecordingAdService ads;
    Started started(screen(1080, 1920, 420), &ads);
    Harness& harness = started.harness;
    // The order counts: unit and mode are set before the banner is created, and it is created at
    // 0,0 before it is shown at its computed place.
    const std::vector<std::string> expected = {"unit velmora-banner", "mode on",
                                               "create 0,0 320x50", "show 45,681 320x50"};
    EXPECT_EQ(ads.calls, expected);
    EXPECT_TRUE(harness.log().contains("Real Resolution     = 1080 1920"));
    EXPECT_TRUE(harness.log().contains("Screen DPI = 420"));
    EXPECT_TRUE(harness.log().contains("Inch Size = 411.429 731.429"));
    EXPECT_TRUE(harness.log().contains("Ads Position = 45 681"));

    harness.stepFrames(2);
    harness.runtime().lifecycle().deactivate();
    harness.runtime().lifecycle().activate();
    // Frames and a trip to the background and back add no further calls, so coming back does not
    // set the banner up again.
    EXPECT_EQ(ads.calls, expected);
}

TEST(StartupBanner, NoServiceNoBannerAndNaNInTheLog) {
    Started started(screen(400, 800, 320));
    Harness& harness = started.harness;
    const std::vector<std::string> expected = {"Real Resolution     = 400 800", "Screen DPI = 320",
                                               "Inch Size = NaN NaN", "Ads Position = NaN NaN"};
    // The whole log is compared, so any extra line fails too. The sizes are NaN although the
    // density is known, since they are worked out only for an available advert service.
    EXPECT_EQ(harness.log().lines(), expected);
}

// ---- Lifecycle
// -----------------------------------------------------------------------------------

// Music calls as the sound manager would get them, each with a snapshot of what had happened to the
// rest of the application by then.
struct MusicRecorder {
    bool musicOn = true;
    std::vector<std::string> calls;

    // The hooks keep a pointer to this recorder and references to startup and runtime, so all
    // three must be alive whenever a hook is called.
    MusicHooks hooks(Startup& startup, platform::Runtime& runtime) {
        // The state is read when a hook runs and not when it is wired, which is what lets the
        // strings prove the order of steps.
        auto snapshot = [&startup, &runtime] {
            return std::string(startup.scene().isStarted() ? " scene on" : " scene off") +
                   (Constant::ISACTIVATE ? " active" : " inactive") + " front " +
                   std::to_string(runtime.lifecycle().bringToFrontRequests());
        };
        return {[this] { return musicOn; },
                [this, snapshot] { calls.push_back("pause" + snapshot()); },
                [this, snapshot] { calls.push_back("resume" + snapshot()); }};
    }
};

struct LifecycleCase {
    const char* name;
    bool musicOn;
    std::vector<std::string> calls;
};

TEST(StartupLifecycle, OrderWithTheMusicSwitchOnAndOff) {
    const std::vector<LifecycleCase> cases = {
        // Music goes before everything else; it comes back after the window was raised and
        // before the scene starts again. The activation at launch resumes nothing.
        {"music on", true, {"pause scene on active front 1", "resume scene off inactive front 2"}},
        {"music off", false, {}},
    };
    for (const LifecycleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Started started(screen(400, 800));
        Harness& harness = started.harness;
        Startup& startup = started.startup;
        MusicRecorder music;
        music.musicOn = c.musicOn;
        startup.setMusicHooks(music.hooks(startup, harness.runtime()));
        auto& runtime = harness.runtime();

        double value = 0;
        // Runs from 0 towards 60 in one second, so six frames leave it partly done and there is
        // still movement to see after the return.
        runtime.tweens().start(&value, 1.0, {platform::property("v", value, 60)});
        // A walk held by the paused game stays held when the application comes back.
        double walk = 0;
        runtime.tweens().start(&walk, 1.0, {platform::property("v", walk, 60)},
                               {.group = Constant::GAME_TWEENS});
        // This hold has its own key, PAUSE_BY_GAME. The check that walk is still 0 at the end
        // shows that coming back from the background does not release it.
        runtime.tweens().pauseGroup(Constant::PAUSE_BY_GAME, Constant::GAME_TWEENS);
        runtime.lifecycle().activate();
        harness.stepFrames(6);
        const double beforeBackground = value;
        EXPECT_GT(beforeBackground, 0);

        runtime.lifecycle().deactivate();
        EXPECT_FALSE(startup.scene().isStarted());
        EXPECT_FALSE(Constant::ISACTIVATE);
        harness.stepFrames(6);
        // Exact equality is right here: a tween that is really held does not change its value at
        // all.
        EXPECT_EQ(value, beforeBackground);

        runtime.lifecycle().activate();
        EXPECT_TRUE(startup.scene().isStarted());
        EXPECT_TRUE(Constant::ISACTIVATE);
        harness.stepFrames(6);
        EXPECT_GT(value, beforeBackground);
        EXPECT_EQ(walk, 0);

        // With the switch off the list must be empty, so neither pause nor resume may be called.
        EXPECT_EQ(music.calls, c.calls);
    }
}

// A finger down when the application leaves is never lifted as far as the scene knows, so its
// touch ends there and then.
TEST(StartupLifecycle, GoingToTheBackgroundEndsATouchThatIsDownAsCancelled) {
    Started started(screen(800, 1232));
    Harness& harness = started.harness;
    std::vector<platform::TouchPhase> heard;
    started.startup.scene().stage().addEventListener(
        platform::display::Event::kTouch, [&heard](platform::display::Event& event) {
            heard.push_back(
                static_cast<platform::display::TouchEvent&>(event).touches().front().phase());
        });
    harness.touch(100, 100, platform::TouchPhase::Began);
    harness.stepFrames(1);
    harness.runtime().lifecycle().deactivate();
    // The finger is lifted while the application is in the background. This must not reach the
    // scene, neither now nor after the return, because the touch has already been closed.
    harness.touch(100, 100, platform::TouchPhase::Ended);
    harness.stepFrames(1);
    harness.runtime().lifecycle().activate();
    harness.stepFrames(1);
    EXPECT_EQ(heard, (std::vector{platform::TouchPhase::Began, platform::TouchPhase::Cancelled}));
}

TEST(StartupLifecycle, UnwiredMusicHooksAndRepeatedCyclesAreHarmless) {
    Started started(screen(800, 1232));
    Harness& harness = started.harness;
    Startup& startup = started.startup;
    MusicRecorder music;
    // No hooks are set during these cycles, so start-up has to cope with their absence.
    for (int i = 0; i < 2; ++i) {
        harness.runtime().lifecycle().deactivate();
        harness.runtime().lifecycle().activate();
    }
    EXPECT_TRUE(startup.scene().isStarted());

    startup.setMusicHooks(music.hooks(startup, harness.runtime()));
    for (int i = 0; i < 2; ++i) {
        harness.runtime().lifecycle().deactivate();
        harness.runtime().lifecycle().activate();
    }
    // Each of the two cycles adds one pause and one resume, and the earlier unwired cycles left
    // nothing to catch up on.
    EXPECT_EQ(music.calls.size(), 4u);
    EXPECT_EQ(music.calls[2].substr(0, 5), "pause");
    EXPECT_EQ(music.calls[3].substr(0, 6), "resume");
}

TEST(StartupLifecycle, DefaultEasingIsLinearAndTheStageIsHandedBackAtTheEnd) {
    // The harness is built apart from Startup here, because it has to go on running after Startup
    // is destroyed.
    Harness harness(screen(800, 1232));
    // Another easing is set first, so finding Linear afterwards can only be the work of start-up.
    harness.runtime().tweens().setDefaultEasing(platform::Easing::QuadOut);
    {
        DesktopAdService ads;
        Startup startup(harness.runtime(), ads, emptyRoot());
        EXPECT_EQ(harness.runtime().tweens().defaultEasing(), platform::Easing::Linear);
        // A splash removal still queued when start-up ends finds nothing to do.
        harness.stepFrames(1);
    }
    EXPECT_EQ(Constant::STAGE, nullptr);
    // One frame was stepped while Startup lived, and the splash goes in the second. These frames
    // therefore run past the moment of removal with its owner already gone.
    harness.stepFrames(2);
}

}  // namespace
}  // namespace velmora
