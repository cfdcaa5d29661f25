#pragma once

#include "platform/texture/Image.h"

// Whole-screen mock-ups for review: the generated pictures placed as the screens place them, so
// that sizes, joints and contrast can be judged together.

namespace assetgen {

enum class MockupScreen {
    SpringGame,
    WinterGame,
    Title,
    Levels,
    Settings,
    Packs,
    Victory,
    MoreGames,  // the title's more-games view with the sample catalogue's list
    Tip,        // the tip of the day over the title, with a sample product
};

platform::Image mockup(MockupScreen screen);

}  // namespace assetgen
