#pragma once

#include <cstddef>
#include <memory>

#include "platform/runtime/Clock.h"
#include "platform/runtime/EventQueue.h"

// The program's HTTP transfers on libcurl's multi interface, moved on from the event queue: while
// a transfer is in flight the client keeps one report queued per frame, which moves every
// transfer along and reports what has happened (progress, completion, error) from inside that
// report, so nothing ever reaches a loader's handlers inside the call that started its work.
//
// On the machine's clock a frame only gives the transfers what is ready and never waits for the
// network. On a virtual clock the report waits until every transfer in flight has ended, so
// virtual time never runs ahead of a transfer: a response, a refusal or a time-out comes in the
// frame after the load, however busy the machine is. Each transfer's wall-clock time-outs bound
// that wait.

namespace platform::net {

// The bounds of one transfer. Time-outs are wall-clock seconds on any clock.
struct HttpOptions {
    double connectTimeout = 10.0;
    double totalTimeout = 30.0;
    // Redirects followed, each to http or https only; one more is an error.
    int maxRedirects = 5;
    // A longer body is refused as soon as its length is known, and never kept whole.
    std::size_t maxBodyBytes = 4 * 1024 * 1024;
};

class HttpClient {
  public:
    HttpClient(EventQueue& queue, const Clock& clock);
    // Transfers still in flight are dropped without a report.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Transfers started and not yet reported, a picture being decoded included.
    std::size_t inFlight() const;

    // While held, no transfer moves and no frame waits for one, so a test can let virtual time
    // pass over a request in flight as over a stalled network. Wall-clock time-outs still count.
    void setHeld(bool held);
    bool held() const;

    struct Core;

  private:
    friend class HttpLoader;
    std::shared_ptr<Core> mCore;
};

}  // namespace platform::net
