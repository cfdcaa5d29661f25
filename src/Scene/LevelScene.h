#pragma once

#include <array>

#include "Scene/PageScene.h"
#include "Utils/ExtendedButton.h"
#include "platform/display/Image.h"

// The level-pack page: one button per board size and the way back to the title. The 8x8, 9x9
// and 10x10 packs lie under a lock picture, which takes their touches, until level index 30 of
// that very pack is open.

namespace velmora {

class LevelScene : public PageScene {
  public:
    static constexpr int PACKS = 6;
    // The first pack that can be locked (8x8), and the level whose status opens it.
    static constexpr int FIRST_LOCKABLE = 4;
    static constexpr int OPENING_LEVEL = 30;

    // The data ([] or ["levelpack"]) is not read; the locks follow the records at this moment.
    void load(const SceneData& data) override;
    void unload() override;

    // For its tests; null outside load .. unload, and for the packs that have no lock.
    ExtendedButton* packButton(int pack) const { return mButtons[pack - 1]; }
    platform::display::Image* lock(int pack) const { return mLocks[pack - 1]; }

  private:
    void btnHandler(ExtendedButton& button);

    std::array<ExtendedButton*, PACKS> mButtons{};
    std::array<platform::display::Image*, PACKS> mLocks{};
};

}  // namespace velmora
