#include "platform/runtime/FileLoader.h"

namespace platform {

FileLoader::FileLoader(EventQueue& queue) : mQueue(queue) {}

void FileLoader::load(const Folder& folder, std::string_view name) {
    const std::uint64_t session = ++mSession;
    mBusy = true;
    std::weak_ptr<char> alive = mAlive;
    std::string error;
    auto path = folder.resolve(name, error);
    if (!path) {
        mQueue.post([this, alive, session, error] {
            if (!alive.expired() && mSession == session) {
                report(false, error);
            }
        });
        return;
    }
    // The file is read when the report is delivered, so the work never runs inside load().
    mQueue.post([this, alive, session, path = *path] {
        if (!alive.expired() && mSession == session) {
            finish(path);
        }
    });
}

void FileLoader::stop() {
    ++mSession;
    mBusy = false;
}

void FileLoader::finish(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!readWholeFile(path, bytes, error)) {
        report(false, error);
    } else if (!accept(std::move(bytes), error)) {
        report(false, path.filename().string() + ": " + error);
    } else {
        report(true, error);
    }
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
