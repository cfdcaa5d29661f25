/*
 * Plays named frame animations on a single image: a step moves the clock, finds the frame from the
 * animation's frame start times and swaps the image's texture when it differs. mCurrentAnimation,
 * mCurrentFrame and mCurrentTime together describe the position, so code that switches animation
 * also rewinds the other two. The map and mCurrentAnimation share ownership of the animation being
 * played. advanceTime() repeats stepOnce() for as long as a listener for the end interrupts the
 * step.
 */
#include "Utils/ExtendedMovieClip.h"

#include <stdexcept>

#include "platform/display/Disposal.h"
#include "platform/display/Event.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace velmora {

using platform::display::Event;
using platform::display::Image;

ExtendedMovieClip::ExtendedMovieClip(bool autoDiscard) : mAutoDiscardAnimations(autoDiscard) {}

std::shared_ptr<Animation> ExtendedMovieClip::addAnimation(const std::string& name,
                                                           const std::vector<TexturePtr>& textures,
                                                           double fps, bool loop) {
    // The animation is constructed before store() runs, so an exception from its constructor
    // leaves the map untouched.
    return store(name, std::make_shared<Animation>(textures, fps, loop));
}

std::shared_ptr<Animation> ExtendedMovieClip::addAnimationReference(
    const std::string& name, std::shared_ptr<Animation> animation) {
    // Rejected here because store() may need frame 0 to make the picture.
    if (!animation || animation->numFrames() == 0) {
        throw std::invalid_argument("Empty texture array");
    }
    return store(name, std::move(animation));
}

std::shared_ptr<Animation> ExtendedMovieClip::store(const std::string& name,
                                                    std::shared_ptr<Animation> animation) {
    // Replacing the entry of the current animation leaves mCurrentAnimation on the old object
    // until play() or setCurrentAnimation() looks the name up again.
    mAnimations[name] = animation;
    // Tests the picture, not the current animation: after removeAnimation() took the current one
    // the picture is still there, so an animation added then is stored but has to be chosen by
    // name.
    if (!mImage) {
        mImage = addChild(std::make_unique<Image>(animation->getFrameTexture(0)));
        mCurrentAnimation = animation;
        // A frame chosen while there was nothing to show must not point past this animation.
        mCurrentFrame = 0;
        mCurrentTime = 0;
    }
    return animation;
}

std::shared_ptr<Animation> ExtendedMovieClip::find(const std::string& name) const {
    auto it = mAnimations.find(name);
    if (it == mAnimations.end()) {
        throw std::invalid_argument("Invalid animation name");
    }
    return it->second;
}

std::shared_ptr<Animation> ExtendedMovieClip::getAnimation(const std::string& name) const {
    return find(name);
}

void ExtendedMovieClip::removeAnimation(const std::string& name) {
    auto it = mAnimations.find(name);
    if (it == mAnimations.end()) {
        return;
    }
    // Moved out before the erase so that the object survives for the comparison and for dispose().
    // The disposal does not depend on mAutoDiscardAnimations, and it reaches an animation shared
    // with other sprites too.
    std::shared_ptr<Animation> removed = std::move(it->second);
    mAnimations.erase(it);
    if (removed == mCurrentAnimation) {
        mCurrentAnimation.reset();
        mPlaying = false;
    }
    removed->dispose();
}

void ExtendedMovieClip::setCurrentAnimation(const std::string& name) {
    mCurrentAnimation = find(name);
    mCurrentFrame = 0;
    mCurrentTime = 0;
    showFrame(0);
}

void ExtendedMovieClip::play(const std::string& name) {
    // Resuming keeps frame and time. An animation without loop that already stands at its end
    // stays there, because stepOnce() does not advance from the total time.
    if (name.empty()) {
        if (!mCurrentAnimation) {
            throw std::invalid_argument("Invalid animation name");
        }
        mPlaying = true;
        return;
    }
    mCurrentAnimation = find(name);
    mCurrentFrame = 0;
    mCurrentTime = 0;
    showFrame(0);
    if (mImage) {
        mImage->readjustSize();
    }
    mPlaying = true;
}

void ExtendedMovieClip::stop() {
    mPlaying = false;
    setCurrentFrame(0);
}

void ExtendedMovieClip::setCurrentFrame(int frame) {
    // Without frames there is no range to check, so the number is kept as given and nothing is
    // shown or played.
    if (!hasFrames()) {
        mCurrentFrame = frame;
        mCurrentTime = 0;
        return;
    }
    if (frame < 0 || frame >= mCurrentAnimation->numFrames()) {
        throw std::invalid_argument("Invalid frame id");
    }
    mCurrentTime = mCurrentAnimation->getFrameStart(frame);
    mCurrentFrame = frame;
    showFrame(frame);
    playSound(frame);
}

void ExtendedMovieClip::advanceTime(double seconds) {
    // A "complete" listener may dispose the sprite; it must outlive this step.
    platform::display::DisposalScope scope;
    // Each pass of the end with a listener continues as a fresh step; a loop rather than
    // recursion, so long steps over short animations cannot exhaust the stack.
    double rest = seconds;
    // The first argument is passed by value, so stepOnce() can overwrite rest while it still uses
    // the old length.
    while (stepOnce(rest, rest)) {
    }
}

