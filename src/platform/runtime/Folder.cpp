/*
 * Turns a plain name into a path under the root and reads whole files. Folder::read goes through
 * resolve, so a refused name never reaches the disk, while readWholeFile takes its path as given
 * and does no such check.
 */
#include "platform/runtime/Folder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/runtime/Log.h"

namespace platform {

Folder::Folder(std::filesystem::path root, std::string label)
    : mRoot(std::move(root)), mLabel(std::move(label)) {}

// Two dots are refused anywhere, so "a..b" fails although it names no parent, while ".hidden"
// passes. A NUL would cut the name short once it is handed over as a C string.
bool Folder::isPlainName(std::string_view name) {
    return !name.empty() && name != "." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::optional<std::filesystem::path> Folder::resolve(std::string_view name,
                                                     std::string& error) const {
    if (!isPlainName(name)) {
        error = "refused file name \"" + std::string(name) + "\" in the " + mLabel +
                ": not a plain file name";
        Log::write(error);
        return std::nullopt;
    }
    return mRoot / std::filesystem::path(std::string(name));
}

bool Folder::read(std::string_view name, std::vector<std::uint8_t>& out, std::string& error) const {
    auto path = resolve(name, error);
    return path && readWholeFile(*path, out, error);
}

bool readWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out,
                   std::string& error) {
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = "cannot open " + path.filename().string() + ": " + std::strerror(errno);
        return false;
    }
    // Emptied only once the file is open: a failed open leaves the caller's old content, a failed
    // read leaves the part that was read.
    out.clear();
    std::uint8_t buffer[64 * 1024];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        out.insert(out.end(), buffer, buffer + n);
    }
    // fread returns 0 both at the end and on an error, so only this tells them apart. An empty
    // file succeeds with out empty.
    if (std::ferror(file.get())) {
        error = "cannot read " + path.filename().string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace platform
