#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpLoader.h"

// What the client and its loaders share: one transfer in flight, owned by its loader and known
// to the client's core until its end has been collected. Only the frame thread touches either;
// a picture's decoder gets its own copy of the body.

namespace platform::net {

struct HttpTransfer {
    struct Outcome {
        std::unique_ptr<HttpLoader::Result> result;
        std::string error;
    };
    enum class Stage { Receiving, Decoding, Ended };

    HttpTransfer() = default;
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Called by curl with body bytes; refuses them (ending the transfer) past the limit or
    // under a status outside 2xx.
    static std::size_t receive(char* data, std::size_t size, std::size_t count, void* self);
    // The body has come, or the transfer failed: decides the outcome or starts decoding.
    void endReceiving(CURLcode code);
    void end(std::string error);

    HttpLoader* loader = nullptr;
    // The load this transfer is for: false once the loader is gone or has started another.
    Lifeline::Watch session;
    std::string url;
    std::weak_ptr<HttpClient::Core> core;

    CURL* easy = nullptr;
    bool inMulti = false;
    std::size_t limit = 0;
    std::vector<std::uint8_t> body;
    std::uint64_t received = 0;
    std::uint64_t total = 0;
    std::uint64_t reported = 0;
    int status = 0;
    // Why receive() refused the body; empty while it has not.
    std::string refusal;
    char curlError[CURL_ERROR_SIZE] = {};

    HttpLoader::Decoder decode;
    bool decodeOnWorker = false;
    Stage stage = Stage::Receiving;
    std::future<Outcome> decoding;
    Outcome outcome;
};

struct HttpClient::Core : std::enable_shared_from_this<HttpClient::Core> {
    Core(EventQueue& queue, bool waitForTransfers);
    ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    // A transfer for the loader's current load, in flight; null with error set when curl cannot
    // make it as asked.
    std::unique_ptr<HttpTransfer> start(HttpLoader& loader, std::string& error);
    // Called as a transfer goes: it is taken out of the multi handle and the list.
    void forget(HttpTransfer& transfer);
    // Drops every transfer without a report; nothing starts afterwards.
    void close();

    void postPump();
    // The queued report: moves the transfers along and reports for them.
    void pump();
    void perform();
    void collectEnded();
    void settleDecoding();
    bool receiving() const;

    EventQueue& queue;
    const bool waitForTransfers;
    bool held = false;
    bool closed = false;
    bool pumpPosted = false;
    CURLM* multi = nullptr;
    // In flight, in the order they started; owned by their loaders.
    std::vector<HttpTransfer*> transfers;
    // Decoding for loads that were dropped; kept until done so that no frame waits for them.
    std::vector<std::future<HttpTransfer::Outcome>> abandoned;
};

}  // namespace platform::net
