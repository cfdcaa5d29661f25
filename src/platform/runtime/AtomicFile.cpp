/*
 * Carries one replacement of a file through a temporary sibling: open creates it, write appends to
 * it, commit flushes, closes and renames it, and discard removes it. mFd tells whether writing is
 * possible and mTemp whether a name is left to unlink, so discard can run at any point, the
 * destructor included. A failed write leaves both set; a commit that gets past its not-open check
 * clears both, whether it succeeds or not.
 */
#include "platform/runtime/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {
// Reads errno, so it has to be called right after the call that failed.
std::string reason(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.filename().string() + ": " + std::strerror(errno);
}
}  // namespace

AtomicFile::AtomicFile(std::filesystem::path target) : mTarget(std::move(target)) {}

AtomicFile::~AtomicFile() {
    discard();
}

bool AtomicFile::open(std::string& error) {
    discard();
    static unsigned counter = 0;
    // The sibling shares the target's folder because rename cannot cross file systems. The process
    // id and the counter, which all instances share, keep names apart: the second open in process
    // 42 for save.dat gives a name ending in save.dat-42-2.
    mTemp = mTarget.parent_path() / (std::string(kTempPrefix) + mTarget.filename().string() + "-" +
                                     std::to_string(::getpid()) + "-" + std::to_string(++counter));
    mFd = ::open(mTemp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (mFd < 0) {
        error = reason("cannot create", mTarget);
        return false;
    }
    return true;
}

bool AtomicFile::write(const std::uint8_t* data, std::size_t size, std::string& error) {
    if (mFd < 0) {
        error = "cannot write " + mTarget.filename().string() + ": not open";
        return false;
    }
    // The system may take fewer bytes than offered: if it takes 4 of 10, the next round offers the
    // last 6.
    while (size > 0) {
        ssize_t n = ::write(mFd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = reason("cannot write", mTarget);
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool AtomicFile::commit(const BeforeRename& beforeRename, std::string& error) {
    if (mFd < 0) {
        error = "cannot write " + mTarget.filename().string() + ": not open";
        return false;
    }
    // Flushed before the rename, or a power loss could leave the target's name on content that
    // never reached the disk.
    bool ok = ::fsync(mFd) == 0;
    if (!ok) {
        error = reason("cannot flush", mTarget);
    }
    // Closed even after a failed flush, whose error is then the one kept.
    if (::close(mFd) != 0 && ok) {
        ok = false;
        error = reason("cannot close", mTarget);
    }
    mFd = -1;
    if (ok && beforeRename && !beforeRename(mTarget)) {
        ok = false;
        error = "cannot replace " + mTarget.filename().string() + ": interrupted before rename";
    }
    if (ok && ::rename(mTemp.c_str(), mTarget.c_str()) != 0) {
        ok = false;
        error = reason("cannot replace", mTarget);
    }
    if (!ok) {
        ::unlink(mTemp.c_str());
        mTemp.clear();
        return false;
    }
    mTemp.clear();
    // The rename itself lives in the folder's entry table, which has to reach the disk as well.
    int dir = ::open(mTarget.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The target is already replaced, so a folder that cannot be opened or flushed does not fail
    // the commit.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void AtomicFile::discard() {
    if (mFd >= 0) {
        ::close(mFd);
        mFd = -1;
    }
    if (!mTemp.empty()) {
        ::unlink(mTemp.c_str());
        mTemp.clear();
    }
}

}  // namespace platform
