/*
 * Checks the runtime as a whole: the order of work within a frame, the screen and clock it
 * reports, scripted headless runs, and a window under SDL's dummy driver. Some tests step frames
 * by hand through the harness; others build a Runtime from settings and let run() go to its end.
 * In those, a second harness lends a data folder and its log, where the runtime's messages are
 * read back. Scripts are written to disk before run() is called, and the script parser is also
 * tested alone.
 */
#include "platform/runtime/Runtime.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/FileStream.h"
#include "platform/runtime/Harness.h"
#include "platform/runtime/ImageCodec.h"
#include "platform/runtime/TouchScript.h"

namespace platform {
namespace {

// Everything is set going before the frame, and each handler notes its name. The touch is sent
// last yet reported first, so the order comes from the frame's phases and not from the order of
// the calls.
TEST(Runtime, OneFrameRunsItsPhasesInOrder) {
    Harness h;
    Runtime& rt = h.runtime();
    std::vector<std::string> order;
    FileStream stream(rt.storage(), rt.events());
    stream.onWriteProgress = [&](std::size_t) { order.push_back("file"); };
    // The interval is one frame at 60 a second, so the timer is due in the very first step.
    Timer timer(rt.timers(), 1000 / 60.0, 1);
    timer.setOnTick([&] { order.push_back("timer"); });
    rt.input().setTouchHandler([&](const TouchPoint&) { order.push_back("touch"); });
    auto enter =
        rt.frameLoop().on(FramePhase::EnterFrame, [&](double) { order.push_back("enter"); });
    auto anim =
        rt.frameLoop().on(FramePhase::Animation, [&](double) { order.push_back("animation"); });
    auto draw = rt.frameLoop().on(FramePhase::Render, [&](double) {
        // The runtime cleared the frame before this handler: draw a red square over the black.
        SDL_SetRenderDrawColor(rt.renderer(), 255, 0, 0, 255);
        SDL_Rect rect{0, 0, 4, 4};
        SDL_RenderFillRect(rt.renderer(), &rect);
        order.push_back("render");
    });

    stream.openWrite("f");
    stream.writeText("x");
    timer.start();
    h.touch(1, 1, TouchPhase::Began);
    // Neither the write, the timer nor the touch calls its handler at once; all wait for the
    // frame.
    EXPECT_TRUE(order.empty());
    h.stepFrames(1);
    EXPECT_EQ(order,
              (std::vector<std::string>{"touch", "file", "timer", "enter", "animation", "render"}));

    Image frame = h.captureFrame();
    ASSERT_EQ(frame.width, 800);
    ASSERT_EQ(frame.height, 1232);
    EXPECT_EQ(frame.rgba[0], 255);                  // the square
    // Byte offset of the pixel at (10, 10), four bytes a pixel in rows of 800. It lies outside the
    // square of 4 by 4, so its red must be 0, while the alpha three bytes on is opaque.
    EXPECT_EQ(frame.rgba[(10 * 800 + 10) * 4], 0);  // the cleared rest
    EXPECT_EQ(frame.rgba[(10 * 800 + 10) * 4 + 3], 255);
}

TEST(Runtime, CurrentScreenAndClock) {
    EXPECT_EQ(Runtime::current(), nullptr);
    {
        // The block ends the harness's life, so the last check can see current() go back to null.
        HarnessOptions options;
        options.width = 400;
        options.height = 800;
        options.dpi = 320;
        Harness h(options);
        EXPECT_EQ(Runtime::current(), &h.runtime());
        const ScreenInfo& s = h.runtime().screen();
        EXPECT_EQ(s.width, 400);
        EXPECT_EQ(s.height, 800);
        EXPECT_EQ(s.resolutionX, 400);
        EXPECT_EQ(s.resolutionY, 800);
        EXPECT_EQ(s.dpi, 320.0);
        EXPECT_EQ(h.runtime().targetWidth(), 400);

        h.stepFrames(90);
        // Ninety steps at 60 a second are 1.5 seconds. The harness's time moves by steps, so the
        // result does not depend on how fast the test runs.
        EXPECT_NEAR(h.runtime().milliseconds(), 1500.0, 1e-6);
        EXPECT_EQ(h.runtime().frameLoop().frameCount(), 90u);

        // Changes what the screen reports, but not the target that is drawn to, which keeps its
        // width of 400.
        h.runtime().setScreen({800, 616, 1600, 1232, 160});
        EXPECT_EQ(h.runtime().screen().resolutionX, 1600);
        EXPECT_EQ(h.runtime().targetWidth(), 400);

        int resets = 0;
        auto c = h.runtime().onRenderReset([&] { ++resets; });
        h.runtime().notifyRenderReset();
        EXPECT_EQ(resets, 1);
    }
    EXPECT_EQ(Runtime::current(), nullptr);
}

// The platform knows no screen of its own: the game's design screen sizes one that is not given.
TEST(Runtime, AHeadlessScreenIsTheDesignScreenUnlessOneIsGiven) {
    // Used here only for its data folder.
    Harness scratch;
    Settings settings;
    settings.headless = true;
    settings.dataDir = (scratch.dataDir() / "data").string();
    // Headless, with neither a design size nor a screen given, there is no size to use and
    // construction fails.
    EXPECT_THROW(Runtime{settings}, std::runtime_error);

    settings.designWidth = 30;
    settings.designHeight = 50;
    {
        // The block destroys this runtime before the next one is built on the same data folder.
        Runtime rt(settings);
        EXPECT_EQ(rt.screen().width, 30);
        EXPECT_EQ(rt.screen().resolutionY, 50);
        EXPECT_EQ(rt.targetHeight(), 50);
    }
    // A given screen wins over the design size of 30 by 50, which is still set.
    settings.screen = ScreenOverride{20, 40, std::nullopt};
    Runtime rt(settings);
    EXPECT_EQ(rt.screen().width, 20);
    EXPECT_EQ(rt.targetHeight(), 40);
}

// Five headless frames of a small screen, fed the touches of dir/touches.txt, the last one
// written to dir/shot.png.
Settings scriptedRun(const std::filesystem::path& dir) {
    Settings settings;
    settings.headless = true;
    // Lets run() come back by itself after the fifth frame.
    settings.frames = 5;
    settings.dataDir = (dir / "data").string();
    settings.screen = ScreenOverride{40, 60, std::nullopt};
    settings.script = (dir / "touches.txt").string();
    settings.screenshot = (dir / "shot.png").string();
    return settings;
}

TEST(Runtime, HeadlessRunFeedsTheScriptAndWritesTheScreenshot) {
    Harness scratch;
    const auto dir = scratch.dataDir();
    // Besides plain lines, the script has a comment line, a Windows line ending, an empty line and
    // a comment after a touch; none of these may count as a problem.
    std::ofstream(dir / "touches.txt") << "# a drag\n"
                                          "2 began 10 10\n"
                                          "3 moved 20 10\n"
                                          "3 moved 30 10\r\n"
                                          "\n"
                                          "4 ended 30 10 # lifted\n";
    Runtime rt(scriptedRun(dir));
    std::vector<std::string> seen;
    // Notes each touch as frame:phase@x, so "2:0@10" is a touch in frame 2, with phase value 0, at
    // x = 10.
    rt.input().setTouchHandler([&](const TouchPoint& t) {
        seen.push_back(std::to_string(rt.frameLoop().frameCount()) + ":" +
                       std::to_string(static_cast<int>(t.phase)) + "@" +
                       std::to_string(static_cast<int>(t.x)));
    });
    EXPECT_EQ(rt.run(), 0);
    EXPECT_EQ(rt.frameLoop().frameCount(), 5u);
    // The two moves of frame 3 arrive as one, at the later position: 30 and not 20.
    EXPECT_EQ(seen, (std::vector<std::string>{"2:0@10", "3:1@30", "4:3@30"}));
    EXPECT_TRUE(scratch.log().lines().empty());

    std::vector<std::uint8_t> png;
    std::string error;
    ASSERT_TRUE(readWholeFile(dir / "shot.png", png, error));
    Image shot;
    ASSERT_TRUE(ImageCodec::decode(png, 4096, shot, error)) << error;
    EXPECT_EQ(shot.width, 40);
    EXPECT_EQ(shot.height, 60);
}

// A run that left touches out would not be the run the script describes, and would pass for it.
TEST(Runtime, AScriptWithALineThatCannotBeReadEndsTheRunBeforeItsFirstFrame) {
    Harness scratch;
    const auto dir = scratch.dataDir();
    const std::string script = scriptedRun(dir).script;
    // The first line is sound, but with two bad lines behind it not even that touch is played.
    std::ofstream(script) << "2 began 10 10\n"
                             "4 pressed 1 1\n"
                             "five began 1 1\n";
    Settings settings = scriptedRun(dir);
    Runtime rt(settings);
    EXPECT_EQ(rt.run(), 1);
    EXPECT_EQ(rt.frameLoop().frameCount(), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.png"));
    // Both bad lines are told, each with its number and text, rather than the first alone.
    EXPECT_EQ(
        scratch.log().lines(),
        (std::vector<std::string>{
            "touch script " + script + ", line 2 (\"4 pressed 1 1\"): unknown phase \"pressed\"",
            "touch script " + script +
                ", line 3 (\"five began 1 1\"): expected FRAME began|moved|ended|hover X Y, "
                "FRAME from 1"}));

    settings.script = (dir / "missing.txt").string();
    Runtime again(settings);
    EXPECT_EQ(again.run(), 1);
    // The log still holds the two messages of the first run, so this looks for the new one among
    // them.
    EXPECT_TRUE(scratch.log().contains("cannot read the touch script " + settings.script +
                                       ": cannot open missing.txt: No such file or directory"));
}

TEST(TouchScript, LinesAreSortedByFrame) {
    // Given as frames 5, 1 and 3, the touches come out as 1, 3 and 5. Coordinates may have
    // fractions; a frame number may not, as the next test shows.
    auto script = TouchScript::parse("5 ended 1 2\n1 began 1 2 # comment\n\n3 hover 4.5 6\n");
    ASSERT_EQ(script.touches().size(), 3u);
    EXPECT_EQ(script.touches()[0].frame, 1);
    EXPECT_EQ(script.touches()[1].x, 4.5f);
    EXPECT_EQ(script.touches()[2].phase, TouchPhase::Ended);
    EXPECT_TRUE(script.problems().empty());
}

TEST(TouchScript, EveryLineThatCannotBeReadIsTold) {
    // Frames below 1, too few or too many fields, words or fractions where a whole number belongs,
    // and a phase in capitals: phase names are matched by case.
    for (const char* line : {"0 began 1 2", "-3 began 1 2", "4 began 1", "4 began 1 2 3",
                             "4 began x 2", "4.5 began 1 2", "four began 1 2", "4 BEGAN 1 2"}) {
        SCOPED_TRACE(line);
        // The bad line comes third, after a comment and a good touch. The number 3 in the message
        // shows that comment lines are counted too, and the good touch is kept.
        const auto script = TouchScript::parse(std::string("# fine\n1 began 1 1\n") + line + "\n");
        EXPECT_EQ(script.touches().size(), 1u);
        ASSERT_EQ(script.problems().size(), 1u);
        // rfind from position 0 can match only at the start, so this tests for a prefix and leaves
        // the reason after it open.
        EXPECT_EQ(script.problems()[0].rfind("line 3 (\"" + std::string(line) + "\"): ", 0), 0u)
            << script.problems()[0];
    }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// SDL's dummy video driver gives a window without a display, so the window path runs here too.
TEST(Runtime, WindowPassesSdlEventsOnBetweenFrames) {
    Harness scratch;
    Settings settings;
    settings.dataDir = scratch.dataDir().string();
    settings.screen = ScreenOverride{200, 300, 240.0};
    // The clock is handed in, so the run goes by virtual time instead of the machine's.
    Runtime rt(settings, std::make_unique<VirtualClock>());
    EXPECT_FALSE(rt.headless());
    EXPECT_EQ(rt.screen().dpi, 240.0);
    std::vector<std::string> seen;
    auto d = rt.lifecycle().onDeactivate([&] { seen.push_back("deactivate"); });
    rt.input().setTouchHandler([&](const TouchPoint&) { seen.push_back("touch"); });
    SDL_Event minimised{};
    minimised.type = SDL_WINDOWEVENT;
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    // SDL copies the event into its queue. It goes in ahead of the quit, so the deactivation is
    // handled before the run ends.
    SDL_PushEvent(&minimised);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // This test sets no number of frames; the quit event ends the run, and counts as a normal end
    // with 0.
    EXPECT_EQ(rt.run(), 0);
    EXPECT_EQ(seen, std::vector<std::string>{"deactivate"});
    // Nothing restored the window, so the lifecycle is still inactive after the run.
    EXPECT_FALSE(rt.lifecycle().active());
}

}  // namespace
}  // namespace platform
