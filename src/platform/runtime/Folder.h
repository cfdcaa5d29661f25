#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A folder whose files are named by plain file names: the asset folder, the built-in assets, and
// the base of the storage folder. Names come from callers and, in the catalogue, from server data,
// so a name that could reach outside the folder is refused.

namespace platform {

class Folder {
  public:
    // label names the folder in log lines ("asset folder", "storage folder").
    Folder(std::filesystem::path root, std::string label);
    virtual ~Folder() = default;

    const std::filesystem::path& root() const { return mRoot; }
    const std::string& label() const { return mLabel; }

    // A plain file name: not empty, no '/', no '\\', no "..", no NUL.
    static bool isPlainName(std::string_view name);

    // The path of the named file in this folder. A name that is not plain writes one log line,
    // sets error and gives nothing.
    std::optional<std::filesystem::path> resolve(std::string_view name, std::string& error) const;

    // Reads the whole named file at once; the built-in assets are read this way.
    bool read(std::string_view name, std::vector<std::uint8_t>& out, std::string& error) const;

  private:
    std::filesystem::path mRoot;
    std::string mLabel;
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens a file of a folder for reading, and only a plain file (or a link to one): a named pipe,
// a device or a folder in its place is refused at once, since opening a pipe waits for a writer
// that may never come and a device may never end.
FilePtr openRegularFile(const std::filesystem::path& path, std::string& error);

// Reads a whole file; error gets the reason on failure. Any kind of file that can be read, a pipe
// included: the touch script of a headless run may come from one.
bool readWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out,
                   std::string& error);
// Reads a whole plain file, as openRegularFile opens it.
bool readRegularFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out,
                     std::string& error);

}  // namespace platform
