#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/Harness.h"
#include "shell/Assets.h"
#include "shell/Constant.h"
#include "shell/SceneManager.h"

// Screens and services for the scene manager's tests: each call the scene manager makes is
// noted, in order, in one journal.

namespace velmora::scene_testing {

using Journal = std::vector<std::string>;

// A headless runtime on the game's generated built-in and asset folders.
inline platform::HarnessOptions gameFolders() {
    platform::HarnessOptions o;
    o.builtinDir = std::string(VELMORA_BUILD_ROOT) + "/builtin";
    o.assetsDir = std::string(VELMORA_BUILD_ROOT) + "/assets";
    return o;
}

inline std::string describe(const SceneData& data) {
    std::string text;
    for (const SceneArg& arg : data) {
        text += " ";
        if (const int* number = std::get_if<int>(&arg)) {
            text += std::to_string(*number);
        } else {
            text += std::get<std::string>(arg);
        }
    }
    return text;
}

// A page that notes its loads and unloads, registers a listener of its own on itself in load
// (as real pages do) and covers the screen with a quad that counts touches.
template <class Base>
class RecordingPage : public Base {
  public:
    RecordingPage(Journal& journal, std::string name) : mJournal(journal), mName(std::move(name)) {}

    void load(const SceneData& data) override {
        mJournal.push_back(mName + ".load" + describe(data));
        Base::addEventListener("own", [](platform::display::Event&) {});
        mCover = Base::addChild(std::make_unique<platform::display::Quad>(800, 1232));
        mCover->addEventListener(platform::display::Event::kTouch,
                                 [this](platform::display::Event&) { ++touches; });
    }
    void unload() override {
        mJournal.push_back(mName + ".unload");
        Base::removeChildren(0, -1, true);
        mCover = nullptr;
    }

    int touches = 0;

  protected:
    Journal& mJournal;
    std::string mName;

  private:
    platform::display::Quad* mCover = nullptr;
};

class RecordingTitle : public RecordingPage<TitleScene> {
  public:
    RecordingTitle(Journal& journal, std::function<void()>& onLoad)
        : RecordingPage(journal, "title"), mOnLoad(onLoad) {}
    void load(const SceneData& data) override {
        RecordingPage::load(data);
        if (mOnLoad) {
            mOnLoad();
        }
    }
    void refresh() override { mJournal.push_back("title.refresh"); }

  private:
    std::function<void()>& mOnLoad;
};

// Character files of a level whose couples use three couple types.
inline std::vector<std::string> threeTypes() {
    return {"atlas1_character01.png", "", "", "atlas1_character04.png", "", "", "", "",
            "atlas1_character09.png", ""};
}

class RecordingGame : public RecordingPage<GameScene> {
  public:
    using RecordingPage::RecordingPage;

    void setLevel(const std::string& key) override {
        mJournal.push_back("game.setLevel " + key);
        GameScene::setLevel(key);
        // A fixed list, so that the queues the scene manager builds from it are known.
        if (!key.empty()) {
            Constant::LATLAS_CHARACTER = threeTypes();
            Constant::ATLAS_BGGAMESCENE = "BGSEMI5x5.atf";
        }
    }
    // After the in-game tutorial the game shows its ready sign, a tween of a second.
    void resume(const std::string& mode) override {
        mJournal.push_back("game.resume " + mode);
        if (mode == "tutor") {
            platform::TweenOptions done;
            done.onComplete = [this] { mJournal.push_back("game.ready"); };
            platform::Runtime::current()->tweens().start(this, 1, {}, std::move(done));
        }
    }
    void skipLevel() override {
        mJournal.push_back("game.skipLevel");
        GameScene::skipLevel();
    }
    void fadeScreenTo(const std::string& type) override {
        mJournal.push_back("game.fadeScreenTo " + type);
        GameScene::fadeScreenTo(type);
    }
};

class RecordingSetting : public SettingScene {
  public:
    explicit RecordingSetting(Journal& journal) : mJournal(journal) {}
    void load(bool gameMode) override {
        mJournal.push_back(std::string("setting.load ") + (gameMode ? "true" : "false"));
        SettingScene::load(gameMode);
    }
    void removeBlackScene() override {
        mJournal.push_back("setting.removeBlackScene");
        SettingScene::removeBlackScene();
    }

