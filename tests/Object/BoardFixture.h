#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "../shell/AssetsFixture.h"
#include "platform/audio/FakeAudioBackend.h"
#include "shell/Assets.h"
#include "shell/Constant.h"
#include "shell/Module.h"
#include "shell/SaveManager.h"
#include "shell/SoundManager.h"

// The pictures and sounds of a level on a headless runtime: a game atlas whose clips have the
// frame counts the board needs, every character atlas with one or two frames per clip, the sound
// manager on a fake backend, and a fixed colour shift.

namespace velmora::testing_board {

using testing_assets::Region;

// Frame names "prefix" + zero-padded number, all one size; sizes differ by clip so that pivots
// can be told apart.
inline void addFrames(std::vector<Region>& regions, const std::string& prefix, int count,
                      const char* format, int width, int height) {
    for (int i = 0; i < count; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, format, i);
        regions.push_back({prefix + number, 0, 0, width, height});
    }
}

inline std::vector<Region> gameAtlasRegions() {
    std::vector<Region> regions;
    addFrames(regions, "Tile_", 21, "%03d", 14, 14);
    addFrames(regions, "Line_", 11, "%03d", 10, 4);
    addFrames(regions, "LineHint_", 10, "%03d", 10, 6);
    for (int kind = 1; kind <= 5; ++kind) {
        addFrames(regions, "Shop" + std::to_string(kind) + "_", 3, "%04d", 12, 12);
    }
    // Stretched by 800 / 150 and 1232 / 200 over the design screen.
    regions.push_back({"BLACKTEXTURE", 0, 0, 150, 200});
    regions.push_back({"warning", 0, 0, 30, 10});
    // The rest of the game screen: head-up display, signs, bars and faces.
    for (const char* button : {"back", "retry", "setting"}) {
        for (const char* frame : {"0001", "0002"}) {
            regions.push_back({std::string(button) + frame, 0, 0, 9, 9});
        }
    }
    for (int pack = 1; pack <= 6; ++pack) {
        regions.push_back({"pack" + std::to_string(pack), 0, 0, 17, 5});
    }
    for (int level = 1; level <= 30; ++level) {
        regions.push_back({"level" + std::to_string(level), 0, 0, 17, 5});
    }
    for (const Region& r : std::initializer_list<Region>{
             {"Bingkai Judul", 0, 0, 30, 11},
             {"Hint0001", 0, 0, 11, 11},
             {"Bingkai Level", 0, 0, 27, 9},
             {"rumput", 0, 0, 6, 5},
             {"love", 0, 0, 7, 6},
             {"BarKesabaranBG", 0, 0, 8, 20},
             {"BarKesabaran", 0, 0, 8, 20},
             {"ClickAnywhere", 0, 0, 26, 7},
             {"ready", 0, 0, 21, 10},
         }) {
        regions.push_back(r);
    }
    for (int type = 1; type <= 10; ++type) {
        addFrames(regions, "Character" + std::to_string(type) + "_", 4, "%04d", 8, 8);
    }
    addFrames(regions, "angry sign", 6, "%04d", 7, 7);
    // The victory panel.
    regions.push_back({"bingkai", 0, 0, 44, 52});
    addFrames(regions, "tulisan", 2, "%04d", 54, 15);
    for (int type = 1; type <= 10; ++type) {
        regions.push_back({"CharWin" + std::to_string(type), 0, 0, 8, 8});
    }
    for (const char* button : {"next level", "selectlevel", "play again"}) {
        for (const char* frame : {"0001", "0002"}) {
            regions.push_back({std::string(button) + frame, 0, 0, 22, 6});
        }
    }
    return regions;
}

// The leaves of both seasons, the lower background band of both seasons, the fireworks and, per
// pack and season, the background atlas with its upper picture.
inline void addScreenAtlases(const testing_assets::AssetFolders& folders) {
    std::vector<Region> leaves;
    for (int leaf = 1; leaf <= 6; ++leaf) {
        for (const char* season : {"_semi", "_salju"}) {
            leaves.push_back({"daun" + std::to_string(leaf) + season, 0, 0, 6, 10});
        }
    }
    folders.builtinAtlas(std::string(Constant::ATLAS_GAMELEAF), leaves);
    folders.builtinAtlas(std::string(Constant::ATLAS_BG02),
                         {{"BGSEMI_02", 0, 0, 16, 4}, {"BGSALJU_02", 0, 0, 16, 4}});
    // Four frames of each firework: half a second at 8 frames per second.
    std::vector<Region> fireworks;
    for (const char* colour : {"ungu", "biru", "hijau", "orange"}) {
        addFrames(fireworks, colour, 4, "%04d", 24, 20);
    }
    folders.builtinAtlas(std::string(Constant::ATLAS_FIREWORK), fireworks);
    for (const auto& season : Constant::BG_IMAGE) {
        for (std::size_t pack = 1; pack < season.size(); ++pack) {
            const std::string name(season[pack]);
            folders.builtinAtlas(name, {{name + "_01", 0, 0, 16, 16}});
        }
    }
}

