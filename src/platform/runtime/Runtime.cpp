/*
 * Builds the platform's services from the settings and drives them until the run ends with an exit
 * status. The constructor chooses clock, screen and render target by whether the run is headless,
 * then registers handlers on mLoop that clear the target, dispatch input and tick the timers.
 * run() reads the touch script, steps the loop with a present after the stepping, and saves the
 * screenshot last. Audio, network and browser are made at first use around the shared loop, event
 * queue or clock, so they must be gone before those are.
 */
#include "platform/runtime/Runtime.h"

#include "platform/audio/MixerAudioBackend.h"
#include "platform/net/HttpClient.h"
#include "platform/net/SystemBrowser.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "platform/runtime/EventPump.h"
#include "platform/runtime/ImageCodec.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/RenderTarget.h"
#include "platform/runtime/TouchScript.h"

namespace platform {

namespace {

// What current() returns, null while there is no runtime. Runtimes may nest: each remembers the
// one before it and puts it back when destroyed.
Runtime* gCurrent = nullptr;

constexpr double kDefaultDpi = 160.0;

// Pictures come and go in blocks of megabytes. Each is given a mapping of its own, which goes
// back to the system when it is freed: glibc would otherwise raise its threshold for that to the
// size of the first such block freed, and keep the later ones in its heaps after they are freed.
void keepLargeBlocksApart() {
#if defined(__GLIBC__)
    // A static, so the setting is made once per process however many runtimes are built. A 256 by
    // 256 picture at four bytes a pixel is 262144 bytes, exactly the threshold.
    static const bool kept = mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1;
    (void)kept;
#endif
}

ScreenInfo screenFromOverride(const ScreenOverride& o, double fallbackDpi) {
    ScreenInfo s;
    s.width = s.resolutionX = o.width;
    s.height = s.resolutionY = o.height;
    s.dpi = o.dpi.value_or(fallbackDpi);
    return s;
}

// A window of the design's shape that fits the desktop; the window plays the device's screen.
ScreenInfo windowScreen(const Settings& settings) {
    float ddpi = 0;
    const double dpi = SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0
                           ? static_cast<double>(ddpi)
                           : kDefaultDpi;
    // A screen given in the settings is used at its full size, without fitting it to the desktop,
    // and its own dpi wins over the display's.
    if (settings.screen) {
        return screenFromOverride(*settings.screen, dpi);
    }
    double scale = 1.0;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        // For a design of 800x1200 and 1000 usable rows, 0.9 * 1000 / 1200 is 0.75, so the window
        // is 600x900. The cap of 1 keeps a small design from being enlarged.
        scale = std::min(1.0, 0.9 * usable.h / settings.designHeight);
    }
    ScreenOverride fitted{static_cast<int>(std::lround(settings.designWidth * scale)),
                          static_cast<int>(std::lround(settings.designHeight * scale)), dpi};
    return screenFromOverride(fitted, dpi);
}

}  // namespace

Runtime* Runtime::current() {
    return gCurrent;
}

// The default is made only if nothing was set before the first call, and goes through setAudio()
// so that it is attached to the loop like any other.
AudioBackend& Runtime::audio() {
    if (!mAudio) {
        setAudio(std::make_unique<MixerAudioBackend>(mBuiltin.root(), *mClock, mEvents));
    }
    return *mAudio;
}

// The previous backend is destroyed here, so references from audio() end with it. After a null,
// the next audio() makes the default again.
void Runtime::setAudio(std::unique_ptr<AudioBackend> audio) {
    mAudio = std::move(audio);
    if (mAudio) {
        mAudio->attach(*mLoop);
    }
}

net::HttpClient& Runtime::network() {
    if (!mNetwork) {
        mNetwork = std::make_unique<net::HttpClient>(mEvents, *mClock);
    }
    return *mNetwork;
}

