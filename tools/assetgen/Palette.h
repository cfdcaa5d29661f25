#pragma once

#include "Draw.h"

// The colours the screens share: the ten path colours and the ten couple themes.

namespace assetgen {

// Path colours 0..9. They differ in lightness as well as hue so that they stay apart for
// colour-blind players and on both the green spring and the pale winter board.
Rgb pathColour(int colour);

struct Theme {
    Rgb main;    // outfit
    Rgb second;  // trim
    Rgb hairMale;
    Rgb hairFemale;
    Rgb skinMale;
    Rgb skinFemale;
};
const Theme& theme(int coupleType);

inline const Rgb kInk = {0.24, 0.18, 0.16};  // outlines and text
inline const Rgb kCream = {1.0, 0.97, 0.9};
inline const Rgb kLeafGreen = {0.36, 0.66, 0.3};
inline const Rgb kSky = {0.69, 0.86, 0.96};
inline const Rgb kSnowBlue = {0.84, 0.91, 0.97};
inline const Rgb kWood = {0.62, 0.42, 0.26};

}  // namespace assetgen
