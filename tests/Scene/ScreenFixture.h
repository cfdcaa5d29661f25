#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../shell/SceneManagerRecorders.h"
#include "Scene/BaseScene.h"
#include "platform/display/GpuScene.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Harness.h"
#include "shell/Assets.h"
#include "shell/SaveManager.h"

// One menu page on a headless runtime with the game's built-in assets: a GPU scene whose clock
// and enter-frame run in the frame loop (no rendering, to keep the tests quick), recording
// services whose journal shows every call, and taps and drags in design units (the scene is
// 800 x 1232 pixels, so units and pixels agree).

namespace velmora::screen_testing {

using scene_testing::Journal;

class ScreenTest : public ::testing::Test {
  protected:
    ScreenTest()
        : harness(scene_testing::gameFolders()),
          scene(
              harness.runtime().renderer(),
              [](platform::display::GpuScene&) {
                  return std::make_unique<platform::display::Sprite>();
              },
              platform::display::Rectangle{0, 0, 800, 1232}) {
        scene.start();
        mEnterFrame = harness.runtime().frameLoop().on(
            platform::FramePhase::EnterFrame, [this](double dt) { scene.dispatchEnterFrame(dt); });
        mClock = harness.runtime().frameLoop().on(platform::FramePhase::Animation,
                                                  [this](double dt) { scene.advanceClock(dt); });
        Assets::attach(&scene.context());
        SaveManager::restoreDefaults();
        mServices = scene_testing::recordingServices(journal, showTips);
        mServices.animationClock = &scene.juggler();
    }
    ~ScreenTest() override {
        root().removeChildren(0, -1, true);
        Assets::attach(nullptr);
        SaveManager::restoreDefaults();
    }

    platform::display::Sprite& root() {
        return static_cast<platform::display::Sprite&>(*scene.root());
    }

    // Puts a screen on the stage with the recording services; `sent` collects its actions.
    template <class Screen>
    Screen& add(std::unique_ptr<Screen> screen) {
        screen->setServices(std::make_shared<const SceneServices>(mServices));
        Screen* raw = root().addChild(std::move(screen));
        raw->addEventListener(BaseScene::BTN_HANDLER, [this](platform::display::Event& event) {
            sent.push_back(event.dataObject() ? event.dataObject()->name() : "<none>");
        });
        return *raw;
    }

    void touch(platform::TouchPhase phase, float x, float y) {
        scene.dispatchTouch({0, phase, x, y});
    }
    void tap(float x, float y) {
        touch(platform::TouchPhase::Began, x, y);
        touch(platform::TouchPhase::Ended, x, y);
    }
    // Whole frames of 1/60 s.
    void frames(int n) { harness.stepFrames(n); }
    void seconds(double s) { frames(int(std::lround(s * 60))); }

    // The journal's entries since the last call.
    Journal calls() {
        Journal out(journal.begin() + long(mSeen), journal.end());
        mSeen = journal.size();
        return out;
    }
    bool called(const std::string& entry) const {
        return std::find(journal.begin(), journal.end(), entry) != journal.end();
    }

    platform::Harness harness;
    platform::display::GpuScene scene;
    Journal journal;
    std::vector<std::string> sent;
    bool showTips = false;

  private:
    platform::FrameSubscription mEnterFrame;
    platform::FrameSubscription mClock;
    SceneServices mServices;
    std::size_t mSeen = 0;
};

}  // namespace velmora::screen_testing
