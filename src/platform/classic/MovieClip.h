#pragma once

#include <memory>
#include <vector>

#include "platform/classic/Sprite.h"
#include "platform/display/Texture.h"

// A classic clip: a sprite whose own content is one picture per frame, drawn beneath its
// children, with its origin anywhere inside the pictures. Frames count from 1. A playing clip
// steps through its frames at its frame rate, from the last back to the first, as the stage's
// frames pass; its named children (child clips) stay on every frame and play on their own.

namespace platform::classic {

class MovieClip : public Sprite {
  public:
    // `origin` is where the clip's origin lies in its pictures, which all have one size.
    explicit MovieClip(std::vector<std::shared_ptr<display::Texture>> frames = {},
                       Point origin = {});

    int totalFrames() const { return int(mFrames.size()); }
    // 1 .. totalFrames(); 0 for a clip without frames.
    int currentFrame() const { return mCurrent; }
    bool isPlaying() const { return mPlaying; }

    // A frame outside 1 .. totalFrames() is logged and taken as the nearest one.
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    void play();
    void stop() { mPlaying = false; }
    void nextFrame();
    void prevFrame();

    // Frames per second while playing; 0 or less holds the clip where it is.
    double frameRate() const { return mFrameRate; }
    void setFrameRate(double fps) { mFrameRate = fps; }
    static constexpr double kDefaultFrameRate = 12;

    // The stage calls this once per frame with the seconds passed.
    void advanceTime(double seconds);

  protected:
    Rectangle ownContentBounds() const override;
    bool hitsOwnContent(Point local) const override;
    void renderOwnContent(Painter& painter, const Matrix& matrix, float alpha) override;

  private:
    int clamped(int frame) const;
    Rectangle frameRect() const;

    std::vector<std::shared_ptr<display::Texture>> mFrames;
    Point mOrigin;
    int mCurrent = 0;
    bool mPlaying = false;
    double mFrameRate = kDefaultFrameRate;
    double mElapsed = 0;
};

}  // namespace platform::classic
