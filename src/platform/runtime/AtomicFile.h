#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

// Writes a file's whole new content beside it and then puts it in the file's place in one rename,
// so that a program killed mid-write leaves either the old file or the new one, never a part.

namespace platform {

class AtomicFile {
  public:
    // Called after the new content is on disk and before the rename; returning false makes the
    // write fail there, as a crash at that moment would. Tests use it; the game sets none.
    using BeforeRename = std::function<bool(const std::filesystem::path& target)>;

    explicit AtomicFile(std::filesystem::path target);
    // Throws the new content away unless it was committed.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool open(std::string& error);
    bool write(const std::uint8_t* data, std::size_t size, std::string& error);
    // Flushes the new content to disk and renames it over the target.
    bool commit(const BeforeRename& beforeRename, std::string& error);
    void discard();
    bool isOpen() const { return mFd >= 0; }

    // Temporary files start with this; a folder may sweep away those a killed run left behind.
    static constexpr const char* kTempPrefix = ".velmora-tmp-";

  private:
    std::filesystem::path mTarget;
    std::filesystem::path mTemp;
    int mFd = -1;
};

}  // namespace platform
