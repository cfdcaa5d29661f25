#pragma once

#include <string>

#include "Scene/BaseScene.h"

// The tutorial overlay: pages of how to play, opened from the settings or by the game page
// itself. It is made once, stays in the scene, raises itself when loaded and empties itself
// when it closes.

namespace velmora {

class TutorScene : public BaseScene {
  public:
    TutorScene();

    // The first page to show (0, or 8 for the page on board objects) and who asked: "setting"
    // or "game", which decides the closing action.
    virtual void load(int startPage, const std::string& caller);

    int startPage() const { return mStartPage; }
    const std::string& caller() const { return mCaller; }

  private:
    int mStartPage = 0;
    std::string mCaller;
};

}  // namespace velmora
