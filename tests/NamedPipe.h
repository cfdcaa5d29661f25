#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

// A named pipe made at a path for a test, with nobody writing to it: opening it to read the usual
// way waits for ever. So that a test of code that must not wait on it fails instead of hanging,
// a guard opens the pipe for writing once, after a while of real time, when a reader still has
// it open; waitedOn() then says so. The guard ends with the pipe.

namespace testing_support {

class NamedPipe {
  public:
    explicit NamedPipe(std::filesystem::path path) : mPath(std::move(path)) {
        if (::mkfifo(mPath.c_str(), 0600) != 0) {
            throw std::runtime_error("cannot make the named pipe " + mPath.string());
        }
        mGuard = std::thread([this] { guard(); });
    }
    ~NamedPipe() {
        {
            std::lock_guard lock(mMutex);
            mDone = true;
        }
        mWake.notify_all();
        mGuard.join();
    }
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    // A reader was still waiting on the pipe when the guard lost patience.
    bool waitedOn() const {
        std::lock_guard lock(mMutex);
        return mWaitedOn;
    }

  private:
    static constexpr std::chrono::seconds kPatience{20};

    void guard() {
        std::unique_lock lock(mMutex);
        if (mWake.wait_for(lock, kPatience, [this] { return mDone; })) {
            return;
        }
        // Opening without waiting succeeds only while a reader has the pipe open; a plain file
        // put in the pipe's place since is left alone.
        const int fd = ::open(mPath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            return;
        }
        struct stat info {};
        mWaitedOn = ::fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode);
        ::close(fd);
    }

    std::filesystem::path mPath;
    mutable std::mutex mMutex;
    std::condition_variable mWake;
    bool mDone = false;
    bool mWaitedOn = false;
    std::thread mGuard;
};

}  // namespace testing_support
