/*
 * Gives one request at a time its life: load() ends the previous one, checks the address and
 * starts a transfer, and the outcome comes back through reportProgress and reportEnd. The session
 * ties reports to the load they belong to.
 */
#include "platform/net/HttpLoader.h"

#include <utility>

#include "platform/net/HttpTransfer.h"
#include "platform/net/WebAddress.h"
#include "platform/runtime/Log.h"

namespace platform::net {

HttpLoader::HttpLoader(HttpClient& client, const HttpOptions& options)
    : mCore(client.mCore), mOptions(options) {}

HttpLoader::~HttpLoader() {
    dropTransfer();
}

void HttpLoader::dropTransfer() {
    mTransfer.reset();
}

void HttpLoader::load(std::string_view url) {
    dropTransfer();
    // Ends the old session before start() watches it, so late reports of the previous load are
    // dropped.
    mSession.end();
    mBusy = true;
    mStatus = 0;
    mUrl = std::string(url);
    std::string error;
    if (!checkWebAddress(url, error)) {
        // Posted rather than called, so that onError does not run inside load().
        postRefusal(std::move(error));
        return;
    }
    if (auto core = mCore.lock(); core && !core->closed) {
        mTransfer = core->start(*this, error);
        if (!mTransfer) {
            postRefusal(std::move(error));
        }
        return;
    }
    mBusy = false;
    Log::write("cannot fetch " + mUrl + ": the network client is gone");
}

void HttpLoader::stop() {
    mSession.end();
    dropTransfer();
    mBusy = false;
}

void HttpLoader::postRefusal(std::string error) {
    auto core = mCore.lock();
    if (!core) {
        mBusy = false;
        return;
    }
    core->queue.post(
        mSession.guard([this, error = std::move(error)] { reportEnd(0, nullptr, error); }));
}

void HttpLoader::reportProgress(std::uint64_t loaded, std::uint64_t total) {
    // Copied: the handler may destroy the loader or give it a new one.
    auto handler = onProgress;
    if (handler) {
        handler(loaded, total);
    }
}

void HttpLoader::reportEnd(int status, std::unique_ptr<Result> result, const std::string& error) {
    // The loader is settled before any handler runs, because a handler may call load() again or
    // destroy the loader; no member is touched after it.
    mTransfer.reset();
    mBusy = false;
    mStatus = status;
    auto done = onComplete;
    auto failed = onError;
    if (result) {
        accept(std::move(result));
        if (done) {
            done();
        }
    } else if (failed) {
        failed(error);
    }
}

}  // namespace platform::net
