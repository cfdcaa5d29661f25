/*
 * Tests the page of six pack buttons on a headless runtime: which locks show for given progress
 * records, what a tapped button notes and sends, and what unloading gives back. load() builds a
 * new page from the static SaveManager records, so a test sets those records first. Taps go to
 * design coordinates rather than to button objects, so the layout is tested as well.
 */
#include "Scene/LevelScene.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "shell/Assets.h"
#include "shell/Constant.h"
#include "shell/SaveManager.h"

namespace velmora {
namespace {

using screen_testing::Journal;

class LevelSceneTest : public screen_testing::ScreenTest {
  protected:
    LevelScene& load() {
        Assets::loadAtlas(std::string(Constant::ATLAS_LEVELSCENE));
        Assets::loadAtlas(std::string(Constant::ATLAS_LEVELSCENE2));
        packs = &add(std::make_unique<LevelScene>());
        packs->load({});
        return *packs;
    }
    // The middle of a pack's button.
    static float centreX(int pack) { return 80 + 340 * float((pack - 1) % 2) + 150; }
    // Integer division gives the row, as the remainder gives the column: pack 4 is 3 / 2 = 1 row
    // down and 3 % 2 = 1 column across, so its centre is (570, 615).
    static float centreY(int pack) { return 260 + 250 * float((pack - 1) / 2) + 105; }

    // The stage owns the page; this pointer is dead once the stage's children are disposed of,
    // until the next load().
    LevelScene* packs = nullptr;
};

constexpr int kLevel30 = 30;

// Which of the 8x8, 9x9 and 10x10 packs stay locked, for progress records set by `prepare`.
struct LockCase {
    const char* name;
    void (*prepare)();
    // Held for packs 4, 5 and 6, while levelStatus counts packs from 0, so locked[0] goes with
    // levelStatus[3].
    std::array<bool, 3> locked;
};

const LockCase kLockCases[] = {
    {"fresh records", [] {}, {true, true, true}},
    {"only 9x9's index 30 unlocked",
     [] { SaveManager::levelStatus[4][kLevel30] = Constant::UNLOCKED; },
     {true, false, true}},
    {"index 30 unlocked with the rest of the pack locked",
     [] {
         for (int pack = 3; pack < 6; ++pack) {
             SaveManager::levelStatus[pack].fill(Constant::LOCKED);
             SaveManager::levelStatus[pack][kLevel30] = Constant::UNLOCKED;
         }
     },
     {false, false, false}},
    {"index 30 played",
     [] { SaveManager::levelStatus[3][kLevel30] = Constant::PLAYED; },
     {false, true, true}},
    {"index 30 excellent",
     [] { SaveManager::levelStatus[5][kLevel30] = Constant::EXCELLENT; },
     {true, true, false}},
    {"every level of 8x8 played but index 30",
     [] {
         // The fill has to come first, or it would overwrite index 30.
         SaveManager::levelStatus[3].fill(Constant::PLAYED);
         SaveManager::levelStatus[3][kLevel30] = Constant::LOCKED;
     },
     {true, true, true}},
};

TEST_F(LevelSceneTest, TheBigPacksStayLockedWhileTheirIndex30IsLocked) {
    for (const LockCase& c : kLockCases) {
        SCOPED_TRACE(c.name);
        // The records are static, so without this reset a case would inherit the unlocks of the
        // one before.
        SaveManager::restoreDefaults();
        c.prepare();
        load();
        for (int pack = 1; pack <= 3; ++pack) {
            EXPECT_EQ(packs->lock(pack), nullptr);
        }
        for (int pack = 4; pack <= 6; ++pack) {
            ASSERT_NE(packs->lock(pack), nullptr);
            const bool locked = c.locked[pack - 4];
            EXPECT_EQ(packs->lock(pack)->visible(), locked) << pack;
            // A lock lies over its button and keeps its touches.
            EXPECT_EQ(packs->lock(pack)->x(), packs->packButton(pack)->x());
            EXPECT_EQ(packs->lock(pack)->y(), packs->packButton(pack)->y());
            EXPECT_GT(packs->getChildIndex(packs->lock(pack)),
                      packs->getChildIndex(packs->packButton(pack)));
            // Empties the journal's unread part, so that calls() after the tap returns only what
            // the tap caused.
            calls();
            sent.clear();
            tap(centreX(pack), centreY(pack));
            if (locked) {
                EXPECT_TRUE(calls().empty()) << pack;
                EXPECT_TRUE(sent.empty()) << pack;
            } else {
                EXPECT_EQ(calls(), (Journal{"sfx 0"}));
                EXPECT_EQ(sent, (std::vector<std::string>{packs->packButton(pack)->name()}));
            }
        }
        packs->unload();
        root().removeChildren(0, -1, true);
    }
}

TEST_F(LevelSceneTest, EveryButtonClicksThenSendsItsName) {
    // A lock left visible would swallow the tap, and that pack's name would be missing from
    // `sent`.
    for (auto& pack : SaveManager::levelStatus) {
        pack[kLevel30] = Constant::UNLOCKED;
    }
    load();
    for (int pack = 1; pack <= 6; ++pack) {
        tap(centreX(pack), centreY(pack));
    }
    tap(70, 1160);
    EXPECT_EQ(sent, (std::vector<std::string>{"Level5x5", "Level6x6", "Level7x7", "Level8x8",
                                              "Level9x9", "Level10x10", "BackToTitleScreen"}));
    // Six packs and the back button make seven clicks. Nothing drained the journal after load(),
    // so this also requires that loading notes no call.
    EXPECT_EQ(calls(), Journal(7, "sfx 0"));
}

TEST_F(LevelSceneTest, UnloadReleasesItsAtlasesAndPicture) {
    load();
    calls();
    packs->unload();
    EXPECT_EQ(calls(), (Journal{"unloadAtlas atlas_levelscene", "unloadAtlas atlas_levelscene_2",
                                "removeImage bgmenuselect_01"}));
    EXPECT_EQ(packs->numChildren(), 0);
    EXPECT_EQ(packs->packButton(1), nullptr);
    EXPECT_FALSE(Assets::hasTexture("atlas_levelscene"));
}

}  // namespace
}  // namespace velmora
