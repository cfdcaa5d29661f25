// velmora_catalogserve: serves a catalogue folder (the sample catalogue by default) on the
// loopback address, for trying the game's catalogue out on this machine.
//
//   velmora_catalogserve [--port N] [--folder DIR]
//       serves until interrupted and prints the address to give the game (--catalog-url)
//   velmora_catalogserve [--port N] [--folder DIR] -- PROGRAM [ARGS...]
//       serves while PROGRAM runs, started with "--catalog-url ADDRESS" after its arguments,
//       and ends with PROGRAM's exit status

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "CatalogFolder.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: velmora_catalogserve [--port N] [--folder DIR] [-- PROGRAM [ARGS...]]\n");
    return 2;
}

fs::path programFolder(const char* argv0) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::absolute(argv0).parent_path() : self.parent_path();
}

// Runs the program without a shell, with the signals the server keeps for itself given back.
int runProgram(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& a : command) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
    pid_t child = 0;
    const int failed = posix_spawnp(&child, argv[0], nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (failed) {
        std::fprintf(stderr, "velmora_catalogserve: cannot start %s: %s\n", argv[0],
                     std::strerror(failed));
        return 127;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    std::optional<fs::path> folder;
    std::vector<std::string> command;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            command.assign(argv + i + 1, argv + argc);
            break;
        }
        if (a == "--port" && i + 1 < argc) {
            const std::string value = argv[++i];
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), port);
            if (ec != std::errc() || end != value.data() + value.size() || port < 0 ||
                port > 65535) {
                return usage();
            }
        } else if (a == "--folder" && i + 1 < argc) {
            folder = argv[++i];
        } else {
            return usage();
        }
    }
    if (!folder) {
        folder = catalogserve::sampleFolder(programFolder(argv[0]));
    }

    // The server's threads leave these to the main thread, which waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        platform::net::LoopbackServer server(port);
        std::size_t icons = 0;
        std::string error;
        if (!catalogserve::serveCatalogFolder(server, *folder, icons, error)) {
            std::fprintf(stderr, "velmora_catalogserve: %s\n", error.c_str());
            return 1;
        }
        const std::string address = server.url();
        std::printf("velmora_catalogserve: serving %s (%zu icons) at %s\n", folder->c_str(), icons,
                    address.c_str());
        std::fflush(stdout);
        if (!command.empty()) {
            command.push_back("--catalog-url");
            command.push_back(address);
            return runProgram(command);
        }
        std::printf("start the game with --catalog-url %s; Ctrl-C ends\n", address.c_str());
        std::fflush(stdout);
        int signal = 0;
        sigwait(&stopSignals, &signal);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora_catalogserve: %s\n", e.what());
        return 1;
    }
}
