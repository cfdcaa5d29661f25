/*
 * Checks how the player's records are written to the save file, read back, and protected when a
 * file is damaged or a write is cut short. The records are static members of SaveManager, so the
 * tests set them, call save, reset or load, run frames until FileHandler is idle, and then compare
 * the records and the decoded file. Save files made by hand go through markup, a six-character
 * suffix and two rounds of Base64, and the fixture takes the same steps backwards to look at what
 * the game wrote. A hook on the storage folder refuses chosen renames, which stands for a run
 * stopped between writing and renaming. Since the records outlive a test, defaults are restored
 * before and after each one.
 */
#include "shell/SaveManager.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Harness.h"
#include "shell/Base64.h"
#include "shell/Constant.h"
#include "shell/FileHandler.h"
#include "shell/Module.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// The expected log lines below spell the file name out as tmp0021.xjs, so a change of the constant
// needs those texts changed too.
const std::string kSave{Constant::SAVENAME};

// Reads in binary mode so that line breaks and damaged bytes compare exactly. A file that does not
// exist gives an empty string.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed when the
// statement ends, before a load can look at the file.
void put(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The file's text as the format has it: markup and six digits, Base64 twice.
std::string encodeFile(const std::string& markup, const std::string& suffix) {
    // The suffix joins the markup before the first encoding, so it can only be cut off again after
    // both decodings.
    return Base64::encode(Base64::encode(markup + suffix));
}

// A document in the file's format, written out by hand: every element, the three medals and
// the three tables of six packs of sixty levels, with `extra` inside the root.
std::string handMarkup(const std::string& extra = "", const std::string& cell = "0") {
    // One grid serves all three tables, so a single `cell` value meets the limits of each of them.
    // The hint count 7, the sound switched off and the tutorial value 1 all differ from the
    // defaults, which lets a test tell a real load from a fresh start.
    std::string grid;
    for (int pack = 0; pack < 6; ++pack) {
        grid += "<b>";
        for (int level = 0; level < 60; ++level) {
            grid += "<c>" + cell + "</c>";
        }
        // The only breaks in a grid come after a pack. A table's tag, its first pack and its first
        // cell stay joined, and the tests that edit the markup search for exactly that text, such
        // as "<levelStatus><b><c>0".
        grid += "</b>\n";
    }
    return "<saveTemplate>\n  <totalHintLeft>" + Module::encode(7) +
           "</totalHintLeft>\n  <soundEnabled>false</soundEnabled>\n"
           "  <musicEnabled>true</musicEnabled>\n  <tutorPlayed>1</tutorPlayed>\n"
           "  <achievement><b>1</b><b>0</b><b>1</b></achievement>\n"
           "  <totalCompleted>0</totalCompleted>\n" +
           extra + "<levelStatus>" + grid + "</levelStatus>\n<levelHighScore>" + grid +
           "</levelHighScore>\n<levelBestTime>" + grid + "</levelBestTime>\n</saveTemplate>\n";
}

// Gives each test its own harness and storage folder and keeps the static records from leaking
// between tests. The members are initialised in the order written: the folder reference needs the
// harness, and the path needs the folder.
class SaveManagerTest : public ::testing::Test {
  protected:
    platform::Harness h;
    platform::StorageFolder& storage = h.runtime().storage();
    fs::path file = storage.root() / kSave;

    void SetUp() override {
        FileHandler::attach(storage, h.runtime().events());
        SaveManager::restoreDefaults();
    }
    void TearDown() override {
        // Detaching still puts waiting saves in place, so the hook goes first and has no say in
        // those renames. One test detaches by itself, so the call here may be the second one.
        storage.setBeforeRename(nullptr);
        FileHandler::detach();
        SaveManager::restoreDefaults();
    }

    // Runs frames until the file work asked for is done.
    void settle() {
        // The limit of 50 frames turns file work that never ends into a failed assertion instead
        // of a hanging test.
        for (int i = 0; i < 50 && FileHandler::busy(); ++i) {
            h.stepFrames(1);
        }
        ASSERT_FALSE(FileHandler::busy());
    }

    // The markup the save file holds, less its suffix; empty when it does not decode.
    std::string markupOnDisk() {
        // Decoding gives an empty optional on bad input, and the second round runs only if the
        // first succeeded. The size is checked before the subtraction: for the three characters
        // "abc", size() - 6 would wrap round to a huge number.
        auto outer = Base64::decode(contents(file));
        auto inner = outer ? Base64::decode(*outer) : std::nullopt;
        if (!inner || inner->size() < 6) {
            return "";
        }
        return inner->substr(0, inner->size() - 6);
    }

    // The caller owns the document because the returned node only points into it. Parsing into the
    // same document again replaces its contents, so nodes from an earlier call must not be used
    // afterwards.
    pugi::xml_node parseDisk(pugi::xml_document& doc) {
        const std::string markup = markupOnDisk();
        EXPECT_TRUE(doc.load_string(markup.c_str())) << markup;
        return doc.child("saveTemplate");
    }

    // Loads and counts the callbacks.
    int loadAndCount() {
        // A count rather than a flag, so that a callback made twice is noticed as well as one
        // never made. The lambda refers to this local variable, which is why the load is run to
        // its end before returning.
        int calls = 0;
        SaveManager::load([&] { ++calls; });
        settle();
        return calls;
    }
};

// Finds a cell by stepping over siblings: pack 1, level 4 is one step along the packs and four
// along the cells. A missing element gives a null node, whose siblings and text are empty, so the
// comparison fails without a crash. The result stays text so that tests can see how a number was
// written, such as "20.5".
std::string cellText(pugi::xml_node root, const char* table, int pack, int level) {
    pugi::xml_node b = root.child(table).child("b");
    for (int i = 0; i < pack; ++i) {
        b = b.next_sibling("b");
    }
    pugi::xml_node c = b.child("c");
    for (int i = 0; i < level; ++i) {
        c = c.next_sibling("c");
    }
    return c.text().get();
}

TEST_F(SaveManagerTest, FirstStartWritesTheTemplateWithTheInitialRecords) {
    // Reset keeps the hint count it finds, so the first start has to set it beforehand.
    SaveManager::totalHintLeft = Module::encode(5);
    SaveManager::reset();
    // The write is under way when reset returns, done a few frames later.
    EXPECT_TRUE(FileHandler::busy());
    settle();

    EXPECT_EQ(Module::decode(SaveManager::totalHintLeft), 5);
    EXPECT_TRUE(SaveManager::soundEnabled);
    EXPECT_TRUE(SaveManager::musicEnabled);
    EXPECT_EQ(SaveManager::tutorPlayed, 0);
    EXPECT_EQ(SaveManager::achievement, (std::array<int, 3>{0, 0, 0}));
    // In each pack only the first level starts open; the other 59 are locked.
    for (int pack = 0; pack < 6; ++pack) {
        EXPECT_EQ(SaveManager::levelStatus[pack][0], Constant::UNLOCKED);
        for (int level = 1; level < 60; ++level) {
            EXPECT_EQ(SaveManager::levelStatus[pack][level], Constant::LOCKED);
        }
    }

    // Decoded here without the fixture's helper, because that helper cuts off the suffix this
    // check is about.
    const std::string inner = *Base64::decode(*Base64::decode(contents(file)));
    EXPECT_TRUE(inner.ends_with(std::string(Constant::ENCODER_HASH)));
    EXPECT_TRUE(inner.starts_with("<saveTemplate>")) << "no declaration before the root";
    pugi::xml_document doc;
    pugi::xml_node root = parseDisk(doc);
    std::vector<std::string> order;
    for (pugi::xml_node child : root.children()) {
        order.push_back(child.name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"totalHintLeft", "soundEnabled", "musicEnabled",
                                               "tutorPlayed", "achievement", "totalCompleted",
                                               "levelBestTime", "levelHighScore", "levelStatus"}));
    EXPECT_EQ(std::string(root.child_value("totalHintLeft")), Module::encode(5));
    EXPECT_EQ(std::string(root.child_value("soundEnabled")), "true");
    EXPECT_EQ(std::string(root.child_value("totalCompleted")), "0");
    // In the file an unlocked level is written as 0 and a locked one as -1.
    EXPECT_EQ(cellText(root, "levelStatus", 5, 0), "0");
    EXPECT_EQ(cellText(root, "levelStatus", 5, 59), "-1");
    EXPECT_EQ(cellText(root, "levelBestTime", 2, 7), "0");
}

