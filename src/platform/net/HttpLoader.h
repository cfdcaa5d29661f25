#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/runtime/Lifeline.h"

// The common part of the HTTP loaders: one GET at a time, whose body is turned into the loader's
// result, and whose progress, completion or error comes through the client's report in the event
// queue. A new load or stop() drops the transfer in flight with every report it had left; a
// loader may be stopped, restarted or destroyed from inside any of its handlers. Any status
// outside 2xx is an error whose text holds the status.

namespace platform::net {

struct HttpTransfer;

class HttpLoader {
  public:
    HttpLoader(HttpClient& client, const HttpOptions& options);
    virtual ~HttpLoader();
    HttpLoader(const HttpLoader&) = delete;
    HttpLoader& operator=(const HttpLoader&) = delete;

    // An address other than http or https is refused, reported as an error in the next frame.
    void load(std::string_view url);
    void stop();
    bool busy() const { return mBusy; }

    // The status of the last load's response; 0 until one came, and when none came.
    int status() const { return mStatus; }
    const std::string& url() const { return mUrl; }

    // Used from the next load on.
    const HttpOptions& options() const { return mOptions; }
    void setOptions(const HttpOptions& options) { mOptions = options; }

    std::function<void()> onComplete;
    std::function<void(const std::string& error)> onError;
    // Body bytes received so far, and the length the server gave (0 when it gave none). Each
    // report has more bytes than the last; a body that arrives whole before its frame gets one.
    std::function<void(std::uint64_t loaded, std::uint64_t total)> onProgress;

    // What a loader makes of a body; each loader hands over its own kind.
    struct Result {
        virtual ~Result() = default;
    };
    // Makes the result from the body, or nothing with error set. It may use only what it holds
    // itself, never the loader: it may run on a worker.
    using Decoder =
        std::function<std::unique_ptr<Result>(std::vector<std::uint8_t> body, std::string& error)>;

  protected:
    // Asks for the headers only (the status is all that is wanted).
    void setHeadOnly(bool headOnly) { mHeadOnly = headOnly; }

    // The decoder for the load that starts now, and whether it runs on a worker thread (for work
    // too long for a frame); called on the frame thread.
    virtual Decoder decoder() const = 0;
    virtual bool decodesOnWorker() const { return false; }
    // Keeps the finished load's result, on the frame thread, just before onComplete.
    virtual void accept(std::unique_ptr<Result> result) = 0;

  private:
    friend struct HttpClient::Core;

    void dropTransfer();
    void postRefusal(std::string error);
    // Reports of the load under way: their callers drop those of an earlier load (mSession).
    void reportProgress(std::uint64_t loaded, std::uint64_t total);
    void reportEnd(int status, std::unique_ptr<Result> result, const std::string& error);

    std::weak_ptr<HttpClient::Core> mCore;
    HttpOptions mOptions;
    bool mHeadOnly = false;
    std::unique_ptr<HttpTransfer> mTransfer;
    // Ends with the loader and at each load and stop, so that reports of an earlier load are
    // dropped.
    Lifeline mSession;
    bool mBusy = false;
    int mStatus = 0;
    std::string mUrl;
};

}  // namespace platform::net
