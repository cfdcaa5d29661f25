#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/EventQueue.h"
#include "platform/runtime/Folder.h"
#include "platform/runtime/Lifeline.h"

// The common part of the loaders: a whole file of a folder is read and turned into the loader's
// result on a worker thread, and the completion or the error comes through the event queue, at
// the earliest in the frame after load(). On a virtual clock the report comes in exactly that
// frame, which waits for the worker, so a load takes the same frames in every run; on the
// machine's clock it comes in the first frame that finds the worker done. One load at a time per
// loader; a new load or stop() drops the one in flight with its reports, without waiting for its
// worker. A loader may be destroyed or restarted from inside its own handlers.

namespace platform {

class FileLoader {
  public:
    FileLoader(EventQueue& queue, const Clock& clock);
    virtual ~FileLoader() = default;
    FileLoader(const FileLoader&) = delete;
    FileLoader& operator=(const FileLoader&) = delete;

    void load(const Folder& folder, std::string_view name);
    void stop();
    bool busy() const { return mBusy; }

    std::function<void()> onComplete;
    std::function<void(const std::string& error)> onError;

  protected:
    // What a loader makes of a file; each loader hands over its own kind.
    struct Result {
        virtual ~Result() = default;
    };
    // Runs on the worker: makes the result from the file's bytes, or nothing with error set. It
    // may use only what it holds itself, never the loader.
    using Decoder =
        std::function<std::unique_ptr<Result>(std::vector<std::uint8_t> bytes, std::string& error)>;

    // The decoder for the load that starts now; called on the frame thread.
    virtual Decoder decoder() const = 0;
    // Keeps the finished load's result, on the frame thread, just before onComplete.
    virtual void accept(std::unique_ptr<Result> result) = 0;

  private:
    struct Outcome {
        std::unique_ptr<Result> result;
        std::string error;
    };
    class Delivery;

    void finish(Outcome outcome);
    void report(bool ok, const std::string& error);

    EventQueue& mQueue;
    // Whether a due report waits for its worker: on a virtual clock, where runs must repeat.
    bool mWaitWhenDue;
    // Ends with the loader and at each load and stop, so that reports of a dropped load are not
    // delivered.
    Lifeline mSession;
    bool mBusy = false;
};

}  // namespace platform
