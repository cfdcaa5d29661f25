#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

// A loopback port that is bound and never listened on, so that a connection to it is refused for
// as long as the object lives, and no other program can take the port meanwhile.

namespace platform::net {

class ClosedPort {
  public:
    ClosedPort() : mSocket(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (mSocket < 0 || ::bind(mSocket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::getsockname(mSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("cannot reserve a loopback port");
        }
        mPort = ntohs(address.sin_port);
    }
    ~ClosedPort() { ::close(mSocket); }
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    int port() const { return mPort; }

  private:
    int mSocket;
    int mPort = 0;
};

}  // namespace platform::net
