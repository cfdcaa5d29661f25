#pragma once

#include <memory>
#include <vector>

#include "Canvas.h"
#include "platform/display/GpuScene.h"
#include "platform/display/Sprite.h"

// A started GPU scene with a sprite as its root, drawn into a headless canvas of its size.

namespace testing_display {

class CanvasScene {
  public:
    CanvasScene(int width, int height)
        : canvas(width, height),
          scene(
              canvas.renderer(),
              [](platform::display::GpuScene&) {
                  return std::make_unique<platform::display::Sprite>();
              },
              platform::display::Rectangle{0, 0, float(width), float(height)}) {
        scene.start();
    }

    platform::display::Sprite& root() {
        return static_cast<platform::display::Sprite&>(*scene.root());
    }

    // Clears the canvas, renders one frame and returns its pixels.
    std::vector<std::uint8_t> draw() {
        canvas.clear();
        scene.render();
        return canvas.pixels();
    }

    Canvas canvas;
    platform::display::GpuScene scene;
};

}  // namespace testing_display
