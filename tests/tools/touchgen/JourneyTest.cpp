#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "PictureMatch.h"
#include "RunProgram.h"
#include "TempFolder.h"
#include "data/Level.h"
#include "platform/runtime/Harness.h"
#include "puzzle/LevelString.h"
#include "shell/Constant.h"
#include "shell/FileHandler.h"
#include "shell/Module.h"
#include "shell/SaveManager.h"

// The game end to end: journeys that a player plays through the program itself, headless, from
// touch scripts that velmora_touchgen writes by playing the same journey on the game. The
// program's save file is then read back through the save manager, and the program's last frame
// must show what the player saw last.

namespace velmora {
namespace {

namespace fs = std::filesystem;
using program_testing::run;

std::string tail(const fs::path& path, std::size_t lines = 15) {
    std::ifstream in(path);
    std::vector<std::string> all;
    for (std::string line; std::getline(in, line);) {
        all.push_back(line);
    }
    std::string text;
    for (std::size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i) {
        text += all[i] + "\n";
    }
    return text;
}

// The "frames N" line of a script's heading.
long framesOf(const fs::path& script) {
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# frames ", 0) == 0) {
            return std::atol(line.c_str() + 9);
        }
    }
    return -1;
}

int couplesOf(int pack, int index) {
    return static_cast<int>(
        puzzle::parseLevel(::Level::LEVELSTRING[pack][index]).level->couples.size());
}

// Every progress record, to compare two moments.
struct Records {
    std::string hints;
    std::int32_t tutorPlayed = 0;
    std::array<int, 3> achievement{};
    SaveManager::PackTable<int> status{};
    SaveManager::PackTable<int> score{};
    SaveManager::PackTable<double> time{};

    static Records now() {
        return {SaveManager::totalHintLeft,  SaveManager::tutorPlayed,
                SaveManager::achievement,    SaveManager::levelStatus,
                SaveManager::levelHighScore, SaveManager::levelBestTime};
    }
    bool operator==(const Records&) const = default;

    // What differs from `other`, one line each.
    std::string differences(const Records& other) const {
        std::ostringstream text;
        if (hints != other.hints) {
            text << "hints " << hints << " / " << other.hints << "\n";
        }
        if (tutorPlayed != other.tutorPlayed) {
            text << "tutorPlayed " << tutorPlayed << " / " << other.tutorPlayed << "\n";
        }
        if (achievement != other.achievement) {
            text << "medals\n";
        }
        for (int pack = 0; pack < SaveManager::PACK_COUNT; ++pack) {
            for (int level = 0; level < SaveManager::LEVELS_PER_PACK; ++level) {
                const std::string where =
                    " of " + std::to_string(pack + 1) + "_" + std::to_string(level) + ": ";
                if (status[pack][level] != other.status[pack][level]) {
                    text << "status" << where << status[pack][level] << " / "
                         << other.status[pack][level] << "\n";
                }
                if (score[pack][level] != other.score[pack][level]) {
                    text << "high score" << where << score[pack][level] << " / "
                         << other.score[pack][level] << "\n";
                }
                if (time[pack][level] != other.time[pack][level]) {
                    text << "time" << where << time[pack][level] << " / " << other.time[pack][level]
                         << "\n";
                }
            }
        }
        return text.str();
    }
};

class JourneyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(playerData());
        fs::create_directories(gameData());
        // The player and the program run alike, with no sound device and no window.
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        SaveManager::restoreDefaults();
    }
    void TearDown() override {
        SaveManager::restoreDefaults();
        if (HasFailure()) {
            temp.keep();
            std::printf("the journey's scripts, pictures and logs are kept in %s\n", root.c_str());
        }
    }

    // The player's storage folder and the program's, which start alike.
    fs::path playerData() const { return root / "player"; }
    fs::path gameData() const { return root / "game"; }

    // The player plays `journey`, writing its touch script; then the program plays the script
    // on its own storage folder. Both take a picture of their last frame, which must agree.
    // Returns the journey's frames, -1 after a failure.
    long launch(const std::string& journey, const std::string& screen) {
        const fs::path script = root / (journey + ".touch");
        const fs::path playerLog = root / (journey + "-player.log");
        const fs::path gameLog = root / (journey + "-game.log");
        const fs::path seen = root / (journey + "-player.png");
        const fs::path shown = root / (journey + "-game.png");
        if (run({VELMORA_TOUCHGEN, journey, script.string(), "--data-dir", playerData().string(),
                 "--screen", screen, "--screenshot", seen.string()},
                playerLog) != 0) {
            ADD_FAILURE() << journey << ": the player did not get through:\n" << tail(playerLog);
            return -1;
        }
        const long frames = framesOf(script);
        if (frames <= 0) {
            ADD_FAILURE() << journey << ": the script says no frames";
            return -1;
        }
        if (run({VELMORA_GAME, "--headless", "--data-dir", gameData().string(), "--screen", screen,
                 "--script", script.string(), "--frames", std::to_string(frames), "--screenshot",
                 shown.string()},
                gameLog) != 0) {
            ADD_FAILURE() << journey << ": the program failed:\n" << tail(gameLog);
            return -1;
        }
        const auto expected = touchgen::readPicture(seen);
        const auto got = touchgen::readPicture(shown);
        if (!expected || !got) {
            ADD_FAILURE() << journey << ": a picture of the last frame is missing";
            return -1;
        }
        // The same touches at the same frames of a run on the virtual clock: the same screen.
        EXPECT_LE(touchgen::pictureDifference(*got, *expected), 1.0)
            << journey << ": the program's last frame is not what the player saw";
        std::printf("%s: %ld frames\n", journey.c_str(), frames);
        RecordProperty(journey + "_frames", std::to_string(frames));
        return frames;
    }

    // Reads the save file of the program's storage folder into the records, as a launch does.
    void readRecords() {
        platform::Harness harness;
        fs::create_directories(harness.dataDir());
        fs::copy_file(gameData() / Constant::SAVENAME, harness.dataDir() / Constant::SAVENAME);
        FileHandler::attach(harness.runtime().storage(), harness.runtime().events());
        SaveManager::restoreDefaults();
        bool read = false;
        SaveManager::load([&] { read = true; });
        for (int i = 0; i < 100 && (!read || FileHandler::busy()); ++i) {
            harness.stepFrames(1);
        }
        FileHandler::detach();
        ASSERT_TRUE(read);
        // A file that cannot be read is kept aside and the records start afresh.
        ASSERT_FALSE(
            fs::exists(harness.dataDir() / (std::string(Constant::SAVENAME) + ".damaged1")))
            << "the save file could not be read";
    }

    // Writes the records as the save manager does into both storage folders.
    void writeRecords() {
        platform::Harness harness;
        FileHandler::attach(harness.runtime().storage(), harness.runtime().events());
        SaveManager::save();
        for (int i = 0; i < 100 && FileHandler::busy(); ++i) {
            harness.stepFrames(1);
        }
        FileHandler::detach();
        const fs::path file = harness.dataDir() / Constant::SAVENAME;
        ASSERT_TRUE(fs::exists(file));
        fs::copy_file(file, playerData() / Constant::SAVENAME);
        fs::copy_file(file, gameData() / Constant::SAVENAME);
    }

    // A won level: its status by the love score against the threshold of its couples, a score
    // a win can give, a winning time within the journey.
    void expectWon(int pack, int index, long journeyFrames) {
        SCOPED_TRACE("level " + std::to_string(pack) + "_" + std::to_string(index));
        const int couples = couplesOf(pack, index);
        const int status = SaveManager::levelStatus[pack - 1][index];
        const int score = SaveManager::levelHighScore[pack - 1][index];
        const double seconds = SaveManager::levelBestTime[pack - 1][index];
        EXPECT_GE(score, 10 * couples);
        EXPECT_LE(score, 100 * couples);
        EXPECT_EQ(status, score >= 80 * (couples - 1) ? Constant::EXCELLENT : Constant::PLAYED);
        EXPECT_GT(seconds, 0);
        EXPECT_LT(seconds, journeyFrames / 60.0);
    }

    testing_support::TempFolder temp{"velmora-journey"};
    const fs::path& root = temp.path();
};

