/*
 * Turns reads and writes into small steps that the event queue runs one at a time, each step
 * posting its successor until the work is done. Steps and queued reports are guarded by the
 * current session, so ending it cancels whatever is still waiting. Handlers run through one helper
 * that tells the step whether its session survived, and a step touches members afterwards only if
 * it did. Writes gather in a pending buffer that is flushed by chunks, while closing or reopening
 * writes the remainder in one go and commits it.
 */
#include "platform/runtime/FileStream.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/runtime/Log.h"

namespace platform {

FileStream::FileStream(StorageFolder& folder, EventQueue& queue) : mFolder(folder), mQueue(queue) {}

FileStream::~FileStream() {
    std::string error;
    if (mMode == Mode::Writing && !commitWrite(error)) {
        Log::write(error);
    }
}

// Handler and arguments are copied because the handler may replace itself or destroy the stream
// while it runs. The watch is taken first, so the result can be read without touching the stream.
template <typename Handler, typename... Args>
bool FileStream::call(const Handler& handler, Args... args) {
    const Lifeline::Watch session = mSession.watch();
    if (handler) {
        auto copy = handler;
        copy(args...);
    }
    return session.alive();
}

void FileStream::post(Step step) {
    mQueue.post(mSession.guard([this, step] { (this->*step)(); }));
}

void FileStream::postError(std::string error) {
    mQueue.post(mSession.guard([this, error = std::move(error)] { call(onError, error); }));
}

// What was read, with its counts, is left alone, so it can still be taken after close(), until the
// next openRead().
void FileStream::endSession() {
    mSession.end();
    mMode = Mode::Closed;
    mReadFile.reset();
    mWriteFile.reset();
    mPending.clear();
    mPendingOffset = 0;
    mFlushPosted = false;
}

void FileStream::closeBeforeReopening() {
    std::string error;
    if (mMode == Mode::Writing && !commitWrite(error)) {
        // The reports of the earlier opening are dropped with it, so its failure is said here.
        Log::write(error);
    }
    endSession();
}

void FileStream::openRead(std::string_view name) {
    closeBeforeReopening();
    mName = std::string(name);
    mRead.clear();
    mLoaded = 0;
    mTotal = 0;
    std::string error;
    auto path = mFolder.resolve(name, error);
    if (!path) {
        postError(error);
        return;
    }
    mReadFile = openRegularFile(*path, error);
    struct stat info {};
    if (!mReadFile) {
        postError(error);
        return;
    }
    if (::fstat(::fileno(mReadFile.get()), &info) != 0) {
        postError("cannot open " + mName + ": " + std::strerror(errno));
        mReadFile.reset();
        return;
    }
    mTotal = static_cast<std::uint64_t>(info.st_size);
    mMode = Mode::Reading;
    post(&FileStream::readChunk);
}

// A file of exactly two chunks ends on the second read, as mLoaded reaches mTotal, without an
// extra empty one. An empty file reads 0 bytes and reports 0 of 0.
void FileStream::readChunk() {
    std::size_t old = mRead.size();
    mRead.resize(old + kChunk);
    std::size_t n = std::fread(mRead.data() + old, 1, kChunk, mReadFile.get());
    mRead.resize(old + n);
    // An error after part of a chunk was read is still an error: the file was not read whole.
    if (std::ferror(mReadFile.get())) {
        std::string error = "cannot read " + mName + ": " + std::strerror(errno);
        mMode = Mode::Closed;
        mReadFile.reset();
        call(onError, error);
        return;
    }
    mLoaded += n;
    // The file is read as long as it was when opened; one that shrank meanwhile ends early and
    // reports what was actually there.
    const bool atEnd = n < kChunk || mLoaded >= mTotal;
    if (atEnd) {
        mTotal = mLoaded;
    }
    if (!call(onReadProgress, mLoaded, mTotal)) {
        return;
    }
    if (atEnd) {
        mReadFile.reset();
        call(onComplete);
    } else {
        post(&FileStream::readChunk);
    }
}

void FileStream::openWrite(std::string_view name) {
    closeBeforeReopening();
    mName = std::string(name);
    std::string error;
    auto path = mFolder.resolve(name, error);
    if (!path) {
        postError(error);
        return;
    }
    mWriteFile = std::make_unique<AtomicFile>(*path);
    if (!mWriteFile->open(error)) {
        mWriteFile.reset();
        postError(error);
        return;
    }
    mMode = Mode::Writing;
}

// Empty input also posts a flush, which is how a zero-byte write gets its progress report.
void FileStream::write(std::span<const std::uint8_t> bytes) {
    if (mMode != Mode::Writing) {
        postError("cannot write " + (mName.empty() ? std::string("a stream") : mName) +
                  ": not open for writing");
        return;
    }
    mPending.insert(mPending.end(), bytes.begin(), bytes.end());
    if (!mFlushPosted) {
        mFlushPosted = true;
        post(&FileStream::flushChunk);
    }
}

void FileStream::writeText(std::string_view text) {
    write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void FileStream::flushChunk() {
    // Cleared before the handler runs, so a write() made inside it posts the next flush itself;
    // the check at the end then keeps a second one from being queued.
    mFlushPosted = false;
    const std::size_t n = std::min(kChunk, bytesPending());
    std::string error;
    if (!mWriteFile->write(mPending.data() + mPendingOffset, n, error)) {
        endSession();
        call(onError, error);
        return;
    }
    // The offset moves instead of erasing the front of the buffer. With 600 KiB pending, three
    // flushes report 344, 88 and 0 KiB left.
    mPendingOffset += n;
    if (bytesPending() == 0) {
        mPending.clear();
        mPendingOffset = 0;
    }
    if (!call(onWriteProgress, bytesPending())) {
        return;
    }
    if (bytesPending() > 0 && !mFlushPosted) {
        mFlushPosted = true;
        post(&FileStream::flushChunk);
    }
}

// Needs an open write file. A failed write skips the commit, so the target keeps its old content.
bool FileStream::commitWrite(std::string& error) {
    bool ok = mWriteFile->write(mPending.data() + mPendingOffset, bytesPending(), error);
    mPending.clear();
    mPendingOffset = 0;
    return ok && mWriteFile->commit(mFolder.beforeRename(), error);
}

bool FileStream::close(std::string* error) {
    if (mMode == Mode::Closed) {
        return true;
    }
    std::string why;
    bool ok = true;
    if (mMode == Mode::Writing) {
        ok = commitWrite(why);
    }
    // Ended before the report is posted, since a report posted earlier would be dropped with the
    // old session.
    endSession();
    if (ok) {
        post(&FileStream::reportClose);
    } else {
        if (error) {
            *error = why;
        }
        postError(why);
    }
    return ok;
}

void FileStream::discard() {
    endSession();
}

void FileStream::reportClose() {
    call(onClose);
}

std::vector<std::uint8_t> FileStream::takeBytes() {
    std::vector<std::uint8_t> out;
    out.swap(mRead);
    return out;
}

std::string FileStream::takeText() {
    auto bytes = takeBytes();
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace platform
