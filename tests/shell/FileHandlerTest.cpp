/*
 * Exercises queued reads and writes, and the setting aside of a file, in the storage folder of a
 * headless runtime. The fixture attaches FileHandler to that folder and to the event queue; a test
 * starts its operations, then calls settle to step frames until they finish, and looks at the
 * results after that. DATA() is shared static state that a later read overwrites.
 */
#include "shell/FileHandler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/runtime/Harness.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Reads the disk directly, so a check does not lean on the FileHandler code under test. A file
// that cannot be opened gives an empty string, just as an empty file does.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class FileHandlerTest : public ::testing::Test {
  protected:
    platform::Harness h;
    // Must stay declared after h, since members are initialised in order and this refers into it.
    platform::StorageFolder& storage = h.runtime().storage();

    void SetUp() override { FileHandler::attach(storage, h.runtime().events()); }
    // Runs before the fixture's members are destroyed, so FileHandler is detached while the
    // storage and event queue still exist.
    void TearDown() override { FileHandler::detach(); }

    // The limit of 50 frames turns an operation that never finishes into a failure instead of a
    // hang. ASSERT leaves just this function, so the calling test carries on after it.
    void settle() {
        for (int i = 0; i < 50 && FileHandler::busy(); ++i) {
            h.stepFrames(1);
        }
        ASSERT_FALSE(FileHandler::busy());
    }
};

TEST_F(FileHandlerTest, AReadQueuedBehindAWriteSeesItAndReportsThroughTheQueue) {
    FileHandler::saveFileTo("notes", "first");
    FileHandler::saveFileTo("notes", "second");
    std::vector<std::string> seen;
    FileHandler::loadFileFrom("notes", [&] { seen.push_back(FileHandler::DATA()); });
    EXPECT_TRUE(seen.empty()) << "never from inside the call";
    EXPECT_EQ(FileHandler::DATA(), "");
    settle();
    EXPECT_EQ(seen, std::vector<std::string>{"second"});
    EXPECT_EQ(contents(storage.root() / "notes"), "second");

    // A write of nothing still replaces the content.
    FileHandler::saveFileTo("notes", "");
    settle();
    // Needed beside the content check, because contents() would also return "" if the file had
    // been removed.
    EXPECT_TRUE(storage.exists("notes"));
    EXPECT_EQ(contents(storage.root() / "notes"), "");
}

TEST_F(FileHandlerTest, AReadThatFailsCallsBackWithNothing) {
    FileHandler::saveFileTo("notes", "kept");
    settle();
    // Fills DATA() with "kept" first, so that the failed read below has something to clear.
    FileHandler::loadFileFrom("notes", [] {});
    settle();
    ASSERT_EQ(FileHandler::DATA(), "kept");

    int calls = 0;
    FileHandler::loadFileFrom("missing", [&] { ++calls; });
    settle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(FileHandler::DATA(), "");
    EXPECT_EQ(h.log().countStartingWith("ERROR :: cannot open missing"), 1);

    // A refused name fails the same way; later work still runs.
    FileHandler::loadFileFrom("../outside", [&] { ++calls; });
    FileHandler::saveFileTo("notes", "after");
    settle();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(contents(storage.root() / "notes"), "after");
}

TEST_F(FileHandlerTest, KeepAsideTakesTheFirstFreeNameThenDropsTheOldestCopy) {
    std::string error;
    const std::vector<std::string> expected = {"save.damaged1", "save.damaged2", "save.damaged3",
                                               "save.damaged3", "save.damaged3"};
    // Copies 1 to 3 take the free names. For copy 4 none is free, so copy 1 is dropped, copies 2
    // and 3 move down one name and copy 4 becomes save.damaged3. Copy 5 pushes out copy 2 the same
    // way, leaving 3, 4 and 5.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        FileHandler::saveFileTo("save", "copy " + std::to_string(i + 1));
        settle();
        EXPECT_EQ(FileHandler::keepAside("save", error), expected[i]) << error;
    }
    // The newest three, oldest first; nothing else piles up.
    EXPECT_EQ(contents(storage.root() / "save.damaged1"), "copy 3");
    EXPECT_EQ(contents(storage.root() / "save.damaged2"), "copy 4");
    EXPECT_EQ(contents(storage.root() / "save.damaged3"), "copy 5");
    EXPECT_FALSE(storage.occupied("save.damaged4"));
    // Keeping aside moves the file away instead of copying it, which is why the next call finds
    // nothing and fails.
    EXPECT_FALSE(storage.occupied("save"));

    EXPECT_EQ(FileHandler::keepAside("save", error), std::nullopt);
    EXPECT_EQ(error, "nothing stands at save");
}

}  // namespace
}  // namespace velmora