TEST_F(JourneyTest, ANewPlayerWinsTheFirstTwoLevelsAndFindsThemWonAtTheNextLaunch) {
    const long frames = launch("first-launch", "450x800");
    ASSERT_GT(frames, 0);
    readRecords();
    expectWon(1, 0, frames);
    expectWon(1, 1, frames);
    EXPECT_EQ(SaveManager::levelStatus[0][2], Constant::UNLOCKED);
    EXPECT_EQ(SaveManager::levelStatus[0][3], Constant::LOCKED);
    for (int pack = 1; pack < SaveManager::PACK_COUNT; ++pack) {
        EXPECT_EQ(SaveManager::levelStatus[pack][0], Constant::UNLOCKED);
        EXPECT_EQ(SaveManager::levelStatus[pack][1], Constant::LOCKED);
    }
    EXPECT_EQ(SaveManager::tutorPlayed, 1);
    EXPECT_EQ(Module::decode(SaveManager::totalHintLeft), 5);
    EXPECT_EQ(SaveManager::achievement, (std::array<int, 3>{0, 0, 0}));
    const Records won = Records::now();

    ASSERT_GT(launch("second-launch", "450x800"), 0);
    readRecords();
    EXPECT_EQ(Records::now().differences(won), "") << "the second launch changed the records";
}

TEST_F(JourneyTest, TheNinetiethWinEarnsTheBronzeMedalAndOpensTheNextWinterPages) {
    // A player's history: the 5x5 pack won to level index 28, level 29 skipped, 30 and 31 won;
    // the 6x6 and 7x7 packs won to level index 28. 89 levels won, no medal, the tutorial seen,
    // two hints used.
    auto win = [](int pack, int index) {
        const int couples = couplesOf(pack, index);
        SaveManager::levelStatus[pack - 1][index] =
            index % 3 ? Constant::PLAYED : Constant::EXCELLENT;
        SaveManager::levelHighScore[pack - 1][index] = index % 3 ? 10 * couples : 100 * couples;
        // Whole seconds, as a start leaves them.
        SaveManager::levelBestTime[pack - 1][index] = 20 + index;
        SaveManager::levelStatus[pack - 1][index + 1] = Constant::UNLOCKED;
    };
    for (int pack = 1; pack <= 3; ++pack) {
        for (int index = 0; index <= 28; ++index) {
            win(pack, index);
        }
    }
    SaveManager::levelStatus[0][30] = Constant::UNLOCKED;
    win(1, 30);
    win(1, 31);
    SaveManager::tutorPlayed = 2;
    SaveManager::totalHintLeft = Module::encode(3);
    writeRecords();
    const Records before = Records::now();

    const long frames = launch("bronze", "400x616");
    ASSERT_GT(frames, 0);
    readRecords();
    expectWon(2, 29, frames);
    EXPECT_EQ(SaveManager::achievement, (std::array<int, 3>{1, 0, 0}));
    // Level index 30 of the pack (the next level, and the winter page) and of the next pack.
    EXPECT_EQ(SaveManager::levelStatus[1][30], Constant::UNLOCKED);
    EXPECT_EQ(SaveManager::levelStatus[2][30], Constant::UNLOCKED);
    EXPECT_EQ(SaveManager::levelStatus[1][31], Constant::LOCKED);
    EXPECT_EQ(SaveManager::levelStatus[3][30], Constant::LOCKED);
    // Nothing else changed.
    Records after = Records::now();
    after.status[1][29] = before.status[1][29];
    after.status[1][30] = before.status[1][30];
    after.status[2][30] = before.status[2][30];
    after.score[1][29] = before.score[1][29];
    after.time[1][29] = before.time[1][29];
    after.achievement = before.achievement;
    EXPECT_EQ(after.differences(before), "") << "the win changed records of other levels";
}

}  // namespace
}  // namespace velmora
