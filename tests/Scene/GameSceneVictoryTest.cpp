#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "GameScreenFixture.h"
#include "puzzle/Progress.h"

// The victory on the page: the panel, the love count and its timing, what the win stores, the
// fireworks, the fade out to a menu, and leaving the page in the middle of it all.

namespace velmora {
namespace {

using testing_game::GameScreenTest;
using testing_game::kThreeColumns;

// Five couples, one per column: five straight drags cover the board.
const std::string kFiveColumns = "1,1;0,0,0,0,4;1,1,0,1,4;2,2,0,2,4;3,3,0,3,4;4,4,0,4,4";

// Three couples that cover the board: two snake through two columns each, one runs down the
// last.
const std::string kThreeCovering = "1,1;0,0,0,1,0;1,2,0,3,0;2,4,0,4,4";
std::vector<std::pair<int, int>> twoColumns(int c) {
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < 5; ++r) {
        cells.push_back({c, r});
    }
    for (int r = 4; r >= 0; --r) {
        cells.push_back({c + 1, r});
    }
    return cells;
}

// A 10x10 board with three couples, for the last level of the 10x10 pack.
const std::string kLastLevelStandIn = "6,0;0,0,0,0,9;1,2,0,2,9;2,4,0,4,9";

std::vector<std::pair<int, int>> column(int c, int rows = 5) {
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < rows; ++r) {
        cells.push_back({c, r});
    }
    return cells;
}

// `count` levels won, pack by pack from the 5x5 pack's first, leaving out the level (pack 1..6,
// level index) whose win the test plays.
void winLevels(int count, int freePack, int freeIndex) {
    int n = 0;
    for (int p = 0; p < 6 && n < count; ++p) {
        for (int i = 0; i < 60 && n < count; ++i) {
            if (p == freePack - 1 && i == freeIndex) {
                continue;
            }
            SaveManager::levelHighScore[p][i] = 150;
            SaveManager::levelStatus[p][i] = Constant::PLAYED;
            ++n;
        }
    }
}

class GameVictoryTest : public GameScreenTest {
  protected:
    // Steps frame by frame until the victory panel is there; false after `limit` frames.
    bool untilVictory(int limit = 600) {
        for (int i = 0; i < limit && !game->victoryPanel(); ++i) {
            harness.stepFrames(1);
        }
        return game->victoryPanel() != nullptr;
    }
    // Frames until the count has stored the win (the save is noted); -1 after `limit`.
    int framesUntilSaved(int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            if (!noted("save").empty()) {
                return i;
            }
            harness.stepFrames(1);
        }
        return -1;
    }
    std::vector<platform::display::DisplayObject::Handle> victoryObjects() const {
        std::vector<platform::display::DisplayObject::Handle> handles;
        if (VictoryPanel* panel = game->victoryPanel()) {
            handles.push_back(panel->handle());
            for (ExtendedButton* button : panel->buttons()) {
                handles.push_back(button->handle());
            }
            handles.push_back(panel->smallLove()->handle());
            handles.push_back(panel->bigLove()->handle());
        }
        for (Firework* slot : game->fireworks()) {
            if (slot) {
                handles.push_back(slot->handle());
            }
        }
        return handles;
    }
};

