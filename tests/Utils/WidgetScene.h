#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "../platform/display/Canvas.h"
#include "platform/display/GpuScene.h"
#include "platform/display/Sprite.h"

// A GPU scene over a readable software canvas, for making textures and drawing widgets, and a
// check for argument errors.

namespace testing_widgets {

using platform::display::GpuScene;
using platform::display::Rectangle;
using platform::display::Sprite;
using platform::display::Texture;

class WidgetScene {
  public:
    explicit WidgetScene(int width = 64, int height = 64)
        : canvas(width, height),
          scene(
              canvas.renderer(), [](GpuScene&) { return std::make_unique<Sprite>(); },
              Rectangle{0, 0, float(width), float(height)}) {
        scene.start();
    }

    Sprite& root() { return static_cast<Sprite&>(*scene.root()); }

    std::shared_ptr<Texture> solid(int width, int height, std::uint32_t rgb = 0xFFFFFF) {
        return scene.context().createTexture(testing_display::solidImage(width, height, rgb));
    }

    void draw() {
        canvas.clear();
        scene.render();
    }

    testing_display::Canvas canvas;
    GpuScene scene;
};

// The call must throw an argument error with exactly this message.
inline void expectRefused(const std::function<void()>& call, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "expected \"" << message << "\"";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(e.what(), message);
    }
}

}  // namespace testing_widgets
