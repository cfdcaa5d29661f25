#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

// A headless runtime for tests: a virtual clock, a screen of the given size and a fresh storage
// folder that is removed afterwards. Frames are stepped by hand, touches injected, the log read
// and the frame captured.

namespace platform {

struct HarnessOptions {
    int width = 800;
    int height = 1232;
    double dpi = 160.0;
    // Empty: folders that do not exist.
    std::string assetsDir;
    std::string builtinDir;
    std::string catalogUrl;
    std::optional<std::uint32_t> seed;
};

class Harness {
  public:
    explicit Harness(const HarnessOptions& options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Runtime& runtime() { return *mRuntime; }
    VirtualClock& clock() { return *mRuntime->virtualClock(); }
    const std::filesystem::path& dataDir() const { return mDataDir; }

    // Runs n logic frames, each with its rendering, moving the clock on one step per frame.
    void stepFrames(int n);
    // A touch for the next frame's Input phase, as it is.
    void touch(float x, float y, TouchPhase phase);
    // Pointer reports, turned into touches as the mouse's are.
    void pointerDown(float x, float y) { mRuntime->input().pointerDown(x, y); }
    void pointerMove(float x, float y) { mRuntime->input().pointerMove(x, y); }
    void pointerUp(float x, float y) { mRuntime->input().pointerUp(x, y); }

    const LogCapture& log() const { return mLog; }
    LogCapture& log() { return mLog; }
    Image captureFrame();

  private:
    LogCapture mLog;
    std::filesystem::path mDataDir;
    std::unique_ptr<Runtime> mRuntime;
};

}  // namespace platform
