/*
 * Plays a list of textures through the image it extends, driven by whoever calls advanceTime. The
 * position is held twice, as a frame index and as seconds from the clip's start, and every method
 * that moves one must keep the other in step. Start times are summed from the frame durations
 * whenever needed, so edits to the list leave no table to update. Index arguments pass through
 * validIndex, which logs and refuses bad ones.
 */
#include "platform/display/MovieClip.h"

#include <limits>
#include <string>

#include "platform/display/Disposal.h"
#include "platform/runtime/Log.h"

namespace platform::display {

namespace {
double durationForFps(double fps) {
    // A rate of 0, a negative one or NaN fails the test and gets a duration that no ordinary step
    // can use up.
    return fps > 0 ? 1.0 / fps : std::numeric_limits<double>::max();
}
}  // namespace

MovieClip::MovieClip(std::vector<std::shared_ptr<Texture>> frames, double fps)
    : Image(frames.empty() ? nullptr : frames.front()), mDefaultDuration(durationForFps(fps)) {
    if (frames.empty()) {
        Log::write("MovieClip: made without frames");
    }
    // The base class has been given the first texture by now; moving leaves the entries of the
    // list null.
    for (auto& texture : frames) {
        mFrames.push_back({std::move(texture), mDefaultDuration});
    }
}

bool MovieClip::validIndex(int index, bool allowEnd) const {
    // With three frames, 0 to 3 are valid for inserting and 0 to 2 otherwise; an empty clip
    // accepts only 0, and only for inserting.
    int limit = allowEnd ? numFrames() : numFrames() - 1;
    if (index < 0 || index > limit) {
        Log::write("MovieClip: invalid frame index " + std::to_string(index));
        return false;
    }
    return true;
}

void MovieClip::addFrame(std::shared_ptr<Texture> texture, double duration) {
    addFrameAt(numFrames(), std::move(texture), duration);
}

void MovieClip::addFrameAt(int index, std::shared_ptr<Texture> texture, double duration) {
    if (!validIndex(index, true)) {
        return;
    }
    bool first = mFrames.empty();
    mFrames.insert(mFrames.begin() + index,
                   {std::move(texture), duration < 0 ? mDefaultDuration : duration});
    // Only the first frame of an empty clip sets the image's size; later frames are shown without
    // resizing.
    if (first) {
        setTexture(mFrames.front().texture);
        readjustSize();
    }
}

void MovieClip::removeFrameAt(int index) {
    if (!validIndex(index, false)) {
        return;
    }
    mFrames.erase(mFrames.begin() + index);
    if (mFrames.empty()) {
        mCurrentFrame = 0;
        mCurrentTime = 0;
        return;
    }
    // Removing the last frame while it shows would leave the index past the end: at frame 2 of
    // three, it becomes 1.
    if (mCurrentFrame >= numFrames()) {
        mCurrentFrame = numFrames() - 1;
    }
    // Run even if the index stayed the same, as another texture may now be there and the durations
    // before it may add up differently. The time goes back to the frame's start.
    setCurrentFrame(mCurrentFrame);
}

std::shared_ptr<Texture> MovieClip::frameTexture(int index) const {
    return validIndex(index, false) ? mFrames[index].texture : nullptr;
}

double MovieClip::frameDuration(int index) const {
    return validIndex(index, false) ? mFrames[index].duration : 0.0;
}

void MovieClip::setFrameDuration(int index, double seconds) {
    if (validIndex(index, false)) {
        mFrames[index].duration = seconds;
    }
}

void MovieClip::setFps(double fps) {
    const double next = durationForFps(fps);
    // No factor: from or to a rate of 0 (the largest finite duration) it would be infinite or
    // vanish, and the clip could never run again. Frames of the default length stay exact.
    const double previous = mDefaultDuration;
    mDefaultDuration = next;
    for (Frame& f : mFrames) {
        // At 12 fps a frame of 0.25 s lasts three default lengths; at 24 fps it becomes 0.125 s,
        // still three.
        f.duration = f.duration == previous ? next : f.duration / previous * next;
    }
}

void MovieClip::stop() {
    mPlaying = false;
    // An empty clip has no frame 0, and asking for it would only log an error.
    if (!mFrames.empty()) {
        setCurrentFrame(0);
    }
}

void MovieClip::setCurrentFrame(int frame) {
    if (!validIndex(frame, false)) {
        return;
    }
    mCurrentFrame = frame;
    mCurrentTime = startTime(frame);
    show(frame);
}

// Sums the durations before the frame, so the number of frames is a valid argument and gives the
// total.
double MovieClip::startTime(int frame) const {
    double t = 0;
    for (int i = 0; i < frame; ++i) {
        t += mFrames[i].duration;
    }
    return t;
}

double MovieClip::totalTime() const {
    return startTime(numFrames());
}

bool MovieClip::isPlaying() const {
    // A looping clip counts as playing even at its very end, since the next step wraps it; one
    // that does not loop stops counting there although mPlaying stays set.
    return mPlaying && (mLoop || mCurrentTime < totalTime());
}

bool MovieClip::isComplete() const {
    return !mLoop && !mFrames.empty() && mCurrentTime >= totalTime();
}

void MovieClip::show(int frame) {
    if (texture() != mFrames[frame].texture) {
        setTexture(mFrames[frame].texture);
    }
}

void MovieClip::advanceTime(double seconds) {
    // A "complete" listener may dispose the clip; it must live until this step is over.
    DisposalScope scope;
    double total = totalTime();
    // The total must be positive, or the loop below would subtract nothing at each pass and never
    // end.
    if (!mPlaying || seconds <= 0 || mFrames.empty() || total <= 0) {
        return;
    }
    // A looping clip rests at its end after a "complete" that left no time over, or after loop was
    // switched on there; it starts afresh here.
    if (mLoop && mCurrentTime >= total) {
        mCurrentTime = 0;
        mCurrentFrame = 0;
    }
    if (mCurrentTime >= total) {
        return;
    }
    mCurrentTime += seconds;
    bool complete = false;
    double rest = 0;
    int last = numFrames() - 1;
    double frameEnd = startTime(mCurrentFrame) + mFrames[mCurrentFrame].duration;
    // One step may cross several frames. With two frames of 0.5 s and a step of 1.2 s from 0, both
    // ends are passed and, without a listener, the time wraps to 0.2 in frame 0.
    while (mCurrentTime >= frameEnd) {
        if (mCurrentFrame == last) {
            if (mLoop && !hasEventListener(Event::kComplete)) {
                mCurrentTime -= total;
                mCurrentFrame = 0;
                frameEnd = mFrames[0].duration;
                continue;
            }
            // With a listener the clip halts exactly at its end, so the listener sees the last
            // frame and the full time. In the same example 0.2 s is left over and is played after
            // the event.
            rest = mCurrentTime - total;
            mCurrentTime = total;
            complete = true;
            break;
        }
        ++mCurrentFrame;
        frameEnd += mFrames[mCurrentFrame].duration;
    }
    show(mCurrentFrame);
    if (!complete) {
        return;
    }
    Handle self = handle();
    dispatchEventWith(Event::kComplete);
    // The listener may have stopped, re-aimed or disposed the clip.
    if (self.get() && mLoop && mPlaying && rest > 0 && !mFrames.empty()) {
        // Each further pass in the leftover time dispatches its own event, one call deeper, from
        // wherever the listener put the clip.
        advanceTime(rest);
    }
}

void MovieClip::dispose() {
    // Comes first, so that no clock still holds the clip while the image is disposed.
    removeFromJugglers();
    Image::dispose();
}

}  // namespace platform::display
