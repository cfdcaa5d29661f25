#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/classic/Bitmap.h"
#include "platform/classic/Shape.h"
#include "platform/classic/Sprite.h"
#include "platform/classic/Stage.h"
#include "platform/net/Browser.h"
#include "platform/runtime/Harness.h"
#include "shell/Constant.h"

// The catalogue's panels on a classic stage of a headless runtime: the virtual clock drives
// tweens and timers, touches go straight to the stage between frames, the built-in art is the
// generated one and links end in a recording browser.

namespace testing_panels {

using platform::TouchPhase;
using platform::TouchPoint;
using platform::classic::Bitmap;
using platform::classic::Shape;
using platform::classic::Sprite;
using platform::classic::Stage;

inline platform::HarnessOptions panelOptions(int width, int height) {
    platform::HarnessOptions options;
    options.width = width;
    options.height = height;
    options.builtinDir = std::string(VELMORA_BUILD_ROOT) + "/builtin";
    return options;
}

class PanelWorld {
  public:
    explicit PanelWorld(int width = 400, int height = 400)
        : harness(panelOptions(width, height)), stage(harness.runtime().renderer()) {
        frames = platform::classic::attachToFrameLoop(stage, harness.runtime().frameLoop());
        velmora::Constant::STAGE = &stage;
        auto recording = std::make_unique<platform::net::RecordingBrowser>();
        browser = recording.get();
        harness.runtime().setBrowser(std::move(recording));
    }
    ~PanelWorld() { velmora::Constant::STAGE = nullptr; }

    void touch(TouchPhase phase, float x, float y) {
        stage.dispatchTouch(TouchPoint{0, phase, x, y});
    }
    void press(float x, float y) { touch(TouchPhase::Began, x, y); }
    void move(float x, float y) { touch(TouchPhase::Moved, x, y); }
    void release(float x, float y) { touch(TouchPhase::Ended, x, y); }
    void click(float x, float y) {
        press(x, y);
        release(x, y);
    }
    void step(int n) { harness.stepFrames(n); }
    // Whole seconds of frames, and then one more so that what ends then has ended.
    void seconds(double s) { step(int(s * 60 + 0.5) + 1); }

    const std::vector<std::string>& opened() const { return browser->opened(); }
    platform::LogCapture& log() { return harness.log(); }

    // A picture of a plain colour on this stage.
    std::unique_ptr<Bitmap> picture(int width, int height, std::uint32_t rgb = 0x3366CC) {
        platform::Image image;
        image.width = width;
        image.height = height;
        image.rgba.assign(std::size_t(width) * height * 4, 0xFF);
        for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
            image.rgba[i] = std::uint8_t(rgb >> 16);
            image.rgba[i + 1] = std::uint8_t(rgb >> 8);
            image.rgba[i + 2] = std::uint8_t(rgb);
        }
        return std::make_unique<Bitmap>(stage.context().createTexture(image));
    }

    platform::Harness harness;
    Stage stage;
    platform::classic::StageFrameHooks frames;
    platform::net::RecordingBrowser* browser = nullptr;
};

// A sprite holding one filled rectangle from its origin.
inline std::unique_ptr<Sprite> block(float width, float height, std::uint32_t rgb = 0xCC6633) {
    auto sprite = std::make_unique<Sprite>();
    auto shape = std::make_unique<Shape>();
    shape->graphics().beginFill(rgb);
    shape->graphics().drawRect(0, 0, width, height);
    shape->graphics().endFill();
    sprite->addChild(std::move(shape));
    return sprite;
}

}  // namespace testing_panels
