/*
 * Runs HTTP transfers through one libcurl multi handle owned by a shared core. Core::start sets up
 * a transfer and queues a pump; each pump lets curl work, takes over finished bodies and decoded
 * results, queues the next pump while work remains, and only then calls the loaders. A transfer
 * goes from Receiving to Ended, by way of Decoding when a worker decodes its body. Loaders own
 * their transfers while the core lists plain pointers, so a transfer must take itself off that
 * list before it dies.
 */
#include "platform/net/HttpClient.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/net/HttpTransfer.h"
#include "platform/runtime/Worker.h"

namespace platform::net {

namespace {

// How long a frame on a virtual clock sleeps in one wait for the network before it looks again.
constexpr int kPollMilliseconds = 100;

void startCurl() {
    // The local static runs curl's global start once per process; its failure is remembered and
    // throws for every later core too.
    static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!started) {
        throw std::runtime_error("cannot start libcurl");
    }
}

long milliseconds(double seconds) {
    // 0 would mean "no limit" to curl: every transfer keeps a bound.
    return std::max(1L, static_cast<long>(std::lround(std::min(seconds, 86400.0) * 1000.0)));
}

bool isOk(int status) {
    return status >= 200 && status <= 299;
}

bool ready(const std::future<HttpTransfer::Outcome>& f) {
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

// ---- transfer ------------------------------------------------------------------------------

HttpTransfer::~HttpTransfer() {
    // The lock fails once the core is gone or close() has cut the link; then nothing is left to
    // undo there. Otherwise the easy handle must leave the multi handle before it is cleaned up
    // below. A decoder still running is handed to the core, because dropping its future here would
    // make the caller wait for it.
    if (auto c = core.lock()) {
        c->forget(*this);
        if (decoding.valid() && !ready(decoding)) {
            c->abandoned.push_back(std::move(decoding));
        }
    }
    if (easy) {
        curl_easy_cleanup(easy);
    }
}

// Called by curl for each piece of the body. Returning anything but the number of bytes offered
// makes curl abort the transfer, and the text left in refusal then tells endReceiving why.
std::size_t HttpTransfer::receive(char* data, std::size_t size, std::size_t count, void* self) {
    auto& t = *static_cast<HttpTransfer*>(self);
    const std::size_t bytes = size * count;
    long code = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
    if (code >= 300 && code <= 399) {
        return bytes;  // the body of a redirect being followed
    }
    if (!isOk(static_cast<int>(code))) {
        // Nothing of an error page is wanted; the status is the report.
        t.refusal = "HTTP status " + std::to_string(code);
        return 0;
    }
    // Asked with the first piece kept, when the headers are in. Curl gives -1 for an unknown
    // length, which leaves total alone.
    if (t.received == 0) {
        curl_off_t length = -1;
        curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length > 0) {
            t.total = static_cast<std::uint64_t>(length);
        }
    }
    // An announced length above the limit is refused at the first piece; the running sum catches
    // bodies that announce none. With a limit of 4194304 and 4194000 received, a piece of 1000 is
    // refused before it is stored.
    if (t.total > t.limit || t.received + bytes > t.limit) {
        t.refusal = "the body is larger than the limit of " + std::to_string(t.limit) + " bytes";
        return 0;
    }
    t.body.insert(t.body.end(), data, data + bytes);
    t.received += bytes;
    return bytes;
}

void HttpTransfer::end(std::string error) {
    outcome.error = url + ": " + error;
    stage = Stage::Ended;
}

void HttpTransfer::endReceiving(CURLcode code) {
    long response = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response);
    status = static_cast<int>(response);
    // Refusal comes first: for an aborted body curl itself knows only of a write error, which
    // would hide the real reason.
    if (!refusal.empty()) {
        end(refusal);
    } else if (code != CURLE_OK) {
        end(curlError[0] ? std::string(curlError) : std::string(curl_easy_strerror(code)));
    } else if (!isOk(status)) {
        end("HTTP status " + std::to_string(status));
    } else if (decodeOnWorker) {
        stage = Stage::Decoding;
        // The worker gets its own copies and the moved body, never the transfer, which may be
        // destroyed while the decoder runs.
        decoding = startWorker([decode = decode, bytes = std::move(body), where = url]() mutable {
            Outcome o;
            std::string why;
            o.result = decode(std::move(bytes), why);
            if (!o.result) {
                o.error = where + ": " + why;
            }
            return o;
        });
    } else {
        std::string why;
        outcome.result = decode(std::move(body), why);
        if (!outcome.result) {
            end(why);
        }
        stage = Stage::Ended;
    }
    // Frees the bytes of a failed transfer as well, which nobody moved out.
    body = {};
}