// Three couples joined one after another, the last after a long wait, so that its patience has
// run out: the panel grows in 0.3 s, then each couple's love flies to the score (0.15 s) and
// beats (0.1 s) before the score shows the new total, at least 10 for the empty bar; then the
// win is stored and saved, the text grows for 0.6 s and the buttons work.
TEST_F(GameVictoryTest, TheLoveIsCountedCoupleByCoupleThenTheButtonsWork) {
    playLevel("0_0", kThreeCovering);
    game->setRules({0, 1});
    drag(twoColumns(0));
    drag(twoColumns(2));
    harness.stepFrames(80);
    drag(column(4));
    ASSERT_TRUE(untilVictory());
    journal.clear();

    std::vector<double> patience;
    for (std::size_t k = 0; k < game->bars().size(); ++k) {
        patience.push_back(game->bars().value(k));
    }
    ASSERT_EQ(patience.size(), 3u);
    EXPECT_GT(patience[0], patience[1]);
    EXPECT_LT(patience[2], GameScene::MINIMUM_SCORE);
    const std::vector<int> expected = puzzle::loveCount(patience);

    VictoryPanel& panel = *game->victoryPanel();
    EXPECT_EQ(game->gamePhase(), GameScene::VICTORY1);
    EXPECT_FALSE(game->boardListening());
    for (const ExtendedButton* button :
         {game->backButton(), game->retryButton(), game->settingButton(), game->hintButton()}) {
        EXPECT_FALSE(button->touchable());
    }
    EXPECT_TRUE(game->blackLayer()->visible());
    EXPECT_FLOAT_EQ(panel.scaleX(), 0.1f);
    EXPECT_EQ(panel.score()->text(), "0");
    ASSERT_EQ(panel.chars().size(), 3u);
    EXPECT_FALSE(panel.text()->visible());

    // The score text as it changes, and the frame of each change after the victory began.
    std::vector<std::string> shown;
    std::vector<int> at;
    int enabledAt = -1;
    for (int frame = 1; frame <= 150; ++frame) {
        harness.stepFrames(1);
        if (frame == 18) {
            EXPECT_FLOAT_EQ(panel.scaleX(), 1);
        }
        if (panel.score()->text() != (shown.empty() ? "0" : shown.back())) {
            shown.push_back(panel.score()->text());
            at.push_back(frame);
        }
        if (enabledAt < 0 && game->gamePhase() == GameScene::VICTORY2) {
            enabledAt = frame;
        }
    }
    ASSERT_EQ(shown.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(shown[k], std::to_string(expected[k]));
        EXPECT_NEAR(at[k], 18 + 15 * (k + 1), 2) << k;
    }
    EXPECT_EQ(game->score(), expected.back());
    EXPECT_NEAR(enabledAt, at.back() + 36, 2);
    for (const ExtendedButton* button : panel.buttons()) {
        EXPECT_TRUE(button->enabled());
    }
    ASSERT_EQ(panel.buttons().size(), 3u);
    EXPECT_TRUE(panel.text()->visible());
    EXPECT_FLOAT_EQ(panel.text()->scaleX(), 1.2f);
    const bool excellent = expected.back() >= 160;
    EXPECT_EQ(panel.text()->currentFrame(), excellent ? 0 : 1);
    EXPECT_EQ(noted("sfx 11").size(), 3u);
    EXPECT_EQ(noted("bgm"),
              std::vector<std::string>{excellent ? "bgm 3 once default" : "bgm 4 once default"});
    EXPECT_EQ(noted("save"), std::vector<std::string>{"save"});

    // What the win stored: time, status, high score and the next level open.
    EXPECT_EQ(SaveManager::levelHighScore[0][0], expected.back());
    EXPECT_EQ(SaveManager::levelStatus[0][0], excellent ? Constant::EXCELLENT : Constant::PLAYED);
    EXPECT_EQ(SaveManager::levelStatus[0][1], Constant::UNLOCKED);
    EXPECT_DOUBLE_EQ(SaveManager::levelBestTime[0][0], game->timePlayed() / 60);
    EXPECT_GT(game->timePlayed(), 80);
}

// The victory starts its music at once, after fading what plays.
TEST_F(GameVictoryTest, TheVictoryMusicStartsAsTheGameMusicFades) {
    playLevel("0_0", kFiveColumns);
    for (int c = 0; c < 5; ++c) {
        drag(column(c));
    }
    journal.clear();
    ASSERT_TRUE(untilVictory());
    const std::vector<std::string> first(journal.begin(), journal.begin() + 2);
    EXPECT_EQ(first, (std::vector<std::string>{"fadeOut 0.200000", "bgm 2 once default"}));
}

