#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/EventQueue.h"
#include "platform/runtime/Folder.h"

// The common part of the loaders: a whole file of a folder is read between frames, turned into
// the loader's result, and the completion or the error comes through the event queue. One load at
// a time per loader; a new load or stop() drops the one in flight with its reports. A loader may
// be destroyed or restarted from inside its own handlers.

namespace platform {

class FileLoader {
  public:
    explicit FileLoader(EventQueue& queue);
    virtual ~FileLoader() = default;
    FileLoader(const FileLoader&) = delete;
    FileLoader& operator=(const FileLoader&) = delete;

    void load(const Folder& folder, std::string_view name);
    void stop();
    bool busy() const { return mBusy; }

    std::function<void()> onComplete;
    std::function<void(const std::string& error)> onError;

  protected:
    // Makes the loader's result from the file's bytes; false with error set when it cannot.
    virtual bool accept(std::vector<std::uint8_t> bytes, std::string& error) = 0;

  private:
    void finish(const std::filesystem::path& path);
    void report(bool ok, const std::string& error);

    EventQueue& mQueue;
    std::shared_ptr<char> mAlive = std::make_shared<char>();
    std::uint64_t mSession = 0;
    bool mBusy = false;
};

}  // namespace platform
