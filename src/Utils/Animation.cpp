#include "Utils/Animation.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "platform/runtime/Log.h"

namespace velmora {

namespace {

// A rate of 0 would give infinite frames, and rescaling them later would give NaN; the largest
// finite duration holds the animation just as well and can be scaled back.
double durationForFps(double fps) {
    if (fps < 0) {
        platform::Log::write("Animation: negative frame rate " + std::to_string(fps) +
                             " holds the animation");
    }
    return fps > 0 ? 1.0 / fps : std::numeric_limits<double>::max();
}

}  // namespace

Animation::Animation(const std::vector<TexturePtr>& textures, double fps, bool loop)
    : mDefaultFrameDuration(durationForFps(fps)), mLoop(loop) {
    if (textures.empty()) {
        throw std::invalid_argument("Empty texture array");
    }
    mTextures.reserve(textures.size());
    mSounds.reserve(textures.size());
    mDurations.reserve(textures.size());
    for (const TexturePtr& texture : textures) {
        mTextures.push_back(texture);
        mSounds.push_back(platform::kNoSound);
        mDurations.push_back(mDefaultFrameDuration);
    }
    rebuildStartTimes();
}

void Animation::checkFrame(int frame) const {
    if (frame < 0 || frame >= numFrames()) {
        throw std::invalid_argument("Invalid frame id");
    }
}

void Animation::addFrameAt(int frame, TexturePtr texture, platform::SoundId sound,
                           double duration) {
    if (frame < 0 || frame > numFrames()) {
        throw std::invalid_argument("Invalid frame id");
    }
    mTextures.insert(mTextures.begin() + frame, std::move(texture));
    mSounds.insert(mSounds.begin() + frame, sound);
    mDurations.insert(mDurations.begin() + frame, duration < 0 ? mDefaultFrameDuration : duration);
    rebuildStartTimes();
}

double Animation::getFrameDuration(int frame) const {
    checkFrame(frame);
    return mDurations[frame];
}

void Animation::setFrameDuration(int frame, double seconds) {
    checkFrame(frame);
    mDurations[frame] = seconds;
    rebuildStartTimes();
}

const Animation::TexturePtr& Animation::getFrameTexture(int frame) const {
    checkFrame(frame);
    return mTextures[frame];
}

void Animation::setFrameTexture(int frame, TexturePtr texture) {
    checkFrame(frame);
    mTextures[frame] = std::move(texture);
}

platform::SoundId Animation::getFrameSound(int frame) const {
    checkFrame(frame);
    return mSounds[frame];
}

void Animation::setFrameSound(int frame, platform::SoundId sound) {
    checkFrame(frame);
    mSounds[frame] = sound;
}

double Animation::getFrameStart(int frame) const {
    if (frame < 0 || frame > numFrames()) {
        throw std::invalid_argument("Invalid frame id");
    }
    return mStartTimes[frame];
}

void Animation::setFps(double fps) {
    const double next = durationForFps(fps);
    // Dividing first keeps a frame of the default length at exactly the new default: the factor
    // itself would overflow when the new default is the largest finite duration.
    const double previous = mDefaultFrameDuration;
    mDefaultFrameDuration = next;
    for (double& duration : mDurations) {
        duration = duration / previous * next;
    }
    rebuildStartTimes();
}

void Animation::rebuildStartTimes() {
    // One entry past the last frame holds the total, so a frame's end is always a lookup.
    mStartTimes.resize(mDurations.size() + 1);
    double start = 0;
    for (std::size_t i = 0; i < mDurations.size(); ++i) {
        mStartTimes[i] = start;
        start += mDurations[i];
    }
    mStartTimes[mDurations.size()] = start;
    mTotalTime = start;
}

void Animation::dispose() {
    mTextures.clear();
    mSounds.clear();
    mDurations.clear();
    mStartTimes.assign(1, 0.0);
    mTotalTime = 0;
}

}  // namespace velmora
