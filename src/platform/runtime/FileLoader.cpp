#include "platform/runtime/FileLoader.h"

#include <chrono>

#include "platform/runtime/Worker.h"

namespace platform {

// The report of one load, posted to the queue when the load starts. The worker's future is the
// only thing the two threads share, and only the frame thread reads it. A report that falls due
// before its worker is done (on the machine's clock) posts itself again for the next frame. A
// dropped load's report still runs until its worker is done, so that no frame ever waits for
// work nobody wants.
class FileLoader::Delivery {
  public:
    Delivery(FileLoader& loader, std::future<Outcome> work)
        : mLoader(&loader),
          mSession(loader.mSession.watch()),
          mQueue(&loader.mQueue),
          mWait(loader.mWaitWhenDue),
          mWork(std::make_shared<std::future<Outcome>>(std::move(work))) {}

    void operator()() {
        if (!mWait && mWork->wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            mQueue->post(*this);
            return;
        }
        Outcome outcome = mWork->get();
        if (mSession.alive()) {
            mLoader->finish(std::move(outcome));
        }
    }

  private:
    FileLoader* mLoader;
    Lifeline::Watch mSession;
    // The queue this report is delivered by, so alive whenever the report runs.
    EventQueue* mQueue;
    bool mWait;
    // Shared only because a queued report must be copyable.
    std::shared_ptr<std::future<Outcome>> mWork;
};

FileLoader::FileLoader(EventQueue& queue, const Clock& clock)
    : mQueue(queue), mWaitWhenDue(dynamic_cast<const VirtualClock*>(&clock) != nullptr) {}

void FileLoader::load(const Folder& folder, std::string_view name) {
    // The load before, if any, is dropped.
    mSession.end();
    mBusy = true;
    std::string error;
    auto path = folder.resolve(name, error);
    if (!path) {
        mQueue.post(mSession.guard([this, error] { report(false, error); }));
        return;
    }
    auto work = startWorker([path = *path, decode = decoder()] {
        Outcome outcome;
        std::vector<std::uint8_t> bytes;
        if (!readRegularFile(path, bytes, outcome.error)) {
            return outcome;
        }
        std::string why;
        outcome.result = decode(std::move(bytes), why);
        if (!outcome.result) {
            outcome.error = path.filename().string() + ": " + why;
        }
        return outcome;
    });
    mQueue.post(Delivery(*this, std::move(work)));
}

void FileLoader::stop() {
    mSession.end();
    mBusy = false;
}

void FileLoader::finish(Outcome outcome) {
    if (!outcome.result) {
        report(false, outcome.error);
        return;
    }
    accept(std::move(outcome.result));
    report(true, {});
}

void FileLoader::report(bool ok, const std::string& error) {
    mBusy = false;
    auto handler = onComplete;
    auto failed = onError;
    if (ok) {
        if (handler) {
            handler();
        }
    } else if (failed) {
        failed(error);
    }
}

}  // namespace platform
