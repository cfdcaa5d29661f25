/*
 * Wins levels of the built-in table by touch and checks the page, the records in memory and the
 * save file against what the puzzle code works out from the same data. The fixture joins the
 * page's save service to SaveManager and the harness storage, so a win goes through a real write
 * and read. Each level starts from default records and an emptied journal, which keeps the levels
 * independent. Within a level the order matters: the records in memory are compared first, because
 * reading the file back overwrites them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "../puzzle/PathEngineDriver.h"
#include "GameScreenFixture.h"
#include "Object/LinePiece.h"
#include "data/Hint.h"
#include "data/Level.h"
#include "puzzle/Progress.h"
#include "puzzle/SolutionString.h"
#include "shell/FileHandler.h"

// Levels of the table won on the page as a player wins them: for each couple a hint is asked for
// and must draw the couple's stored path, the path is drawn by touches, which makes the hint go;
// the last arrival opens the victory, and the save file then holds what the win earned.

namespace velmora {
namespace {

using testing_game::GameScreenTest;

class GameWinTest : public GameScreenTest {
  protected:
    // The recording services stay in place except for save, which both notes the call in the
    // journal and really writes, so that saves can be counted and the file read back.
    GameWinTest() {
        FileHandler::attach(harness.runtime().storage(), harness.runtime().events());
        SceneServices services = scene_testing::recordingServices(journal, showTips);
        services.save = [this] {
            journal.push_back("save");
            SaveManager::save();
        };
        game->setServices(std::make_shared<SceneServices>(services));
    }
    // Runs before the base fixture is torn down: pending file work is given frames to finish while
    // the harness can still step, and only then is FileHandler detached.
    ~GameWinTest() override {
        settleFiles();
        FileHandler::detach();
    }
    // Gives up quietly after 100 frames, so a stuck operation cannot hang the test.
    void settleFiles() {
        for (int i = 0; i < 100 && FileHandler::busy(); ++i) {
            harness.stepFrames(1);
        }
    }
    // The save file read back into the records.
    void readSaveFile() {
        // The pending write must end before the load begins. Restoring the defaults in between
        // ensures that values found afterwards come from the file and are not left over in memory.
        settleFiles();
        SaveManager::restoreDefaults();
        bool read = false;
        SaveManager::load([&read] { read = true; });
        for (int i = 0; i < 100 && !read; ++i) {
            harness.stepFrames(1);
        }
        ASSERT_TRUE(read);
        settleFiles();
    }

    // Plays one level of the table and checks what its win stored.
    void win(int pack, int index) {
        const std::string where = std::to_string(pack) + "_" + std::to_string(index);
        SCOPED_TRACE(where);
        SaveManager::restoreDefaults();
        SaveManager::tutorPlayed = 2;
        SaveManager::totalHintLeft = Module::encode(3);
        // Copied before play, because the expected outcome is computed from the records as they
        // stood before the win.
        const puzzle::ProgressRecords before = SaveManager::progress();
        journal.clear();
        backs.clear();
        actions.clear();
        // Varies the colours from level to level and must be set before the level is built. Pack
        // 3, index 29 gives 50 % 11 = 6, so a couple of type 7 is drawn in colour 13 % 10 = 3.
        colourShift = (pack * 7 + index) % 11;
        playLevel(std::to_string(pack - 1) + "_" + std::to_string(index));

        // The level and hint tables count packs from 1, while the page's key and the saved records
        // count from 0: pack 1, index 29 is played as "0_29".
        const puzzle::Level level = *puzzle::parseLevel(Level::LEVELSTRING[pack][index]).level;
        const std::string_view solution = Hint::HINTSTRING[pack][index];
        const std::vector<puzzle::TileRecord> records = *puzzle::parseSolution(solution).tiles;
        const auto paths = puzzle::testing::solutionPairs(level, solution);
        ASSERT_EQ(game->hintTiles().size(), records.size());
        for (std::size_t k = 0; k < paths.size(); ++k) {
            SCOPED_TRACE("couple " + std::to_string(k));
            const int type = level.couples[k].type;
            const int colour = (type + colourShift) % 10;
            tap(*game->hintButton());
            ASSERT_EQ(game->gamePhase(), GameScene::PAUSE);
            // The choices hold two entries per couple, and the second is tapped: couple 2 uses
            // entry 5.
            tap(*game->hintChoices()[2 * k + 1]);
            ASSERT_EQ(game->gamePhase(), GameScene::PLAY);
            // The hint is the stored path: its records, each drawn as a tile draws its links.
            std::vector<int> stored;
            for (int t = 0; t < static_cast<int>(records.size()); ++t) {
                if (records[t].colour == type) {
                    stored.push_back(t);
                }
            }
            // Both lists must agree in order too: the stored one runs by ascending tile index, not
            // along the path.
            ASSERT_EQ(game->hintWay(), stored);
            for (int t = 0; t < static_cast<int>(records.size()); ++t) {
                const TileHint& hint = *game->hintTiles()[t];
                if (records[t].colour != type) {
                    EXPECT_FALSE(hint.visible()) << t;
                    continue;
                }
                ASSERT_TRUE(hint.visible()) << t;
                const puzzle::TileRecord& r = records[t];
                for (const auto& [piece, direction, degrees] :
                     {std::tuple{hint.linePrev(), r.directionPrev,
                                 previousPieceRotation(r.directionPrev)},
                      std::tuple{hint.lineNext(), r.directionNext,
                                 nextPieceRotation(r.directionNext)}}) {
                    // A side without a link, as at the end of a path, must hide its piece; frame
                    // and rotation matter only for a piece that shows.
                    ASSERT_EQ(piece->visible(), direction != puzzle::kNone) << t;
                    if (direction != puzzle::kNone) {
                        EXPECT_EQ(piece->currentFrame(), colour) << t;
                        EXPECT_NEAR(piece->rotation() * Constant::RADIAN_CONV, degrees, 0.01) << t;
                    }
                }
            }
            EXPECT_FALSE(game->hintButton()->enabled());
            drag(paths[k]);
            // Followed: the hint goes and the button works again.
            EXPECT_TRUE(game->hintButton()->enabled());
            EXPECT_TRUE(std::none_of(game->hintTiles().begin(), game->hintTiles().end(),
                                     [](const TileHint* h) { return h->visible(); }));
        }
        EXPECT_EQ(game->coverageText()->text(), "100%");
        // One save per couple is expected before the win's own, so with five couples the wait ends
        // at the sixth.
        for (int i = 0; i < 2000 && noted("save").size() <= paths.size(); ++i) {
            harness.stepFrames(1);
        }
        ASSERT_EQ(noted("save").size(), paths.size() + 1) << "the win was not saved";

        std::vector<double> patience;
        for (std::size_t k = 0; k < game->bars().size(); ++k) {
            patience.push_back(game->bars().value(k));
        }
        ASSERT_EQ(game->score(), puzzle::loveCount(patience).back());
        const puzzle::WinOutcome expected = puzzle::recordWin(
            before,
            {game->score(), static_cast<int>(paths.size()), pack, index, game->timePlayed()});
        // With the records reset, this is the only level won, too few for a medal.
        EXPECT_EQ(expected.medal, puzzle::Medal::None);
        EXPECT_EQ(expected.records.levelStatus[pack - 1][index],
                  expected.excellent ? Constant::EXCELLENT : Constant::PLAYED);
        // Every couple asks for a hint, but the count stops at 0: five couples leave 0, not -2.
        const int hintsLeft = std::max(3 - static_cast<int>(paths.size()), 0);
        const int score = game->score();
        const double timePlayed = game->timePlayed();
        EXPECT_TRUE(SaveManager::progress() == expected.records);
        game->unload();

        // In memory the winning time keeps its fraction; the file is read back in whole seconds.
        EXPECT_DOUBLE_EQ(expected.records.levelBestTime[pack - 1][index], timePlayed / 60);
        readSaveFile();
        puzzle::ProgressRecords onFile = expected.records;
        // A win after 90 frames is 1.5 s in memory and 1 on file.
        for (auto& times : onFile.levelBestTime) {
            for (double& t : times) {
                t = std::trunc(t);
            }
        }
        EXPECT_TRUE(SaveManager::progress() == onFile);
        EXPECT_EQ(SaveManager::levelBestTime[pack - 1][index], std::trunc(timePlayed / 60));
        EXPECT_EQ(SaveManager::levelHighScore[pack - 1][index], score);
        EXPECT_EQ(Module::decode(SaveManager::totalHintLeft), hintsLeft);
    }
};

// Levels 0, 29, 30 and 59 of every pack; VELMORA_ALL_LEVELS=1 plays all 360.
TEST_F(GameWinTest, LevelsOfEveryPackAreWonThroughTheirStoredSolutions) {
    // Only the variable's presence counts, whatever its value.
    const bool all = std::getenv("VELMORA_ALL_LEVELS") != nullptr;
    for (int pack = 1; pack <= 6; ++pack) {
        for (int index = 0; index < 60; ++index) {
            if (all || index == 0 || index == 29 || index == 30 || index == 59) {
                win(pack, index);
                // A failed ASSERT leaves only the function it is in, so the loop has to stop the
                // remaining levels itself.
                if (HasFatalFailure()) {
                    return;
                }
            }
        }
    }
}

}  // namespace
}  // namespace velmora
