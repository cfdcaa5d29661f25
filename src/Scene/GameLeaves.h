#pragma once

#include <array>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

// The six leaves that swing at the left and right edges of the game screen, partly outside it.
// Each turns about its centre between -2 and 2 degrees, a little at every frame step of play. The
// swing belongs to the screen for the whole run: a level's leaves go on from where the last
// level's stopped, and neither a retry nor the end of a level resets it.

namespace velmora {

class GameLeaves {
  public:
    static constexpr int COUNT = 6;

    // The season's six pictures in the layer, at their centres, turned as the swing stands.
    void build(platform::display::Sprite& leafLayer, int season);
    // One frame step of the swing.
    void swing();
    // Forgets the pictures; the layer that holds them disposes them. The swing stays.
    void clear() { mLeaves.fill(nullptr); }

    // Degrees, and 1 rising or 2 falling, of leaf 0..5.
    double angle(int leaf) const { return mAngle[static_cast<std::size_t>(leaf)]; }
    int direction(int leaf) const { return mDirection[static_cast<std::size_t>(leaf)]; }
    platform::display::Image* picture(int leaf) const {
        return mLeaves[static_cast<std::size_t>(leaf)];
    }

  private:
    void turn(std::size_t leaf);

    std::array<double, COUNT> mAngle{};
    std::array<int, COUNT> mDirection{1, 1, 2, 2, 1, 2};
    std::array<platform::display::Image*, COUNT> mLeaves{};
};

}  // namespace velmora