// In VICTORY2 at most one firework goes up per frame, at least 9 frames after the one before and
// no more than 12 in the victory, each in its slot's part of the screen with its slot's sound;
// once the twelfth has gone up no slot is hidden any more.
TEST_F(GameVictoryTest, AtMostTwelveFireworksAtLeastNineFramesApart) {
    playLevel("0_0", kThreeColumns);
    std::mt19937 random(12);
    Module::setRandomSource(
        [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); });
    game->playVictory();
    for (int i = 0; i < 200 && game->gamePhase() != GameScene::VICTORY2; ++i) {
        harness.stepFrames(1);
    }
    ASSERT_EQ(game->gamePhase(), GameScene::VICTORY2);
    journal.clear();

    std::vector<int> launches;
    std::vector<bool> shownAfterLast;
    int count = game->fireworksLaunched();
    ASSERT_EQ(count, 0);
    for (int frame = 0; frame < 1200; ++frame) {
        harness.stepFrames(1);
        const int now = game->fireworksLaunched();
        EXPECT_LE(now - count, 1);
        if (now > count) {
            launches.push_back(frame);
        }
        if (now == 12 && count < 12) {
            for (const Firework* slot : game->fireworks()) {
                shownAfterLast.push_back(slot->visible());
            }
        }
        count = now;
    }
    ASSERT_EQ(launches.size(), 12u);
    for (std::size_t i = 1; i < launches.size(); ++i) {
        EXPECT_GE(launches[i] - launches[i - 1], 9) << i;
    }
    std::vector<std::string> sounds;
    for (const std::string& e : journal) {
        if (e == "sfx 3" || e == "sfx 4" || e == "sfx 5") {
            sounds.push_back(e);
        }
    }
    EXPECT_EQ(sounds.size(), 12u);
    for (const Firework* slot : game->fireworks()) {
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->visible(), shownAfterLast[slot->slot()]);
        EXPECT_TRUE(game->animationClock().contains(slot));
        const Firework::Slot& range = Firework::SLOT[slot->slot()];
        EXPECT_GE(slot->x(), range.xMin);
        EXPECT_LE(slot->x(), range.xMax);
        EXPECT_GE(slot->y(), range.yMin);
        EXPECT_LE(slot->y(), range.yMax);
    }
}

