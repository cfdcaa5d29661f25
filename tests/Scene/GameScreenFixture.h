#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../Object/BoardFixture.h"
#include "../shell/SceneManagerRecorders.h"
#include "Scene/GameScene.h"
#include "platform/display/Event.h"

// The game page on the stage of a headless runtime, drawn at a tenth of its size so that the
// stage's 80 x 124 pixels show the design screen. Touches are given in design units and go
// through the runtime's input as the player's would; the services the page calls are noted in a
// journal, with the actions and returns it sends.

namespace velmora::testing_game {

using scene_testing::Journal;

// The page with its inner steps in reach, and optionally a level string of its own in place of
// the table's.
class TestGame : public GameScene {
  public:
    using GameScene::btnHandler;
    using GameScene::playVictory;
    using GameScene::startGame;

    std::string levelString() const override {
        return custom.empty() ? GameScene::levelString() : custom;
    }
    std::string_view solutionString() const override {
        return customSolution.empty() ? GameScene::solutionString() : customSolution;
    }

    void setPhase(int phase) { _gamePhase = phase; }
    void setRules(const puzzle::PatienceRules& rules) { _rules = rules; }
    const std::string& backgroundAtlas() const { return _atlasBackground; }

    // A press of a button named `action`, as if its "triggered" arrived.
    void press(const std::string& action) {
        ExtendedButton button(gamePicture("back0001"));
        button.setName(action);
        btnHandler(button);
    }

    // Pictures standing in for the victory panel and its fireworks.
    void showVictoryStandIns() {
        _victoryContainer =
            addChild(std::make_unique<VictoryPanel>(std::vector<int>{0, 1, 2}, nullptr));
        int slot = 0;
        for (Firework** firework : {&_victoryFW1, &_victoryFW2, &_victoryFW3}) {
            *firework = addChild(std::make_unique<Firework>(slot++));
            _juggler.add(*firework);
        }
    }
    std::vector<platform::display::DisplayObject::Handle> victoryHandles() const {
        std::vector<platform::display::DisplayObject::Handle> handles;
        for (const DisplayObject* o : std::initializer_list<const DisplayObject*>{
                 _victoryContainer, _victoryFW1, _victoryFW2, _victoryFW3}) {
            handles.push_back(o ? o->handle() : platform::display::DisplayObject::Handle{});
        }
        return handles;
    }

    std::string custom;
    std::string customSolution;

  private:
    using DisplayObject = platform::display::DisplayObject;
};

class GameScreenTest : public testing_board::BoardTestBase {
  protected:
    GameScreenTest() {
        game = root().addChild(std::make_unique<TestGame>());
        game->setScale(0.1f);
        game->setServices(
            std::make_shared<SceneServices>(scene_testing::recordingServices(journal, showTips)));
        game->addEventListener(GameScene::BTN_HANDLER, [this](platform::display::Event& event) {
            actions.push_back(event.dataObject() ? event.dataObject()->name() : "?");
        });
        game->addEventListener(GameScene::BACK_FROM_GAME, [this](platform::display::Event& event) {
            backs.push_back(event.dataText() ? *event.dataText() : "?");
        });
        scene.setMultiTouch(false);
        harness.runtime().input().setTouchHandler(
            [this](const platform::TouchPoint& point) { scene.dispatchTouch(point); });
    }
    ~GameScreenTest() override {
        harness.runtime().input().setTouchHandler(nullptr);
        game->unload();
        harness.stepFrames(1);
    }

    // The atlases the scene manager loads before the page's load; the page releases them.
    void loadAtlases() {
        for (std::string_view atlas : {Constant::ATLAS_GAMESCENE, Constant::ATLAS_GAMELEAF,
                                       Constant::ATLAS_BG02, Constant::ATLAS_FIREWORK}) {
            Assets::loadAtlas(std::string(atlas));
        }
        for (const auto& season : Constant::BG_IMAGE) {
            for (std::size_t pack = 1; pack < season.size(); ++pack) {
                Assets::loadAtlas(std::string(season[pack]));
            }
        }
        for (const auto* set : {&Constant::ATLAS_CHARACTER1, &Constant::ATLAS_CHARACTER2}) {
            for (std::string_view name : *set) {
                Assets::loadAtlas(std::string(name));
            }
        }
    }

    // setLevel and load, as the scene manager runs them; `levelString` in place of the table's.
    void loadLevel(const std::string& key, const std::string& levelString = "") {
        loadAtlases();
        game->custom = levelString;
        game->setLevel(key);
        game->load({});
    }
    // The ready sign's whole run, from its appearance to play.
    void waitForPlay() { harness.stepFrames(102); }
    // loadLevel, the ready sign, and play.
    void playLevel(const std::string& key, const std::string& levelString = "") {
        loadLevel(key, levelString);
        waitForPlay();
        ASSERT_TRUE(game->frameStepRegistered());
    }

    // A touch in design units, then one frame.
    void touch(double x, double y, platform::TouchPhase phase) {
        harness.touch(static_cast<float>(x * 0.1), static_cast<float>(y * 0.1), phase);
        harness.stepFrames(1);
    }
    // The centre of a cell of the current pack's board.
    static double cx(int column) { return Module::conv2COORDX(column); }
    static double cy(int row) { return Module::conv2COORDY(row); }
    void drag(const std::vector<std::pair<int, int>>& cells) {
        touch(cx(cells[0].first), cy(cells[0].second), platform::TouchPhase::Began);
        for (std::size_t i = 1; i < cells.size(); ++i) {
            touch(cx(cells[i].first), cy(cells[i].second), platform::TouchPhase::Moved);
        }
        touch(cx(cells.back().first), cy(cells.back().second), platform::TouchPhase::Ended);
    }
    // A tap on a display object's centre.
    void tap(const platform::display::DisplayObject& object) {
        const platform::display::Rectangle r = object.getBounds(game);
        touch(r.x + r.width / 2, r.y + r.height / 2, platform::TouchPhase::Began);
        touch(r.x + r.width / 2, r.y + r.height / 2, platform::TouchPhase::Ended);
    }

    // The background as the start-up makes it: music aside, the scene stops, the frame step is
    // held and every tween is held in the application's name; and the way back.
    void toBackground() {
        scene.stop();
        Constant::ISACTIVATE = false;
        harness.runtime().tweens().pauseAll(Constant::PAUSE_BY_APPLICATION);
    }
    void fromBackground() {
        scene.start();
        Constant::ISACTIVATE = true;
        harness.runtime().tweens().resumeAll(Constant::PAUSE_BY_APPLICATION);
    }

    // Journal entries that start with `prefix`.
    std::vector<std::string> noted(const std::string& prefix) const {
        std::vector<std::string> out;
        std::copy_if(journal.begin(), journal.end(), std::back_inserter(out),
                     [&](const std::string& e) { return e.starts_with(prefix); });
        return out;
    }

    TestGame* game = nullptr;
    Journal journal;
    bool showTips = false;
    std::vector<std::string> actions;
    std::vector<std::string> backs;
};

// A 5x5 level of three couples in columns 0, 2 and 4, each joined by a straight path down its
// column, so that columns 1 and 3 stay empty; and the same with a board object in the middle.
inline const std::string kThreeColumns = "1,1;0,0,0,0,4;1,2,0,2,4;2,4,0,4,4";
inline const std::string kThreeColumnsAndObject = "1,1;0,0,0,0,4;1,2,0,2,4;2,4,0,4,4;10,1,2";

}  // namespace velmora::testing_game