// A browser given to setBrowser() beforehand is kept; otherwise the first call picks one by the
// mode.
net::Browser& Runtime::browser() {
    if (!mBrowser) {
        if (mSettings.headless) {
            mBrowser = std::make_unique<net::RecordingBrowser>();
        } else {
            mBrowser = std::make_unique<net::SystemBrowser>(*mLoop);
        }
    }
    return *mBrowser;
}

void Runtime::setBrowser(std::unique_ptr<net::Browser> browser) {
    mBrowser = std::move(browser);
}

Runtime::Runtime(const Settings& settings, std::unique_ptr<Clock> clock)
    : mSettings(settings),
      mClock(std::move(clock)),
      mAssets(settings.assetsDir, "asset folder"),
      mBuiltin(settings.builtinDir, "built-in assets") {
    keepLargeBlocksApart();
    if (!mClock) {
        if (mSettings.headless) {
            mClock = std::make_unique<VirtualClock>();
        } else {
            mClock = std::make_unique<MonotonicClock>();
        }
    }
    // Null for any other kind of clock. stepFrame() uses it to tell whether time has to be moved
    // by hand.
    mVirtualClock = dynamic_cast<VirtualClock*>(mClock.get());
    // Checked before windowScreen() divides by the design height, and before the video system is
    // started, so there is nothing to undo.
    if (!mSettings.screen && (mSettings.designWidth <= 0 || mSettings.designHeight <= 0)) {
        throw std::runtime_error("no screen size: neither a screen nor the design screen given");
    }
    mLoop = std::make_unique<FrameLoop>(mEvents);
    mTweens = std::make_unique<TweenEngine>();
    mTweens->attach(*mLoop);
    mStorage = std::make_unique<StorageFolder>(mSettings.dataDir);

    if (mSettings.headless) {
        mScreen =
            screenFromOverride(mSettings.screen.value_or(ScreenOverride{
                                   mSettings.designWidth, mSettings.designHeight, std::nullopt}),
                               kDefaultDpi);
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            throw std::runtime_error(std::string("cannot start the video system: ") +
                                     SDL_GetError());
        }
        // Recorded so that only a runtime that started the video system stops it.
        mVideoStarted = true;
        mScreen = windowScreen(mSettings);
    }
    std::string error;
    mTarget = mSettings.headless
                  ? RenderTarget::createHeadless(mScreen.width, mScreen.height, error)
                  : RenderTarget::createWindow(mSettings.title, mScreen.width, mScreen.height,
                                               mSettings.windowDrawing, error);
    if (!mTarget) {
        // The destructor does not run when a constructor throws, so the video system has to be
        // stopped here.
        if (mVideoStarted) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        throw std::runtime_error(error);
    }
    if (!mSettings.headless) {
        // Making the renderer may hide and show the window again; those are no lifecycle changes.
        SDL_PumpEvents();
        // The pump above gathers the waiting events and this drops the window ones, before an
        // EventPump exists to report them to mLifecycle.
        SDL_FlushEvent(SDL_WINDOWEVENT);
        mPump = std::make_unique<EventPump>(mInput, mLifecycle, [this] { notifyRenderReset(); });
        mLifecycle.setRaiser([this] { SDL_RaiseWindow(mTarget->window()); });
    }

    // Registered first, so each runs before the handlers of its phase that others add later.
    mClear = mLoop->on(FramePhase::Render, [this](double) { mTarget->clear(); });
    mInputDispatch = mLoop->on(FramePhase::Input, [this](double) {
        if (mScript) {
            // The script gets mInput just before the dispatch, so touches it adds for this frame
            // are delivered in the same frame.
            mScript->feed(static_cast<long>(mLoop->frameCount()), mInput);
        }
        mInput.dispatch();
    });
    mTimerTick = mLoop->on(FramePhase::Timers, [this](double dt) { mTimers.tick(dt); });

    // Done last, after everything above that can throw, so a failed construction leaves the
    // current runtime as it was.
    mPrevious = gCurrent;
    gCurrent = this;
}

