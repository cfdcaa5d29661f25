/*
 * Checks which web addresses are let through and how an accepted one reaches an outside program.
 * The table test calls checkWebAddress directly; the fixture tests run SystemBrowser on small
 * shell scripts in a folder of their own, then read what the script recorded or what the log says.
 * An opened program is a real process, so those tests step the harness until running() falls to
 * zero before they look at the results. The last test covers the browser a harness run gets, which
 * keeps the addresses in a list.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/Browser.h"
#include "platform/net/SystemBrowser.h"
#include "platform/net/WebAddress.h"
#include "platform/runtime/Harness.h"

namespace platform::net {
namespace {

TEST(WebAddress, OnlyPlainHttpAndHttpsAddressesPass) {
    struct Case {
        // Held as std::string so that the case with a zero byte inside keeps its full length of
        // 22: 20 for the address, then the zero and the x.
        std::string address;
        const char* errorPart;  // null: allowed
    };
    const Case cases[] = {
        {"https://example.com/game?id=7&ref=$(id);`ls`", nullptr},
        {"HTTP://EXAMPLE.COM", nullptr},
        {"http://127.0.0.1:8080/", nullptr},
        {"https://example.com/caf\xC3\xA9", nullptr},
        {"", "empty address"},
        {"javascript:alert(1)", "only http and https"},
        {"file:///etc/passwd", "only http and https"},
        {"ftp://example.com/", "only http and https"},
        {" https://example.com", "only http and https"},
        {"-https://example.com", "begin with \"-\""},
        {"--help", "begin with \"-\""},
        {"https://example.com/\r\nSet-Cookie: x", "control character"},
        {"https://example.com/\nline", "control character"},
        {"https://example.com/\x7F", "control character"},
        {"https://example.com/\xC2\x85", "control character"},
        {std::string("https://example.com/\0x", 22), "control character"},
        {"https://", "no host"},
        {"https:///path", "no host"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        std::string error;
        const bool ok = checkWebAddress(c.address, error);
        EXPECT_EQ(ok, c.errorPart == nullptr) << error;
        if (c.errorPart) {
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
            // The refused address may itself hold line breaks; the reason given for it must stay
            // on one line.
            EXPECT_EQ(error.find_first_of("\r\n"), std::string::npos);
        }
    }
}

// The opener is a stand-in script that writes down how many arguments it got and each of them,
// so a shell between us and the program would show in the record. The scripts sit in the build
// folder, where programs may run, rather than in a temporary folder that may forbid it.
class SystemBrowserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dir());
        // The count comes first, then each argument on its own line, since printf reuses its
        // format. An address split at one space would record 2 and two lines after it.
        writeOpener("opener", "printf '%s\\n' \"$#\" \"$@\" > \"" + record().string() + "\"\n");
        writeOpener("failing", "exit 3\n");
    }
    void TearDown() override { std::filesystem::remove_all(dir()); }

    std::filesystem::path dir() {
        // The process id keeps test programs that run side by side out of each other's folder.
        return std::filesystem::current_path() / ("browser-stand-in-" + std::to_string(::getpid()));
    }
    std::filesystem::path record() { return dir() / "record.txt"; }
    void writeOpener(const std::string& name, const std::string& body) {
        const auto path = dir() / name;
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before it is made executable and run.
        std::ofstream(path) << "#!/bin/sh\n" << body;
        ::chmod(path.c_str(), 0755);
    }
    std::vector<std::string> recorded() {
        std::ifstream in(record());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    // Steps frames until every opener has ended; a started program takes real time to run.
    bool collect(SystemBrowser& browser) {
        // Real time, because the scripts do not run on the harness's clock. One that hangs fails
        // the test after 20 seconds instead of blocking it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (browser.running() > 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            harness.stepFrames(1);
            std::this_thread::yield();
        }
        return true;
    }

    Harness harness;
};

TEST_F(SystemBrowserTest, AGoodAddressReachesTheProgramAsItsOneArgument) {
    SystemBrowser browser(harness.runtime().frameLoop(), (dir() / "opener").string());
    const std::string address = "https://example.com/a b?x=$(touch pwned)&y=`id`;z|w>o";
    std::string error;
    ASSERT_TRUE(browser.open(address, error)) << error;
    ASSERT_TRUE(collect(browser));
    EXPECT_EQ(recorded(), (std::vector<std::string>{"1", address}));
    // A shell would have run the touch command while expanding the address and left this file in
    // the working directory.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_TRUE(harness.log().lines().empty());
}

TEST_F(SystemBrowserTest, RefusedAddressesStartNothing) {
    SystemBrowser browser(harness.runtime().frameLoop(), (dir() / "opener").string());
    for (const char* address :
         {"javascript:alert(1)", "file:///etc/passwd", "", "-https://example.com",
          "https://example.com/\r\nx", "https://example.com/\nx"}) {
        SCOPED_TRACE(address);
        std::string error;
        EXPECT_FALSE(browser.open(address, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(browser.running(), 0u);
    }
    EXPECT_FALSE(std::filesystem::exists(record()));
}

TEST_F(SystemBrowserTest, AProgramThatCannotStartOrFailsIsReported) {
    std::string error;
    // A program that cannot be started is known at once, so open() itself fails. One that starts
    // and then exits with 3 is accepted by open(), and its failure shows only in the log, after
    // collect().
    SystemBrowser missing(harness.runtime().frameLoop(), (dir() / "no-such-opener").string());
    EXPECT_FALSE(missing.open("https://example.com/", error));
    EXPECT_NE(error.find("cannot start"), std::string::npos) << error;

    SystemBrowser failing(harness.runtime().frameLoop(), (dir() / "failing").string());
    ASSERT_TRUE(failing.open("https://example.com/", error));
    ASSERT_TRUE(collect(failing));
    EXPECT_EQ(
        harness.log().countStartingWith((dir() / "failing").string() + " ended with status 3"), 1);
}

TEST(RuntimeBrowser, HeadlessRunsOnlyRecordTheAddresses) {
    Harness harness;
    auto* recording = dynamic_cast<RecordingBrowser*>(&harness.runtime().browser());
    // The cast gives null if the runtime holds another kind of browser; stopping here keeps the
    // calls below off a null pointer.
    ASSERT_NE(recording, nullptr);
    std::string error;
    EXPECT_TRUE(recording->open("https://example.com/more", error));
    EXPECT_FALSE(recording->open("javascript:alert(1)", error));
    EXPECT_EQ(recording->opened(), std::vector<std::string>{"https://example.com/more"});
}

}  // namespace
}  // namespace platform::net
