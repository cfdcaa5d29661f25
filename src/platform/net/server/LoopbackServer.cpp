/*
 * Serves scripted replies with a cpp-httplib server that runs on threads of its own. Each GET goes
 * through serve(), which logs it, copies the matching reply, waits out its delay and hold, and
 * then fills in the response. One mutex guards the routes, the log, the counters and the stopping
 * flag, and one condition variable wakes the replies that wait. The port, the server and its
 * thread are used without that lock, so starting, stopping and asking for the address must not
 * overlap between threads.
 */
#include "platform/net/server/LoopbackServer.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace platform::net {

namespace {
constexpr const char* kHost = "127.0.0.1";
}

struct LoopbackServer::State {
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::map<std::string, Reply, std::less<>> routes;
    std::vector<Request> requests;
    std::size_t finished = 0;
    // Raised by release(); a held reply waits for it to pass the value it found.
    std::uint64_t releases = 0;
    bool stopping = false;

    int port = 0;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;

    void serve(const httplib::Request& req, httplib::Response& res);
    // Waits until the reply may go on; the lock is held.
    void waitForRelease(std::unique_lock<std::mutex>& lock);
    void markFinished();
    void listen(int wantedPort);
    void shutDown();
};

// A count instead of a flag lets one release() free just the replies waiting at that moment: a
// reply that finds the count at 2 goes on when it reaches 3, whatever came before. The wait gives
// up the lock while it sleeps, so other requests and release() itself can get in.
void LoopbackServer::State::waitForRelease(std::unique_lock<std::mutex>& lock) {
    const std::uint64_t seen = releases;
    changed.wait(lock, [&] { return stopping || releases != seen; });
}

// Takes the mutex itself, so it must not be called with the lock held; serve() has left its locked
// block by then.
void LoopbackServer::State::markFinished() {
    std::lock_guard lock(mutex);
    ++finished;
    changed.notify_all();
}

void LoopbackServer::State::serve(const httplib::Request& req, httplib::Response& res) {
    Reply reply;
    {
        // The reply is copied under the lock and used after it is dropped, so a later route() or
        // clearRoutes() does not touch an answer already under way.
        std::unique_lock lock(mutex);
        Request logged{req.method, req.target, {}};
        for (const auto& [name, value] : req.headers) {
            logged.headers.emplace(name, value);
        }
        requests.push_back(std::move(logged));
        changed.notify_all();
        // Without a "?" find gives npos and the whole target is kept, so "/a" and "/a?x=1" both
        // look up "/a".
        const std::string path = req.target.substr(0, req.target.find('?'));
        auto found = routes.find(path);
        if (found == routes.end()) {
            reply = Reply::text("not found", 404);
        } else {
            reply = found->second;
        }
        // Only stopping cuts the delay short. Other notifications wake the wait, but its condition
        // sends it back to sleep for the time left.
        if (reply.delay > 0) {
            changed.wait_for(lock, std::chrono::duration<double>(reply.delay),
                             [&] { return stopping; });
        }
        // The release count is read after the delay, so a release() made during the delay does not
        // free this reply.
        if (reply.held) {
            waitForRelease(lock);
        }
    }
    res.status = reply.status;
    for (const auto& [name, value] : reply.headers) {
        res.set_header(name, value);
    }
    if (!reply.pauseAfter) {
        res.set_content(reply.body, reply.contentType);
        markFinished();
        return;
    }
    // The provider is called after serve() has returned, when reply is gone, so the body is shared
    // with the lambda.
    auto body = std::make_shared<std::string>(std::move(reply.body));
    // Cut to the body's length, so that the first write cannot read past its end.
    const std::size_t pause = std::min(*reply.pauseAfter, body->size());
    res.set_content_provider(
        body->size(), reply.contentType,
        [this, body, pause](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            // The library calls this with the offset reached so far until the full length is out.
            // For 10 bytes and a pause of 4, the call at offset 0 writes 4 bytes, and the call at
            // offset 4 waits for the release and then writes the other 6.
            if (offset < pause) {
                return sink.write(body->data() + offset, pause - offset);
            }
            if (offset == pause) {
                std::unique_lock lock(mutex);
                waitForRelease(lock);
            }
            return sink.write(body->data() + offset, body->size() - offset);
        },
        [this](bool) { markFinished(); });
}

