#pragma once

#include "Scene/PageScene.h"

// The title page: the game's first page, with the way to play and to the settings. It is loaded
// with ["NULL"], or with the word of a medal just earned, which it then awards.

namespace velmora {

class TitleScene : public PageScene {
  public:
    void load(const SceneData& data) override;
    void unload() override;
    // Brings the page up to date after the settings overlay (a reset may have taken medals).
    virtual void refresh();
};

}  // namespace velmora