// A win that earns a medal, or the last level of the 10x10 pack, goes on to a menu: the count
// ends with the save, the text settles for 0.3 s, and the dark layer covers the screen in 1.8 s
// for a medal, 0.8 s otherwise; then the victory goes and the return is sent. The panel's
// buttons never work in such a victory.
TEST_F(GameVictoryTest, AMedalOrTheLastLevelFadesToItsMenu) {
    struct Case {
        const char* what;
        const char* key;
        const std::string& level;
        int wonBefore;
        std::array<int, 3> medals;
        const char* back;
        double darkFade;
    };
    const std::vector<Case> cases{
        {"the 90th won level", "0_0", kThreeColumns, 89, {0, 0, 0}, "BRONZE", 1.8},
        {"the 240th won level", "0_0", kThreeColumns, 239, {1, 0, 0}, "SILVER", 1.8},
        {"a win after a reset with 240 won levels",
         "0_0",
         kThreeColumns,
         240,
         {0, 0, 0},
         "BRONZE",
         1.8},
        {"the last level", "5_59", kLastLevelStandIn, 100, {1, 0, 0}, "levelpack", 0.8},
        {"the last level, the 360th won", "5_59", kLastLevelStandIn, 359, {1, 1, 0}, "GOLD", 1.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveManager::restoreDefaults();
        SaveManager::tutorPlayed = 2;
        const bool last = c.key[0] == '5';
        winLevels(c.wonBefore, last ? 6 : 1, last ? 59 : 0);
        SaveManager::achievement = c.medals;
        backs.clear();
        journal.clear();
        playLevel(c.key, c.level);
        game->playVictory();
        ASSERT_GE(framesUntilSaved(), 0);
        VictoryPanel& panel = *game->victoryPanel();
        const auto handles = victoryObjects();
        EXPECT_FALSE(panel.text()->visible());
        const int total = static_cast<int>((0.3 + c.darkFade) * 60);
        for (int frame = 1; frame < total - 1; ++frame) {
            harness.stepFrames(1);
            EXPECT_TRUE(backs.empty());
            for (const ExtendedButton* button : panel.buttons()) {
                EXPECT_FALSE(button->enabled());
            }
            EXPECT_EQ(game->gamePhase(), GameScene::VICTORY1);
        }
        harness.stepFrames(3);
        EXPECT_EQ(backs, std::vector<std::string>{c.back});
        EXPECT_FLOAT_EQ(game->blackLayer()->alpha(), 1);
        EXPECT_EQ(game->victoryPanel(), nullptr);
        EXPECT_EQ(game->gamePhase(), GameScene::PAUSE);
        harness.stepFrames(1);
        for (const auto& handle : handles) {
            EXPECT_EQ(handle.get(), nullptr);
        }
        EXPECT_EQ(noted("save").size(), 1u);
        game->unload();
    }
}

// The panel's buttons stand where the art places them, and each does its part once: the level
// selection fades out (during which the other buttons take no touches), next level and play
// again take the victory away at once and send their action.
TEST_F(GameVictoryTest, ThePanelsButtonsLeadOnOnce) {
    struct Case {
        const char* button;
        std::vector<std::string> actions;
        std::vector<std::string> backs;
        int level;
    };
    const std::vector<Case> cases{
        {"NextLevel", {"NextLevel"}, {}, 6},
        {"PlayAgain", {"PlayAgain"}, {}, 5},
        {"BackToLevelPack", {}, {"levelpack"}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        playLevel("0_5", kThreeColumns);
        game->playVictory();
        ASSERT_GE(framesUntilSaved(), 0);
        harness.stepFrames(60);
        ASSERT_EQ(game->gamePhase(), GameScene::VICTORY2);
        VictoryPanel& panel = *game->victoryPanel();
        // Centred at x 400, one under the other, in design units.
        const std::vector<ExtendedButton*> buttons = panel.buttons();
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const platform::display::Rectangle r = buttons[i]->getBounds(game);
            EXPECT_NEAR(r.x + r.width / 2, 400, 1);
            EXPECT_NEAR(r.y + r.height / 2, 650 + 95 * static_cast<int>(i), 1);
        }
        const auto handles = victoryObjects();
        actions.clear();
        backs.clear();
        ExtendedButton* pressed = nullptr;
        for (ExtendedButton* b : buttons) {
            if (b->name() == c.button) {
                pressed = b;
            }
        }
        ASSERT_NE(pressed, nullptr);
        tap(*pressed);
        // Whatever else is tapped meanwhile does nothing.
        for (ExtendedButton* b : buttons) {
            if (game->victoryPanel()) {
                tap(*b);
            }
        }
        harness.stepFrames(80);
        EXPECT_EQ(actions, c.actions);
        EXPECT_EQ(backs, c.backs);
        EXPECT_EQ(game->SUBLEVEL, c.level);
        EXPECT_EQ(game->victoryPanel(), nullptr);
        for (const auto& handle : handles) {
            EXPECT_EQ(handle.get(), nullptr);
        }
        EXPECT_EQ(noted("sfx 0").size(), 1u);
        journal.clear();
        game->unload();
    }
}

// Leaving the page during the love count (its Back, or the main menu) ends the count where it
// is: nothing is stored or saved, one return is sent however often the page is asked to leave,
// and unload takes the victory away.
TEST_F(GameVictoryTest, LeavingDuringTheCountStoresNothingAndLeavesNoVictoryBehind) {
    playLevel("0_0", kThreeColumns);
    const puzzle::ProgressRecords before = SaveManager::progress();
    game->playVictory();
    harness.stepFrames(40);
    const std::string shown = game->victoryPanel()->score()->text();
    EXPECT_NE(shown, "0");
    const auto handles = victoryObjects();
    game->press("BackToSubLevelScreen");
    game->fadeScreenTo("titlescreen");
    harness.stepFrames(120);
    EXPECT_EQ(backs, std::vector<std::string>{"sublevel"});
    EXPECT_EQ(game->victoryPanel()->score()->text(), shown);
    EXPECT_TRUE(noted("save").empty());
    EXPECT_TRUE(SaveManager::progress() == before);
    game->unload();
    harness.stepFrames(1);
    for (const auto& handle : handles) {
        EXPECT_EQ(handle.get(), nullptr);
    }
    EXPECT_EQ(game->numChildren(), 0);
    EXPECT_TRUE(game->animationClock().empty());
}

// A male who arrives while the page fades out starts neither the victory nor the warning, and
// the board takes no touch once the fade has begun.
TEST_F(GameVictoryTest, NothingStartsOnceThePageFadesOut) {
    struct Case {
        const char* what;
        const std::string& level;
        std::vector<int> columns;
    };
    const std::vector<Case> cases{
        {"the last couple of a covered board", kFiveColumns, {0, 1, 2, 3, 4}},
        {"the last couple of a board with cells left", kThreeColumns, {0, 2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backs.clear();
        playLevel("0_0", c.level);
        for (const int col : c.columns) {
            drag(column(col));
        }
        journal.clear();
        tap(*game->backButton());
        EXPECT_TRUE(game->leaving());
        const int colour = game->board().tile(1).COLOR();
        drag({{0, 0}, {1, 0}});
        EXPECT_EQ(game->board().tile(1).COLOR(), colour);
        harness.stepFrames(300);
        EXPECT_EQ(game->couples()[2 * c.columns.size() - 1]->ACT(), Constant::GANDENG);
        EXPECT_EQ(backs, std::vector<std::string>{"sublevel"});
        EXPECT_EQ(game->victoryPanel(), nullptr);
        EXPECT_FALSE(game->warningPicture()->visible());
        EXPECT_NE(game->gamePhase(), GameScene::VICTORY1);
        EXPECT_NE(game->gamePhase(), GameScene::WARNING);
        EXPECT_TRUE(noted("bgm").empty());
        game->unload();
        // The next level plays as usual.
        playLevel("0_0", kFiveColumns);
        EXPECT_FALSE(game->leaving());
        for (int col = 0; col < 5; ++col) {
            drag(column(col));
        }
        EXPECT_TRUE(untilVictory());
        game->unload();
    }
}

// A press on a button of the head-up display that begins while the last male walks to his
// partner and is let go after the victory, or the warning, began is let go without its action:
// the win is stored whole, with its status, score, time and unlocks; nothing of the victory or
// the warning is left once the page goes on, and there the buttons act again.
TEST_F(GameVictoryTest, APressHeldIntoTheVictoryOrTheWarningDoesNothing) {
    struct Button {
        const char* what;
        std::function<ExtendedButton*()> button;
        // What the button does when it works.
        std::function<void()> acted;
    };
    const std::vector<Button> buttons{
        {"Back", [this] { return game->backButton(); },
         [this] {
             harness.stepFrames(30);
             EXPECT_EQ(backs, std::vector<std::string>{"sublevel"});
         }},
        {"Retry", [this] { return game->retryButton(); },
         [this] {
             EXPECT_NE(game->readySign(), nullptr);
             EXPECT_FALSE(game->frameStepRegistered());
         }},
        {"Settings", [this] { return game->settingButton(); },
         [this] {
             EXPECT_EQ(actions, std::vector<std::string>{"SettingFromGame"});
             EXPECT_EQ(game->gamePhase(), GameScene::PAUSE);
         }},
        {"Hint", [this] { return game->hintButton(); },
         [this] {
             EXPECT_EQ(game->gamePhase(), GameScene::PAUSE);
             EXPECT_TRUE(game->hintChoices().front()->visible());
         }},
    };
    for (const bool warning : {false, true}) {
        for (const Button& b : buttons) {
            SCOPED_TRACE(std::string(b.what) +
                         (warning ? ", into the warning" : ", into the victory"));
            SaveManager::restoreDefaults();
            SaveManager::tutorPlayed = 2;
            playLevel("0_0", kThreeCovering);
            // With a warning the first two couples take the short way, leaving cells.
            drag(warning ? std::vector<std::pair<int, int>>{{0, 0}, {1, 0}} : twoColumns(0));
            drag(warning ? std::vector<std::pair<int, int>>{{2, 0}, {3, 0}} : twoColumns(2));
            harness.stepFrames(240);
            drag(column(4));
            harness.stepFrames(30);
            ASSERT_EQ(game->couples()[5]->ACT(), Constant::WALK);
            actions.clear();
            backs.clear();
            journal.clear();

            ExtendedButton* pressed = b.button();
            const platform::display::Rectangle r = pressed->getBounds(game);
            const double x = r.x + r.width / 2, y = r.y + r.height / 2;
            touch(x, y, platform::TouchPhase::Began);
            ASSERT_TRUE(pressed->isDown());
            for (int i = 0; i < 200 && game->gamePhase() == GameScene::PLAY; ++i) {
                harness.stepFrames(1);
            }
            ASSERT_EQ(game->gamePhase(), warning ? GameScene::WARNING : GameScene::VICTORY1);
            harness.stepFrames(20);
            EXPECT_FALSE(pressed->isDown());
            touch(x, y, platform::TouchPhase::Ended);
            harness.stepFrames(30);
            EXPECT_TRUE(noted("sfx 0").empty());
            EXPECT_TRUE(actions.empty());
            EXPECT_TRUE(backs.empty());
            EXPECT_FALSE(game->leaving());
            EXPECT_EQ(game->readySign(), nullptr);

            if (warning) {
                ASSERT_EQ(game->gamePhase(), GameScene::WARNING);
                EXPECT_TRUE(game->warningPicture()->visible());
                // Closed by a tap, the level is played on to the win.
                touch(400, 600, platform::TouchPhase::Began);
                touch(400, 600, platform::TouchPhase::Ended);
                ASSERT_EQ(game->gamePhase(), GameScene::PLAY);
                drag(twoColumns(0));
                drag(twoColumns(2));
                ASSERT_TRUE(untilVictory());
            }
            ASSERT_GE(framesUntilSaved(), 0);
            const int score = game->score();
            EXPECT_GE(score, 160);
            EXPECT_EQ(noted("save"), std::vector<std::string>{"save"});
            EXPECT_EQ(SaveManager::levelStatus[0][0], Constant::EXCELLENT);
            EXPECT_EQ(SaveManager::levelHighScore[0][0], score);
            EXPECT_GT(game->timePlayed(), 0);
            EXPECT_DOUBLE_EQ(SaveManager::levelBestTime[0][0], game->timePlayed() / 60);
            EXPECT_EQ(SaveManager::levelStatus[0][1], Constant::UNLOCKED);

            // Play again: nothing is left over, and on the level the buttons act.
            harness.stepFrames(60);
            ASSERT_EQ(game->gamePhase(), GameScene::VICTORY2);
            ExtendedButton* again = nullptr;
            for (ExtendedButton* button : game->victoryPanel()->buttons()) {
                if (button->name() == "PlayAgain") {
                    again = button;
                }
            }
            ASSERT_NE(again, nullptr);
            tap(*again);
            EXPECT_EQ(actions, std::vector<std::string>{"PlayAgain"});
            EXPECT_EQ(game->victoryPanel(), nullptr);
            EXPECT_FALSE(game->warningPicture()->visible());
            game->unload();
            playLevel("0_0", kThreeCovering);
            actions.clear();
            journal.clear();
            tap(*b.button());
            EXPECT_EQ(noted("sfx 0").size(), 1u);
            b.acted();
            game->unload();
        }
    }
}

// A retry takes a victory or a warning under way with it: no panel, firework or warning is left,
// the dark layer serves the ready sign alone, a count stopped in the middle stores nothing, the
// head-up display takes touches again and the level is won anew as from the start.
TEST_F(GameVictoryTest, ARetryTakesAVictoryOrAWarningAway) {
    struct Case {
        const char* what;
        std::vector<std::vector<std::pair<int, int>>> paths;
        int phase;
        int framesAfter;
        bool stored;
    };
    const std::vector<Case> cases{
        {"in the middle of the count",
         {twoColumns(0), twoColumns(2), column(4)},
         GameScene::VICTORY1,
         30,
         false},
        {"with the panel's buttons offered",
         {twoColumns(0), twoColumns(2), column(4)},
         GameScene::VICTORY2,
         150,
         true},
        {"during the warning",
         {{{0, 0}, {1, 0}}, {{2, 0}, {3, 0}}, column(4)},
         GameScene::WARNING,
         30,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveManager::restoreDefaults();
        SaveManager::tutorPlayed = 2;
        playLevel("0_0", kThreeCovering);
        for (const auto& path : c.paths) {
            drag(path);
        }
        for (int i = 0; i < 400 && game->gamePhase() == GameScene::PLAY; ++i) {
            harness.stepFrames(1);
        }
        harness.stepFrames(c.framesAfter);
        ASSERT_EQ(game->gamePhase(), c.phase);
        const auto handles = victoryObjects();
        journal.clear();

        game->press("RetryLevel");
        harness.stepFrames(1);
        EXPECT_EQ(game->victoryPanel(), nullptr);
        for (const Firework* slot : game->fireworks()) {
            EXPECT_EQ(slot, nullptr);
        }
        for (const auto& handle : handles) {
            EXPECT_EQ(handle.get(), nullptr);
        }
        EXPECT_FALSE(game->warningPicture()->visible());
        EXPECT_NE(game->readySign(), nullptr);
        EXPECT_EQ(SaveManager::levelStatus[0][0] != Constant::UNLOCKED, c.stored);
        EXPECT_EQ(noted("fadeIn").size(), c.phase == GameScene::WARNING ? 0u : 1u);
        // A tap on the dark layer under the ready sign closes nothing.
        touch(400, 600, platform::TouchPhase::Began);
        touch(400, 600, platform::TouchPhase::Ended);
        EXPECT_TRUE(game->blackLayer()->visible());
        EXPECT_NE(game->readySign(), nullptr);
        waitForPlay();
        ASSERT_EQ(game->gamePhase(), GameScene::PLAY);
        EXPECT_TRUE(game->boardListening());
        for (const ExtendedButton* button :
             {game->backButton(), game->retryButton(), game->settingButton(), game->hintButton()}) {
            EXPECT_TRUE(button->touchable());
        }
        EXPECT_EQ(game->couples()[1]->ACT(), Constant::STAND);
        EXPECT_EQ(game->coverageText()->text(), "0%");

        journal.clear();
        drag(twoColumns(0));
        drag(twoColumns(2));
        drag(column(4));
        ASSERT_TRUE(untilVictory());
        ASSERT_GE(framesUntilSaved(), 0);
        EXPECT_GE(SaveManager::levelHighScore[0][0], game->score());
        EXPECT_GE(game->score(), 160);
        EXPECT_EQ(SaveManager::levelStatus[0][0], Constant::EXCELLENT);
        game->unload();
    }
}

}  // namespace
}  // namespace velmora