bool ExtendedMovieClip::stepOnce(double seconds, double& rest) {
    if (!hasFrames()) {
        return false;
    }
    const Animation& animation = *mCurrentAnimation;
    const int last = animation.numFrames() - 1;
    const double total = animation.totalTime();
    // A looping animation left on its end by the "complete" branch wraps here, at the start of the
    // next step. The exact comparison works because that branch assigns total instead of adding up
    // to it.
    if (animation.loop() && mCurrentTime == total) {
        mCurrentTime = 0;
        mCurrentFrame = 0;
    }
    // Frames that add up to no time would wrap forever without moving on.
    if (!mPlaying || !(seconds > 0) || mCurrentTime == total || !(total > 0)) {
        // Zero, negative and NaN lengths all end here, since the negated comparison is true for
        // each of them.
        showFrame(mCurrentFrame);
        return false;
    }
    mCurrentTime += seconds;
    // On the last frame the index is one past the end, and its start time serves as the end of the
    // animation. With three looping frames of 0.25 s and no listener, a step of 0.875 from 0
    // passes frames 1 and 2, then wraps to 0.125 on frame 0.
    while (mCurrentTime >= animation.getFrameStart(mCurrentFrame + 1)) {
        if (mCurrentFrame < last) {
            ++mCurrentFrame;
            playSound(mCurrentFrame);
        } else if (hasEventListener(Event::kComplete)) {
            // In the same example a listener would leave 0.125 here for the next step. It is set
            // before the dispatch, as the listener may change the clock.
            rest = mCurrentTime - total;
            mCurrentTime = total;
            showFrame(last);
            dispatchEventWith(Event::kComplete);
            // Returns without touching the animation reference again: the listener may have
            // replaced or removed the current animation.
            return true;
        } else if (!animation.loop()) {
            mCurrentTime = total;
            break;
        } else {
            mCurrentTime -= total;
            mCurrentFrame = 0;
        }
    }
    showFrame(mCurrentFrame);
    return false;
}

bool ExtendedMovieClip::isComplete() const {
    return hasFrames() && !mCurrentAnimation->loop() &&
           mCurrentTime >= mCurrentAnimation->totalTime();
}

// Can be false while mPlaying is still set, namely when an animation without loop has reached its
// end.
bool ExtendedMovieClip::isPlaying() const {
    return mPlaying && mCurrentAnimation &&
           (mCurrentAnimation->loop() || mCurrentTime < mCurrentAnimation->totalTime());
}

double ExtendedMovieClip::totalTime() const {
    return mCurrentAnimation ? mCurrentAnimation->totalTime() : 0.0;
}

int ExtendedMovieClip::numFrames() const {
    return mCurrentAnimation ? mCurrentAnimation->numFrames() : 0;
}

double ExtendedMovieClip::fps() const {
    return mCurrentAnimation ? mCurrentAnimation->fps() : 0.0;
}

std::uint32_t ExtendedMovieClip::color() const {
    return mImage ? mImage->color() : 0xFFFFFF;
}

void ExtendedMovieClip::setColor(std::uint32_t rgb) {
    if (!mImage) {
        platform::Log::write("ExtendedMovieClip: no picture to tint yet; colour ignored");
        return;
    }
    mImage->setColor(rgb);
}

void ExtendedMovieClip::showFrame(int frame) {
    if (!mImage || !hasFrames() || frame < 0 || frame >= mCurrentAnimation->numFrames()) {
        return;
    }
    const TexturePtr& texture = mCurrentAnimation->getFrameTexture(frame);
    if (mImage->texture() != texture) {
        mImage->setTexture(texture);
    }
}

// Precondition: there is a current animation. Both callers check hasFrames() first.
void ExtendedMovieClip::playSound(int frame) const {
    const platform::SoundId sound = mCurrentAnimation->getFrameSound(frame);
    if (sound == platform::kNoSound) {
        return;
    }
    platform::Runtime* runtime = platform::Runtime::current();
    if (!runtime) {
        platform::Log::write("ExtendedMovieClip: no runtime to play a frame sound on");
        return;
    }
    runtime->audio().play(sound, 0, 1, {});
}

void ExtendedMovieClip::discardAnimations() {
    // Without automatic discarding the map only gives up its references, so animations held
    // elsewhere stay usable.
    if (mAutoDiscardAnimations) {
        for (auto& entry : mAnimations) {
            entry.second->dispose();
        }
    }
    mAnimations.clear();
}

void ExtendedMovieClip::dropPicture() {
    if (mImage) {
        mImage->removeFromParent(true);
        // The pointer does not own the image, so it is cleared with the removal; store() then
        // knows to make a new one.
        mImage = nullptr;
    }
}

void ExtendedMovieClip::removeAnimations() {
    mCurrentAnimation.reset();
    discardAnimations();
    dropPicture();
    mPlaying = false;
    mCurrentTime = 0;
    mCurrentFrame = 0;
}

// Frame and time keep their values here, but with no current animation a further advanceTime()
// does nothing.
void ExtendedMovieClip::dispose() {
    mCurrentAnimation.reset();
    mPlaying = false;
    discardAnimations();
    dropPicture();
    DisplayObjectContainer::dispose();
}

}  // namespace velmora