// ---- core ----------------------------------------------------------------------------------

HttpClient::Core::Core(EventQueue& q, bool wait) : queue(q), waitForTransfers(wait) {
    startCurl();
    multi = curl_multi_init();
    if (!multi) {
        throw std::runtime_error("cannot make a libcurl multi handle");
    }
}

HttpClient::Core::~Core() {
    // Easy handles must be out of the multi handle before it is cleaned up.
    close();
    abandoned.clear();  // waits for decoders still running: only at shut-down
    curl_multi_cleanup(multi);
}

// Gives null with the reason in error when the transfer cannot start; the half-made transfer then
// cleans up its own easy handle. On success the loader becomes the owner.
std::unique_ptr<HttpTransfer> HttpClient::Core::start(HttpLoader& loader, std::string& error) {
    auto t = std::make_unique<HttpTransfer>();
    t->loader = &loader;
    // Reports check this watch before touching the loader, which may be destroyed or loading
    // something else by then.
    t->session = loader.mSession.watch();
    t->url = loader.mUrl;
    t->core = weak_from_this();
    t->limit = loader.mOptions.maxBodyBytes;
    t->decode = loader.decoder();
    t->decodeOnWorker = loader.decodesOnWorker();
    t->easy = curl_easy_init();
    if (!t->easy) {
        error = t->url + ": cannot make a transfer";
        return nullptr;
    }
    CURL* e = t->easy;
    const HttpOptions& o = loader.mOptions;
    // The protocols are the safety of the whole layer: without them no transfer starts.
    if (curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") != CURLE_OK ||
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") != CURLE_OK ||
        curl_easy_setopt(e, CURLOPT_URL, t->url.c_str()) != CURLE_OK) {
        error = t->url + ": cannot limit the transfer to http and https";
        return nullptr;
    }
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->curlError);
    // Lets collectEnded get from curl's handle back to the transfer. Curl now holds plain pointers
    // to the transfer, so it must not move in memory.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    // Keeps curl from using signals for time-outs, which do not go well with the worker threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, o.maxRedirects > 0 ? 1L : 0L);
    // Negative values are raised to 0 because curl reads -1 as no limit.
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, o.maxRedirects)));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(o.connectTimeout));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, milliseconds(o.totalTimeout));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpTransfer::receive);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Velmora");
    if (loader.mHeadOnly) {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    }
    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
        error = t->url + ": cannot start the transfer";
        return nullptr;
    }
    t->inMulti = true;
    transfers.push_back(t.get());
    postPump();
    return t;
}

void HttpClient::Core::forget(HttpTransfer& t) {
    if (t.inMulti) {
        curl_multi_remove_handle(multi, t.easy);
        t.inMulti = false;
    }
    std::erase(transfers, &t);
}

// Cuts every transfer off without a report. It may run twice, from the client and then from the
// core's destructor; the second run finds the list empty. Resetting t->core keeps the transfer's
// destructor from coming back here, and a loader is touched only while its session lives.
void HttpClient::Core::close() {
    closed = true;
    for (HttpTransfer* t : transfers) {
        if (t->inMulti) {
            curl_multi_remove_handle(multi, t->easy);
            t->inMulti = false;
        }
        if (t->decoding.valid()) {
            abandoned.push_back(std::move(t->decoding));
        }
        t->core.reset();
        t->stage = HttpTransfer::Stage::Ended;
        if (t->session.alive()) {
            t->loader->mBusy = false;
        }
    }
    transfers.clear();
}

void HttpClient::Core::postPump() {
    if (pumpPosted || closed) {
        return;
    }
    pumpPosted = true;
    // The weak pointer keeps a queued pump from holding the core alive; pumpPosted keeps it to one
    // pump in the queue at a time.
    queue.post([weak = weak_from_this()] {
        if (auto core = weak.lock()) {
            core->pump();
        }
    });
}

