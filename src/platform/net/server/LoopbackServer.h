#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A small HTTP server on the loopback address with replies scripted by path: status, headers,
// body, a delay before answering, and replies held back until release(). It serves on threads of
// its own and logs every request it gets. For tests of the network layer and for serving a
// sample catalogue on this machine; it never listens beyond 127.0.0.1.
//
// Teardown releases every reply still held, so a server that "never answers" ends with the test.

namespace platform::net {

class LoopbackServer {
  public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
        std::vector<std::pair<std::string, std::string>> headers;
        // Wall-clock seconds between the request and the answer.
        double delay = 0.0;
        // The answer waits for release() before anything of it is sent.
        bool held = false;
        // The headers and this many bytes of the body are sent, then the rest waits for release().
        std::optional<std::size_t> pauseAfter;

        static Reply text(std::string body, int status = 200);
        static Reply bytes(std::vector<std::uint8_t> body, std::string contentType);
        static Reply redirect(std::string location, int status = 302);
    };

    struct Request {
        std::string method;
        // As sent, query included, before any decoding.
        std::string target;
        std::multimap<std::string, std::string> headers;
    };

    // port 0 takes a free one. Throws std::runtime_error when the port cannot be bound.
    explicit LoopbackServer(int port = 0);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const;
    // "http://127.0.0.1:<port>" followed by path.
    std::string url(std::string_view path = "") const;

    // The reply for requests whose path (without the query) is exactly path; replaces an earlier
    // one. Any other path is answered 404.
    void route(const std::string& path, Reply reply);
    void clearRoutes();

    // Lets every reply held now go on.
    void release();

    // Stops listening, as a server going down: held replies are released first. start() listens
    // again on the same port. Throws std::runtime_error when the port cannot be bound again.
    void stop();
    void start();
    bool listening() const;

    std::vector<Request> requests() const;
    // Requests whose target's path is path.
    std::size_t count(std::string_view path) const;
    // Replies handed over for sending; one with a pause once its body has ended (sent, or given
    // up as the client went).
    std::size_t finished() const;

  private:
    struct State;
    std::shared_ptr<State> mState;
};

}  // namespace platform::net