// Binds on the calling thread, so a port that cannot be had is thrown to the caller while server
// is still null and listening() stays false. Only a bound server is stored and given its thread.
void LoopbackServer::State::listen(int wantedPort) {
    auto s = std::make_unique<httplib::Server>();
    // One request per connection: a kept connection would hold up stop() for its idle time.
    s->set_keep_alive_max_count(1);
    // One pattern takes every path, so routes can change while the server runs. The library also
    // sends HEAD requests to its GET handlers.
    s->Get(".*", [this](const httplib::Request& req, httplib::Response& res) { serve(req, res); });
    if (wantedPort == 0) {
        port = s->bind_to_any_port(kHost);
        if (port <= 0) {
            throw std::runtime_error("cannot bind the loopback server to a port");
        }
    } else if (!s->bind_to_port(kHost, wantedPort)) {
        throw std::runtime_error("cannot bind the loopback server to port " +
                                 std::to_string(wantedPort));
    } else {
        port = wantedPort;
    }
    {
        // A stop() leaves the flag raised. If it stayed so, delays and holds would pass at once
        // after a restart.
        std::lock_guard lock(mutex);
        stopping = false;
    }
    server = std::move(s);
    thread = std::thread([s = server.get()] { s->listen_after_bind(); });
    // stop() does nothing to a server that has not begun its loop, so it is waited for.
    while (!server->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The flag goes up before the server is stopped and joined: a worker still waiting for a release
// would keep the join from returning. A second call finds no server and does nothing, so the
// destructor may follow stop().
void LoopbackServer::State::shutDown() {
    if (!server) {
        return;
    }
    {
        std::lock_guard lock(mutex);
        stopping = true;
        changed.notify_all();
    }
    server->stop();
    if (thread.joinable()) {
        thread.join();
    }
    server.reset();
}

LoopbackServer::Reply LoopbackServer::Reply::text(std::string body, int status) {
    Reply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

LoopbackServer::Reply LoopbackServer::Reply::bytes(std::vector<std::uint8_t> body,
                                                   std::string contentType) {
    Reply r;
    r.body.assign(body.begin(), body.end());
    r.contentType = std::move(contentType);
    return r;
}

LoopbackServer::Reply LoopbackServer::Reply::redirect(std::string location, int status) {
    Reply r;
    r.status = status;
    r.headers.emplace_back("Location", std::move(location));
    return r;
}

LoopbackServer::LoopbackServer(int port) : mState(std::make_shared<State>()) {
    mState->listen(port);
}

LoopbackServer::~LoopbackServer() {
    mState->shutDown();
}

int LoopbackServer::port() const {
    return mState->port;
}

std::string LoopbackServer::url(std::string_view path) const {
    return "http://" + std::string(kHost) + ":" + std::to_string(mState->port) + std::string(path);
}

void LoopbackServer::route(const std::string& path, Reply reply) {
    std::lock_guard lock(mState->mutex);
    mState->routes[path] = std::move(reply);
}

void LoopbackServer::clearRoutes() {
    std::lock_guard lock(mState->mutex);
    mState->routes.clear();
}

void LoopbackServer::release() {
    std::lock_guard lock(mState->mutex);
    ++mState->releases;
    mState->changed.notify_all();
}

void LoopbackServer::stop() {
    mState->shutDown();
}

// Binds the port found the first time, even if the constructor was given 0, so addresses made
// earlier by url() still lead here.
void LoopbackServer::start() {
    if (!mState->server) {
        mState->listen(mState->port);
    }
}

bool LoopbackServer::listening() const {
    return mState->server != nullptr;
}

// Returns a copy, since the server's threads may add to the log as soon as the lock is gone.
std::vector<LoopbackServer::Request> LoopbackServer::requests() const {
    std::lock_guard lock(mState->mutex);
    return mState->requests;
}

std::size_t LoopbackServer::count(std::string_view path) const {
    std::lock_guard lock(mState->mutex);
    std::size_t n = 0;
    for (const auto& r : mState->requests) {
        // Cuts the query as serve() does; path itself must come without one, or nothing matches.
        if (std::string_view(r.target).substr(0, r.target.find('?')) == path) {
            ++n;
        }
    }
    return n;
}

std::size_t LoopbackServer::finished() const {
    std::lock_guard lock(mState->mutex);
    return mState->finished;
}

}  // namespace platform::net
