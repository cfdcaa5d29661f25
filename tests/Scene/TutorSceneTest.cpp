/*
 * Runs the tutorial scene in an overlay world and checks together which pages come up, which
 * pictures and atlas the asset store holds meanwhile, and which close action the caller gets. Taps
 * and clock steps go in through the world; results come back through its journal, the store and
 * the actions a listener records. A table drives full readings up to Finish, and two further tests
 * cover leaving early and failing to open.
 */
#include "Scene/TutorScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OverlayWorld.h"
#include "Utils/ExtendedButton.h"
#include "shell/Constant.h"

namespace velmora {
namespace {

using scene_testing::Journal;
using scene_testing::OverlayWorld;

// The world owns the scene; this keeps a plain pointer to it. The listener captures this object's
// address, so it must stay where it was built, and it must be attached before load(), which can
// send the close action before it returns.
struct Tutorial {
    explicit Tutorial(OverlayWorld& world) {
        scene = world.add(std::make_unique<TutorScene>());
        scene->addEventListener(BaseScene::BTN_HANDLER, [this](platform::display::Event& event) {
            actions.push_back(event.dataObject()->name());
        });
    }

    TutorScene* scene;
    std::vector<std::string> actions;
};

// The page pictures in the asset store now.
std::vector<int> heldPages() {
    // Asks the asset store by name, not the scene, so a picture left behind after closing shows up
    // too. Indexes come out rising, which lets callers compare with {page, page + 1}.
    std::vector<int> pages;
    for (std::size_t i = 0; i < TutorScene::TUTORIAL_LIST.size(); ++i) {
        if (Assets::hasTexture(std::string(TutorScene::TUTORIAL_LIST[i]))) {
            pages.push_back(int(i));
        }
    }
    return pages;
}

bool atlasLoaded() {
    return Assets::hasTexture(std::string(Constant::ATLAS_TUTORIALSCENE));
}

std::vector<int> range(int first, int last) {
    std::vector<int> pages;
    for (int page = first; page <= last; ++page) {
        pages.push_back(page);
    }
    return pages;
}

struct TutorCase {
    const char* caller;
    int startPage;
    // Written to SaveManager::tutorPlayed before load(). At 0 a reading from page 0 ends on page
    // 7; at 1 or 2 it goes on to page 8.
    int progress;
    std::vector<int> pages;  // shown in turn; Finish comes on the last
    const char* close;
};

const TutorCase kTutorials[] = {
    {"setting", 0, 0, range(0, 7), "CloseTutorInSetting"},
    {"setting", 0, 1, range(0, 8), "CloseTutorInSetting"},
    {"setting", 0, 2, range(0, 8), "CloseTutorInSetting"},
    {"game", 0, 0, range(0, 7), "CloseTutorInGame"},
    {"game", 8, 1, {8}, "CloseTutorInGame"},
};

TEST(TutorSceneTest, EachCallerReadsItsPagesToFinishHoldingAtMostTwoPictures) {
    for (const TutorCase& c : kTutorials) {
        SCOPED_TRACE(std::string(c.caller) + " from " + std::to_string(c.startPage) +
                     ", progress " + std::to_string(c.progress));
        OverlayWorld world;
        SaveManager::tutorPlayed = c.progress;
        Tutorial tutorial(world);
        TutorScene& t = *tutorial.scene;
        t.load(c.startPage, c.caller);
        EXPECT_EQ(world.journal, (Journal{"atlas atlas_tutorscene"}));
        EXPECT_TRUE(atlasLoaded());
        // Over a game the page grows in after a pause; over the settings it is there at once.
        world.step(1);
        EXPECT_FLOAT_EQ(t.container()->scaleX(), std::string(c.caller) == "game" ? 0.f : 1.f);
        world.stepSeconds(0.7);
        EXPECT_FLOAT_EQ(t.container()->scaleX(), 1);

        std::vector<int> shown;
        // The longest row has nine pages. If the scene never closes, the bound ends the loop after
        // ten turns and the comparison of shown with the row fails.
        for (int turn = 0; turn < 10 && t.showing(); ++turn) {
            const int page = t.shownPage();
            shown.push_back(page);
            std::vector<int> held = {page};
            // The next picture is held ahead of the turn and the previous one is dropped: on page
            // 3 the store has {3, 4}, on the last page just that one.
            if (page < t.maxPage()) {
                held.push_back(page + 1);
            }
            EXPECT_EQ(heldPages(), held) << "on page " << page;
            const bool last = page == c.pages.back();
            EXPECT_EQ(t.btnFinish()->visible(), last);
            EXPECT_EQ(t.btnFinish()->touchable(), last);
            EXPECT_EQ(t.btnNext()->visible(), !last);
            EXPECT_TRUE(t.btnExit()->visible());
            // Cleared so that front() is the first thing this tap caused: the sound comes before
            // any unloading that a close brings.
            world.journal.clear();
            world.tap(last ? t.btnFinish() : t.btnNext());
            EXPECT_EQ(world.journal.front(), "sfx 0");
        }
        EXPECT_EQ(shown, c.pages);
        // One entry for the whole reading: turning pages sends the caller nothing.
        EXPECT_EQ(tutorial.actions, (std::vector<std::string>{c.close}));
        EXPECT_FALSE(t.showing());
        EXPECT_EQ(t.numChildren(), 0);
        EXPECT_TRUE(heldPages().empty());
        EXPECT_FALSE(atlasLoaded());
    }
}

TEST(TutorSceneTest, ExitOnAnyPageClosesLikeFinishAndTheNextShowingStartsAgain) {
    OverlayWorld world;
    Tutorial tutorial(world);
    TutorScene& t = *tutorial.scene;
    t.load();
    EXPECT_EQ(t.caller(), "setting");
    world.tap(t.btnNext());
    world.tap(t.btnNext());
    EXPECT_EQ(t.shownPage(), 2);
    world.journal.clear();
    world.tap(t.btnExit());
    EXPECT_EQ(tutorial.actions, (std::vector<std::string>{"CloseTutorInSetting"}));
    // Page 2 was showing, so pages 2 and 3 were held; the picture names count from 1, hence
    // tutorial3 and tutorial4.
    EXPECT_EQ(world.journal, (Journal{"sfx 0", "unloadAtlas atlas_tutorscene",
                                      "removeImage tutorial3", "removeImage tutorial4"}));
    EXPECT_TRUE(heldPages().empty());
    EXPECT_FALSE(atlasLoaded());

    t.load(0, "game");
    EXPECT_EQ(t.shownPage(), 0);
    EXPECT_EQ(heldPages(), (std::vector<int>{0, 1}));
    EXPECT_EQ(t.btnExit()->name(), "CloseTutorInGame");
    world.stepSeconds(0.7);
    world.tap(t.btnExit());
    EXPECT_EQ(tutorial.actions.back(), "CloseTutorInGame");
    EXPECT_TRUE(heldPages().empty());
}

// Without its buttons the tutorial could not be left: it does not open, and its caller gets the
// close action at once (the game its ready sign, the settings their touches).
TEST(TutorSceneTest, WithoutItsButtonsTheTutorialClosesAtOnce) {
    for (const char* caller : {"game", "setting"}) {
        SCOPED_TRACE(caller);
        OverlayWorld world;
        platform::LogCapture log;
        world.withoutAtlas(std::string(Constant::ATLAS_TUTORIALSCENE));
        Tutorial tutorial(world);
        tutorial.scene->load(0, caller);
        // No frame is stepped between load() and this check, so the close action has to come from
        // within load() itself.
        EXPECT_EQ(tutorial.actions,
                  (std::vector<std::string>{
                      std::string(caller) == "game" ? "CloseTutorInGame" : "CloseTutorInSetting"}));
        EXPECT_EQ(log.countStartingWith("tutorial: not opened, no next0001 in atlas_tutorscene"),
                  1);
        EXPECT_FALSE(tutorial.scene->showing());
        EXPECT_EQ(tutorial.scene->numChildren(), 0);
        EXPECT_TRUE(heldPages().empty());
        // The atlas is unloaded even though it failed to load, and there is no page picture to
        // remove.
        EXPECT_EQ(world.journal,
                  (Journal{"atlas atlas_tutorscene missing", "unloadAtlas atlas_tutorscene"}));
    }
}

}  // namespace
}  // namespace velmora