bool HttpClient::Core::receiving() const {
    return std::any_of(transfers.begin(), transfers.end(), [](const HttpTransfer* t) {
        return t->stage == HttpTransfer::Stage::Receiving;
    });
}

void HttpClient::Core::collectEnded() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        HttpTransfer* t = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
        // Read before the handle is removed, since removing it makes the message invalid.
        const CURLcode code = message->data.result;
        curl_multi_remove_handle(multi, message->easy_handle);
        if (t) {
            t->inMulti = false;
            t->endReceiving(code);
        }
    }
}

void HttpClient::Core::perform() {
    for (;;) {
        int running = 0;
        const CURLMcode code = curl_multi_perform(multi, &running);
        if (code != CURLM_OK) {
            // The multi handle is broken: nothing in it will end by itself.
            for (HttpTransfer* t : transfers) {
                if (t->stage == HttpTransfer::Stage::Receiving) {
                    curl_multi_remove_handle(multi, t->easy);
                    t->inMulti = false;
                    t->end(curl_multi_strerror(code));
                }
            }
            return;
        }
        collectEnded();
        // On the machine's clock one pass is enough. On a virtual clock the loop goes on until no
        // transfer is receiving, bounded by the curl time-outs.
        if (!waitForTransfers || !receiving()) {
            return;
        }
        curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
}

void HttpClient::Core::settleDecoding() {
    for (HttpTransfer* t : transfers) {
        if (t->stage != HttpTransfer::Stage::Decoding) {
            continue;
        }
        // On a virtual clock get() waits for the decoder, so the result comes in this same pump.
        if (waitForTransfers || ready(t->decoding)) {
            t->outcome = t->decoding.get();
            t->stage = HttpTransfer::Stage::Ended;
        }
    }
    std::erase_if(abandoned, [](const auto& f) { return ready(f); });
}

void HttpClient::Core::pump() {
    // Cleared first, or the postPump below would take this pump for one still queued and the
    // transfers would stop moving.
    pumpPosted = false;
    if (closed) {
        return;
    }
    // A handler below may drop the client; the core lasts until this report is over.
    auto self = shared_from_this();
    if (!held) {
        perform();
        settleDecoding();
    }

    // Reports are gathered now and run last, because a handler may start or drop transfers and so
    // change the list being walked.
    std::vector<EventQueue::Report> reports;
    for (auto it = transfers.begin(); it != transfers.end();) {
        HttpTransfer* t = *it;
        HttpLoader* loader = t->loader;
        // One progress report covers all pieces since the last pump: pieces of 1000 and 500 give a
        // single report of 1500. It is queued ahead of the end report.
        if (t->received > t->reported) {
            t->reported = t->received;
            reports.push_back(
                [loader, session = t->session, loaded = t->received, total = t->total] {
                    if (session.alive()) {
                        loader->reportProgress(loaded, total);
                    }
                });
        }
        if (t->stage == HttpTransfer::Stage::Ended) {
            // Boxed: a queued report must be copyable, the result is not.
            auto result =
                std::make_shared<std::unique_ptr<HttpLoader::Result>>(std::move(t->outcome.result));
            reports.push_back([loader, session = t->session, status = t->status, result,
                               error = t->outcome.error] {
                if (session.alive()) {
                    loader->reportEnd(status, std::move(*result), error);
                }
            });
            it = transfers.erase(it);
        } else {
            ++it;
        }
    }
    // Queued before the handlers run, and also for abandoned decoders alone, so that their futures
    // are collected once ready.
    if (!transfers.empty() || !abandoned.empty()) {
        postPump();
    }
    for (auto& report : reports) {
        report();
    }
}

// ---- client --------------------------------------------------------------------------------

HttpClient::HttpClient(EventQueue& queue, const Clock& clock)
    : mCore(std::make_shared<Core>(queue, dynamic_cast<const VirtualClock*>(&clock) != nullptr)) {}

HttpClient::~HttpClient() {
    // Closed explicitly because a running pump may still hold the core; without this it would
    // outlive the client open.
    mCore->close();
}

std::size_t HttpClient::inFlight() const {
    return mCore->transfers.size();
}

void HttpClient::setHeld(bool held) {
    mCore->held = held;
}

bool HttpClient::held() const {
    return mCore->held;
}

}  // namespace platform::net
