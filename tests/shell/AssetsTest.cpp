/*
 * Checks the static asset store: atlases and pictures built from the built-in folder on request,
 * and files of the asset folder loaded between frames. Most tests write small files, call the
 * store, step frames where a load is pending, and then compare textures and the exact log lines.
 * The log shows whether something was really built or came from the cache. Further tests cover
 * context loss, a new attach, a runtime on a real clock and the generated fonts.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "AssetsFixture.h"
#include "platform/display/BitmapFont.h"
#include "shell/Assets.h"

namespace velmora {
namespace {

using testing_assets::AssetsTestBase;
using testing_assets::Region;

// The names are picked to test matching and order. "Lin" is a prefix of others, "line_lower"
// differs in case, and the underscore sorts after "E" but before "e", so "Line_010" stands before
// "LineEmpty" only if names are compared in lower case.
const std::vector<Region> kLineRegions = {
    {"LineEmpty", 0, 0, 2, 2},    {"Line_010", 2, 0, 2, 2},   {"Line_002", 4, 0, 2, 2},
    {"LineHint_001", 6, 0, 2, 2}, {"line_lower", 8, 0, 2, 2}, {"Lin", 10, 0, 2, 2},
};

class AssetsTest : public AssetsTestBase {
  protected:
    AssetsTest() {
        // The files are written after the harness has been set up, and before a test asks the
        // store for them.
        folders.builtinAtlas("atlas_lines", kLineRegions);
        folders.builtinPicture("tutorial1");
    }

    // Records the state after each single frame, so a test can see in which frame a load ended.
    std::vector<std::string> pendingFrames(int frames) {
        std::vector<std::string> states;
        for (int i = 0; i < frames; ++i) {
            harness.stepFrames(1);
            states.push_back(Assets::ONLOADPROGRESS() ? "pending" : "done");
        }
        return states;
    }
};

// Follows one atlas through load, repeated load, unload, repeated unload and a new load.
TEST_F(AssetsTest, AnAtlasIsBuiltOnceAndReleasedOnce) {
    Assets::loadAtlas("atlas_lines");
    auto line = Assets::getTexture("atlas_lines", "Line_010");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(logLines(), std::vector<std::string>{"LOAD = atlas_lines"});

    // Loading twice changes nothing and logs nothing.
    Assets::loadAtlas("atlas_lines");
    EXPECT_EQ(Assets::getTexture("atlas_lines", "Line_010"), line);
    EXPECT_EQ(logLines().size(), 1u);

    clearLog();
    Assets::unloadAtlas("atlas_lines");
    // Unloading writes two lines, the second holding just a line break. The 16x16 is the default
    // picture size of builtinAtlas.
    EXPECT_EQ(logLines(), (std::vector<std::string>{"TRY = atlas_lines [Texture 16x16]", "\n"}));
    // The region is still held here, but the texture under it is gone: unloading does not wait for
    // its users.
    EXPECT_TRUE(line->root().disposed());
    EXPECT_FALSE(Assets::hasTexture("atlas_lines"));
    EXPECT_EQ(Assets::getTexture("atlas_lines", "Line_010"), nullptr);

    // Unloading what is not loaded, again or ever, writes nothing.
    clearLog();
    Assets::unloadAtlas("atlas_lines");
    Assets::unloadAtlas("atlas_never");
    EXPECT_TRUE(logLines().empty());

    // A later request builds it anew.
    Assets::loadAtlas("atlas_lines");
    EXPECT_NE(Assets::getTexture("atlas_lines", "Line_010"), line);
    EXPECT_EQ(logLines(), std::vector<std::string>{"LOAD = atlas_lines"});
}

// A missing atlas and a missing name are told apart for clips: no value if the atlas is not
// loaded, an empty list if it is loaded and no name matches.
TEST_F(AssetsTest, LookupsInAnAtlasThatIsNotLoadedGiveNull) {
    EXPECT_EQ(Assets::getTexture("atlas_lines", "Line_010"), nullptr);
    EXPECT_FALSE(Assets::getClip("atlas_lines", "Line").has_value());

    Assets::loadAtlas("atlas_lines");
    // A texture needs its full name; "Line_01" is just the beginning of "Line_010".
    EXPECT_EQ(Assets::getTexture("atlas_lines", "Line_01"), nullptr);
    auto none = Assets::getClip("atlas_lines", "Nothing");
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
}

TEST_F(AssetsTest, AClipIsEveryPrefixMatchInLowerCaseOrder) {
    Assets::loadAtlas("atlas_lines");
    struct Case {
        std::string prefix;
        std::vector<std::string> names;
    };
    // Matching respects case and sorting does not: "Lin" leaves out "line_lower", yet "Line_010"
    // comes before "LineEmpty".
    const Case cases[] = {
        {"Line", {"Line_002", "Line_010", "LineEmpty", "LineHint_001"}},
        {"line", {"line_lower"}},
        {"Line_", {"Line_002", "Line_010"}},
        {"Lin", {"Lin", "Line_002", "Line_010", "LineEmpty", "LineHint_001"}},
    };
    for (const Case& c : cases) {
        auto clip = Assets::getClip("atlas_lines", c.prefix);
        ASSERT_TRUE(clip.has_value()) << c.prefix;
        std::vector<Assets::TexturePtr> expected;
        for (const std::string& name : c.names) {
            expected.push_back(Assets::getTexture("atlas_lines", name));
        }
        // Compares the textures themselves in order, so the clip must hand out the same objects as
        // getTexture.
        EXPECT_EQ(*clip, expected) << c.prefix;
    }
}

TEST_F(AssetsTest, PicturesAreCachedUntilRemoved) {
    auto first = Assets::getImage("tutorial1");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->root().mipmaps());
    EXPECT_EQ(Assets::getImage("tutorial1"), first);
    // Two requests but one line, so the second was answered from the cache.
    EXPECT_EQ(harness.log().countStartingWith("LOAD = "), 1);

    Assets::removeImage("tutorial1");
    EXPECT_TRUE(first->root().disposed());
    auto second = Assets::getImage("tutorial1");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The log was not cleared in between, so this counts the first build and the one after
    // removal.
    EXPECT_EQ(harness.log().countStartingWith("LOAD = tutorial1"), 2);
}

// This differs from unloadAtlas, which writes nothing for a name that is not there.
TEST_F(AssetsTest, RemovingAnAbsentNameStillLogsItsLines) {
    Assets::removeImage("tutorial1");
    EXPECT_EQ(logLines(), (std::vector<std::string>{"TRY = tutorial1 [none]", "\n"}));
    EXPECT_FALSE(Assets::hasTexture("tutorial1"));
}

// The file holds three levels, yet the texture reports no mipmaps. A compressed file from the
// asset folder does get them, so the source decides and not the format.
TEST_F(AssetsTest, BuiltInCompressedTexturesGetNoMipmaps) {
    AssetsTestBase::folders.write(folders.builtin() / "packed.atf",
                                  platform::encodeAtf(testing_assets::AssetFolders::picture(8, 8),
                                                      platform::AtfFormat::Bc3, 3));
    auto texture = Assets::getImage("packed");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->root().width(), 8);
    EXPECT_FALSE(texture->root().mipmaps());
}

// Each case fails one step later than the one before: no picture, no description, and a
// description that is cut off.
TEST_F(AssetsTest, AnAtlasThatCannotBeBuiltStaysAbsentWithOneLine) {
    folders.builtinPicture("atlas_nodesc");
    folders.builtinPicture("atlas_baddesc");
    testing_assets::AssetFolders::write(folders.builtin() / "atlas_baddesc_XML.xml",
                                        std::string("<TextureAtlas><SubTexture name="));
    struct Case {
        std::string atlas;
        std::string line;
    };
    const Case cases[] = {
        {"atlas_missing", "EMPTY ATLAS :::no built-in picture or texture named atlas_missing"},
        {"atlas_nodesc", "EMPTY ATLAS :::no built-in description atlas_nodesc_XML"},
        {"atlas_baddesc", "EMPTY ATLAS :::atlas description does not parse"},
    };
    for (const Case& c : cases) {
        clearLog();
        Assets::loadAtlas(c.atlas);
        // The "LOAD = " line comes first even when nothing can be built, and the reason follows.
        ASSERT_EQ(logLines().size(), 2u) << c.atlas;
        EXPECT_EQ(logLines()[0], "LOAD = " + c.atlas);
        EXPECT_TRUE(logLines()[1].starts_with(c.line)) << logLines()[1];
        // An empty prefix would match every region, so getting no value means that the atlas
        // itself is absent.
        EXPECT_EQ(Assets::getClip(c.atlas, ""), std::nullopt);
        // Nothing is left cached that no unload would ever free.
        EXPECT_FALSE(Assets::hasTexture(c.atlas)) << c.atlas;
    }
}

TEST_F(AssetsTest, FilesOfTheAssetFolderLoadBetweenFrames) {
    folders.externalAtlas("atlas_gamescene.png", {{"Tile_001", 0, 0, 4, 4}});
    folders.externalAtlas("atlas_gameleaf.atf", {{"leaf", 0, 0, 8, 8}});
    struct Case {
        std::string file, name, kind, region;
        bool mipmaps;
    };
    const Case cases[] = {
        {"atlas_gamescene.png", "atlas_gamescene", "IMAGE", "Tile_001", false},
        {"atlas_gameleaf.atf", "atlas_gameleaf", "ATF", "leaf", true},
    };
    for (const Case& c : cases) {
        clearLog();
        // The call just starts the load. The log stays empty until a frame completes it.
        Assets::loadExtenalAsset(url(c.file), c.name, c.kind);
        EXPECT_TRUE(Assets::ONLOADPROGRESS()) << c.file;
        EXPECT_FALSE(Assets::finishLoad());
        EXPECT_TRUE(logLines().empty());
        // One step is enough because the headless harness waits for the decode.
        EXPECT_EQ(pendingFrames(1), std::vector<std::string>{"done"}) << c.file;
        EXPECT_EQ(logLines(), std::vector<std::string>{"LOAD = " + c.name});
        auto region = Assets::getTexture(c.name, c.region);
        ASSERT_NE(region, nullptr) << c.file;
        // The .atf file was written with two levels and keeps them; the PNG has none.
        EXPECT_EQ(region->root().mipmaps(), c.mipmaps) << c.file;

        // Unloaded, the same name loads the file again.
        Assets::unloadAtlas(c.name);
        Assets::loadExtenalAsset(url(c.file), c.name, c.kind);
        EXPECT_EQ(pendingFrames(1), std::vector<std::string>{"done"});
        EXPECT_EQ(harness.log().countStartingWith("LOAD = " + c.name), 2);
    }
}

// The picture exists in the built-in folder and not in the asset folder, so a real load would log
// an error. The empty log shows that the file was not looked for.
TEST_F(AssetsTest, ACachedNameClearsThePendingFlagAtOnce) {
    // No load has run before; the name's texture is already cached.
    ASSERT_NE(Assets::getImage("tutorial1"), nullptr);
    clearLog();
    Assets::loadExtenalAsset(url("tutorial1.png"), "tutorial1", "IMAGE");
    EXPECT_FALSE(Assets::ONLOADPROGRESS());
    EXPECT_EQ(pendingFrames(2), (std::vector<std::string>{"done", "done"}));
    EXPECT_TRUE(logLines().empty());
}

TEST_F(AssetsTest, AFailedLoadEndsWithOneLineAndNothingStored) {
    // These three have a description, so their failure must come from the texture file.
    // atlas_nodesc is the reverse: a good picture without a description.
    folders.builtinDescription("atlas_missing", {{"a", 0, 0, 1, 1}});
    folders.builtinDescription("atlas_garbage", {{"a", 0, 0, 1, 1}});
    folders.builtinDescription("atlas_broken", {{"a", 0, 0, 1, 1}});
    folders.assetFile("atlas_nodesc.png");
    testing_assets::AssetFolders::write(folders.assets() / "atlas_garbage.png",
                                        std::string("not a picture"));
    testing_assets::AssetFolders::write(folders.assets() / "atlas_broken.atf",
                                        std::string("VATF broken"));
    struct Case {
        std::string url, name, kind, line;
    };
    // The last three are refused for the request itself: a path that climbs out of the asset
    // folder, a different scheme, and an unknown kind. For the latter two atlas_nodesc.png does
    // exist, so a missing file cannot be the cause.
    const Case cases[] = {
        {url("atlas_missing.png"), "atlas_missing", "IMAGE", "ERROR LOADING ASSET :: cannot open"},
        {url("atlas_garbage.png"), "atlas_garbage", "IMAGE",
         "ERROR LOADING ASSET :: atlas_garbage.png: "},
        {url("atlas_broken.atf"), "atlas_broken", "ATF", "ERROR LOADING ASSET :: atlas_broken.atf"},
        {url("atlas_nodesc.png"), "atlas_nodesc", "IMAGE", "EMPTY ATLAS :::"},
        {url("../builtin/atlas_x.png"), "atlas_x", "IMAGE", "ERROR LOADING ASSET :: "},
        {"file:/atlas_nodesc.png", "atlas_nodesc", "IMAGE", "ERROR LOADING ASSET :: "},
        {url("atlas_nodesc.png"), "atlas_nodesc", "SOUND", "ERROR LOADING ASSET :: "},
    };
    for (const Case& c : cases) {
        clearLog();
        Assets::loadExtenalAsset(c.url, c.name, c.kind);
        pendingFrames(1);
        // A failed load must clear the flag too, or whoever waits for it would wait for ever.
        EXPECT_FALSE(Assets::ONLOADPROGRESS()) << c.url;
        // The completion's own "LOAD = " line comes before a description that fails.
        std::vector<std::string> lines = logLines();
        // Just the case without a description gets far enough to write this line; for the others
        // nothing is erased.
        std::erase(lines, "LOAD = " + c.name);
        ASSERT_EQ(lines.size(), 1u) << c.url;
        EXPECT_TRUE(lines[0].starts_with(c.line)) << lines[0];
        EXPECT_FALSE(Assets::hasTexture(c.name)) << c.url;
        EXPECT_EQ(Assets::getTexture(c.name, "a"), nullptr);
    }
}

// There is room for one load at a time. The second request is dropped with an error at once, not
// queued, and the first goes on undisturbed.
TEST_F(AssetsTest, ASecondLoadWhileOneIsPendingIsRefused) {
    folders.externalAtlas("atlas1_character01.png", {{"STAND_001", 0, 0, 4, 4}});
    folders.externalAtlas("atlas1_character02.png", {{"STAND_001", 0, 0, 4, 4}});
    Assets::loadExtenalAsset(url("atlas1_character01.png"), "atlas1_character01", "IMAGE");
    Assets::loadExtenalAsset(url("atlas1_character02.png"), "atlas1_character02", "IMAGE");
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_TRUE(logLines()[0].starts_with("ERROR LOADING ASSET :: app:/assets/atlas1_character02"))
        << logLines()[0];
    EXPECT_TRUE(Assets::ONLOADPROGRESS());

    // Two frames, so that a second load would have had time to arrive if it had been queued.
    pendingFrames(2);
    EXPECT_NE(Assets::getTexture("atlas1_character01", "STAND_001"), nullptr);
    EXPECT_FALSE(Assets::hasTexture("atlas1_character02"));
}

// Covers both sources, a compressed file of the asset folder and a built-in picture. The regions
// taken before the loss must work again without being looked up anew, since a screen may still
// hold them.
TEST_F(AssetsTest, TexturesComeBackAfterALostContext) {
    folders.externalAtlas("BG_02.atf", {{"strip", 0, 0, 8, 8}});
    Assets::loadAtlas("atlas_lines");
    Assets::loadExtenalAsset(url("BG_02.atf"), "BG_02", "ATF");
    pendingFrames(1);
    auto strip = Assets::getTexture("BG_02", "strip");
    auto line = Assets::getTexture("atlas_lines", "Lin");
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(line, nullptr);

    clearLog();
    scene.handleContextLoss(true);
    // The message reads the first line only when the check fails, and then there is one.
    EXPECT_TRUE(logLines().empty()) << logLines()[0];
    EXPECT_NE(strip->root().handle(), nullptr);
    EXPECT_NE(line->root().handle(), nullptr);
}

TEST_F(AssetsTest, AttachingAnotherContextReleasesEverything) {
    Assets::loadAtlas("atlas_lines");
    auto line = Assets::getTexture("atlas_lines", "Lin");
    folders.externalAtlas("BG_02.atf", {{"strip", 0, 0, 8, 8}});
    Assets::loadExtenalAsset(url("BG_02.atf"), "BG_02", "ATF");

    // It is the same context, passed again. Attaching starts a new run even so: cached textures
    // are disposed and the pending load is dropped.
    Assets::attach(&scene.context());
    EXPECT_TRUE(line->root().disposed());
    EXPECT_FALSE(Assets::ONLOADPROGRESS());
    // The dropped load reports nothing into the new run.
    pendingFrames(2);
    EXPECT_FALSE(Assets::hasTexture("BG_02"));
    EXPECT_EQ(Assets::getTexture("atlas_lines", "Lin"), nullptr);
}

// In a window the frame loop runs on the machine's clock and never waits for a decode.
TEST(AssetsRealClockTest, AFileStillLoadsWhenFramesDoNotWait) {
    testing_assets::AssetFolders folders;
    folders.externalAtlas("atlas_gamescene.png", {{"Tile_001", 0, 0, 4, 4}});
    platform::Settings settings;
    settings.headless = true;
    // builtin()'s parent is the temporary root, so the data folder is deleted together with the
    // rest.
    settings.dataDir = (folders.builtin().parent_path() / "data").string();
    settings.assetsDir = folders.assets().string();
    settings.builtinDir = folders.builtin().string();
    settings.screen = platform::ScreenOverride{80, 124, 160};
    platform::Runtime runtime(settings, std::make_unique<platform::MonotonicClock>());
    platform::display::GpuScene scene(runtime.renderer(), nullptr,
                                      platform::display::Rectangle{0, 0, 80, 124});
    Assets::attach(&scene.context());
    Assets::loadExtenalAsset(std::string(Constant::ASSET_BASE) + "atlas_gamescene.png",
                             "atlas_gamescene", "IMAGE");
    // The file may need many frames here, because a frame does not wait for the worker. The limit
    // ends the loop if the load never finishes, and yielding gives the worker time to run.
    for (int frame = 0; frame < 100000 && Assets::ONLOADPROGRESS(); ++frame) {
        runtime.stepFrame();
        std::this_thread::yield();
    }
    EXPECT_FALSE(Assets::ONLOADPROGRESS());
    EXPECT_NE(Assets::getTexture("atlas_gamescene", "Tile_001"), nullptr);
    // Detaches the static store before the scene, and its context with it, goes out of scope.
    Assets::attach(nullptr);
}

// The fonts the asset generator builds into the program.
class AssetsFontTest : public ::testing::Test {
  protected:
    // Static, because it is called while the harness member is still being initialised.
    static platform::HarnessOptions options() {
        platform::HarnessOptions o;
        o.width = 80;
        o.height = 124;
        // Reads the built-in folder of the build, not a temporary one, so the generated fonts must
        // have been built before this test runs.
        o.builtinDir = std::string(VELMORA_BUILD_ROOT) + "/builtin";
        return o;
    }
    platform::Harness harness{options()};
    platform::display::GpuScene scene{harness.runtime().renderer(), nullptr,
                                      platform::display::Rectangle{0, 0, 80, 124}};
};

TEST_F(AssetsFontTest, BothFacesAreRegisteredWithMipmaps) {
    Assets::attach(&scene.context());
    Assets::loadFont();
    for (const char* face : {"Dimbo_w", "Dimbo_f"}) {
        auto font = platform::display::BitmapFont::find(face);
        ASSERT_NE(font, nullptr) << face;
        const auto* glyph = font->glyph('A');
        ASSERT_NE(glyph, nullptr) << face;
        EXPECT_TRUE(glyph->texture->root().mipmaps());
        // The registry is reached without an object and outlives this test, so the face is taken
        // out again while the texture's context still exists.
        platform::display::BitmapFont::unregisterFont(face);
    }
    // Registering the fonts writes no "LOAD = " line, unlike building an atlas.
    EXPECT_TRUE(harness.log().lines().empty());
    // The fonts do not go through the caches.
    EXPECT_FALSE(Assets::hasTexture("atlas_font"));
    Assets::attach(nullptr);
}

}  // namespace
}  // namespace velmora
