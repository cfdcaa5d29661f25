#pragma once

#include <cstdint>
#include <functional>

union SDL_Event;

// The one place where SDL's events become the runtime's: pointer reports for Input, window
// changes for Lifecycle, and the renderer's loss of its textures. Runs between frames.

namespace platform {

class Input;
class Lifecycle;

class EventPump {
  public:
    EventPump(Input& input, Lifecycle& lifecycle, std::function<void()> renderReset = nullptr);

    // Handles every waiting event. Returns false once the user asked to quit.
    bool pump(int stageWidth, int stageHeight);
    void handle(const SDL_Event& event, int stageWidth, int stageHeight);
    bool quitRequested() const { return mQuit; }

  private:
    Input& mInput;
    Lifecycle& mLifecycle;
    std::function<void()> mRenderReset;
    bool mQuit = false;
    // The finger that plays the one touch, while it is down.
    bool mFingerDown = false;
    std::int64_t mFinger = 0;
};

}  // namespace platform
