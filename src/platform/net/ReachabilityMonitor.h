#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/HttpClient.h"
#include "platform/runtime/Timer.h"

// Watches whether a server answers at an address. A probe asks for the headers only; any HTTP
// response counts as reachable, whatever its status, and no response (refused, unresolved,
// timed out) as unreachable. The first report follows the first probe, then one comes on every
// change. Probes go through the HTTP client like any transfer and are spaced on the runtime's
// logic time, so a run on a virtual clock probes at the same frames every time.

namespace platform::net {

class ReachabilityMonitor {
  public:
    struct Options {
        // Logic seconds from the end of one probe to the start of the next.
        double interval = 5.0;
        HttpOptions probe = probeDefaults();
    };
    static HttpOptions probeDefaults() {
        HttpOptions o;
        o.connectTimeout = 5.0;
        o.totalTimeout = 10.0;
        o.maxBodyBytes = 0;
        return o;
    }

    ReachabilityMonitor(HttpClient& client, TimerService& timers, std::string address,
                        Options options);
    ReachabilityMonitor(HttpClient& client, TimerService& timers, std::string address)
        : ReachabilityMonitor(client, timers, std::move(address), Options{}) {}
    ~ReachabilityMonitor();
    ReachabilityMonitor(const ReachabilityMonitor&) = delete;
    ReachabilityMonitor& operator=(const ReachabilityMonitor&) = delete;

    // The first probe starts at once; its report comes through the event queue. Does nothing
    // while running.
    void start();
    // Nothing is reported after this. The last state is kept; a new start reports again.
    void stop();
    bool running() const { return mRunning; }

    // The last state reported; nothing before the first report.
    std::optional<bool> available() const { return mAvailable; }
    const std::string& address() const { return mAddress; }

    // The monitor may be stopped or destroyed from inside.
    std::function<void(bool available)> onStatus;

  private:
    class Probe;
    void probe();
    void probed(bool reachable);

    std::unique_ptr<Probe> mProbe;
    Timer mTimer;
    std::string mAddress;
    bool mRunning = false;
    bool mReported = false;
    std::optional<bool> mAvailable;
};

}  // namespace platform::net
