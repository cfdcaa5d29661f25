/*
 * Drives a FileStream over the storage folder of a Harness and checks what reaches the disk and
 * what is reported. Calls on the stream queue their reports, and stepFrames delivers them, so the
 * tests act, look at the still unchanged list, step, then compare the whole list in order. Reports
 * turns the five handlers into short strings for that comparison, while the helpers below go to
 * the disk directly, past the stream. The later tests cover StorageFolder alone: deleting, and
 * clearing temporary files when it is constructed.
 */
#include "platform/runtime/FileStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "NamedPipe.h"
#include "platform/runtime/Harness.h"

namespace platform {
namespace {

// Gives an empty string for a missing file too, so only a comparison with non-empty text also
// proves that the file exists.
std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream closes at the end of the statement, so the text is on disk when this
// returns. It bypasses StorageFolder, and with it any hook set by setBeforeRename.
void put(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Everything a stream reported, in order.
struct Reports {
    std::vector<std::string> seen;

    // Replaces all five handlers, so it can also restore them after a test has set its own. They
    // hold `this`, so the object must stay where it is while the stream can report. The error's
    // text is dropped; a test that needs it sets its own onError.
    void attach(FileStream& s) {
        s.onReadProgress = [this](std::uint64_t loaded, std::uint64_t total) {
            seen.push_back("read " + std::to_string(loaded) + "/" + std::to_string(total));
        };
        s.onComplete = [this] { seen.push_back("complete"); };
        s.onWriteProgress = [this](std::size_t pending) {
            seen.push_back("pending " + std::to_string(pending));
        };
        s.onClose = [this] { seen.push_back("close"); };
        s.onError = [this](const std::string&) { seen.push_back("error"); };
    }
};

class FileStreamTest : public ::testing::Test {
  protected:
    // Declared first because the storage reference and the stream are initialised from it; the
    // stream is also destroyed before it.
    Harness h;
    StorageFolder& storage = h.runtime().storage();
    FileStream stream{storage, h.runtime().events()};
    Reports reports;
    void SetUp() override { reports.attach(stream); }
};

TEST_F(FileStreamTest, WriteThenReadReportsOnlyBetweenFrames) {
    stream.openWrite("tmp0021.xjs");
    stream.writeText("hello");
    // The five bytes are accepted but not yet written: writing waits for the frame.
    EXPECT_EQ(stream.bytesPending(), 5u);
    EXPECT_TRUE(reports.seen.empty());
    h.stepFrames(1);
    EXPECT_EQ(reports.seen, std::vector<std::string>{"pending 0"});
    // Not in place until closed.
    EXPECT_FALSE(storage.exists("tmp0021.xjs"));
    // Closing puts the file in place at once, as the next line reads it without a step; only the
    // report of it waits for a frame.
    stream.close();
    EXPECT_EQ(contents(storage.root() / "tmp0021.xjs"), "hello");
    h.stepFrames(1);
    EXPECT_EQ(reports.seen.back(), "close");

    reports.seen.clear();
    stream.openRead("tmp0021.xjs");
    EXPECT_TRUE(reports.seen.empty());
    h.stepFrames(1);
    EXPECT_EQ(reports.seen, (std::vector<std::string>{"read 5/5", "complete"}));
    EXPECT_EQ(stream.takeText(), "hello");
}

TEST_F(FileStreamTest, ZeroBytesStillReportTheirEnd) {
    stream.openWrite("empty");
    // An empty write must still report, or a caller waiting for "pending 0" would wait for ever.
    stream.writeText("");
    h.stepFrames(1);
    EXPECT_EQ(reports.seen, std::vector<std::string>{"pending 0"});
    stream.close();
    h.stepFrames(1);
    ASSERT_TRUE(storage.exists("empty"));
    EXPECT_EQ(std::filesystem::file_size(storage.root() / "empty"), 0u);

    reports.seen.clear();
    stream.openRead("empty");
    h.stepFrames(1);
    EXPECT_EQ(reports.seen, (std::vector<std::string>{"read 0/0", "complete"}));
}

TEST_F(FileStreamTest, LargeFilesGoAChunkAFrame) {
    const std::string big(FileStream::kChunk * 2 + 10, 'x');
    stream.openWrite("big");
    stream.writeText(big);
    // One chunk leaves per frame: of 2 * kChunk + 10 bytes, kChunk + 10 remain after the first, 10
    // after the second and none after the third.
    h.stepFrames(3);
    EXPECT_EQ(reports.seen,
              (std::vector<std::string>{"pending " + std::to_string(FileStream::kChunk + 10),
                                        "pending 10", "pending 0"}));
    stream.close();
    reports.seen.clear();
    stream.openRead("big");
    h.stepFrames(3);
    // Three progress reports, one a frame, and the completion, which comes in the same frame as
    // the last of them.
    ASSERT_EQ(reports.seen.size(), 4u);
    EXPECT_EQ(reports.seen[0],
              "read " + std::to_string(FileStream::kChunk) + "/" + std::to_string(big.size()));
    EXPECT_EQ(reports.seen[3], "complete");
    EXPECT_EQ(stream.takeText(), big);

    // A file of exactly one chunk ends with that chunk.
    stream.close();
    const std::string one(FileStream::kChunk, 'y');
    std::string error;
    ASSERT_TRUE(storage.writeFile(
        "one", std::span(reinterpret_cast<const std::uint8_t*>(one.data()), one.size()), error));
    reports.seen.clear();
    stream.openRead("one");
    // One frame more than the read needs, so that a further, empty chunk would show up as an extra
    // report.
    h.stepFrames(2);
    const std::string k = std::to_string(FileStream::kChunk);
    EXPECT_EQ(reports.seen, (std::vector<std::string>{"read " + k + "/" + k, "complete"}));
}

TEST_F(FileStreamTest, FailureBeforeRenameLeavesTheOldFileWhole) {
    put(storage.root() / "tmp0021.xjs", "old save");
    int calls = 0;
    // The hook is given the final path, not the temporary one, and returning false abandons the
    // write.
    storage.setBeforeRename([&](const std::filesystem::path& target) {
        ++calls;
        // The new content is complete on disk beside the target at this moment.
        EXPECT_EQ(contents(target), "old save");
        return false;
    });
    stream.openWrite("tmp0021.xjs");
    stream.writeText("new save, longer than the old one");
    h.stepFrames(1);
    // The failure is told twice: at once by the return value, and as an error event in the next
    // frame.
    EXPECT_FALSE(stream.close());
    h.stepFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(reports.seen.back(), "error");
    EXPECT_EQ(contents(storage.root() / "tmp0021.xjs"), "old save");
    // No temporary file is left behind either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(storage.root()), {}), 1);

    std::string error;
    // Writing without a stream passes through the same hook and keeps the old file likewise.
    EXPECT_FALSE(storage.writeFile("tmp0021.xjs", std::vector<std::uint8_t>{'n', 'e', 'w'}, error));
    EXPECT_EQ(contents(storage.root() / "tmp0021.xjs"), "old save");

    storage.setBeforeRename(nullptr);
    EXPECT_TRUE(storage.writeFile("tmp0021.xjs", std::vector<std::uint8_t>{'n', 'e', 'w'}, error));
    EXPECT_EQ(contents(storage.root() / "tmp0021.xjs"), "new");
}

TEST_F(FileStreamTest, ADiscardedWriteLeavesTheFileAsItWasAndReportsNothing) {
    const std::string big(FileStream::kChunk * 2 + 10, 'x');
    struct Case {
        const char* name;
        bool existed;
        int framesBeforeDiscard;
    };
    // The content takes three frames, so 0, 1, 2 and 3 frames stop it before the first chunk, with
    // kChunk + 10 bytes left, with 10 left, and with all written but not closed.
    const Case cases[] = {
        {"before any chunk, new file", false, 0},
        {"midway, new file", false, 1},
        {"midway, old file", true, 2},
        {"all written, old file", true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from an empty folder, since the count of entries at the end would
        // include an earlier case's files.
        std::filesystem::remove_all(storage.root());
        std::filesystem::create_directories(storage.root());
        if (c.existed) {
            put(storage.root() / "icon.png", "old icon");
        }
        stream.openWrite("icon.png");
        stream.writeText(big);
        h.stepFrames(c.framesBeforeDiscard);
        // Forgets the progress made before the discard, so whatever is seen later was reported
        // after it.
        reports.seen.clear();
        stream.discard();
        EXPECT_FALSE(stream.isOpen());
        h.stepFrames(4);
        EXPECT_TRUE(reports.seen.empty());
        EXPECT_EQ(storage.exists("icon.png"), c.existed);
        if (c.existed) {
            EXPECT_EQ(contents(storage.root() / "icon.png"), "old icon");
        }
        // Nothing of the new content stays beside it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(storage.root()), {}),
                  c.existed ? 1 : 0);
    }
}

TEST_F(FileStreamTest, LaterWriteEndsUpWhole) {
    // A save asked for while the previous one is still pending.
    stream.openWrite("save");
    stream.writeText("first document");
    // Opening again finishes the write in progress: its 14 bytes, none written by a frame yet, are
    // put in place before the new content begins.
    stream.openWrite("save");
    stream.writeText("second");
    h.stepFrames(2);
    // The first opening's reports were dropped with it.
    EXPECT_EQ(reports.seen, std::vector<std::string>{"pending 0"});
    EXPECT_EQ(contents(storage.root() / "save"), "first document");
    stream.close();
    EXPECT_EQ(contents(storage.root() / "save"), "second");
}

TEST_F(FileStreamTest, RefusedNamesAndMissingFilesAreErrorEvents) {
    for (const char* name : {"", "../escape", "a/b", "a\\b", "..", "x..y", "."}) {
        SCOPED_TRACE(name);
        // A fresh capture for each name, so that the count below is of this one refused opening.
        LogCapture log;
        reports.seen.clear();
        stream.openRead(name);
        EXPECT_TRUE(reports.seen.empty());
        h.stepFrames(1);
        EXPECT_EQ(reports.seen, std::vector<std::string>{"error"});
        EXPECT_EQ(log.lines().size(), 1u);
        // Whatever this queues must be dropped by the next openRead, as the step after that
        // expects a single error.
        stream.openWrite(name);
        EXPECT_FALSE(storage.exists(name));
    }
    reports.seen.clear();
    stream.openRead("missing.xml");
    h.stepFrames(1);
    EXPECT_EQ(reports.seen, std::vector<std::string>{"error"});
    reports.seen.clear();
    // The failed opening left the stream closed, so writing to it is an error event as well.
    stream.writeText("not open");
    h.stepFrames(1);
    EXPECT_EQ(reports.seen, std::vector<std::string>{"error"});
}

// A pipe would hold the read up until something writes to it, a device may never end, and a
// folder has no content: each is an error at once.
TEST_F(FileStreamTest, OnlyPlainFilesAreRead) {
    const auto root = storage.root();
    testing_support::NamedPipe pipe(root / "pipe");
    std::filesystem::create_symlink("/dev/zero", root / "endless");
    std::filesystem::create_directory(root / "folder");
    std::filesystem::create_symlink(root / "folder", root / "to-folder");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"pipe", "cannot open pipe: it is not a plain file"},
        {"endless", "cannot open endless: it is not a plain file"},
        {"folder", "cannot open folder: it is a folder"},
        {"to-folder", "cannot open to-folder: it is a folder"},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        std::string error;
        // Reports keeps no text, so the message is caught here.
        stream.onError = [&](const std::string& e) { error = e; };
        stream.openRead(name);
        h.stepFrames(1);
        EXPECT_EQ(error, expected);
        EXPECT_FALSE(stream.isOpen());
    }
    EXPECT_FALSE(pipe.waitedOn());
    // A link to a plain file is read as the file.
    put(root / "plain", "text");
    std::filesystem::create_symlink(root / "plain", root / "to-plain");
    // The last onError refers to a string of the loop that is gone by now, so the recording
    // handlers must be back before the stream is used again.
    reports.attach(stream);
    stream.openRead("to-plain");
    h.stepFrames(2);
    EXPECT_EQ(reports.seen, (std::vector<std::string>{"read 4/4", "complete"}));
    EXPECT_EQ(stream.takeText(), "text");
}

TEST_F(FileStreamTest, StreamMayBeDestroyedInItsOwnHandler) {
    put(storage.root() / "list.xml", "<list/>");
    auto owned = std::make_unique<FileStream>(storage, h.runtime().events());
    int progress = 0;
    owned->onReadProgress = [&](std::uint64_t, std::uint64_t) {
        ++progress;
        // The count comes first because the reset may destroy this very lambda and its captures.
        // The completion due in the same frame must then be dropped.
        owned.reset();
    };
    owned->onComplete = [] { FAIL() << "destroyed stream reported"; };
    owned->openRead("list.xml");
    h.stepFrames(3);
    EXPECT_EQ(progress, 1);

    // A write dropped unclosed still puts its content in place.
    owned = std::make_unique<FileStream>(storage, h.runtime().events());
    owned->openWrite("kept");
    owned->writeText("data");
    // Destroying the stream finishes the write as close does, although no frame has run; only
    // discard gives the content up.
    owned.reset();
    h.stepFrames(1);
    EXPECT_EQ(contents(storage.root() / "kept"), "data");
}

TEST(StorageFolder, ExistsAndDelete) {
    Harness h;
    StorageFolder& storage = h.runtime().storage();
    EXPECT_TRUE(std::filesystem::is_directory(storage.root()));
    put(storage.root() / "42.png", "icon");
    EXPECT_TRUE(storage.exists("42.png"));
    std::string error;
    EXPECT_TRUE(storage.remove("42.png", error));
    EXPECT_FALSE(storage.exists("42.png"));
    // Removing a file that is not there fails, and the message names it.
    EXPECT_FALSE(storage.remove("42.png", error));
    EXPECT_NE(error.find("42.png"), std::string::npos);
    EXPECT_FALSE(storage.remove("../42.png", error));
}

TEST(StorageFolder, LeftoversOfAKilledWriteAreSweptAway) {
    Harness h;
    const auto root = h.runtime().storage().root();
    put(root / (std::string(AtomicFile::kTempPrefix) + "save-1-1"), "half");
    put(root / "save", "whole");
    // Constructing a folder over the same root does the sweeping: the file with the temporary
    // prefix goes and "save" stays.
    StorageFolder again(root);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root), {}), 1);
    EXPECT_TRUE(again.exists("save"));
}

}  // namespace
}  // namespace platform