TEST_F(SaveManagerTest, RecordsComeBackAfterARestartAndFractionsBecomeWholeSeconds) {
    SaveManager::totalHintLeft = Module::encode(3);
    SaveManager::musicEnabled = false;
    SaveManager::tutorPlayed = 2;
    SaveManager::achievement = {1, 1, 0};
    SaveManager::levelStatus[1][4] = Constant::EXCELLENT;
    SaveManager::levelHighScore[1][4] = 1234;
    // The file keeps the fraction, but reading drops it: 20.5 comes back as 20 and 0.1 as 0, so
    // nothing is rounded up.
    SaveManager::levelBestTime[1][4] = 20.5;
    SaveManager::levelBestTime[5][59] = 0.1;
    SaveManager::save();
    settle();
    pugi::xml_document doc;
    EXPECT_EQ(cellText(parseDisk(doc), "levelBestTime", 1, 4), "20.5");
    EXPECT_EQ(cellText(doc.child("saveTemplate"), "levelBestTime", 5, 59), "0.1");

    // Clears the values in memory only, so whatever is found after the load must have come from
    // the file.
    SaveManager::restoreDefaults();  // a new run
    EXPECT_EQ(loadAndCount(), 1);
    EXPECT_EQ(Module::decode(SaveManager::totalHintLeft), 3);
    EXPECT_FALSE(SaveManager::musicEnabled);
    EXPECT_TRUE(SaveManager::soundEnabled);
    EXPECT_EQ(SaveManager::tutorPlayed, 2);
    EXPECT_EQ(SaveManager::achievement, (std::array<int, 3>{1, 1, 0}));
    EXPECT_EQ(SaveManager::levelStatus[1][4], Constant::EXCELLENT);
    EXPECT_EQ(SaveManager::levelStatus[1][5], Constant::LOCKED);
    EXPECT_EQ(SaveManager::levelHighScore[1][4], 1234);
    EXPECT_EQ(SaveManager::levelBestTime[1][4], 20);
    EXPECT_EQ(SaveManager::levelBestTime[5][59], 0);
    // The load saved at once, with the values as read.
    EXPECT_EQ(cellText(parseDisk(doc), "levelBestTime", 1, 4), "20");
}

