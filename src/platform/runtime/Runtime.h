#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/Clock.h"
#include "platform/runtime/EventQueue.h"
#include "platform/runtime/Folder.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Lifecycle.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/Signal.h"
#include "platform/runtime/StorageFolder.h"
#include "platform/runtime/Timer.h"
#include "platform/texture/Image.h"
#include "platform/tween/TweenEngine.h"

struct SDL_Renderer;

namespace platform {
class AudioBackend;
}
namespace platform::net {
class Browser;
class HttpClient;
}  // namespace platform::net

// The platform the game runs on: the clock, the frame loop with its event queue, the lifecycle,
// the screen, the folders, timers, input and the render target, in a window or headless.
//
// Rendering: the runtime clears the target in the Render phase before any other Render handler
// (its own is registered first), the display list draws in its Render handler, and the runtime
// presents once the phase is over. In a window the monotonic clock drives the frame loop; headless
// runs step it frame by frame on a virtual clock.

namespace platform {

class EventPump;
class RenderTarget;
class TouchScript;

class Runtime {
  public:
    // Without a clock, a window runs on the monotonic clock and a headless runtime on a virtual
    // one. Throws std::runtime_error when the render target cannot be made.
    explicit Runtime(const Settings& settings, std::unique_ptr<Clock> clock = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The live runtime, for the game's static services; null when there is none.
    static Runtime* current();

    const Settings& settings() const { return mSettings; }
    bool headless() const { return mSettings.headless; }
    Clock& clock() { return *mClock; }
    // The virtual clock when the runtime runs on one.
    VirtualClock* virtualClock() { return mVirtualClock; }
    // Milliseconds of run time on the runtime clock.
    double milliseconds() const;
    EventQueue& events() { return mEvents; }
    FrameLoop& frameLoop() { return *mLoop; }
    Lifecycle& lifecycle() { return mLifecycle; }
    Input& input() { return mInput; }
    TimerService& timers() { return mTimers; }
    // The program's one tween engine, advanced in the Animation phase of every logic frame.
    TweenEngine& tweens() { return *mTweens; }
    // Sound playback: the mixer on the built-in folder, made at first use (silent, with one log
    // line, where there is no sound device). Tests put a fake in its place with setAudio.
    AudioBackend& audio();
    void setAudio(std::unique_ptr<AudioBackend> audio);

    // The program's HTTP transfers, made at first use.
    net::HttpClient& network();
    // Opening addresses in the system browser, made at first use. A headless runtime only
    // records them (tests read them back), so that no scripted run starts a browser.
    net::Browser& browser();
    void setBrowser(std::unique_ptr<net::Browser> browser);

    const ScreenInfo& screen() const { return mScreen; }
    // Overrides what the screen reports. A window is resized to match; a headless target keeps
    // the size it was made with (textures belong to its renderer), so tests give the size to the
    // harness instead.
    void setScreen(const ScreenInfo& screen);

    StorageFolder& storage() { return *mStorage; }
    const Folder& assets() const { return mAssets; }
    const Folder& builtin() const { return mBuiltin; }

    SDL_Renderer* renderer() const;
    int targetWidth() const;
    int targetHeight() const;
    // The renderer lost its textures (a GPU reset); whoever made textures makes them again.
    [[nodiscard]] Connection onRenderReset(std::function<void()> listener) {
        return mRenderReset.connect(std::move(listener));
    }
    // Reports a loss of the renderer's textures as the platform would (tests).
    void notifyRenderReset() { mRenderReset.emit(); }
    // The frame drawn last, as RGBA. In a window, only before the frame is presented.
    bool capture(Image& out) const;
    bool saveScreenshot(const std::filesystem::path& path) const;

    // Feeds the script's pointer reports before the Input phase of their frames.
    void setTouchScript(const TouchScript& script);

    // One logic frame and its rendering; a virtual clock is moved on by one step first.
    void stepFrame();
    // A window runs until it is closed; headless runs the settings' frames and writes the
    // screenshot if one is asked for. Returns the exit status.
    int run();
    void requestQuit() { mQuitRequested = true; }

  private:
    int runWindow();
    int runHeadless();

    Settings mSettings;
    std::unique_ptr<Clock> mClock;
    VirtualClock* mVirtualClock = nullptr;
    EventQueue mEvents;
    std::unique_ptr<FrameLoop> mLoop;
    std::unique_ptr<TweenEngine> mTweens;
    std::unique_ptr<AudioBackend> mAudio;
    std::unique_ptr<net::HttpClient> mNetwork;
    std::unique_ptr<net::Browser> mBrowser;
    Lifecycle mLifecycle;
    Input mInput;
    TimerService mTimers;
    ScreenInfo mScreen;
    std::unique_ptr<StorageFolder> mStorage;
    Folder mAssets;
    Folder mBuiltin;
    bool mVideoStarted = false;
    std::unique_ptr<RenderTarget> mTarget;
    Signal<> mRenderReset;
    std::unique_ptr<EventPump> mPump;
    std::unique_ptr<TouchScript> mScript;
    FrameSubscription mClear;
    FrameSubscription mInputDispatch;
    FrameSubscription mTimerTick;
    bool mQuitRequested = false;
    Runtime* mPrevious = nullptr;
};

}  // namespace platform
