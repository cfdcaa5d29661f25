#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Utils/Animation.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Juggler.h"

// A character sprite: one picture that plays one of several named frame animations, advanced by
// an animation clock. It dispatches "complete" (not bubbling) each time the playing animation
// reaches its end while someone listens for it; a "complete" listener may call anything on the
// sprite, the step then goes on from the state it leaves.

namespace velmora {

class ExtendedMovieClip : public platform::display::DisplayObjectContainer,
                          public platform::display::Animatable {
  public:
    using TexturePtr = Animation::TexturePtr;

    // With `autoDiscard` the sprite disposes its animations when it is emptied or disposed.
    explicit ExtendedMovieClip(bool autoDiscard = true);

    // Stores a new animation under the name, replacing what was there. The first animation a
    // sprite gets makes its picture and becomes current, without playing. Throws
    // std::invalid_argument "Empty texture array" without textures, storing nothing.
    std::shared_ptr<Animation> addAnimation(const std::string& name,
                                            const std::vector<TexturePtr>& textures,
                                            double fps = 12, bool loop = true);
    // Stores an animation that may be shared with other sprites.
    std::shared_ptr<Animation> addAnimationReference(const std::string& name,
                                                     std::shared_ptr<Animation> animation);
    // The lookups below throw std::invalid_argument "Invalid animation name" for a name that
    // holds no animation.
    std::shared_ptr<Animation> getAnimation(const std::string& name) const;
    // Disposes the named animation; a name that holds none is ignored. Removing the current
    // animation leaves the sprite at rest with nothing to advance.
    void removeAnimation(const std::string& name);
    // Frame 0 of the named animation, playing or not as before.
    void setCurrentAnimation(const std::string& name);
    // "" resumes the current animation where it stands; a name starts that animation from its
    // first frame, also when it is the current one.
    void play(const std::string& name = "");
    void pause() { mPlaying = false; }
    // Rests on frame 0 (its sound, if any, plays).
    void stop();

    void advanceTime(double seconds) override;

    int currentFrame() const { return mCurrentFrame; }
    // Shows the frame from its start and plays its sound. Throws std::invalid_argument
    // "Invalid frame id" for a frame the current animation does not have.
    void setCurrentFrame(int frame);
    double currentTime() const { return mCurrentTime; }

    bool isComplete() const;
    bool isPlaying() const;
    // Those of the current animation; 0 without one.
    double totalTime() const;
    int numFrames() const;
    double fps() const;
    const std::shared_ptr<Animation>& currentAnimation() const { return mCurrentAnimation; }
    platform::display::Image* picture() const { return mImage; }

    // The picture's tint (0xRRGGBB); white, and ignored when set, while there is no picture.
    std::uint32_t color() const;
    void setColor(std::uint32_t rgb);

    // Back to an empty sprite; a later addAnimation makes a new picture.
    void removeAnimations();
    void dispose() override;

  private:
    std::shared_ptr<Animation> store(const std::string& name, std::shared_ptr<Animation> animation);
    std::shared_ptr<Animation> find(const std::string& name) const;
    void discardAnimations();
    void dropPicture();
    void showFrame(int frame);
    void playSound(int frame) const;
    bool hasFrames() const { return mCurrentAnimation && mCurrentAnimation->numFrames() > 0; }
    // Runs one step of the given length; true when a "complete" listener ran and `rest` holds
    // the time still to be stepped.
    bool stepOnce(double seconds, double& rest);

    double mCurrentTime = 0;
    int mCurrentFrame = 0;
    bool mPlaying = false;
    std::map<std::string, std::shared_ptr<Animation>, std::less<>> mAnimations;
    platform::display::Image* mImage = nullptr;
    std::shared_ptr<Animation> mCurrentAnimation;
    bool mAutoDiscardAnimations;
};

}  // namespace velmora
