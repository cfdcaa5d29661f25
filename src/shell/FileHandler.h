#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Whole-file text writes and reads in the storage folder, both asynchronous, on one file stream.
// Requests wait their turn, so a write never cuts into a read or into another write; of several
// writes to one file that are waiting, only the latest is made, since each holds the whole file.

namespace platform {
class EventQueue;
class StorageFolder;
}  // namespace platform

namespace velmora {

class FileHandler {
  public:
    FileHandler() = delete;

    // The folder the paths name files in and the queue the stream reports through. Attaching
    // again, or detaching, first finishes what is waiting as detach() does.
    static void attach(platform::StorageFolder& folder, platform::EventQueue& queue);
    // Puts in place the write under way and the latest waiting write of each file at once, so
    // that nothing asked for is lost at shutdown; waiting reads are dropped.
    static void detach();

    // Writes the text as the file's whole new content. The old content stays in place until the
    // new one is complete.
    static void saveFileTo(std::string_view path, std::string data);
    // Reads the whole file, sets DATA and calls onComplete through the event queue. A file that
    // cannot be opened or read is logged and calls onComplete all the same, with DATA empty, so
    // that whoever waits for it goes on.
    static void loadFileFrom(std::string_view path, std::function<void()> onComplete);
    // The content of the last completed read; empty while a read is under way.
    static const std::string& DATA();

    // Copies kept aside of one file, "<path>.damaged1" (the oldest) to "<path>.damaged3".
    static constexpr int KEPT_COPIES = 3;
    // Moves whatever stands at the path (a file, a folder, a link) out of the way at once, so that
    // a write to the path cannot destroy what it held: to the first free copy name or, when all
    // are taken, to the last one after the oldest copy is dropped and the others have moved down
    // a number. Gives the new name, or nothing with the reason in error; then what stood at the
    // path still stands there.
    static std::optional<std::string> keepAside(std::string_view path, std::string& error);

    // A write or read is under way or waiting.
    static bool busy();
};

}  // namespace velmora
