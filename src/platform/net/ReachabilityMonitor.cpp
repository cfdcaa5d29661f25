/*
 * Runs a cycle of header-only requests against one address. probe() starts a load, its completion
 * or error arrives in probed(), which arms a one-tick timer, and the tick calls probe() again. As
 * the timer is armed only once a probe has ended, the cycle never has two probes in flight.
 */
#include "platform/net/ReachabilityMonitor.h"

#include <utility>

#include "platform/net/HttpLoader.h"

namespace platform::net {

class ReachabilityMonitor::Probe final : public HttpLoader {
  public:
    Probe(HttpClient& client, const HttpOptions& options) : HttpLoader(client, options) {
        setHeadOnly(true);
    }

  private:
    struct Nothing final : Result {};
    Decoder decoder() const override {
        return [](std::vector<std::uint8_t>, std::string&) -> std::unique_ptr<Result> {
            return std::make_unique<Nothing>();
        };
    }
    void accept(std::unique_ptr<Result>) override {}
};

// The interval is in seconds and the timer counts milliseconds, so the default 5.0 becomes 5000.
ReachabilityMonitor::ReachabilityMonitor(HttpClient& client, TimerService& timers,
                                         std::string address, Options options)
    : mProbe(std::make_unique<Probe>(client, options.probe)),
      mTimer(timers, options.interval * 1000.0, 1),
      mAddress(std::move(address)) {
    mProbe->onComplete = [this] { probed(true); };
    // A status outside 2xx is still an answer.
    mProbe->onError = [this](const std::string&) { probed(mProbe->status() != 0); };
    mTimer.setOnTick([this] { probe(); });
}

ReachabilityMonitor::~ReachabilityMonitor() = default;

void ReachabilityMonitor::start() {
    if (mRunning) {
        return;
    }
    mRunning = true;
    mReported = false;
    probe();
}

void ReachabilityMonitor::stop() {
    mRunning = false;
    mProbe->stop();
    mTimer.reset();
}

void ReachabilityMonitor::probe() {
    mProbe->load(mAddress);
}

void ReachabilityMonitor::probed(bool reachable) {
    mTimer.reset();
    mTimer.start();
    // The first answer after start() counts as a change even when it equals the state kept from
    // before a stop().
    const bool changed = !mReported || mAvailable != reachable;
    mReported = true;
    mAvailable = reachable;
    if (changed) {
        // Called through a copy and as the last step, since the handler may replace onStatus or
        // destroy the monitor while it runs.
        auto handler = onStatus;
        if (handler) {
            handler(reachable);
        }
    }
}

}  // namespace platform::net
