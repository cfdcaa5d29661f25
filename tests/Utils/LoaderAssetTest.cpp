/*
 * Runs LoaderAsset, a loading screen that works through a queue of files and calls, one frame step
 * at a time. It takes at most one item in a frame and holds back while a file is loading or the
 * game is inactive; a frame after the last item it hides and drops its art. Tests set up atlases,
 * hand over a queue and step frames, then read the item number, the bar's fill and the calls made.
 * Assets and Constant hold state outside the loader, which the tests read and change as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../shell/AssetsFixture.h"
#include "Utils/LoaderAsset.h"
#include "platform/display/Quad.h"
#include "shell/Assets.h"
#include "shell/Constant.h"

namespace velmora {
namespace {

using testing_assets::AssetsTestBase;

// Divides evenly by the full queue's 16 steps, which gives 2 for each.
constexpr int kBarWidth = 32;

class LoaderAssetTest : public AssetsTestBase {
  protected:
    LoaderAssetTest() {
        // init builds the screen and measures the bar from these atlases, so they are set up
        // before it runs. The bar and its mask share one 32 x 8 image, with the mask in the lower
        // half.
        folders.builtinAtlas("atlas_loading", {{"BGLoading_01", 0, 0, 8, 8}});
        folders.builtinAtlas("atlas_loading_2", {{"BGLoading_02", 0, 0, 8, 4}});
        folders.builtinAtlas(
            "atlas_loadingbar",
            {{"BarLoading", 0, 0, kBarWidth, 4}, {"BarLoadingMask", 0, 4, kBarWidth, 4}}, 32, 8);
        loader = root().addChild(std::make_unique<LoaderAsset>());
        loader->init();
    }

    // A call that notes its name each time it runs.
    std::function<void()> call(std::vector<std::string>& record, std::string name) {
        // The record is captured by reference and must outlive the frames that can run the call;
        // the name is copied.
        return [&record, name] { record.push_back(name); };
    }

    LoaderAsset* loader = nullptr;
};

TEST_F(LoaderAssetTest, InitBuildsTheScreenUntouchable) {
    EXPECT_TRUE(loader->initReady());
    EXPECT_EQ(loader->numChildren(), 4);
    EXPECT_FALSE(loader->touchable());
    EXPECT_TRUE(loader->visible());
    EXPECT_DOUBLE_EQ(loader->barWidth(), kBarWidth);
    EXPECT_DOUBLE_EQ(loader->barFill(), 0);
    EXPECT_FLOAT_EQ(loader->getChildAt(1)->y(), 1020);
    EXPECT_FLOAT_EQ(loader->getChildAt(2)->x(), 171);
    EXPECT_FLOAT_EQ(loader->getChildAt(3)->y(), 1066);
    EXPECT_NE(Assets::getTexture("atlas_loadingbar", "BarLoadingMask"), nullptr);
}

// The scene manager's full queue: the old page goes, the game's four atlases, ten character
// entries of which the level uses three, the background, and the new page.
TEST_F(LoaderAssetTest, TheFullQueueFillsTheBarInSixteenthsAndHidesAFrameAfterItsEnd) {
    const std::vector<std::string> files = {"atlas_gamescene.png",    "atlas_firework.atf",
                                            "atlas_gameleaf.atf",     "BG_02.atf",
                                            "atlas1_character01.png", "atlas1_character04.png",
                                            "atlas1_character09.png", "BGSEMI5x5.atf"};
    for (const std::string& file : files) {
        folders.externalAtlas(file, {{"a", 0, 0, 2, 2}});
    }
    std::vector<std::string> calls;
    LoaderQueue queue{call(calls, "unloadScene")};
    for (int i = 0; i < 4; ++i) {
        queue.emplace_back(files[std::size_t(i)]);
    }
    // Blank entries load nothing but still take a frame and a step of the bar, so they count in
    // the queue's 17.
    const std::vector<std::string> characters = {
        "atlas1_character01.png", "", "", "atlas1_character04.png", "", "", "", "",
        "atlas1_character09.png", ""};
    for (const std::string& c : characters) {
        queue.emplace_back(c);
    }
    queue.emplace_back(std::string("BGSEMI5x5.atf"));
    queue.emplace_back(call(calls, "loadScene"));
    ASSERT_EQ(queue.size(), 17u);

    // Added above the loading screen, so that load has to bring the screen back to the front.
    root().addChild(std::make_unique<platform::display::Quad>(4, 4));
    loader->load(std::move(queue));
    EXPECT_EQ(root().getChildIndex(loader), root().numChildren() - 1);
    // One less than the queue's length, since items count from 0: item 0 leaves the bar empty,
    // item 4 gives 4 * 32 / 16 = 8 and item 16 fills it.
    EXPECT_EQ(loader->totalAsset(), 16);
    EXPECT_EQ(loader->currentID(), -1);

    for (int item = 0; item < 17; ++item) {
        harness.stepFrames(1);
        EXPECT_EQ(loader->currentID(), item);
        EXPECT_DOUBLE_EQ(loader->barFill(), item * kBarWidth / 16.0) << item;
        EXPECT_TRUE(loader->visible());
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"unloadScene", "loadScene"}));
    for (const std::string& file : files) {
        // The texture key is the file name without its extension, four characters with the dot:
        // BG_02.atf gives BG_02.
        EXPECT_NE(Assets::getTexture(file.substr(0, file.size() - 4), "a"), nullptr) << file;
    }

    harness.stepFrames(1);
    EXPECT_FALSE(loader->visible());
    EXPECT_FALSE(loader->initReady());
    EXPECT_EQ(loader->numChildren(), 0);
    EXPECT_EQ(Assets::getTexture("atlas_loading", "BGLoading_01"), nullptr);
    EXPECT_EQ(Assets::getTexture("atlas_loadingbar", "BarLoading"), nullptr);
    EXPECT_FALSE(loader->hasEventListener(platform::display::Event::kEnterFrame));
}

TEST_F(LoaderAssetTest, TheItemAfterAFileWaitsUntilItHasLoaded) {
    folders.externalAtlas("atlas_gamescene.png", {{"a", 0, 0, 2, 2}});
    std::vector<std::string> calls;
    loader->load({std::string("atlas_gamescene.png"), call(calls, "next")});
    harness.stepFrames(1);
    // The file started this frame and is read between this frame and the next.
    EXPECT_TRUE(Assets::ONLOADPROGRESS());
    EXPECT_TRUE(calls.empty());
    harness.stepFrames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"next"});
}

TEST_F(LoaderAssetTest, NoItemIsTakenWhileALoadIsPending) {
    folders.externalAtlas("atlas_firework.atf", {{"a", 0, 0, 2, 2}});
    std::vector<std::string> calls;
    loader->load({call(calls, "a"), call(calls, "b")});
    // Someone starts a file after this frame's completions, before the loading screen's step.
    bool started = false;
    auto starter = harness.runtime().frameLoop().on(platform::FramePhase::Timers, [&](double) {
        // The flag keeps this to one load; without it the callback would ask for the file again on
        // the next frame.
        if (!started) {
            started = true;
            Assets::loadExtenalAsset(url("atlas_firework.atf"), "atlas_firework", "ATF");
        }
    });
    harness.stepFrames(1);
    // The pending file blocks even the first item, so the id stays at -1 until the next frame, by
    // which time the file is done.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(loader->currentID(), -1);
    harness.stepFrames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
}

TEST_F(LoaderAssetTest, SkippedItemsTakeOneFrameAndLoadNothing) {
    folders.externalAtlas("atlas1_character01.png", {{"a", 0, 0, 2, 2}});
    Assets::loadExtenalAsset(url("atlas1_character01.png"), "atlas1_character01", "IMAGE");
    harness.stepFrames(1);
    ASSERT_TRUE(Assets::hasTexture("atlas1_character01"));
    // Clears out the load above, so the count at the end covers the queue alone.
    clearLog();

    std::vector<std::string> calls;
    // An atlas still loaded, an unused couple type, and a file of no known kind.
    loader->load({std::string("atlas1_character01.png"), std::string(""), std::string("notes.txt"),
                  call(calls, "end")});
    harness.stepFrames(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(loader->currentID(), 2);
    harness.stepFrames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"end"});
    EXPECT_EQ(harness.log().countStartingWith("LOAD = atlas1_character01"), 0);
}

TEST_F(LoaderAssetTest, AMissingFileDoesNotStallTheQueue) {
    std::vector<std::string> calls;
    loader->load({std::string("atlas2_character07.png"), call(calls, "loadScene")});
    // One frame for the failing file, one for the call and one to hide.
    harness.stepFrames(3);
    EXPECT_EQ(calls, std::vector<std::string>{"loadScene"});
    EXPECT_FALSE(loader->visible());
    EXPECT_EQ(harness.log().countStartingWith("ERROR LOADING ASSET :: "), 1);
}

TEST_F(LoaderAssetTest, TheBackgroundHoldsTheQueue) {
    folders.externalAtlas("BG_02.atf", {{"a", 0, 0, 2, 2}});
    std::vector<std::string> calls;
    loader->load({std::string("BG_02.atf"), call(calls, "a"), call(calls, "b")});
    harness.stepFrames(1);
    // This flag is shared program state, so it has to be true again for later tests; the checks in
    // between are EXPECTs, which do not leave the test early.
    Constant::ISACTIVATE = false;
    harness.stepFrames(5);
    // The file completed in the background and counts as done.
    EXPECT_FALSE(Assets::ONLOADPROGRESS());
    EXPECT_NE(Assets::getTexture("BG_02", "a"), nullptr);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(loader->currentID(), 0);
    EXPECT_DOUBLE_EQ(loader->barFill(), 0);

    Constant::ISACTIVATE = true;
    harness.stepFrames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
    // The call is item 1 in a queue of three: 1 * 32 / 2 = 16.
    EXPECT_DOUBLE_EQ(loader->barFill(), kBarWidth / 2.0);
}

TEST_F(LoaderAssetTest, AQueueOfOneItemFillsTheBar) {
    std::vector<std::string> calls;
    loader->load({call(calls, "only")});
    harness.stepFrames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"only"});
    // The queue's length less one is 0 here, so the plain fraction would be 0 / 0; the bar must
    // show full instead.
    EXPECT_FALSE(std::isnan(loader->barFill()));
    EXPECT_DOUBLE_EQ(loader->barFill(), kBarWidth);
    harness.stepFrames(1);
    EXPECT_FALSE(loader->visible());
}

TEST_F(LoaderAssetTest, TheNextQueueRebuildsTheScreenOnce) {
    // An empty queue has nothing to take, so the first frame already takes the screen down.
    loader->load({});
    harness.stepFrames(1);
    ASSERT_FALSE(loader->initReady());
    ASSERT_EQ(loader->numChildren(), 0);

    clearLog();
    std::vector<std::string> calls;
    loader->load({call(calls, "x"), call(calls, "y")});
    EXPECT_TRUE(loader->initReady());
    EXPECT_TRUE(loader->visible());
    EXPECT_EQ(loader->numChildren(), 4);
    // The prefix matches all three atlases of the screen, so 3 means that load built it a single
    // time.
    EXPECT_EQ(harness.log().countStartingWith("LOAD = atlas_loading"), 3);
    harness.stepFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(loader->numChildren(), 0);
}

TEST_F(LoaderAssetTest, ANewQueueReplacesTheRunningOne) {
    std::vector<std::string> calls;
    loader->load({call(calls, "old1"), call(calls, "old2")});
    harness.stepFrames(1);
    // old2 is still waiting here and is dropped with its queue; the two frames then run the new
    // call and hide the screen.
    loader->load({call(calls, "new")});
    harness.stepFrames(2);
    // One step per frame still: the step was not registered a second time.
    EXPECT_EQ(calls, (std::vector<std::string>{"old1", "new"}));
    EXPECT_FALSE(loader->visible());
}

// Sets up no atlases of its own, so load, which also builds the screen when init was not called,
// finds no art.
class LoaderAssetWithoutArtTest : public AssetsTestBase {};

TEST_F(LoaderAssetWithoutArtTest, MissingAtlasesStillLetTheQueueRun) {
    auto* loader = root().addChild(std::make_unique<LoaderAsset>());
    std::vector<std::string> calls;
    loader->load({[&calls] { calls.push_back("loadScene"); }});
    EXPECT_EQ(harness.log().countStartingWith("EMPTY ATLAS :::"), 3);
    EXPECT_DOUBLE_EQ(loader->barWidth(), 0);
    harness.stepFrames(2);
    EXPECT_EQ(calls, std::vector<std::string>{"loadScene"});
    EXPECT_FALSE(loader->visible());
    EXPECT_EQ(loader->numChildren(), 0);
}

// The loading screen over the pictures the asset generator builds into the program.
TEST(LoaderAssetBuiltinTest, TheGeneratedBarIsMeasured) {
    platform::HarnessOptions options;
    options.width = 80;
    options.height = 124;
    // VELMORA_BUILD_ROOT comes from the build, and the generated pictures have to be in place
    // before this test runs.
    options.builtinDir = std::string(VELMORA_BUILD_ROOT) + "/builtin";
    platform::Harness harness(options);
    platform::display::GpuScene scene(
        harness.runtime().renderer(),
        [](platform::display::GpuScene&) { return std::make_unique<LoaderAsset>(); },
        platform::display::Rectangle{0, 0, 80, 124});
    Assets::attach(&scene.context());
    auto& loader = static_cast<LoaderAsset&>(*scene.root());
    loader.init();
    EXPECT_DOUBLE_EQ(loader.barWidth(), 458);
    EXPECT_EQ(harness.log().countStartingWith("EMPTY ATLAS"), 0);
    // Assets was given a pointer into the scene, which is destroyed when the test returns, so it
    // is detached first.
    Assets::attach(nullptr);
}

}  // namespace
}  // namespace velmora
