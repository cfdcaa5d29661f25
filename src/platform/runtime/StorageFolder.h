#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/AtomicFile.h"
#include "platform/runtime/Folder.h"

// The application-private storage folder: the save file and the catalogue cache live here. It is
// made when missing. Every write replaces a file whole (see AtomicFile).

namespace platform {

class StorageFolder : public Folder {
  public:
    explicit StorageFolder(std::filesystem::path root);

    // False for a file that is not there and for a refused name.
    bool exists(std::string_view name) const;
    // Whether anything stands under the name: a file, a folder or a link, even one that leads
    // nowhere. False for a refused name.
    bool occupied(std::string_view name) const;
    // Deletes at once; a file that is not there is an error.
    bool remove(std::string_view name, std::string& error);
    // Deletes at once whatever stands under the name, a folder with everything in it (a link, not
    // what it leads to); nothing there is an error.
    bool removeAll(std::string_view name, std::string& error);
    // Gives what stands under `from` the name `to` at once. A name already taken is an error:
    // nothing is replaced.
    bool rename(std::string_view from, std::string_view to, std::string& error);
    // Replaces the file's whole content at once.
    bool writeFile(std::string_view name, std::span<const std::uint8_t> bytes, std::string& error);

    // Asked before every rename the folder makes, that of a write and rename(); returning false
    // makes that rename fail as a crash or a full disk would. Tests use it; the game sets none.
    void setBeforeRename(AtomicFile::BeforeRename hook) { mBeforeRename = std::move(hook); }
    const AtomicFile::BeforeRename& beforeRename() const { return mBeforeRename; }

  private:
    AtomicFile::BeforeRename mBeforeRename;
};

}  // namespace platform
