#pragma once

#include "Scene/PageScene.h"

// The level-pack page: one button per board size, and the way back to the title.

namespace velmora {

class LevelScene : public PageScene {
  public:
    // The data ([] or ["levelpack"]) is not read.
    void load(const SceneData& data) override;
    void unload() override;
};

}  // namespace velmora
