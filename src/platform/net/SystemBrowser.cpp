/*
 * Starts an external program for each accepted address and reaps it later without blocking. open()
 * checks the address, spawns the child and remembers its pid; when no subscription is active it
 * also hooks collect() to the frame loop, and collect() drops that hook once no child is left.
 * True from open() therefore means only that the program was started: how it ended is known later
 * and goes to the log, not to the caller.
 */
#include "platform/net/SystemBrowser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <utility>

#include "platform/net/WebAddress.h"
#include "platform/runtime/Log.h"

extern char** environ;

namespace platform::net {

namespace {

// posix_spawn's settings for an opener: input from /dev/null, none of our descriptors, the
// default signal mask.
class SpawnSetup {
  public:
    SpawnSetup() {
        posix_spawn_file_actions_init(&mActions);
        posix_spawn_file_actions_addopen(&mActions, 0, "/dev/null", O_RDONLY, 0);
        // Closes everything from descriptor 3 up in the child. Input was replaced above, while
        // output and error output stay shared with this process.
        posix_spawn_file_actions_addclosefrom_np(&mActions, 3);
        posix_spawnattr_init(&mAttributes);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&mAttributes, &none);
        // Without this flag the mask set above is ignored and the child inherits ours.
        posix_spawnattr_setflags(&mAttributes, POSIX_SPAWN_SETSIGMASK);
    }
    ~SpawnSetup() {
        posix_spawnattr_destroy(&mAttributes);
        posix_spawn_file_actions_destroy(&mActions);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    const posix_spawn_file_actions_t* actions() const { return &mActions; }
    const posix_spawnattr_t* attributes() const { return &mAttributes; }

  private:
    posix_spawn_file_actions_t mActions;
    posix_spawnattr_t mAttributes;
};

}  // namespace

SystemBrowser::SystemBrowser(FrameLoop& loop, std::string program)
    : mLoop(loop), mProgram(std::move(program)) {}

SystemBrowser::~SystemBrowser() {
    collect();
}

bool SystemBrowser::open(const std::string& address, std::string& error) {
    if (!checkWebAddress(address, error)) {
        return false;
    }
    SpawnSetup setup;
    // argv wants writable char pointers, so both strings are copied. The copies need to last only
    // until the spawn call returns.
    std::string program = mProgram;
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const bool onPath = mProgram.find('/') == std::string::npos;
    const int failed = onPath ? posix_spawnp(&child, program.c_str(), setup.actions(),
                                             setup.attributes(), argv, environ)
                              : posix_spawn(&child, program.c_str(), setup.actions(),
                                            setup.attributes(), argv, environ);
    // The spawn calls return the error number itself instead of setting errno.
    if (failed != 0) {
        error = "cannot start " + mProgram + ": " + std::strerror(failed);
        return false;
    }
    mChildren.push_back(child);
    if (!mCollect.active()) {
        mCollect = mLoop.on(FramePhase::Completions, [this](double) { collect(); });
    }
    return true;
}

void SystemBrowser::collect() {
    std::erase_if(mChildren, [this](pid_t child) {
        int status = 0;
        // With WNOHANG the call gives 0 while the child still runs, so a frame is never held up.
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == 0) {
            return false;
        }
        if (ended == child && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            Log::write(mProgram + " ended with status " + std::to_string(WEXITSTATUS(status)));
        } else if (ended == child && WIFSIGNALED(status)) {
            Log::write(mProgram + " ended by signal " + std::to_string(WTERMSIG(status)));
        }
        // Also reached when waitpid fails with -1: a pid that cannot be waited for would otherwise
        // stay in the list and keep the subscription alive.
        return true;
    });
    if (mChildren.empty()) {
        mCollect.reset();
    }
}

}  // namespace platform::net
