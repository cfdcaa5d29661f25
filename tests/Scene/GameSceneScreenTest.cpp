#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "data/Level.h"
#include "puzzle/LevelString.h"

namespace velmora {
namespace {

using testing_game::GameScreenTest;
using testing_game::kThreeColumns;
using testing_game::kThreeColumnsAndObject;

// ---- The tutorial and the ready sign ------------------------------------------------------------

// The page opens the tutorial's first pages until they are seen, then its page on board objects
// at the first level that has one; closing it notes it as seen, saves and plays the ready sign.
// A retry never opens it.
TEST_F(GameScreenTest, TheTutorialOpensByWhatWasSeenAndClosesIntoTheReadySign) {
    struct Case {
        const char* what;
        int tutorPlayed;
        const std::string& level;
        const char* action;  // "" for none
    };
    const Case cases[] = {
        {"nothing seen", 0, kThreeColumns, "TutorFromGame1"},
        {"nothing seen, with an object", 0, kThreeColumnsAndObject, "TutorFromGame1"},
        {"first pages seen, no object", 1, kThreeColumns, ""},
        {"first pages seen, with an object", 1, kThreeColumnsAndObject, "TutorFromGame2"},
        {"everything seen", 2, kThreeColumnsAndObject, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveManager::tutorPlayed = c.tutorPlayed;
        actions.clear();
        journal.clear();
        loadLevel("0_0", c.level);
        if (*c.action == '\0') {
            EXPECT_TRUE(actions.empty());
            EXPECT_NE(game->readySign(), nullptr);
        } else {
            EXPECT_EQ(actions, std::vector<std::string>{c.action});
            EXPECT_EQ(game->name(), c.action);
            EXPECT_EQ(game->gamePhase(), GameScene::PAUSE);
            EXPECT_TRUE(game->blackLayer()->visible());
            EXPECT_EQ(game->readySign(), nullptr);
            // Nothing passes while the tutorial is open.
            harness.stepFrames(200);
            EXPECT_FALSE(game->frameStepRegistered());
            EXPECT_EQ(game->timePlayed(), 0);
            game->resume("tutor");
            EXPECT_EQ(SaveManager::tutorPlayed, c.tutorPlayed + 1);
            EXPECT_EQ(noted("save"), std::vector<std::string>{"save"});
            EXPECT_NE(game->readySign(), nullptr);
            EXPECT_EQ(game->gamePhase(), GameScene::PAUSE);
        }
        waitForPlay();
        EXPECT_EQ(game->gamePhase(), GameScene::PLAY);
        EXPECT_TRUE(game->frameStepRegistered());

        actions.clear();
        game->press("RetryLevel");
        EXPECT_TRUE(actions.empty());
        EXPECT_NE(game->readySign(), nullptr);
        waitForPlay();
        EXPECT_EQ(game->gamePhase(), GameScene::PLAY);
        game->unload();
    }
}

// The ready sign grows for 0.5 s, stays 1 s and shrinks for 0.2 s under the dark layer; play
// starts as it goes, 1.7 s after it appeared.
TEST_F(GameScreenTest, PlayStartsOnePointSevenSecondsAfterTheReadySignAppears) {
    loadLevel("0_0", kThreeColumns);
    ASSERT_NE(game->readySign(), nullptr);
    EXPECT_EQ(game->readySign()->scaleX(), 0);
    EXPECT_TRUE(game->blackLayer()->visible());
    EXPECT_FALSE(game->boardListening());
    harness.stepFrames(30);
    EXPECT_FLOAT_EQ(game->readySign()->scaleX(), 1);
    harness.stepFrames(71);
    ASSERT_NE(game->readySign(), nullptr);
    EXPECT_FALSE(game->frameStepRegistered());
    EXPECT_EQ(game->timePlayed(), 0);
    harness.stepFrames(1);
    EXPECT_EQ(game->readySign(), nullptr);
    EXPECT_FALSE(game->blackLayer()->visible());
    EXPECT_TRUE(game->frameStepRegistered());
    EXPECT_TRUE(game->boardListening());
    EXPECT_EQ(game->gamePhase(), GameScene::PLAY);
}

// ---- The head-up display ------------------------------------------------------------------------

TEST_F(GameScreenTest, TheTitleNamesThePackAndTheLevelsPlaceOnItsSeasonsPage) {
    struct Case {
        const char* key;
        const char* pack;
        const char* level;
    };
    for (const Case& c : {Case{"0_0", "pack1", "level1"}, Case{"0_30", "pack1", "level1"},
                          Case{"2_29", "pack3", "level30"}, Case{"5_59", "pack6", "level30"}}) {
        SCOPED_TRACE(c.key);
        loadLevel(c.key);
        const std::string atlas(Constant::ATLAS_GAMESCENE);
        EXPECT_EQ(game->packLabel()->texture(), Assets::getTexture(atlas, c.pack));
        EXPECT_EQ(game->levelLabel()->texture(), Assets::getTexture(atlas, c.level));
        game->unload();
    }
}

TEST_F(GameScreenTest, TheCountersShowTheRecordsWithCommasAndAnEmptyHintCounterAsZero) {
    struct Case {
        std::string stored;
        const char* shown;
    };
    SaveManager::levelHighScore[0][0] = 900;
    SaveManager::levelHighScore[5][59] = 1000;
    SaveManager::levelHighScore[2][7] = 345;
    for (const Case& c : {Case{Module::encode(0), "0"}, Case{Module::encode(1234), "1,234"},
                          Case{Module::encode(-3), "0"}, Case{"not a counter", "0"}}) {
        SCOPED_TRACE(c.shown);
        SaveManager::totalHintLeft = c.stored;
        loadLevel("0_0", kThreeColumns);
        EXPECT_EQ(game->hintCounter()->text(), c.shown);
        EXPECT_TRUE(game->hintButton()->enabled());
        EXPECT_EQ(game->coverageText()->text(), "0%");
        EXPECT_EQ(game->totalLoveText()->text(), "2,245");
        game->unload();
    }
}

// Every head-up button lies off the board, so that a touch on the board is never a press.
TEST_F(GameScreenTest, EveryButtonLiesOffTheBoard) {
    loadLevel("5_0");
    const platform::display::Rectangle board{50, 245, 700, 700};
    for (const ExtendedButton* button :
         {game->backButton(), game->retryButton(), game->settingButton(), game->hintButton()}) {
        ASSERT_NE(button, nullptr);
        SCOPED_TRACE(button->name());
        const platform::display::Rectangle r = button->getBounds(game);
        EXPECT_GT(r.width, 0);
        const bool overlaps = r.x < board.x + board.width && r.x + r.width > board.x &&
                              r.y < board.y + board.height && r.y + r.height > board.y;
        EXPECT_FALSE(overlaps);
    }
}

// ---- Buttons ------------------------------------------------------------------------------------

// Every press clicks first; each button then does its own part, as the route journal shows. The
// two ways to a menu send their return once the screen has faded to black (0.3 s).
TEST_F(GameScreenTest, EachButtonClicksThenActs) {
    struct Case {
        const char* what;
        std::function<void()> press;
        std::vector<std::string> journalAfterClick;
        std::vector<std::string> actions;
        std::vector<std::string> backs;
        int phase;
        bool fades = false;
    };
    const std::vector<Case> cases = {
        {"settings",
         [this] { tap(*game->settingButton()); },
         {},
         {"SettingFromGame"},
         {},
         GameScene::PAUSE},
        {"back", [this] { tap(*game->backButton()); }, {}, {}, {"sublevel"}, GameScene::PLAY, true},
        {"retry", [this] { tap(*game->retryButton()); }, {}, {}, {}, GameScene::PLAY},
        {"level selection",
         [this] { game->press("BackToLevelPack"); },
         {},
         {},
         {"levelpack"},
         GameScene::PLAY,
         true},
        {"play again",
         [this] { game->press("PlayAgain"); },
         {},
         {"PlayAgain"},
         {},
         GameScene::PAUSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        playLevel("0_0", kThreeColumns);
        journal.clear();
        actions.clear();
        backs.clear();
        c.press();
        if (c.fades) {
            harness.stepFrames(15);
            EXPECT_TRUE(backs.empty());
            harness.stepFrames(4);
        }
        ASSERT_FALSE(journal.empty());
        EXPECT_EQ(journal.front(), "sfx 0");
        EXPECT_EQ(std::vector<std::string>(journal.begin() + 1, journal.end()),
                  c.journalAfterClick);
        EXPECT_EQ(actions, c.actions);
        EXPECT_EQ(backs, c.backs);
        EXPECT_EQ(game->gamePhase(), c.phase);
        game->unload();
    }
}

// The retry puts the level back as it started, in the same colours, and plays the ready sign;
// the leaves go on swinging from where they stood.
TEST_F(GameScreenTest, TheRetryRefillsTheBarsAndKeepsTheColoursAndTheSwing) {
    colourShift = 3;
    playLevel("0_0", kThreeColumns);
    game->setRules({0, 2});
    drag({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
    harness.stepFrames(120);
    // A new colour shift drawn now would show if the retry set the board up again.
    colourShift = 7;
    const std::vector<int> colours = {game->tiles()[0]->COLOR(), game->tiles()[2]->COLOR(),
                                      game->tiles()[4]->COLOR()};
    ASSERT_EQ(game->couples()[1]->ACT(), Constant::GANDENG);
    ASSERT_LT(game->bars().value(1), 50);
    tap(*game->retryButton());
    const double swing = game->leaves().angle(0);
    ASSERT_NE(swing, 0);
    EXPECT_FALSE(game->frameStepRegistered());
    EXPECT_FALSE(game->boardListening());
    EXPECT_EQ(game->timePlayed(), 0);
    EXPECT_EQ(game->coverageText()->text(), "0%");
    for (std::size_t k = 0; k < game->bars().size(); ++k) {
        EXPECT_EQ(game->bars().value(k), 100);
        EXPECT_EQ(game->bars().face(k)->currentFrame(), 0);
        EXPECT_EQ(game->bars().cover(k)->clipMaskTop(), game->bars().cover(k)->clipMaskBottom());
        EXPECT_FALSE(game->bars().sign(k)->visible());
    }
    for (const Couple* character : game->couples()) {
        EXPECT_EQ(character->ACT(), Constant::STAND);
        EXPECT_TRUE(character->visible());
    }
    EXPECT_EQ(game->tiles()[5]->COLOR(), Constant::EMPTY);
    EXPECT_EQ((std::vector<int>{game->tiles()[0]->COLOR(), game->tiles()[2]->COLOR(),
                                game->tiles()[4]->COLOR()}),
              colours);
    EXPECT_EQ(game->leaves().angle(0), swing);
    // The ready sign started within the tap's last frame.
    harness.stepFrames(101);
    EXPECT_TRUE(game->frameStepRegistered());
    EXPECT_EQ(game->bars().value(0), 100);
    harness.stepFrames(1);
    EXPECT_EQ(game->bars().value(0), 98);
}

// ---- Moving on ----------------------------------------------------------------------------------

TEST_F(GameScreenTest, NextLevelAndSkipLevelGoOnToTheNextPackAfterIndex59) {
    struct Case {
        const char* key;
        const char* action;
        int pack;
        int index;
    };
    for (const Case& c : {Case{"2_59", "NextLevel", 4, 0}, Case{"5_59", "SkipLevel", 1, 0},
                          Case{"0_4", "NextLevel", 1, 5}, Case{"5_59", "NextLevel", 1, 0},
                          Case{"3_10", "SkipLevel", 4, 11}}) {
        SCOPED_TRACE(std::string(c.key) + " " + c.action);
        playLevel(c.key);
        actions.clear();
        backs.clear();
        if (std::string(c.action) == "SkipLevel") {
            game->pause();
            game->skipLevel();
            EXPECT_EQ(backs, std::vector<std::string>{"skiplevel"});
        } else {
            game->press("NextLevel");
            EXPECT_EQ(actions, std::vector<std::string>{"NextLevel"});
        }
        EXPECT_EQ(game->LEVEL, c.pack);
        EXPECT_EQ(game->SUBLEVEL, c.index);
        EXPECT_EQ(game->tag(), "nextlevel");
        game->unload();
    }
}

// Skipping costs nothing: a locked level it moves to is unlocked and saved at once; any other is
// left as it is and nothing is written. The skipped level keeps its own records.
TEST_F(GameScreenTest, SkipLevelUnlocksALockedLevelAndSavesOnlyThen) {
    for (const int status :
         {Constant::LOCKED, Constant::UNLOCKED, Constant::PLAYED, Constant::EXCELLENT}) {
        SCOPED_TRACE(status);
        SaveManager::levelStatus[1][8] = status;
        SaveManager::levelStatus[1][7] = Constant::UNLOCKED;
        playLevel("1_7");
        journal.clear();
        game->skipLevel();
        EXPECT_EQ(SaveManager::levelStatus[1][8],
                  status == Constant::LOCKED ? Constant::UNLOCKED : status);
        EXPECT_EQ(noted("save").size(), status == Constant::LOCKED ? 1u : 0u);
        EXPECT_EQ(SaveManager::levelStatus[1][7], Constant::UNLOCKED);
        game->unload();
    }
}

// ---- Unload -------------------------------------------------------------------------------------

// Leaving for a menu releases every atlas of the level; leaving for another level only the
// backgrounds and the character atlases the next level lacks, which across a change of
// character set (6x6 to 7x7, 10x10 to 5x5) are all of them.
TEST_F(GameScreenTest, UnloadReleasesTheAtlasesByWhereThePageGoes) {
    auto characters = [](const std::string& key) {
        const auto k = *LevelKey::parse(key);
        const char* set = k.packIndex < 2 ? "atlas1_character" : "atlas2_character";
        std::vector<std::string> names;
        const puzzle::ParsedLevel parsed =
            puzzle::parseLevel(Level::LEVELSTRING[k.packIndex + 1][k.levelIndex]);
        for (const auto& c : parsed.level->couples) {
            char name[32];
            std::snprintf(name, sizeof name, "%s%02d", set, c.type + 1);
            names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    struct Case {
        const char* what;
        const char* key;
        std::function<void()> leave;
        const char* background;
        bool gameAtlases;
        // The character atlases released: of the level left, less those of the next level.
        const char* next;
    };
    const std::vector<Case> cases = {
        {"a menu", "1_40", [this] { game->press("BackToSubLevelScreen"); }, "BGSALJU6x6", true, ""},
        {"next level across the sets", "1_59",
         [this] {
             game->press("NextLevel");
             game->setLevel();
         },
         "BGSALJU6x6", false, ""},
        {"next level in one set", "2_3",
         [this] {
             game->press("NextLevel");
             game->setLevel();
         },
         "BGSEMI7x7", false, "2_4"},
        {"play again", "4_30",
         [this] {
             game->press("PlayAgain");
             game->setLevel();
         },
         "BGSALJU9x9", false, "4_30"},
        {"skip across the sets", "5_59",
         [this] {
             game->skipLevel();
             game->setLevel();
         },
         "BGSALJU10x10", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        playLevel(c.key);
        journal.clear();
        c.leave();
        game->unload();
        std::vector<std::string> released;
        for (const std::string& e : noted("unloadAtlas ")) {
            released.push_back(e.substr(std::string("unloadAtlas ").size()));
        }
        std::vector<std::string> expected = {"BG_02", c.background};
        if (c.gameAtlases) {
            expected.insert(expected.end(),
                            {"atlas_gamescene", "atlas_firework", "atlas_gameleaf"});
        }
        std::vector<std::string> chars = characters(c.key);
        if (*c.next) {
            const std::vector<std::string> kept = characters(c.next);
            std::erase_if(chars, [&](const std::string& name) {
                return std::find(kept.begin(), kept.end(), name) != kept.end();
            });
        }
        ASSERT_GE(released.size(), expected.size());
        std::sort(released.begin() + static_cast<long>(expected.size()), released.end());
        expected.insert(expected.end(), chars.begin(), chars.end());
        EXPECT_EQ(released, expected);
        EXPECT_EQ(noted("fadeOut"), std::vector<std::string>{"fadeOut 1.000000"});
        EXPECT_EQ(game->numChildren(), 0);
        EXPECT_TRUE(game->animationClock().empty());
    }
}

// A victory can be cut short by leaving the page; its panel and fireworks go with the level.
TEST_F(GameScreenTest, UnloadAlsoReleasesTheVictoryPanelAndFireworks) {
    playLevel("0_0", kThreeColumns);
    game->showVictoryStandIns();
    const auto handles = game->victoryHandles();
    game->unload();
    harness.stepFrames(1);
    for (const auto& handle : handles) {
        EXPECT_EQ(handle.get(), nullptr);
    }
    EXPECT_EQ(game->numChildren(), 0);
    EXPECT_TRUE(game->animationClock().empty());
}

// The level's music fades in once it is built; the settings' return hides the news panel.
TEST_F(GameScreenTest, TheMusicFadesInAtLoadAndResumeHidesTheNews) {
    loadLevel("0_0", kThreeColumns);
    EXPECT_EQ(noted("fade"), std::vector<std::string>{"fadeIn 1.000000"});
    waitForPlay();
    game->pause();
    journal.clear();
    game->resume();
    EXPECT_EQ(journal, std::vector<std::string>{"hideNews"});
    EXPECT_EQ(game->gamePhase(), GameScene::PLAY);
}

}  // namespace
}  // namespace velmora
