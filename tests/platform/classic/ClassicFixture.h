#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../display/Canvas.h"
#include "platform/classic/MouseEvent.h"
#include "platform/classic/Shape.h"
#include "platform/classic/Sprite.h"
#include "platform/classic/Stage.h"
#include "platform/runtime/Log.h"

// A classic stage over a headless canvas, with helpers to build coloured rectangles, to press,
// move and release the pointer, and to record the pointer events that objects hear.

namespace testing_classic {

using platform::TouchPhase;
using platform::TouchPoint;
using platform::classic::DisplayObject;
using platform::classic::MouseEvent;
using platform::classic::Shape;
using platform::classic::Sprite;
using platform::classic::Stage;
using platform::display::Rectangle;

// A shape holding one filled rectangle.
inline std::unique_ptr<Shape> rectShape(float x, float y, float w, float h, std::uint32_t rgb,
                                        float alpha = 1) {
    auto shape = std::make_unique<Shape>();
    shape->graphics().beginFill(rgb, alpha);
    shape->graphics().drawRect(x, y, w, h);
    shape->graphics().endFill();
    return shape;
}

// A named sprite holding one filled rectangle from its origin.
inline std::unique_ptr<Sprite> rectSprite(const std::string& name, float w, float h,
                                          std::uint32_t rgb) {
    auto sprite = std::make_unique<Sprite>();
    sprite->setName(name);
    sprite->addChild(rectShape(0, 0, w, h, rgb));
    return sprite;
}

struct ClassicWorld {
    explicit ClassicWorld(int width = 100, int height = 100)
        : canvas(width, height), stage(canvas.renderer()) {
        stage.setName("stage");
    }

    std::uint32_t draw(int x, int y) {
        canvas.clear();
        stage.render();
        return canvas.rgb(x, y);
    }

    bool touch(TouchPhase phase, float x, float y) {
        return stage.dispatchTouch(TouchPoint{0, phase, x, y});
    }
    bool press(float x, float y) { return touch(TouchPhase::Began, x, y); }
    bool move(float x, float y) { return touch(TouchPhase::Moved, x, y); }
    bool release(float x, float y) { return touch(TouchPhase::Ended, x, y); }
    bool hover(float x, float y) { return touch(TouchPhase::Hover, x, y); }
    // Press and release at one point.
    bool tap(float x, float y) {
        bool taken = press(x, y);
        return release(x, y) && taken;
    }

    // Records "type:target" (and "@listener" when it is neither the target nor the stage) for
    // the given event types; over, out and roll events add ">related".
    void record(DisplayObject* object, const std::vector<std::string>& types) {
        for (const std::string& type : types) {
            object->addEventListener(type, [this, object](platform::display::Event& e) {
                auto& m = static_cast<MouseEvent&>(e);
                std::string line = e.type() + ":" + nameOf(m.targetObject());
                if (m.targetObject() != object && object != &stage) {
                    line += "@" + object->name();
                }
                if (e.type() == MouseEvent::kMouseOut || e.type() == MouseEvent::kMouseOver ||
                    e.type() == MouseEvent::kRollOut || e.type() == MouseEvent::kRollOver) {
                    line += ">" + nameOf(m.relatedObject());
                }
                log.push_back(line);
            });
        }
    }
    static std::string nameOf(const DisplayObject* o) { return o ? o->name() : "none"; }

    testing_display::Canvas canvas;
    Stage stage;
    std::vector<std::string> log;
};

inline const std::vector<std::string> kButtonEvents = {MouseEvent::kMouseDown, MouseEvent::kMouseUp,
                                                       MouseEvent::kClick};

}  // namespace testing_classic
