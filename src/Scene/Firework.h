#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Utils/ExtendedMovieClip.h"

// One of the three firework slots of a victory: a sprite with the four firework animations of the
// firework atlas, which a launch plays once, in a random colour, at a random place of the slot's
// part of the screen. Hidden and stopped until launched; takes no touches.

namespace velmora {

class Firework : public ExtendedMovieClip {
  public:
    static constexpr int SLOTS = 3;
    // The animations a launch draws from, by index.
    static constexpr std::array<std::string_view, 4> FWStock{"BIRU", "HIJAU", "ORANGE", "UNGU"};

    // Where and how each slot launches: inclusive ranges of the centre's coordinates, the frame
    // rate and the sound of the launch.
    struct Slot {
        int xMin;
        int xMax;
        int yMin;
        int yMax;
        double fps;
        int sound;
    };
    static const std::array<Slot, SLOTS> SLOT;

    // Slot 0..2. Clips missing from the firework atlas are logged and left out; a slot without any
    // never shows.
    explicit Firework(int slot);

    // A random animation of FWStock at random coordinates of the slot, shown and played from its
    // first frame. False, changing nothing, when the slot has no animations.
    bool launch();
    // The effect that goes with a launch of this slot.
    int sound() const { return SLOT[mSlot].sound; }
    int slot() const { return mSlot; }

  private:
    int mSlot;
    // The animations it holds, in the order they were added.
    std::vector<std::string> mNames;
};

}  // namespace velmora
