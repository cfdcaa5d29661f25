#pragma once

#include <memory>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Juggler.h"

// An image that shows a sequence of frame textures at a frame rate, advanced by an animation
// clock. It dispatches "complete" (not bubbling) when it reaches its last frame's end: once for
// a clip that does not loop, at every pass for one that loops and has a listener.

namespace platform::display {

class MovieClip : public Image, public Animatable {
  public:
    // The image takes the first frame's size. An empty list is logged and gives a clip that draws
    // nothing until frames are added.
    explicit MovieClip(std::vector<std::shared_ptr<Texture>> frames, double fps = 12);

    int numFrames() const { return int(mFrames.size()); }
    // A negative duration means 1 / fps.
    void addFrame(std::shared_ptr<Texture> texture, double duration = -1);
    void addFrameAt(int index, std::shared_ptr<Texture> texture, double duration = -1);
    void removeFrameAt(int index);
    std::shared_ptr<Texture> frameTexture(int index) const;
    double frameDuration(int index) const;
    void setFrameDuration(int index, double seconds);

    double fps() const { return 1.0 / mDefaultDuration; }
    // Scales every frame's duration with the default one; 0 holds the clip on its frame.
    void setFps(double fps);
    bool loop() const { return mLoop; }
    void setLoop(bool loop) { mLoop = loop; }

    void play() { mPlaying = true; }
    void pause() { mPlaying = false; }
    // Pauses and goes back to frame 0.
    void stop();

    int currentFrame() const { return mCurrentFrame; }
    // Shows the frame and puts the time at its start.
    void setCurrentFrame(int frame);

    double totalTime() const;
    double currentTime() const { return mCurrentTime; }
    bool isPlaying() const;
    bool isComplete() const;

    void advanceTime(double seconds) override;
    void dispose() override;

  private:
    struct Frame {
        std::shared_ptr<Texture> texture;
        double duration;
    };
    bool validIndex(int index, bool allowEnd) const;
    double startTime(int frame) const;
    void show(int frame);

    std::vector<Frame> mFrames;
    double mDefaultDuration;
    double mCurrentTime = 0;
    int mCurrentFrame = 0;
    bool mLoop = true;
    bool mPlaying = true;
};

}  // namespace platform::display