inline std::vector<Region> characterRegions() {
    std::vector<Region> regions;
    for (const char* clip : {"FEMALE_", "MALE_STAND_", "MALE_WALKUP_", "MALE_WALKDOWN_",
                             "MALE_WALKLEFT_", "MALE_WALKRIGHT_", "MALE_FLY_"}) {
        addFrames(regions, clip, 2, "%04d", 10, 20);
    }
    regions.push_back({"MALE_GANDENG_0001", 0, 0, 16, 20});
    for (const char* direction : {"UP", "DOWN", "LEFT", "RIGHT"}) {
        for (const char* frame : {"_0001", "_0002"}) {
            regions.push_back({std::string("MALE_SEDOT") + direction + frame, 0, 0, 6, 10});
        }
    }
    return regions;
}

class BoardTestBase : public testing_assets::AssetsTestBase {
  protected:
    BoardTestBase() {
        folders.builtinAtlas(std::string(Constant::ATLAS_GAMESCENE), gameAtlasRegions(), 256, 256);
        Assets::loadAtlas(std::string(Constant::ATLAS_GAMESCENE));
        addScreenAtlases(folders);
        for (std::string_view atlas :
             {Constant::ATLAS_GAMELEAF, Constant::ATLAS_BG02, Constant::ATLAS_FIREWORK}) {
            Assets::loadAtlas(std::string(atlas));
        }
        for (const auto& season : Constant::BG_IMAGE) {
            for (std::size_t pack = 1; pack < season.size(); ++pack) {
                Assets::loadAtlas(std::string(season[pack]));
            }
        }
        // Progress as at a first start, but with the in-game tutorial seen.
        SaveManager::restoreDefaults();
        SaveManager::tutorPlayed = 2;
        for (const auto* set : {&Constant::ATLAS_CHARACTER1, &Constant::ATLAS_CHARACTER2}) {
            for (std::string_view name : *set) {
                folders.builtinAtlas(std::string(name), characterRegions(), 32, 32);
                Assets::loadAtlas(std::string(name));
            }
        }
        auto fake = std::make_unique<platform::FakeAudioBackend>(harness.clock(),
                                                                 harness.runtime().events());
        for (std::string_view effect : SoundManager::SOUND_LIST) {
            fake->addSound(std::string(effect), 0.25);
        }
        for (std::string_view music : SoundManager::BGM_LIST) {
            fake->addSound(std::string(music), 10);
        }
        audio = fake.get();
        harness.runtime().setAudio(std::move(fake));
        SoundManager::attach(*audio, harness.runtime().tweens());
        Module::setRandomSource([this](int, int) { return colourShift; });
        clearLog();
    }
    ~BoardTestBase() override {
        SaveManager::restoreDefaults();
        SoundManager::detach();
        Module::setRandomSource(nullptr);
        Constant::ATLAS_CHARACTER.clear();
        Constant::LATLAS_CHARACTER.clear();
        Constant::ATLAS_BGGAMESCENE.clear();
    }

    // The board geometry of a pack and the character atlases of its set for every type.
    void usePack(int pack) {
        Module::setConstant(pack);
        const auto& set = pack <= 2 ? Constant::ATLAS_CHARACTER1 : Constant::ATLAS_CHARACTER2;
        Constant::ATLAS_CHARACTER.assign(set.begin(), set.end());
    }

    // Effects played so far, by name.
    std::vector<std::string> effects() const {
        std::vector<std::string> names;
        for (const auto& play : audio->plays()) {
            names.push_back(play.sound);
        }
        return names;
    }

    void runSeconds(double seconds) { harness.stepFrames(static_cast<int>(seconds * 60 + 0.5)); }

    // Log lines that report a failure.
    std::vector<std::string> failures() const {
        std::vector<std::string> out;
        for (const std::string& line : logLines()) {
            if (line.find("ERROR") != std::string::npos ||
                line.find("EMPTY ATLAS") != std::string::npos ||
                line.find("MovieClip") != std::string::npos) {
                out.push_back(line);
            }
        }
        return out;
    }

    int colourShift = 0;
    platform::FakeAudioBackend* audio = nullptr;
};

}  // namespace velmora::testing_board