  private:
    Journal& mJournal;
};

class RecordingTutor : public TutorScene {
  public:
    explicit RecordingTutor(Journal& journal) : mJournal(journal) {}
    void load(int startPage, const std::string& caller) override {
        mJournal.push_back("tutor.load " + std::to_string(startPage) + " " + caller);
        TutorScene::load(startPage, caller);
    }

  private:
    Journal& mJournal;
};

class RecordingCredit : public CreditScene {
  public:
    explicit RecordingCredit(Journal& journal) : mJournal(journal) {}
    void load() override {
        mJournal.push_back("credit.load");
        CreditScene::load();
    }
    void unload() override {
        mJournal.push_back("credit.unload");
        CreditScene::unload();
    }

  private:
    Journal& mJournal;
};

// The opening as a player who skips it at once sees it: it starts, then ends at the next update.
class QuickOpening : public OpeningScene {
  public:
    void play() override {
        OpeningScene::play();
        platform::TweenOptions end;
        end.onComplete = [this] { finish(); };
        platform::Runtime::current()->tweens().start(this, 0, {}, std::move(end));
    }
};

// titleLoaded runs at each load of the title page, when set.
inline SceneScreens recordingScreens(Journal& journal, std::function<void()>& titleLoaded) {
    SceneScreens screens = SceneScreens::standard();
    screens.title = [&journal, &titleLoaded] {
        return std::make_unique<RecordingTitle>(journal, titleLoaded);
    };
    screens.level = [&journal] {
        return std::make_unique<RecordingPage<LevelScene>>(journal, "level");
    };
    screens.subLevel = [&journal] {
        return std::make_unique<RecordingPage<SubLevelScene>>(journal, "sublevel");
    };
    screens.game = [&journal] { return std::make_unique<RecordingGame>(journal, "game"); };
    screens.setting = [&journal] { return std::make_unique<RecordingSetting>(journal); };
    screens.tutor = [&journal] { return std::make_unique<RecordingTutor>(journal); };
    screens.credit = [&journal] { return std::make_unique<RecordingCredit>(journal); };
    screens.opening = [] { return std::make_unique<QuickOpening>(); };
    return screens;
}

// Notes every call; the asset store's calls are passed on to it too, so that pages find their
// textures.
inline SceneServices recordingServices(Journal& journal, bool& showTips) {
    SceneServices services;
    auto note = [&journal](std::string call) { journal.push_back(std::move(call)); };
    services.loadAtlas = [note](const std::string& atlas) {
        note("atlas " + atlas);
        Assets::loadAtlas(atlas);
    };
    services.unloadAtlas = [note](const std::string& atlas) {
        note("unloadAtlas " + atlas);
        Assets::unloadAtlas(atlas);
    };
    services.removeImage = [note](const std::string& picture) {
        note("removeImage " + picture);
        Assets::removeImage(picture);
    };
    services.playBGM = [note](int id, bool loop, std::string_view mode) {
        note("bgm " + std::to_string(id) + (loop ? " loop " : " once ") + std::string(mode));
    };
    services.stopAllBGM = [note] { note("stopBGM"); };
    services.playSFX = [note](int id) { note("sfx " + std::to_string(id)); };
    services.playSFXKeepingVolume = [note](int id) { note("sfx kept " + std::to_string(id)); };
    services.fadeIn = [note](double seconds) { note("fadeIn " + std::to_string(seconds)); };
    services.fadeOut = [note](double seconds) { note("fadeOut " + std::to_string(seconds)); };
    services.BGMVolume = [note](int value) { note("bgmVolume " + std::to_string(value)); };
    services.SFXVolume = [note](int value) { note("sfxVolume " + std::to_string(value)); };
    services.showNews = [note] { note("showNews"); };
    services.hideNews = [note] { note("hideNews"); };
    services.showMoreGames = [note] { note("showMoreGames"); };
    services.hideMoreGames = [note] { note("hideMoreGames"); };
    services.showTipsOftheDay = [note, &showTips] {
        note("showTips");
        return showTips;
    };
    services.save = [note] { note("save"); };
    services.resetProgress = [note] { note("resetProgress"); };
    return services;
}

// The services as given, but the asset store cannot load `atlas`, as if its files were missing;
// the refused load is noted.
inline SceneServices withoutAtlas(SceneServices services, const std::string& atlas,
                                  Journal& journal) {
    services.loadAtlas = [atlas, &journal, load = services.loadAtlas](const std::string& name) {
        if (name == atlas) {
            journal.push_back("atlas " + name + " missing");
        } else {
            load(name);
        }
    };
    return services;
}

}  // namespace velmora::scene_testing