Runtime::~Runtime() {
    if (gCurrent == this) {
        gCurrent = mPrevious;
    }
    // The handlers use `this`, the target and the timers, so they are dropped before any of those
    // go. The services follow while the loop, events and clock they were given still exist, and
    // the target goes before the video system that its window belongs to.
    mClear.reset();
    mInputDispatch.reset();
    mTimerTick.reset();
    mBrowser.reset();
    mNetwork.reset();
    mAudio.reset();
    mTweens.reset();
    mTarget.reset();
    if (mVideoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

double Runtime::milliseconds() const {
    return mClock->now() * 1000.0;
}

void Runtime::setScreen(const ScreenInfo& screen) {
    const bool resized = screen.width != mScreen.width || screen.height != mScreen.height;
    mScreen = screen;
    // Only the window changes size; the target's own width and height stay as they were made.
    // Headless, just the reported screen changes.
    if (resized && mTarget->window()) {
        SDL_SetWindowSize(mTarget->window(), screen.width, screen.height);
    }
}

SDL_Renderer* Runtime::renderer() const {
    return mTarget->renderer();
}
int Runtime::targetWidth() const {
    return mTarget->width();
}
int Runtime::targetHeight() const {
    return mTarget->height();
}

bool Runtime::capture(Image& out) const {
    return mTarget->capture(out);
}

bool Runtime::saveScreenshot(const std::filesystem::path& path) const {
    Image frame;
    if (!capture(frame)) {
        Log::write(std::string("cannot read the frame back: ") + SDL_GetError());
        return false;
    }
    auto png = ImageCodec::encodePng(frame);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // One test covers a file that would not open, a failed write and a failed flush, since a
    // stream keeps its error state.
    if (!out.flush()) {
        Log::write("cannot write the screenshot " + path.string());
        return false;
    }
    return true;
}

void Runtime::setTouchScript(const TouchScript& script) {
    mScript = std::make_unique<TouchScript>(script);
}

void Runtime::stepFrame() {
    // Virtual time moves by exactly one step before the loop runs, so handlers that read the clock
    // see this frame's time.
    if (mVirtualClock) {
        mVirtualClock->advance(FrameLoop::kStep);
    }
    mLoop->step();
    mTarget->present();
}

int Runtime::run() {
    if (!mSettings.script.empty()) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!readWholeFile(mSettings.script, bytes, error)) {
            Log::write("cannot read the touch script " + mSettings.script + ": " + error);
            return 1;
        }
        const TouchScript script = TouchScript::parse(std::string(bytes.begin(), bytes.end()));
        // A run that left touches out would not be the run the script describes.
        if (!script.problems().empty()) {
            for (const std::string& problem : script.problems()) {
                Log::write("touch script " + mSettings.script + ", " + problem);
            }
            return 1;
        }
        setTouchScript(script);
    }
    const int status = mSettings.headless ? runHeadless() : runWindow();
    // A screenshot that cannot be saved turns a successful run into status 1.
    if (status == 0 && !mSettings.screenshot.empty() && !saveScreenshot(mSettings.screenshot)) {
        return 1;
    }
    return status;
}

int Runtime::runHeadless() {
    // A quit asked for during a frame lets that frame finish and be presented: asked in the third
    // of ten, it ends the run after three.
    for (int i = 0; i < mSettings.frames && !mQuitRequested; ++i) {
        stepFrame();
    }
    return 0;
}

int Runtime::runWindow() {
    double last = mClock->now();
    while (!mQuitRequested && mPump->pump(mScreen.width, mScreen.height)) {
        // Read before the steps run, so the time they and the present take is counted in the next
        // pass.
        const double now = mClock->now();
        const int steps = mLoop->advance(now - last);
        last = now;
        // However many steps were due, the picture is shown once, after the last of them; with
        // none due there is nothing new to show.
        if (steps > 0) {
            mTarget->present();  // waits for the display's refresh
        } else {
            // Faster than 60 Hz, or minimised where presenting does not wait: rest a moment.
            SDL_Delay(1);
        }
    }
    return 0;
}

}  // namespace platform
