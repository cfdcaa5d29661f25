/*
 * Chooses the picture a clip shows and steps it with time. mCurrent counts from 1 and is 0 only
 * without frames, so code that looks up a picture checks for 0 and then uses mCurrent - 1. Jumps
 * and advanceTime() set it; bounds, hit tests and drawing read it.
 */
#include "platform/classic/MovieClip.h"

#include <string>

#include "platform/classic/Bitmap.h"
#include "platform/runtime/Log.h"

namespace platform::classic {

MovieClip::MovieClip(std::vector<std::shared_ptr<display::Texture>> frames, Point origin)
    : mFrames(std::move(frames)), mOrigin(origin), mCurrent(mFrames.empty() ? 0 : 1) {}

int MovieClip::clamped(int frame) const {
    if (mFrames.empty()) {
        return 0;
    }
    if (frame < 1 || frame > totalFrames()) {
        Log::write("frame " + std::to_string(frame) + " of clip " + name() + " is outside 1.." +
                   std::to_string(totalFrames()));
        return frame < 1 ? 1 : totalFrames();
    }
    return frame;
}

void MovieClip::gotoAndStop(int frame) {
    mCurrent = clamped(frame);
    mPlaying = false;
    mElapsed = 0;
}

void MovieClip::gotoAndPlay(int frame) {
    mCurrent = clamped(frame);
    mPlaying = true;
    mElapsed = 0;
}

// On a playing clip this keeps the time already gathered towards the next frame.
void MovieClip::play() {
    if (!mPlaying) {
        mPlaying = true;
        mElapsed = 0;
    }
}

void MovieClip::nextFrame() {
    if (!mFrames.empty()) {
        mCurrent = mCurrent % totalFrames() + 1;
    }
}

void MovieClip::prevFrame() {
    if (!mFrames.empty()) {
        mCurrent = mCurrent > 1 ? mCurrent - 1 : totalFrames();
    }
}

void MovieClip::advanceTime(double seconds) {
    // Written as !(x > 0) so that NaN stops here too.
    if (!mPlaying || mFrames.size() < 2 || !(mFrameRate > 0) || !(seconds > 0)) {
        return;
    }
    const double frameTime = 1.0 / mFrameRate;
    mElapsed += seconds;
    // Whole frames only; the rest of the time counts towards the next one.
    const auto steps = static_cast<long long>(mElapsed / frameTime);
    mElapsed -= double(steps) * frameTime;
    // The remainder is taken before narrowing to int. With 4 frames, 6 steps from frame 3 give (2
    // + 2) % 4 + 1 = 1.
    mCurrent = int((mCurrent - 1 + steps % totalFrames()) % totalFrames()) + 1;
}

Rectangle MovieClip::frameRect() const {
    if (mCurrent == 0) {
        return {};
    }
    const Rectangle r = pictureRect(*mFrames[mCurrent - 1]);
    return {r.x - mOrigin.x, r.y - mOrigin.y, r.width, r.height};
}

Rectangle MovieClip::ownContentBounds() const {
    if (mCurrent == 0) {
        return {};
    }
    // The full texture size, moved by the origin: 64 by 32 with origin (10, 20) spans (-10, -20)
    // to (54, 12).
    const display::Texture& t = *mFrames[mCurrent - 1];
    return {-mOrigin.x, -mOrigin.y, t.width(), t.height()};
}

bool MovieClip::hitsOwnContent(Point local) const {
    return ownContentBounds().contains(local.x, local.y);
}

void MovieClip::renderOwnContent(Painter& painter, const Matrix& matrix, float alpha) {
    if (mCurrent > 0) {
        drawPicture(painter, *mFrames[mCurrent - 1], matrix, frameRect(), alpha, false);
    }
}

}  // namespace platform::classic