// Reset clears the progress, meaning the tutorial, medals, level states and best times, but leaves
// the high scores, hint count and both switches. Level 1 of pack 0 shows the split: its best time
// of 31 goes to 0 while its score of 77 stays.
TEST_F(SaveManagerTest, ResetKeepsHighScoresCounterAndSwitches) {
    SaveManager::totalHintLeft = Module::encode(2);
    SaveManager::soundEnabled = false;
    SaveManager::musicEnabled = false;
    SaveManager::tutorPlayed = 1;
    SaveManager::achievement = {1, 0, 0};
    SaveManager::levelStatus[0][1] = Constant::PLAYED;
    SaveManager::levelHighScore[0][1] = 77;
    SaveManager::levelBestTime[0][1] = 31;
    SaveManager::reset();
    settle();
    EXPECT_EQ(SaveManager::tutorPlayed, 0);
    EXPECT_EQ(SaveManager::achievement, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(SaveManager::levelStatus[0][1], Constant::LOCKED);
    EXPECT_EQ(SaveManager::levelStatus[0][0], Constant::UNLOCKED);
    EXPECT_EQ(SaveManager::levelBestTime[0][1], 0);
    EXPECT_EQ(SaveManager::levelHighScore[0][1], 77);
    EXPECT_EQ(Module::decode(SaveManager::totalHintLeft), 2);
    EXPECT_FALSE(SaveManager::soundEnabled);
    EXPECT_FALSE(SaveManager::musicEnabled);
    pugi::xml_document doc;
    EXPECT_EQ(cellText(parseDisk(doc), "levelHighScore", 0, 1), "77");
}

TEST_F(SaveManagerTest, AFileWrittenByHandLoadsWithAnySuffixAndKeepsWhatTheGameDoesNotKnow) {
    // Another order of the tables, white space between elements, an element the game does not
    // know, and a suffix other than the game's own.
    put(file,
        encodeFile(handMarkup("<futureThing kind=\"x\">keep me</futureThing>\n", " 3 "), "999999"));
    EXPECT_EQ(loadAndCount(), 1);
    EXPECT_EQ(Module::decode(SaveManager::totalHintLeft), 7);
    EXPECT_FALSE(SaveManager::soundEnabled);
    EXPECT_TRUE(SaveManager::musicEnabled);
    EXPECT_EQ(SaveManager::tutorPlayed, 1);
    EXPECT_EQ(SaveManager::achievement, (std::array<int, 3>{1, 0, 1}));
    EXPECT_EQ(SaveManager::levelStatus[3][30], 2);  // 3 is out of range: held at EXCELLENT
    EXPECT_EQ(SaveManager::levelHighScore[3][30], 3);
    EXPECT_EQ(SaveManager::levelBestTime[3][30], 3);

    // The unknown element has to outlast repeated saves, not just the first one after a load.
    for (int i = 0; i < 3; ++i) {
        SaveManager::save();
    }
    settle();
    pugi::xml_document doc;
    pugi::xml_node root = parseDisk(doc);
    EXPECT_EQ(std::string(root.child_value("futureThing")), "keep me");
    EXPECT_EQ(std::string(root.child("futureThing").attribute("kind").value()), "x");
    EXPECT_EQ(std::string(root.child_value("totalCompleted")), "0");
    EXPECT_EQ(std::string(root.child_value("soundEnabled")), "false");
    EXPECT_EQ(cellText(root, "levelStatus", 3, 30), "2");
}

// As a text editor or a mail program leaves a file: a line break at the end, or lines of 76.
TEST_F(SaveManagerTest, AFileBrokenIntoLinesOrEndingInALineBreakLoads) {
    const std::string text = encodeFile(handMarkup(), std::string(Constant::ENCODER_HASH));
    std::string lines;
    // The last piece may be shorter than 76 characters; substr stops at the end of the text.
    for (std::size_t i = 0; i < text.size(); i += 76) {
        lines += text.substr(i, 76) + "\r\n";
    }
    for (const std::string& edited : {text + "\n", lines}) {
        // The first variant has already loaded 7 and 1 into the records, and its load has saved
        // over the file. Without new defaults, a new file and an empty log, the second variant
        // could pass on what the first left behind.
        SaveManager::restoreDefaults();
        put(file, edited);
        h.log().clear();
        EXPECT_EQ(loadAndCount(), 1);
        EXPECT_EQ(h.log().countStartingWith("save file tmp0021.xjs cannot be read"), 0);
        EXPECT_EQ(Module::decode(SaveManager::totalHintLeft), 7);
        EXPECT_EQ(SaveManager::tutorPlayed, 1);
        EXPECT_FALSE(storage.occupied(kSave + ".damaged1"));
    }
}

TEST_F(SaveManagerTest, ValuesOutOfRangeAreHeldWithinIt) {
    std::string markup = handMarkup();
    // If the text is not found, find returns npos and replace throws, so an edit that no longer
    // matches handMarkup ends the test instead of passing unnoticed.
    const auto replaceFirst = [&](const std::string& from, const std::string& to) {
        markup.replace(markup.find(from), from.size(), to);
    };
    replaceFirst("<tutorPlayed>1<", "<tutorPlayed>9<");
    replaceFirst("<achievement><b>1<", "<achievement><b>4<");
    replaceFirst("<levelStatus><b><c>0<", "<levelStatus><b><c>-7<");
    replaceFirst("<levelHighScore><b><c>0<", "<levelHighScore><b><c>-4<");
    replaceFirst("<levelBestTime><b><c>0<", "<levelBestTime><b><c>-3.5<");
    // Beyond the integer range, where no range of the records reaches: held all the same.
    replaceFirst("<levelHighScore><b><c>-4</c><c>0<", "<levelHighScore><b><c>-4</c><c>3000000000<");
    // This reaches the second cell by way of the first cell's new value -3.5, so it must come
    // after the edit that put it there.
    replaceFirst("<levelBestTime><b><c>-3.5</c><c>0<",
                 "<levelBestTime><b><c>-3.5</c><c>99999999999999999999.5<");
    put(file, encodeFile(markup, std::string(Constant::ENCODER_HASH)));
    EXPECT_EQ(loadAndCount(), 1);
    EXPECT_EQ(SaveManager::tutorPlayed, 2);
    EXPECT_EQ(SaveManager::achievement[0], 1);
    EXPECT_EQ(SaveManager::levelStatus[0][0], Constant::LOCKED);
    EXPECT_EQ(SaveManager::levelHighScore[0][0], 0);
    EXPECT_EQ(SaveManager::levelBestTime[0][0], 0);
    EXPECT_EQ(SaveManager::levelHighScore[0][1], std::numeric_limits<int>::max());
    EXPECT_EQ(SaveManager::levelBestTime[0][1], std::numeric_limits<int>::max());
    // One for each edit above: 9, 4, -7, -4, -3.5 and the two numbers too large for an int.
    EXPECT_TRUE(h.log().contains("save file: 7 values out of range were brought into range"));
}

// Every way a save file can fail to load still ends in the callback, keeps the file aside and
// starts afresh with a good file.
TEST_F(SaveManagerTest, EveryFailureCallsBackKeepsTheFileAsideAndStartsAfresh) {
    const std::string suffix{Constant::ENCODER_HASH};
    std::string noCell = handMarkup();
    // The lengths passed to replace are those of the searched text, here 27 characters. The edit
    // puts a letter where the first score's digit was and leaves the structure whole.
    noCell.replace(noCell.find("<levelHighScore><b><c>0</c>"), 27, "<levelHighScore><b><c>x</c>");
    std::string fewCells = handMarkup();
    // Takes out one cell, which leaves the first pack with 59 instead of 60.
    fewCells.replace(fewCells.find("<levelStatus><b><c>0</c>"), 24, "<levelStatus><b>");
    std::string badSwitch = handMarkup();
    badSwitch.replace(badSwitch.find(">false<"), 7, ">maybe<");
    std::string noMedal = handMarkup();
    // The search text ends with the closing tag so that it finds the third medal and not the
    // first, which looks the same. Only its 8 characters are removed; the closing tag stays.
    noMedal.replace(noMedal.find("<b>1</b></achievement>"), 8, "");
    struct Case {
        const char* name;
        std::string text;
    };
    // The cases move inwards through the layers of the format: the outer encoding, the inner one,
    // the length, the XML, the root element and last the values inside it.
    const std::vector<Case> cases{
        {"empty file", ""},
        {"not Base64", "this is not base64!"},
        {"Base64 only once", Base64::encode(handMarkup() + suffix)},
        {"too short", Base64::encode(Base64::encode("abc"))},
        {"not XML", encodeFile("<saveTemplate><open>", suffix)},
        {"another root", encodeFile("<other/>", suffix)},
        {"missing element", encodeFile("<saveTemplate><totalHintLeft/></saveTemplate>", suffix)},
        {"cell without a number", encodeFile(noCell, suffix)},
        {"pack with too few cells", encodeFile(fewCells, suffix)},
        {"switch neither true nor false", encodeFile(badSwitch, suffix)},
        {"two medals", encodeFile(noMedal, suffix)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the folder so that the copy kept from the previous case is gone and the
        // numbering starts again at .damaged1.
        fs::remove_all(storage.root());
        fs::create_directories(storage.root());
        put(file, c.text);
        SaveManager::levelHighScore[0][0] = 55;  // not from the file: the fresh start drops it
        h.log().clear();

        EXPECT_EQ(loadAndCount(), 1);
        EXPECT_EQ(contents(storage.root() / (kSave + ".damaged1")), c.text);
        EXPECT_EQ(h.log().countStartingWith("save file tmp0021.xjs cannot be read: "), 1);
        // A plain reset would have kept the score of 55; a fresh start after a failed load clears
        // the high scores as well.
        EXPECT_EQ(SaveManager::levelHighScore[0][0], 0);
        EXPECT_EQ(Module::decode(SaveManager::totalHintLeft), 5);
        EXPECT_EQ(SaveManager::levelStatus[2][0], Constant::UNLOCKED);
        pugi::xml_document doc;
        EXPECT_EQ(cellText(parseDisk(doc), "levelStatus", 0, 1), "-1");
    }
}

TEST_F(SaveManagerTest, FilesThatCannotBeOpenedOrReadStillCallBack) {
    // A name that leads nowhere and a folder cannot be opened.
    fs::create_symlink(storage.root() / "nowhere", file);
    EXPECT_EQ(loadAndCount(), 1);
    EXPECT_TRUE(h.log().contains("ERROR :: cannot open tmp0021.xjs: No such file or directory"));
    EXPECT_FALSE(markupOnDisk().empty()) << "a fresh file takes its place";
    // The link itself was renamed; is_symlink looks at the entry and does not follow it to the
    // target.
    EXPECT_TRUE(fs::is_symlink(storage.root() / (kSave + ".damaged1")));

    fs::remove(file);
    fs::create_directory(file);
    EXPECT_EQ(loadAndCount(), 1);
    EXPECT_TRUE(h.log().contains("ERROR :: cannot open tmp0021.xjs: it is a folder"));
    // The link from the first half still holds .damaged1, so the folder gets the next number.
    EXPECT_TRUE(fs::is_directory(storage.root() / (kSave + ".damaged2")));
    EXPECT_FALSE(markupOnDisk().empty());
}

// The file is all that is left of the progress it held: a fresh save never takes its place.
TEST_F(SaveManagerTest, ADamagedFileThatCannotBeKeptAsideIsNeverWrittenOver) {
    put(file, "damaged");
    // Returning false refuses a rename. Only targets named as kept copies are refused, so renaming
    // onto the save file would still succeed, and the unchanged contents below show that no save
    // tried it.
    storage.setBeforeRename([](const fs::path& target) {
        return !target.filename().string().starts_with(kSave + ".damaged");
    });
    EXPECT_EQ(loadAndCount(), 1);
    EXPECT_TRUE(h.log().contains(
        "save file tmp0021.xjs cannot be read: it is not in the save file's encoding; not kept "
        "aside: cannot rename tmp0021.xjs to tmp0021.xjs.damaged1: interrupted before rename; "
        "progress starts afresh and is not saved in this run"));
    EXPECT_EQ(Module::decode(SaveManager::totalHintLeft), 5);
    SaveManager::reset();
    SaveManager::save();
    settle();
    EXPECT_EQ(contents(file), "damaged");
    // Reset and save account for two of these; the third belongs to the fresh start inside the
    // load.
    EXPECT_EQ(h.log().countStartingWith("save file tmp0021.xjs not written: "), 3);

    // The next run, when the copy can be made, keeps it and saves again.
    storage.setBeforeRename(nullptr);
    SaveManager::restoreDefaults();
    EXPECT_EQ(loadAndCount(), 1);
    EXPECT_EQ(contents(storage.root() / (kSave + ".damaged1")), "damaged");
    EXPECT_FALSE(markupOnDisk().empty());
}

TEST_F(SaveManagerTest, OnlyTheNewestDamagedFilesAreKept) {
    for (int run = 1; run <= 4; ++run) {
        // Overwrites the good file that the previous load left, so each run meets new damage.
        put(file, "damaged in run " + std::to_string(run));
        EXPECT_EQ(loadAndCount(), 1);
        EXPECT_FALSE(markupOnDisk().empty());
    }
    // Three copies are kept and a higher number means a newer one. The fourth damaged file pushes
    // out the copy from run 1 and the rest move down, so run 2 ends up as .damaged1 and run 4 as
    // .damaged3.
    EXPECT_EQ(contents(storage.root() / (kSave + ".damaged1")), "damaged in run 2");
    EXPECT_EQ(contents(storage.root() / (kSave + ".damaged3")), "damaged in run 4");
    EXPECT_FALSE(storage.occupied(kSave + ".damaged4"));
    EXPECT_TRUE(
        h.log().contains("save file tmp0021.xjs cannot be read: it is not in the save "
                         "file's encoding; kept as tmp0021.xjs.damaged3; progress starts "
                         "afresh"));
}

TEST_F(SaveManagerTest, AKillBetweenWriteAndRenameLeavesTheOldFile) {
    SaveManager::levelHighScore[0][0] = 10;
    SaveManager::save();
    settle();
    const std::string before = contents(file);

    // Refuses every rename, so the new contents are never put in the save file's place.
    storage.setBeforeRename([](const fs::path&) { return false; });
    SaveManager::levelHighScore[0][0] = 20;
    SaveManager::save();
    settle();
    EXPECT_EQ(contents(file), before);
    EXPECT_EQ(h.log().countStartingWith("ERROR :: "), 1);
    EXPECT_EQ(SaveManager::levelHighScore[0][0], 20) << "the records stay the truth";

    storage.setBeforeRename(nullptr);
    // The score is not set again: the 20 still held in memory is what the next successful save
    // writes.
    SaveManager::save();
    settle();
    pugi::xml_document doc;
    EXPECT_EQ(cellText(parseDisk(doc), "levelHighScore", 0, 0), "20");
}

TEST_F(SaveManagerTest, SavesInARowLeaveTheLastOneWhole) {
    // No frames run between these saves, so each is asked for while the one before may still be
    // waiting. Only the score 3 has to reach the file.
    for (int score : {1, 2, 3}) {
        SaveManager::levelHighScore[4][9] = score;
        SaveManager::save();
    }
    settle();
    pugi::xml_document doc;
    EXPECT_EQ(cellText(parseDisk(doc), "levelHighScore", 4, 9), "3");

    // A save asked for at shutdown, before its turn came, is put in place all the same.
    SaveManager::levelHighScore[4][9] = 4;
    SaveManager::save();
    SaveManager::levelHighScore[4][9] = 5;
    SaveManager::save();
    // No frame has run since the two saves, so detaching alone has to bring the newer score, 5, to
    // the disk.
    FileHandler::detach();
    EXPECT_EQ(cellText(parseDisk(doc), "levelHighScore", 4, 9), "5");
}

TEST_F(SaveManagerTest, ASaveDuringTheReadWaitsForIt) {
    SaveManager::levelHighScore[0][3] = 8;
    SaveManager::save();
    settle();
    SaveManager::restoreDefaults();
    int calls = 0;
    SaveManager::load([&] { ++calls; });
    // Asked for before any frame has run for the load. Had the defaults reached the file first,
    // the load would have found a score of 0 in place of the 8.
    SaveManager::save();  // the defaults: must not cut into the read
    settle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(SaveManager::levelHighScore[0][3], 8);
}

}  // namespace
}  // namespace velmora
