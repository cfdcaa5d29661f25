#pragma once

#include "platform/texture/Image.h"

// Whole-screen mock-ups for review: the generated pictures placed as the screens place them, so
// that sizes, joints and contrast can be judged together.

namespace assetgen {

enum class MockupScreen { SpringGame, WinterGame, Title, Levels, Settings, Packs, Victory };

platform::Image mockup(MockupScreen screen);

}  // namespace assetgen
