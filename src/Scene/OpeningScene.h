#pragma once

#include <functional>

#include "Scene/BaseScene.h"
#include "platform/tween/TweenEngine.h"

// The opening that plays at every launch, before the save file is read. When it ends it takes
// itself out of the scene, is disposed, and then runs its completion once.

namespace velmora {

class OpeningScene : public BaseScene {
  public:
    ~OpeningScene() override;

    virtual void play();
    // Set right after play, before the first frame.
    void setOnComplete(std::function<void()> onComplete) { mOnComplete = std::move(onComplete); }

    void dispose() override;

  protected:
    void finish();

  private:
    void stopTimeline();

    std::function<void()> mOnComplete;
    platform::TweenId mTimeline = 0;
};

}  // namespace velmora
