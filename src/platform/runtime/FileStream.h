#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/AtomicFile.h"
#include "platform/runtime/EventQueue.h"
#include "platform/runtime/Lifeline.h"
#include "platform/runtime/StorageFolder.h"

// An asynchronous stream on one file of the storage folder, for reading or for writing. Its work
// is done between frames, a chunk per frame, and every report (progress, end, close, error) comes
// through the event queue, never from inside the call that asked for the work.
//
// A write builds the file's new content beside it; close() puts it in place whole, so the old
// content stays until then and survives a failed or interrupted write. Opening again while open
// closes first; reports still queued for the earlier opening are then dropped. The stream may be
// destroyed, or opened again, from inside any of its handlers.

namespace platform {

class FileStream {
  public:
    FileStream(StorageFolder& folder, EventQueue& queue);
    // An open write is committed; queued reports are dropped.
    ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // Reads only a plain file: anything else in its place (a folder, a pipe, a device) is an
    // error report, and nothing waits for it.
    void openRead(std::string_view name);
    void openWrite(std::string_view name);
    // Queues bytes for writing; bytesPending() counts them until they are written.
    void write(std::span<const std::uint8_t> bytes);
    void writeText(std::string_view text);
    // For a write, puts the new content in place at once. Returns false when that failed; the
    // error is reported as well, and written to *error when given.
    bool close(std::string* error = nullptr);
    // Ends the stream without a report. A write's new content is thrown away: the file stays as
    // it was, and nothing of the write ever shows under its name.
    void discard();

    bool isOpen() const { return mMode != Mode::Closed; }
    std::uint64_t bytesLoaded() const { return mLoaded; }
    std::uint64_t bytesTotal() const { return mTotal; }
    std::size_t bytesPending() const { return mPending.size() - mPendingOffset; }
    // The bytes read so far (taken out of the stream).
    std::vector<std::uint8_t> takeBytes();
    std::string takeText();

    // Read progress; the last report has loaded == total, a zero-byte file included.
    std::function<void(std::uint64_t loaded, std::uint64_t total)> onReadProgress;
    // Everything has been read; follows the last read-progress report.
    std::function<void()> onComplete;
    // Write progress: bytes still waiting to be written. A zero-byte write reports 0 too.
    std::function<void(std::size_t pending)> onWriteProgress;
    // The stream was closed; for a write, the new content is in place.
    std::function<void()> onClose;
    std::function<void(const std::string& error)> onError;

    // Bytes handled per frame.
    static constexpr std::size_t kChunk = 256 * 1024;

  private:
    enum class Mode { Closed, Reading, Writing };
    using Step = void (FileStream::*)();

    void endSession();
    void closeBeforeReopening();
    void post(Step step);
    void postError(std::string error);
    // Calls a handler; false when the stream was destroyed or reopened meanwhile.
    template <typename Handler, typename... Args>
    bool call(const Handler& handler, Args... args);

    void readChunk();
    void flushChunk();
    void reportClose();
    // Writes what is pending and puts the new content in place.
    bool commitWrite(std::string& error);

    StorageFolder& mFolder;
    EventQueue& mQueue;
    // Ends with the stream and with each opening, so that reports of an earlier opening are
    // dropped.
    Lifeline mSession;
    Mode mMode = Mode::Closed;
    std::string mName;

    FilePtr mReadFile;
    std::vector<std::uint8_t> mRead;
    std::uint64_t mLoaded = 0;
    std::uint64_t mTotal = 0;

    std::unique_ptr<AtomicFile> mWriteFile;
    std::vector<std::uint8_t> mPending;
    std::size_t mPendingOffset = 0;
    bool mFlushPosted = false;
};

}  // namespace platform
