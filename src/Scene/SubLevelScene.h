#pragma once

#include "Scene/PageScene.h"

// The level page of one pack: its levels on two season pages; a level button sends the level's
// key.

namespace velmora {

class SubLevelScene : public PageScene {
  public:
    // [pack 1..6, level index 0..59]; the index chooses the season page shown first.
    void load(const SceneData& data) override;
    void unload() override;

    int pack() const { return mPack; }
    int levelIndex() const { return mLevelIndex; }

  private:
    int mPack = 0;
    int mLevelIndex = 0;
};

}  // namespace velmora
