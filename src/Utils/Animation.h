#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/display/Texture.h"

// One named frame animation of a character sprite: frame textures, each shown for its own
// duration and optionally starting a sound, a frame rate for frames given no duration, and
// whether it starts again after its last frame. The textures and sounds belong to whoever
// supplied them; an animation only refers to them.

namespace velmora {

class Animation {
  public:
    using TexturePtr = std::shared_ptr<platform::display::Texture>;

    // Throws std::invalid_argument "Empty texture array" when there are no textures.
    explicit Animation(const std::vector<TexturePtr>& textures, double fps = 12, bool loop = true);

    // Inserts a frame before `frame` (0 .. numFrames()); a negative duration means the default
    // one. Every index outside its range throws std::invalid_argument "Invalid frame id".
    void addFrameAt(int frame, TexturePtr texture, platform::SoundId sound = platform::kNoSound,
                    double duration = -1);

    double getFrameDuration(int frame) const;
    void setFrameDuration(int frame, double seconds);
    const TexturePtr& getFrameTexture(int frame) const;
    void setFrameTexture(int frame, TexturePtr texture);
    platform::SoundId getFrameSound(int frame) const;
    void setFrameSound(int frame, platform::SoundId sound);
    // Seconds at which the frame starts; numFrames() gives the total time.
    double getFrameStart(int frame) const;

    int numFrames() const { return static_cast<int>(mTextures.size()); }
    double totalTime() const { return mTotalTime; }
    double defaultFrameDuration() const { return mDefaultFrameDuration; }
    bool loop() const { return mLoop; }
    void setLoop(bool loop) { mLoop = loop; }

    double fps() const { return 1.0 / mDefaultFrameDuration; }
    // Rescales every frame with the default duration, so frames given their own durations keep
    // their proportions. 0 holds the animation on the frame it shows.
    void setFps(double fps);

    // Drops every frame.
    void dispose();

  private:
    void checkFrame(int frame) const;
    void rebuildStartTimes();

    std::vector<TexturePtr> mTextures;
    std::vector<platform::SoundId> mSounds;
    std::vector<double> mDurations;
    std::vector<double> mStartTimes;
    double mDefaultFrameDuration;
    double mTotalTime = 0;
    bool mLoop;
};

}  // namespace velmora
