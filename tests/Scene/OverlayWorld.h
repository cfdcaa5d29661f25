#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../shell/SceneManagerRecorders.h"
#include "platform/audio/FakeAudioBackend.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Harness.h"
#include "shell/AdService.h"
#include "shell/Assets.h"
#include "shell/Constant.h"
#include "shell/SaveManager.h"
#include "shell/SoundManager.h"
#include "shell/Startup.h"

// A screen of the game on a headless runtime: the game started under a plain root in design
// units, the built-in assets, and the screen handed recording services (or the real ones over a
// fake sound device) whose animation clock is the scene's. Touches go in as a finger would, in
// screen pixels, one frame per phase.

namespace velmora::scene_testing {

// A screen of a quarter of the design size, fitted at 0.25, so that the long runs (the credits,
// the opening) draw their frames quickly.
inline platform::HarnessOptions quarterScreen() {
    platform::HarnessOptions o = gameFolders();
    o.width = 200;
    o.height = 308;
    return o;
}

class OverlayWorld {
  public:
    // With `realSound` the screens call the real services, and the sound manager plays on a fake
    // sound device (fake()).
    explicit OverlayWorld(bool realSound = false) : harness(quarterScreen()) {
        SaveManager::restoreDefaults();
        startup =
            std::make_unique<Startup>(harness.runtime(), ads, [this](platform::display::GpuScene&) {
                auto made = std::make_unique<platform::display::Sprite>();
                // In design units, as under the scene manager.
                made->setScale(float(Constant::stageScale));
                root = made.get();
                return made;
            });
        Assets::attach(&startup->scene().context());
        SceneServices chosen =
            realSound ? SceneServices::standard() : recordingServices(journal, mShowTips);
        chosen.animationClock = &startup->scene().juggler();
        services = std::make_shared<const SceneServices>(std::move(chosen));
        if (realSound) {
            auto audio = std::make_unique<platform::FakeAudioBackend>(harness.clock(),
                                                                      harness.runtime().events());
            for (std::string_view sound : SoundManager::SOUND_LIST) {
                audio->addSound(std::string(sound), 0.5);
            }
            for (std::string_view music : SoundManager::BGM_LIST) {
                audio->addSound(std::string(music), 60);
            }
            mFake = audio.get();
            harness.runtime().setAudio(std::move(audio));
            SoundManager::attach(harness.runtime().audio(), harness.runtime().tweens());
        }
    }
    ~OverlayWorld() {
        root->removeChildren(0, -1, true);
        if (mFake) {
            SoundManager::detach();
        }
        startup.reset();
        Assets::attach(nullptr);
        SaveManager::restoreDefaults();
    }
    OverlayWorld(const OverlayWorld&) = delete;
    OverlayWorld& operator=(const OverlayWorld&) = delete;

    // Hands the screen the services, runs its init and puts it in the scene.
    template <class T>
    T* add(std::unique_ptr<T> screen) {
        screen->setServices(services);
        screen->init();
        return root->addChild(std::move(screen));
    }

    // Screens added from now on cannot load this atlas, as if its files were missing.
    void withoutAtlas(const std::string& atlas) {
        services = std::make_shared<const SceneServices>(
            scene_testing::withoutAtlas(*services, atlas, journal));
    }

    platform::FakeAudioBackend& fake() { return *mFake; }

    void step(int frames = 1) { harness.stepFrames(frames); }
    // Whole frames of the given length.
    void stepSeconds(double seconds) { step(int(std::lround(seconds * 60))); }

    // The finger goes down on the middle of the object as it stands now, in the next frame.
    void press(const platform::display::DisplayObject* object) {
        const auto bounds = object->getBounds(nullptr);
        mFinger = {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
        harness.touch(mFinger.x, mFinger.y, platform::TouchPhase::Began);
        step();
    }
    // The finger comes up where it went down, in the next frame.
    void lift() {
        harness.touch(mFinger.x, mFinger.y, platform::TouchPhase::Ended);
        step();
    }
    void tap(const platform::display::DisplayObject* object) {
        press(object);
        lift();
    }

    // What the journal holds from `from` on.
    Journal since(std::size_t from) const {
        return Journal(journal.begin() + std::ptrdiff_t(std::min(from, journal.size())),
                       journal.end());
    }

    platform::Harness harness;
    DesktopAdService ads;
    Journal journal;
    std::unique_ptr<Startup> startup;
    platform::display::Sprite* root = nullptr;
    std::shared_ptr<const SceneServices> services;

  private:
    platform::FakeAudioBackend* mFake = nullptr;
    platform::display::Point mFinger;
    bool mShowTips = false;
};

}  // namespace velmora::scene_testing
