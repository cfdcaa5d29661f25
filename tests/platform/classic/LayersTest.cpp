#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../display/SceneFixture.h"
#include "ClassicFixture.h"
#include "platform/classic/InputShare.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"

namespace testing_classic {
namespace {

constexpr std::uint32_t kGame = 0xFF0000, kPanel = 0x0000FF;

// A GPU scene filled by a red game quad, and above it a classic layer as the catalogue makes
// it: at (10, 20), scaled by 0.5, masked to its space; on it a blue 100 x 100 panel at (20, 20)
// in layer units, whose right part reaches past the mask (screen x 20 .. 70, mask to x 60).
struct Layers {
    Layers() : gpu(100, 100), classic(gpu.canvas.renderer()), share(classic, gpu.scene) {
        classic.setName("stage");
        game = gpu.root().addChild(std::make_unique<platform::display::Quad>(100, 100, kGame));
        game->setName("game");
        layer = classic.addChild(std::make_unique<Sprite>());
        layer->setName("layer");
        layer->setPosition(10, 20);
        layer->setScale(0.5f, 0.5f);
        Shape* mask = classic.addChild(rectShape(0, 0, 100, 160, 0, 0));
        mask->setPosition(10, 20);
        mask->setScale(0.5f, 0.5f);
        layer->setMask(mask);
        panel = layer->addChild(rectSprite("panel", 100, 100, kPanel));
        panel->setPosition(20, 20);
        gpu.scene.stage().addEventListener(
            platform::display::Event::kTouch, [this](platform::display::Event& e) {
                for (const auto& t : static_cast<platform::display::TouchEvent&>(e).touches()) {
                    gameLog.push_back(std::to_string(int(t.phase())));
                }
            });
        for (const char* type : {MouseEvent::kMouseDown, MouseEvent::kMouseUp, MouseEvent::kClick,
                                 MouseEvent::kMouseMove, MouseEvent::kMouseOver}) {
            classic.addEventListener(
                type, [this](platform::display::Event& e) { panelLog.push_back(e.type()); });
        }
    }

    void touch(TouchPhase phase, float x, float y) { share.dispatch(TouchPoint{0, phase, x, y}); }

    std::uint32_t pixel(int x, int y) {
        gpu.canvas.clear();
        gpu.scene.render();
        classic.render();
        return gpu.canvas.rgb(x, y);
    }

    testing_display::CanvasScene gpu;
    Stage classic;
    platform::classic::InputShare share;
    platform::display::Quad* game;
    Sprite* layer;
    Sprite* panel;
    std::vector<std::string> gameLog;
    std::vector<std::string> panelLog;
};

TEST(ClassicLayers, APanelIsDrawnAboveTheGameAndCutByItsMask) {
    Layers l;
    EXPECT_EQ(l.pixel(25, 35), kPanel);  // the panel's top-left corner, in screen pixels
    EXPECT_EQ(l.pixel(59, 79), kPanel);
    EXPECT_EQ(l.pixel(19, 35), kGame);  // left of the panel
    EXPECT_EQ(l.pixel(65, 50), kGame);  // the panel's part past the mask
    EXPECT_EQ(l.pixel(30, 81), kGame);  // below it
    // A dark layer at alpha 0.4 over all of it darkens both.
    l.layer->addChild(rectShape(0, 0, 200, 200, 0x000000, 0.4f));
    EXPECT_NEAR(double(l.pixel(30, 50) & 0xFF), 153, 2);
    EXPECT_NEAR(double(l.pixel(15, 50) >> 16), 153, 2);
    EXPECT_EQ(l.pixel(5, 50), kGame);  // left of the layer's space
}

TEST(ClassicLayers, WhatThePanelTakesDoesNotReachTheGame) {
    using P = TouchPhase;
    struct Step {
        P phase;
        float x, y;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> game;   // touch phases the game heard
        std::vector<std::string> panel;  // pointer events the classic list sent
    };
    const std::string B = std::to_string(int(P::Began)), M = std::to_string(int(P::Moved)),
                      E = std::to_string(int(P::Ended)), H = std::to_string(int(P::Hover));
    const Case cases[] = {
        {"a tap on the panel",
         {{P::Began, 30, 40}, {P::Ended, 30, 40}},
         {},
         {"mouseOver", "mouseDown", "mouseUp", "click"}},
        {"a tap on the game", {{P::Began, 5, 5}, {P::Ended, 5, 5}}, {B, E}, {}},
        {"a tap on the panel's part cut off by the mask",
         {{P::Began, 65, 50}, {P::Ended, 65, 50}},
         {B, E},
         {}},
        {"a drag from the game over the panel stays the game's",
         {{P::Began, 5, 5}, {P::Moved, 30, 40}, {P::Ended, 30, 40}},
         {B, M, E},
         {}},
        {"a drag from the panel onto the game stays the panel's",
         {{P::Began, 30, 40}, {P::Moved, 5, 5}, {P::Ended, 5, 5}},
         {},
         {"mouseOver", "mouseDown", "mouseMove", "mouseUp"}},
        {"hovering over the game, then over the panel",
         {{P::Hover, 5, 5}, {P::Hover, 30, 40}, {P::Hover, 31, 40}},
         {H, H},
         {"mouseOver", "mouseMove", "mouseMove"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layers l;
        for (const Step& s : c.steps) {
            l.touch(s.phase, s.x, s.y);
        }
        EXPECT_EQ(l.gameLog, c.game);
        EXPECT_EQ(l.panelLog, c.panel);
    }
}

TEST(ClassicLayers, MovingOntoThePanelEndsTheGamesHover) {
    Layers l;
    std::vector<bool> onGame;
    l.game->addEventListener(platform::display::Event::kTouch, [&](platform::display::Event& e) {
        onGame.push_back(static_cast<platform::display::TouchEvent&>(e).getTouch(l.game) !=
                         nullptr);
    });
    l.touch(TouchPhase::Hover, 5, 5);
    l.touch(TouchPhase::Hover, 30, 40);
    EXPECT_EQ(onGame, (std::vector<bool>{true, false}));
    // A hidden panel takes nothing.
    l.panel->setVisible(false);
    l.touch(TouchPhase::Began, 30, 40);
    EXPECT_EQ(onGame.size(), 3u);
}

}  // namespace
}  // namespace testing_classic
