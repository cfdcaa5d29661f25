/*
 * Tests that the monitor probes an address at a steady interval and reports whether it answers.
 * Time is the harness's, so the number of stepped frames decides how many probes happen. The first
 * result after a start is reported, and later ones only when they differ from the one before. Each
 * test collects the reports in one list and changes the outcome by stopping and restarting the
 * server.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ClosedPort.h"
#include "platform/net/ReachabilityMonitor.h"
#include "platform/net/server/LoopbackServer.h"
#include "platform/runtime/Harness.h"

namespace platform::net {
namespace {

// Half a second of logic time between probes: 30 frames.
ReachabilityMonitor::Options everyHalfSecond() {
    ReachabilityMonitor::Options o;
    o.interval = 0.5;
    return o;
}

class ReachabilityMonitorTest : public ::testing::Test {
  protected:
    // Gives back a monitor that is not yet started, so a test can replace onStatus or call start()
    // when it suits.
    std::unique_ptr<ReachabilityMonitor> watch(const std::string& address) {
        auto monitor = std::make_unique<ReachabilityMonitor>(
            harness.runtime().network(), harness.runtime().timers(), address, everyHalfSecond());
        monitor->onStatus = [this](bool up) { reports.push_back(up); };
        return monitor;
    }

    Harness harness;
    LoopbackServer server;
    std::vector<bool> reports;
};

TEST_F(ReachabilityMonitorTest, ReportsSoonAfterStartThenEveryChange) {
    auto monitor = watch(server.url("/"));
    monitor->start();
    EXPECT_TRUE(reports.empty());  // never inside start()
    harness.stepFrames(1);
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_EQ(monitor->available(), true);

    harness.stepFrames(100);  // probes go on; nothing changed, so nothing is reported
    EXPECT_EQ(reports, std::vector<bool>{true});
    const auto probes = server.requests();
    // With 30 frames between probes, the 101 frames stepped so far hold four, at about frames 1,
    // 31, 61 and 91.
    EXPECT_EQ(probes.size(), 4u);  // the first and one each half second
    EXPECT_EQ(probes.back().method, "HEAD");
    EXPECT_EQ(probes.back().target, "/");

    server.stop();
    // Longer than the interval of 30 frames, so at least one probe falls after the change.
    harness.stepFrames(40);
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    harness.stepFrames(100);
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));

    // The monitor still probes the address it was built with, so the server has to come back on
    // the same port.
    server.start();
    harness.stepFrames(40);
    EXPECT_EQ(reports, (std::vector<bool>{true, false, true}));
}

TEST_F(ReachabilityMonitorTest, AnyAnswerIsReachableAndNoAnswerIsNot) {
    LoopbackServer::Reply failing = LoopbackServer::Reply::text("down for repairs", 503);
    server.route("/busy", failing);
    ClosedPort nobody;
    struct Case {
        std::string address;
        bool reachable;
    };
    // A 503 or an unknown path still proves that a server answered. An address that cannot be
    // requested at all counts as unreachable.
    const Case cases[] = {
        {server.url("/busy"), true},
        {server.url("/not-here"), true},
        {"http://127.0.0.1:" + std::to_string(nobody.port()) + "/", false},
        {"ftp://127.0.0.1/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        reports.clear();
        auto monitor = watch(c.address);
        monitor->start();
        harness.stepFrames(1);
        EXPECT_EQ(reports, std::vector<bool>{c.reachable});
    }
}

TEST_F(ReachabilityMonitorTest, NothingIsReportedAfterStop) {
    auto monitor = watch(server.url("/"));
    monitor->start();
    monitor->stop();
    // Long enough for the first probe and a repeat, had stop() left either of them pending.
    harness.stepFrames(40);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(monitor->running());

    // Stopped, or destroyed, from inside its own report.
    monitor->onStatus = [&](bool up) {
        reports.push_back(up);
        monitor->stop();
    };
    monitor->start();
    harness.stepFrames(1);
    server.stop();
    harness.stepFrames(40);
    EXPECT_EQ(reports, std::vector<bool>{true});
    // One request in all: the probe cancelled above never got to the server, and none followed the
    // stop from inside the report.
    EXPECT_EQ(server.count("/"), 1u);

    // The report is stored before the reset, as the monitor that owns this handler is gone
    // afterwards.
    monitor->onStatus = [&](bool up) {
        reports.push_back(up);
        monitor.reset();
    };
    server.start();
    monitor->start();  // a new start reports again, even without a change
    harness.stepFrames(40);
    EXPECT_EQ(reports, (std::vector<bool>{true, true}));
    EXPECT_FALSE(monitor);
}

}  // namespace
}  // namespace platform::net
