/*
 * Plays the real scene manager on a headless runtime and compares the calls it makes with expected
 * journals, entry by entry and in order. The fixture starts the game through Startup, whose
 * factory puts recording screens and services under the manager; a test then steps frames to the
 * title page, sends named actions and, for a level, runs the loading queue to its end. A test
 * clears the journal just before the step it checks. Save data, level constants and the file
 * handler are static, so they are reset around each test. The closing test uses the standard
 * screens and services instead.
 */
#include "shell/SceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "NamedPipe.h"
#include "SceneManagerRecorders.h"
#include "Utils/ExtendedButton.h"
#include "catalog/CatalogModule.h"
#include "platform/audio/FakeAudioBackend.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Harness.h"
#include "shell/AdService.h"
#include "shell/Assets.h"
#include "shell/Constant.h"
#include "shell/FileHandler.h"
#include "shell/Module.h"
#include "shell/SaveManager.h"
#include "shell/SoundManager.h"
#include "shell/Startup.h"

namespace velmora {
namespace {

using scene_testing::Journal;

// A case's words as a test name: letters and digits only.
std::string testName(const std::string& words) {
    // Characters that are not alphanumeric become underscores, so "sublevel_2_17" stays as it is
    // and "a-b" becomes "a_b". Different words can therefore give the same name, while googletest
    // needs the names within one suite to be distinct.
    std::string name;
    for (const char c : words) {
        // isalnum is undefined for negative values other than EOF, and a plain char may be
        // negative, hence the cast.
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

// The game started on a headless runtime with recording screens under the real scene manager.
class SceneManagerTest : public ::testing::Test {
  protected:
    // The harness is built before the body runs, because the file handler is attached to its
    // storage and events. Saved values and level constants are static and would otherwise carry
    // over from the test before.
    SceneManagerTest() : harness(scene_testing::gameFolders()) {
        SaveManager::restoreDefaults();
        Constant::LATLAS_CHARACTER.clear();
        Constant::ATLAS_BGGAMESCENE.clear();
        FileHandler::attach(harness.runtime().storage(), harness.runtime().events());
    }
    // The order matters: the game is torn down while the file handler is still attached, and the
    // handler is detached while the harness still exists, since members are destroyed only after
    // this body.
    ~SceneManagerTest() override {
        startup.reset();
        FileHandler::detach();
        SaveManager::restoreDefaults();
    }

    // Builds the game but steps no frame. The factory runs before the constructor of Startup
    // returns, so manager can be used as soon as this call is over.
    void start() {
        startup = std::make_unique<Startup>(
            harness.runtime(), ads, [this](platform::display::GpuScene& scene) {
                // The journal, titleLoaded and, below, showTips are handed over by reference, so
                // the recorders see whatever a test puts in them later.
                SceneScreens screens = scene_testing::recordingScreens(journal, titleLoaded);
                // Only the three menu pages are swapped; the game, the overlays and the opening
                // stay recorders, so a level started from real menus still notes its game calls.
                // The flag is read here, so it has to be set before start().
                if (realPages) {
                    const SceneScreens standard = SceneScreens::standard();
                    screens.title = standard.title;
                    screens.level = standard.level;
                    screens.subLevel = standard.subLevel;
                }
                auto root = std::make_unique<SceneManager>(
                    scene, std::move(screens), scene_testing::recordingServices(journal, showTips));
                // The raw pointer is taken before ownership leaves with the returned root; it is
                // good for as long as startup lives.
                manager = root.get();
                return root;
            });
    }

    // Frames until the title page is in, at most a second's worth.
    void startToTitle() {
        start();
        stepUntil([this] { return manager->page() == SceneManager::MENUSCENE; });
        ASSERT_EQ(manager->page(), SceneManager::MENUSCENE);
    }

    // The condition is tested before each frame, so one that already holds costs no frame. Running
    // out of frames is not reported here, which is why callers check the condition again
    // afterwards.
    void stepUntil(const std::function<bool()>& done, int limit = 120) {
        for (int i = 0; i < limit && !done(); ++i) {
            harness.stepFrames(1);
        }
    }

    // A finger's tap on the middle of the object as it stands now, in the next frame.
    void tap(const platform::display::DisplayObject* object) {
        // The place is worked out once, before any frame is stepped: an object at x 100 and 40
        // wide is touched at x 120. Both phases are queued before the single step.
        const auto bounds = object->getBounds(nullptr);
        const float x = bounds.x + bounds.width / 2, y = bounds.y + bounds.height / 2;
        harness.touch(x, y, platform::TouchPhase::Began);
        harness.touch(x, y, platform::TouchPhase::Ended);
        harness.stepFrames(1);
    }

    // Sends an action from a screen, as its button would.
    void send(BaseScene& screen, const std::string& action) {
        // Only the name of the sprite carries the action. The sprite dies when this function
        // returns, and tests compare the journal straight after it, so the routing happens inside
        // sendAction.
        auto named = std::make_unique<platform::display::Sprite>();
        named->setName(action);
        screen.sendAction(*named);
    }

    // A negative total means that no queue has been given. Otherwise the queue runs until the
    // current ID has passed the total: with a total of 5, ID 5 still counts as running and ID 6 as
    // ended.
    bool queueRunning() const {
        const LoaderAsset& loader = *manager->loader();
        return loader.totalAsset() >= 0 && loader.currentID() <= loader.totalAsset();
    }

    // Runs the loading screen's queue to its end.
    void runQueue() {
        // The limit of 600 frames is ten seconds at 60 frames a second. The checks that follow
        // turn a stuck queue, or a loading screen left visible, into a failure.
        stepUntil([this] { return !queueRunning(); }, 600);
        ASSERT_FALSE(queueRunning());
        ASSERT_FALSE(manager->loader()->visible());
    }

    // Maps the sender names used in the route table to the manager's screens. A name that matches
    // none of the tests gives the credits, so "credit" needs no test of its own.
    BaseScene* screen(const std::string& name) {
        if (name == "title")
            return manager->title();
        if (name == "level")
            return manager->levelPack();
        if (name == "sublevel")
            return manager->levels();
        if (name == "game")
            return manager->game();
        if (name == "setting")
            return manager->setting();
        if (name == "tutor")
            return manager->tutorial();
        return manager->credit();
    }

    // From the title page to the page named: "title", "level", "sublevel" (the 5x5 pack) or
    // "game" (level 0_5).
    void goTo(const std::string& page) {
        // Has to be called on the title page, because the route is walked from there one page at a
        // time, by the same actions a player would cause. The calls made on the way land in the
        // journal, so callers clear it afterwards.
        if (page == "title")
            return;
        send(*manager->title(), "play");
        if (page == "level")
            return;
        send(*manager->levelPack(), "Level5x5");
        if (page == "sublevel")
            return;
        send(*manager->levels(), "0_5");
        // Unlike the menu pages, the game page comes in only once the loading queue has ended.
        runQueue();
    }

    // Declared first and so destroyed last: the other members may refer to its runtime.
    platform::Harness harness;
    DesktopAdService ads;
    Journal journal;
    // The answer of the recorded showTipsOftheDay service. With true the manager stays untouchable
    // until onTipsClosed is called.
    bool showTips = false;
    // The real title, level-pack and level pages in place of the recording ones.
    bool realPages = false;
    // The recording title page keeps a reference to this function and calls it at the end of its
    // load, so it may be set after start() as long as the title has not loaded yet.
    std::function<void()> titleLoaded;
    std::unique_ptr<Startup> startup;
    // Not owned: the root belongs to the running game, and this pointer dangles once startup is
    // reset.
    SceneManager* manager = nullptr;
};

// ---- Start ------------------------------------------------------------------------------------

// What every start calls before the tip: the opening (skipped at once) and the settings made.
const Journal kOpeningAndSettings = {
    "atlas atlas_opening", "unloadAtlas atlas_opening", "removeImage slide1", "removeImage slide2",
    "removeImage slide3",  "removeImage tutup1",        "removeImage tutup2", "removeImage tutup3",
    "atlas atlas_setting", "atlas atlas_BGSetting",     "sfxVolume 1",        "bgmVolume 1"};

TEST_F(SceneManagerTest, FirstRunShowsTheBarThenTheOpeningThenSavesFiveHintsBeforeTheTitle) {
    // Two differs from the five expected at the title, so a five can come only from the start
    // itself.
    SaveManager::totalHintLeft = Module::encode(2);
    start();
    EXPECT_TRUE(manager->preloadShowing());
    EXPECT_DOUBLE_EQ(manager->preloadFill(), 0);
    EXPECT_FLOAT_EQ(manager->scaleX(), float(Constant::stageScale));
    EXPECT_TRUE(Assets::hasTexture("atlas_catalogloader"));
    EXPECT_EQ(CatalogModule::stage(), &startup->stage());
    EXPECT_FALSE(manager->initialised());

    bool savedBeforeTitle = false;
    int hintsAtTitle = -1;
    // Looks at the state at the moment the title page loads, which a check after the loop could
    // not tell apart from a later change. The save may still be under way then, so either a busy
    // file handler or an existing file counts as saved.
    titleLoaded = [&] {
        hintsAtTitle = Module::decode(SaveManager::totalHintLeft);
        savedBeforeTitle =
            FileHandler::busy() || harness.runtime().storage().exists(Constant::SAVENAME);
    };
    stepUntil([&] { return manager->page() == SceneManager::MENUSCENE; });
    ASSERT_EQ(manager->page(), SceneManager::MENUSCENE);
    EXPECT_EQ(hintsAtTitle, 5);
    EXPECT_TRUE(savedBeforeTitle);
    EXPECT_FALSE(manager->preloadShowing());
    // The textures of the loading bar are present after start() and must be gone once the title is
    // in.
    EXPECT_FALSE(Assets::hasTexture("atlas_catalogloader"));
    EXPECT_FALSE(Assets::hasTexture("catalog_bg"));
    EXPECT_TRUE(CatalogModule::finishProgress());

    // The opening ends at once here; then the settings keep their atlases and apply the saved
    // switches as they are made, before the tip and the title page.
    Journal expected = kOpeningAndSettings;
    // The journal has run since construction without being cleared, so this is the complete list
    // of calls of a first start with no tip shown.
    expected.insert(expected.end(), {"showTips", "atlas atlas_titlescene", "title.load NULL",
                                     "bgm 1 loop default"});
    EXPECT_EQ(journal, expected);
    // Bottom to top: the overlays, the loading screen, the page.
    ASSERT_EQ(manager->numChildren(), 5);
    EXPECT_EQ(manager->getChildAt(0), manager->setting());
    EXPECT_EQ(manager->getChildAt(1), manager->tutorial());
    EXPECT_EQ(manager->getChildAt(2), manager->credit());
    EXPECT_EQ(manager->getChildAt(3), manager->loader());
    EXPECT_EQ(manager->getChildAt(4), manager->title());
    EXPECT_TRUE(manager->touchable());

    // The save was only required to have begun when the title loaded; these frames let it finish,
    // and the file must then exist.
    harness.stepFrames(5);
    EXPECT_TRUE(harness.runtime().storage().exists(Constant::SAVENAME));
}

TEST_F(SceneManagerTest, AnExistingSaveIsReadBeforeTheTitlePage) {
    // Three goes to the file and nine stays in memory, while a first run would give five. A three
    // at the title can therefore come only from reading the file.
    SaveManager::totalHintLeft = Module::encode(3);
    SaveManager::save();
    // Saving takes frames to complete; the game has not been started yet, so only the harness is
    // running here.
    harness.stepFrames(3);
    ASSERT_TRUE(harness.runtime().storage().exists(Constant::SAVENAME));
    SaveManager::totalHintLeft = Module::encode(9);

    int hintsAtTitle = -1;
    titleLoaded = [&] { hintsAtTitle = Module::decode(SaveManager::totalHintLeft); };
    startToTitle();
    EXPECT_EQ(hintsAtTitle, 3);
}

// A folder where the save file belongs would fail every save of every run if it were taken for
// no file at all.
TEST_F(SceneManagerTest, AFolderInTheSaveFilesPlaceIsKeptAsideAndAFreshFileSaved) {
    const auto folder = harness.runtime().storage().root() / std::string(Constant::SAVENAME);
    std::filesystem::create_directory(folder);
    // A file inside the folder shows afterwards that the folder was moved whole and not replaced
    // by an empty one.
    std::ofstream(folder / "inside") << "kept";
    startToTitle();
    harness.stepFrames(5);
    EXPECT_TRUE(harness.runtime().storage().exists(Constant::SAVENAME));
    const auto kept = folder.parent_path() / "tmp0021.xjs.damaged1";
    EXPECT_TRUE(std::filesystem::is_directory(kept));
    EXPECT_TRUE(std::filesystem::exists(kept / "inside"));
    EXPECT_TRUE(harness.log().contains(
        "save file tmp0021.xjs cannot be read: it is empty or could not be read; kept as "
        "tmp0021.xjs.damaged1; progress starts afresh"));
    // Five is the number of hints a first run gets, so progress did start afresh.
    EXPECT_EQ(Module::decode(SaveManager::totalHintLeft), 5);
}

// Opening a pipe to read waits for a writer that never comes: start-up must not wait on it.
TEST_F(SceneManagerTest, ANamedPipeInTheSaveFilesPlaceIsKeptAsideAndTheTitleComesWithinASecond) {
    const auto root = harness.runtime().storage().root();
    testing_support::NamedPipe pipe(root / std::string(Constant::SAVENAME));
    start();
    int frames = 0;
    // Counts frames itself instead of calling startToTitle(), whose limit is longer: 60 frames are
    // the one second allowed here.
    for (; frames < 60 && manager->page() != SceneManager::MENUSCENE; ++frames) {
        harness.stepFrames(1);
    }
    EXPECT_EQ(manager->page(), SceneManager::MENUSCENE);
    EXPECT_FALSE(pipe.waitedOn());
    harness.stepFrames(5);
    // The file at the new name must still be a pipe, which shows that it was renamed rather than
    // copied or read.
    EXPECT_TRUE(std::filesystem::is_fifo(root / "tmp0021.xjs.damaged1"));
    EXPECT_TRUE(harness.runtime().storage().exists(Constant::SAVENAME));
    EXPECT_TRUE(harness.log().contains("ERROR :: cannot open tmp0021.xjs: it is not a plain file"));
    EXPECT_TRUE(harness.log().contains(
        "save file tmp0021.xjs cannot be read: it is empty or could not be read; kept as "
        "tmp0021.xjs.damaged1; progress starts afresh"));
    EXPECT_EQ(Module::decode(SaveManager::totalHintLeft), 5);
}

TEST_F(SceneManagerTest, WithTheTipShownNoTouchReachesAPageUntilTheTipCloses) {
    showTips = true;
    startToTitle();
    // The cast holds because realPages is false, so the title was made by the recording factory.
    auto* title = static_cast<scene_testing::RecordingTitle*>(manager->title());
    EXPECT_FALSE(manager->touchable());
    harness.touch(100, 100, platform::TouchPhase::Began);
    harness.touch(100, 100, platform::TouchPhase::Ended);
    harness.stepFrames(2);
    EXPECT_EQ(title->touches, 0);

    manager->onTipsClosed();
    EXPECT_TRUE(manager->touchable());
    // A touch that has only begun is enough, since the page's cover counts each touch event
    // whatever its phase. For the same reason the check below asks for more than zero and not for
    // an exact number.
    harness.touch(100, 100, platform::TouchPhase::Began);
    harness.stepFrames(2);
    EXPECT_GT(title->touches, 0);
}

// The real menu pages call the services they use through the scene manager's, so they show among
// the routes' calls.
TEST_F(SceneManagerTest, TheMenuPagesCallTheirServicesThroughTheSceneManager) {
    // Set before the start, because the choice of pages is made while the root is being built.
    realPages = true;
    startToTitle();
    Journal expected = kOpeningAndSettings;
    // The real title page leaves no "title.load" note; its load shows through the services it
    // calls, here the two volumes and the news.
    expected.insert(expected.end(), {"showTips", "atlas atlas_titlescene", "sfxVolume 1",
                                     "bgmVolume 1", "showNews", "bgm 1 loop default"});
    EXPECT_EQ(journal, expected);
    journal.clear();
    send(*manager->title(), "play");
    EXPECT_EQ(journal, (Journal{"hideNews", "unloadAtlas atlas_titlescene",
                                "removeImage bgtitlescreenback_01", "removeImage bgmoregames_01",
                                "atlas atlas_levelscene", "atlas atlas_levelscene_2"}));
    journal.clear();
    send(*manager->levelPack(), "Level5x5");
    EXPECT_EQ(journal, (Journal{"unloadAtlas atlas_levelscene", "unloadAtlas atlas_levelscene_2",
                                "removeImage bgmenuselect_01", "atlas atlas_sublevelscene",
                                "atlas atlas_sublevelscene_2"}));
    EXPECT_EQ(manager->levels()->pack(), 1);
    journal.clear();
    send(*manager->levels(), "0_0");
    runQueue();
    const Journal level = {"stopBGM",
                           "bgm 0 loop mute",
                           "game.setLevel 0_0",
                           "unloadAtlas atlas_sublevelscene",
                           "unloadAtlas atlas_sublevelscene_2",
                           "removeImage bgsemisublevel_01",
                           "removeImage bgsaljusublevel_01"};
    // Only the first seven calls are compared, up to the release of the level page's files. The
    // size check comes first because the range taken below would otherwise run past the end of a
    // shorter journal.
    ASSERT_GE(journal.size(), level.size());
    EXPECT_EQ(Journal(journal.begin(), journal.begin() + long(level.size())), level);
}

// ---- Routing of actions -----------------------------------------------------------------------

struct RouteCase {
    const char* from;    // the page the route starts on
    const char* sender;  // the screen that sends the action
    // The name given to the sprite that send() passes to the sender.
    const char* action;
    // The calls from the action up to the end of any loading queue, without those made on the way
    // to the starting page.
    Journal expected;
};

// Entries are matched to the letter, spaces included. "game.setLevel " and "game.resume " end in a
// space because the recorder appends an empty key or mode, and "sublevel.load 4 1" is the call
// with the arguments 4 and 1. An overlay's action can be sent without opening the overlay first,
// so "CloseCredit" here lists no pictures to remove.
const RouteCase kActionRoutes[] = {
    {"title",
     "title",
     "play",
     {"hideNews", "title.unload", "atlas atlas_levelscene", "atlas atlas_levelscene_2",
      "level.load"}},
    {"level",
     "level",
     "Level5x5",
     {"level.unload", "atlas atlas_sublevelscene", "atlas atlas_sublevelscene_2",
      "sublevel.load 1 1"}},
    {"level",
     "level",
     "Level8x8",
     {"level.unload", "atlas atlas_sublevelscene", "atlas atlas_sublevelscene_2",
      "sublevel.load 4 1"}},
    {"level",
     "level",
     "Level10x10",
     {"level.unload", "atlas atlas_sublevelscene", "atlas atlas_sublevelscene_2",
      "sublevel.load 6 1"}},
    {"level",
     "level",
     "BackToTitleScreen",
     {"level.unload", "atlas atlas_titlescene", "title.load NULL"}},
    {"sublevel",
     "sublevel",
     "BackToLevelScreen",
     {"sublevel.unload", "atlas atlas_levelscene", "atlas atlas_levelscene_2", "level.load"}},
    {"title", "title", "SettingFromTitle", {"hideNews", "setting.load false"}},
    {"title", "setting", "BackInMenu", {"showNews", "title.refresh"}},
    {"title", "setting", "OpenCredit", {"credit.load"}},
    {"title", "credit", "CloseCredit", {"credit.unload", "setting.load false"}},
    {"title", "setting", "TutorFromSetting", {"tutor.load 0 setting", "atlas atlas_tutorscene"}},
    {"title", "tutor", "CloseTutorInSetting", {"setting.removeBlackScene"}},
    {"game", "game", "SettingFromGame", {"setting.load true"}},
    {"game", "setting", "BackInGame", {"game.resume "}},
    {"game", "game", "TutorFromGame1", {"tutor.load 0 game", "atlas atlas_tutorscene"}},
    {"game", "game", "TutorFromGame2", {"tutor.load 8 game", "atlas atlas_tutorscene"}},
    {"game", "tutor", "CloseTutorInGame", {"game.resume tutor"}},
    // The game page answers with "titlescreen" at the end of its fade.
    {"game",
     "setting",
     "GameToMenu",
     {"game.fadeScreenTo titlescreen", "stopBGM", "game.unload", "atlas atlas_titlescene",
      "bgm 1 loop default", "title.load NULL"}},
    {"sublevel",
     "sublevel",
     "2_17",
     {"stopBGM", "bgm 0 loop mute", "game.setLevel 2_17", "sublevel.unload", "game.load"}},
    {"game", "game", "NextLevel", {"game.setLevel ", "game.unload", "game.load"}},
    {"game", "game", "PlayAgain", {"game.setLevel ", "game.unload", "game.load"}},
    {"game",
     "setting",
     "SkipLevel",
     // The level skipped to is still locked: the game unlocks it and saves.
     {"game.skipLevel", "save", "game.setLevel ", "game.unload", "game.load"}},
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RouteCase; without it a failure would print the raw bytes of the case.
void PrintTo(const RouteCase& route, std::ostream* os) {
    *os << route.from << " / " << route.action;
}

// Each case is a test of its own: each starts the game afresh.
class SceneManagerActionTest : public SceneManagerTest,
                               public ::testing::WithParamInterface<RouteCase> {};

TEST_P(SceneManagerActionTest, RoutesInOrder) {
    const RouteCase& route = GetParam();
    startToTitle();
    goTo(route.from);
    // Drops the calls of the start and of the way to the page, so that only the route under test
    // is left.
    journal.clear();
    send(*screen(route.sender), route.action);
    // A route that enters a level leaves a queue to be run over frames. The others are compared at
    // once, with no frame stepped.
    if (queueRunning()) {
        runQueue();
    }
    EXPECT_EQ(journal, route.expected);
}

INSTANTIATE_TEST_SUITE_P(EveryAction, SceneManagerActionTest, ::testing::ValuesIn(kActionRoutes),
                         [](const ::testing::TestParamInfo<RouteCase>& info) {
                             // The sender is left out of the name, so each pair of starting page
                             // and action may occur only once in the table: "game" with
                             // "NextLevel" gives game_NextLevel.
                             return testName(std::string(info.param.from) + "_" +
                                             info.param.action);
                         });

TEST_F(SceneManagerTest, SettingsHideThePageUnderThemAndShowItAgain) {
    startToTitle();
    send(*manager->title(), "SettingFromTitle");
    EXPECT_FALSE(manager->title()->visible());
    EXPECT_TRUE(manager->setting()->visible());
    EXPECT_FALSE(manager->setting()->gameMode());
    // The last child is drawn on top, so the settings must have been moved above the page and the
    // other overlays.
    EXPECT_EQ(manager->getChildAt(manager->numChildren() - 1), manager->setting());
    send(*manager->setting(), "BackInMenu");
    EXPECT_TRUE(manager->title()->visible());

    // The same round trip from the game page, where the settings must open in game mode.
    send(*manager->title(), "play");
    send(*manager->levelPack(), "Level5x5");
    send(*manager->levels(), "0_5");
    runQueue();
    send(*manager->game(), "SettingFromGame");
    EXPECT_FALSE(manager->game()->visible());
    EXPECT_TRUE(manager->setting()->gameMode());
    send(*manager->setting(), "BackInGame");
    EXPECT_TRUE(manager->game()->visible());
}

// The overlays played with real touches: the credits from the settings' button, closed by a lift
// anywhere on them while they roll, and the tutorial from the settings, closed by Exit.
TEST_F(SceneManagerTest, CreditsAndTutorialOpenFromTheSettingsAndCloseBackToThem) {
    startToTitle();
    send(*manager->title(), "SettingFromTitle");
    SettingScene& setting = *manager->setting();
    tap(setting.btnCredit());
    EXPECT_FALSE(setting.visible());
    ASSERT_TRUE(manager->credit()->showing());
    EXPECT_EQ(manager->getChildAt(manager->numChildren() - 1), manager->credit());
    // Gives the credits time to start rolling before the lift that closes them.
    harness.stepFrames(100);

    journal.clear();
    harness.touch(400, 600, platform::TouchPhase::Began);
    harness.touch(400, 600, platform::TouchPhase::Ended);
    harness.stepFrames(60);
    // The credits were really loaded this time, so their unload also removes three pictures; only
    // then do the settings load again.
    EXPECT_EQ(journal, (Journal{"credit.unload", "removeImage BGCredit", "removeImage credit1",
                                "removeImage credit2", "setting.load false"}));
    EXPECT_FALSE(manager->credit()->showing());
    EXPECT_TRUE(setting.visible());
    EXPECT_FALSE(setting.gameMode());
    EXPECT_EQ(manager->getChildAt(manager->numChildren() - 1), &setting);

    tap(setting.btnHTP());
    TutorScene& tutor = *manager->tutorial();
    ASSERT_TRUE(tutor.showing());
    // The settings stay under the tutorial behind a black cover. Closing must remove that cover
    // and make the settings' container touchable again, as checked at the end.
    EXPECT_NE(setting.bgBlack(), nullptr);
    journal.clear();
    tap(tutor.btnExit());
    // The settings are uncovered before the tutorial's own files are released.
    EXPECT_EQ(journal, (Journal{"sfx 0", "setting.removeBlackScene", "unloadAtlas atlas_tutorscene",
                                "removeImage tutorial1", "removeImage tutorial2"}));
    EXPECT_FALSE(tutor.showing());
    EXPECT_EQ(setting.bgBlack(), nullptr);
    EXPECT_TRUE(setting.settingCont()->touchable());
}

TEST_F(SceneManagerTest, ANameThatIsNeitherAnActionNorALevelKeyIsLoggedAndIgnored) {
    startToTitle();
    goTo("sublevel");
    // The first two are one step past the ranges, as "5_59" is a valid key elsewhere in these
    // tests. The others try leading zeros, a minus sign, a trailing space, a wrong separator,
    // missing numbers, a pack that does not exist and no name.
    for (const char* name :
         {"6_0", "0_60", "05_1", "0_05", "-1_2", "0_5 ", "0-5", "_", "Level4x4", ""}) {
        SCOPED_TRACE(name);
        journal.clear();
        // The log is emptied for each name, or a line left by an earlier one could satisfy the
        // check, most easily for the empty name, whose text is the start of the other messages.
        harness.log().clear();
        send(*manager->levels(), name);
        // Two frames are stepped so that a reaction that came late would show up as well.
        harness.stepFrames(2);
        EXPECT_TRUE(journal.empty());
        EXPECT_TRUE(harness.log().contains(std::string("unknown action ignored: ") + name));
        EXPECT_EQ(manager->page(), SceneManager::SUBLEVELSCENE);
        EXPECT_FALSE(queueRunning());
    }
}

// The tutorial over a game is closed while it still grows in: the game's ready sign, which the
// close starts, runs to its end.
TEST_F(SceneManagerTest, ExitDuringTheTutorialsEntranceLeavesTheReadySignToComplete) {
    startToTitle();
    goTo("game");
    send(*manager->game(), "TutorFromGame1");
    TutorScene& tutor = *manager->tutorial();
    EXPECT_EQ(manager->getChildAt(manager->numChildren() - 1), &tutor);
    // Stops part of the way through the entrance. The checks below make sure of that: the
    // container has some size, so Exit can be hit, and a tween still runs on it.
    harness.stepFrames(18);
    ASSERT_TRUE(tutor.showing());
    EXPECT_GT(tutor.container()->scaleX(), 0);
    EXPECT_TRUE(harness.runtime().tweens().hasTweensOf(tutor.container()));

    journal.clear();
    // The bounds are those of the part-grown button at this moment, not of its final place.
    const auto exit = tutor.btnExit()->getBounds(nullptr);
    harness.touch(exit.x + exit.width / 2, exit.y + exit.height / 2, platform::TouchPhase::Began);
    harness.touch(exit.x + exit.width / 2, exit.y + exit.height / 2, platform::TouchPhase::Ended);
    harness.stepFrames(1);
    EXPECT_FALSE(tutor.showing());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "game.resume tutor"), 1);
    // The ready tween lasts one second, or 60 frames, and one frame more is stepped. Had closing
    // the tutorial also stopped the game's tween, "game.ready" would be missing.
    harness.stepFrames(61);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "game.ready"), 1);
}

// ---- Routing of the game page's returns -------------------------------------------------------

struct BackCase {
    // The word the game page is told to fade to, which also decides where the manager goes next.
    const char* value;
    // The calls after the note of fadeScreenTo itself, which the test puts in front.
    Journal expected;
    // The page that must be in once any loading queue has ended.
    int page;
};

// The order of the music calls differs by route and is part of what is checked: menu music starts
// before the title or level page loads, but after the level-pack page has loaded. After a medal
// the music stops only once the title atlas is in. The pack number passed on is one more than the
// first number of the key, so 0_5 gives "1 5".
const BackCase kBackRoutes[] = {
    {"titlescreen",
     {"stopBGM", "game.unload", "atlas atlas_titlescene", "bgm 1 loop default", "title.load NULL"},
     SceneManager::MENUSCENE},
    // No menu music after a medal: the title page plays its award first.
    {"BRONZE",
     {"game.unload", "atlas atlas_titlescene", "stopBGM", "title.load BRONZE"},
     SceneManager::MENUSCENE},
    {"SILVER",
     {"game.unload", "atlas atlas_titlescene", "stopBGM", "title.load SILVER"},
     SceneManager::MENUSCENE},
    {"GOLD",
     {"game.unload", "atlas atlas_titlescene", "stopBGM", "title.load GOLD"},
     SceneManager::MENUSCENE},
    {"levelpack",
     {"stopBGM", "game.unload", "atlas atlas_levelscene", "atlas atlas_levelscene_2",
      "level.load levelpack", "bgm 1 loop default"},
     SceneManager::LEVELSCENE},
    // The level page opens on the level just played (0_5: pack 1, index 5).
    {"sublevel",
     {"stopBGM", "game.unload", "atlas atlas_sublevelscene", "atlas atlas_sublevelscene_2",
      "bgm 1 loop default", "sublevel.load 1 5"},
     SceneManager::SUBLEVELSCENE},
    {"skiplevel", {"game.setLevel ", "game.unload", "game.load"}, SceneManager::GAMESCENE},
};

void PrintTo(const BackCase& route, std::ostream* os) {
    *os << route.value;
}

class SceneManagerReturnTest : public SceneManagerTest,
                               public ::testing::WithParamInterface<BackCase> {};

TEST_P(SceneManagerReturnTest, RoutesInOrder) {
    const BackCase& route = GetParam();
    startToTitle();
    goTo("game");
    journal.clear();
    // Called on the page directly, not through send(), because these words are the game page's own
    // and not a button's name.
    manager->game()->fadeScreenTo(route.value);
    if (queueRunning()) {
        runQueue();
    }
    Journal expected = {std::string("game.fadeScreenTo ") + route.value};
    expected.insert(expected.end(), route.expected.begin(), route.expected.end());
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(manager->page(), route.page);
}

INSTANTIATE_TEST_SUITE_P(EveryReturnFromTheGame, SceneManagerReturnTest,
                         ::testing::ValuesIn(kBackRoutes),
                         [](const ::testing::TestParamInfo<BackCase>& info) {
                             return testName(info.param.value);
                         });

// ---- Pages and queues -------------------------------------------------------------------------

TEST_F(SceneManagerTest, LeavingAPageRemovesEveryListenerOnIt) {
    startToTitle();
    // The pointer stays good after the page has left the scene: the manager keeps the page object
    // and puts the same one back later.
    TitleScene* title = manager->title();
    EXPECT_TRUE(title->hasEventListener("own"));
    send(*title, "play");
    EXPECT_EQ(title->parent(), nullptr);
    EXPECT_FALSE(title->hasEventListener("own"));
    EXPECT_FALSE(title->hasEventListener(BaseScene::BTN_HANDLER));

    // A page out of the scene is not listened to.
    journal.clear();
    send(*title, "SettingFromTitle");
    EXPECT_TRUE(journal.empty());

    // Back in, it is listened to once.
    send(*manager->levelPack(), "BackToTitleScreen");
    journal.clear();
    send(*title, "play");
    // If coming back had added a second listener, one "play" would be handled twice and noted
    // twice.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "hideNews"), 1);
}

TEST_F(SceneManagerTest, TheQueuesListTheLevelsFilesForThreeCoupleTypes) {
    startToTitle();
    // No level has been chosen in this test, so the constants the queues are built from are set by
    // hand.
    Constant::LATLAS_CHARACTER = scene_testing::threeTypes();
    Constant::ATLAS_BGGAMESCENE = "BGSEMI5x5.atf";

    auto files = [](const LoaderQueue& queue) {
        std::vector<std::string> names;
        for (const LoaderItem& item : queue) {
            // An item holds either a file name or something to call; get_if gives null for the
            // latter, which is then listed as "<call>".
            const std::string* name = std::get_if<std::string>(&item);
            names.push_back(name ? *name : "<call>");
        }
        return names;
    };
    const std::vector<std::string> characters = scene_testing::threeTypes();

    std::vector<std::string> full = {"<call>", "atlas_gamescene.png"};
    full.insert(full.end(), characters.begin(), characters.end());
    full.insert(full.end(), {"atlas_firework.atf", "atlas_gameleaf.atf", "BGSEMI5x5.atf",
                             "BG_02.atf", "<call>"});
    EXPECT_EQ(files(manager->fullQueue()), full);
    // One call, the game atlas, ten character entries, four more files and a closing call: 1 + 1 +
    // 10 + 4 + 1 = 17.
    EXPECT_EQ(full.size(), 17u);

    std::vector<std::string> brief = {"<call>"};
    brief.insert(brief.end(), characters.begin(), characters.end());
    brief.insert(brief.end(), {"BGSEMI5x5.atf", "BG_02.atf", "<call>"});
    EXPECT_EQ(files(manager->shortQueue()), brief);
    // Without the game atlas and the two effect atlases, three entries fewer than the full queue.
    EXPECT_EQ(brief.size(), 14u);
    // Unused couple types keep their place as empty names: ten entries with three files leave
    // seven empty.
    EXPECT_EQ(std::count(brief.begin(), brief.end(), ""), 7);
}

TEST_F(SceneManagerTest, ALevelIsEnteredOverFramesWithNoPageInBetween) {
    startToTitle();
    goTo("sublevel");
    send(*manager->levels(), "0_5");
    // The target is known at once, while the current page reads -1 as long as the loading screen
    // is working.
    EXPECT_EQ(manager->targetPage(), SceneManager::GAMESCENE);
    harness.stepFrames(1);
    EXPECT_EQ(manager->page(), -1);
    EXPECT_TRUE(manager->loader()->visible());
    runQueue();
    EXPECT_EQ(manager->page(), SceneManager::GAMESCENE);
    EXPECT_EQ(manager->getChildAt(manager->numChildren() - 1), manager->game());
    // Textures are looked up by file name without its extension.
    for (const char* atlas : {"atlas_gamescene", "atlas1_character01", "atlas1_character04",
                              "atlas1_character09", "atlas_firework", "BGSEMI5x5", "BG_02"}) {
        EXPECT_TRUE(Assets::hasTexture(atlas)) << atlas;
    }
    // The second character entry is empty in this level's list, so its atlas must not have been
    // loaded.
    EXPECT_FALSE(Assets::hasTexture("atlas1_character02"));
}

TEST_F(SceneManagerTest, NextLevelAfterTheLast10x10LevelKeepsWhatTheGamePageChose) {
    startToTitle();
    goTo("sublevel");
    // The last level of the last pack: pack 6, the 10x10 one, at index 59.
    send(*manager->levels(), "5_59");
    runQueue();
    // The game page moves on itself after the win: from the last level to the first.
    manager->game()->LEVEL = 1;
    manager->game()->SUBLEVEL = 0;
    journal.clear();
    send(*manager->game(), "NextLevel");
    runQueue();
    // The empty key tells the game page to keep the level it has already chosen. A key worked out
    // by the manager would have overwritten the two numbers checked below.
    EXPECT_EQ(journal, (Journal{"game.setLevel ", "game.unload", "game.load"}));
    EXPECT_EQ(manager->game()->LEVEL, 1);
    EXPECT_EQ(manager->game()->SUBLEVEL, 0);
    EXPECT_EQ(manager->page(), SceneManager::GAMESCENE);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// The game as the binary runs it, on the real screens and services, for twenty seconds.
TEST(SceneManagerRunTest, TheGameRunsFromTheCatalogueBarThroughTheOpeningToTheTitlePage) {
    // Does not use the fixture, so everything that attaches to the runtime is set up and taken
    // down here by hand.
    platform::Harness harness(scene_testing::gameFolders());
    auto audio =
        std::make_unique<platform::FakeAudioBackend>(harness.clock(), harness.runtime().events());
    for (std::string_view music : SoundManager::BGM_LIST) {
        // Each piece of music is registered with a length of 60, so that the backend knows every
        // name the sound manager may ask for.
        audio->addSound(std::string(music), 60);
    }
    // Taken before the move, which hands the backend to the runtime and leaves audio empty.
    platform::FakeAudioBackend* fake = audio.get();
    harness.runtime().setAudio(std::move(audio));
    // Comes after setAudio, so that the sound manager is attached to the new backend.
    SoundManager::attach(harness.runtime().audio(), harness.runtime().tweens());
    FileHandler::attach(harness.runtime().storage(), harness.runtime().events());
    SaveManager::restoreDefaults();

    SceneManager* manager = nullptr;
    {
        // The inner block ends the game before the handlers below are detached, so its teardown
        // still finds them attached.
        DesktopAdService ads;
        Startup startup(harness.runtime(), ads, [&](platform::display::GpuScene& scene) {
            auto root = std::make_unique<SceneManager>(scene);
            manager = root.get();
            return root;
        });
        // Twenty seconds at 60 frames a second, enough for the opening to play to its end without
        // being skipped.
        harness.stepFrames(1200);
        EXPECT_EQ(manager->page(), SceneManager::MENUSCENE);
        EXPECT_EQ(manager->getChildAt(manager->numChildren() - 1), manager->title());
        EXPECT_TRUE(manager->title()->visible());
        EXPECT_TRUE(manager->touchable());
        EXPECT_TRUE(CatalogModule::newsVisible());
        EXPECT_TRUE(harness.runtime().storage().exists(Constant::SAVENAME));
        EXPECT_TRUE(Assets::hasTexture(std::string(Constant::ATLAS_TITLESCENE)));
        const auto music = SoundManager::music();
        // Exactly one piece may be playing; the check also has to come before the first element is
        // read.
        ASSERT_EQ(music.size(), 1u);
        EXPECT_EQ(music[0].id, SoundManager::BGM_CMENU);
        EXPECT_TRUE(music[0].loop);
        // Follows the piece through its channel to the backend, so that the sound really playing
        // is checked and not only the id the sound manager reports.
        EXPECT_EQ(fake->soundOf(music[0].channel), "BGM_menu");
    }
    FileHandler::detach();
    SoundManager::detach();
    SaveManager::restoreDefaults();
}

}  // namespace
}  // namespace velmora
