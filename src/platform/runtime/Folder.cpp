/*
 * Turns a caller's file name into a path below a fixed root and reads what is there into memory.
 * Folder::read sends the name through resolve, then hands the path to readRegularFile, which opens
 * it with openRegularFile and drains it with readAll. readWholeFile shares readAll but opens with
 * fopen, so it accepts other kinds of file. Failures come back as false, null or nullopt, with the
 * reason in error.
 */
#include "platform/runtime/Folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/runtime/Log.h"

namespace platform {

Folder::Folder(std::filesystem::path root, std::string label)
    : mRoot(std::move(root)), mLabel(std::move(label)) {}

bool Folder::isPlainName(std::string_view name) {
    // A lone "." passes the other tests but would name the folder itself. The ".." test looks
    // anywhere in the name, so "a..b" is refused too.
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
    return path && readRegularFile(*path, out, error);
}

namespace {

bool readAll(std::FILE* file, const std::filesystem::path& path, std::vector<std::uint8_t>& out,
             std::string& error) {
    // Earlier contents of out are dropped; after a failed read it keeps the bytes that came before
    // the failure.
    out.clear();
    std::uint8_t buffer[64 * 1024];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        out.insert(out.end(), buffer, buffer + n);
    }
    // fread gives 0 at the end of the file and on an error alike; ferror tells them apart.
    if (std::ferror(file)) {
        error = "cannot read " + path.filename().string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

FilePtr openRegularFile(const std::filesystem::path& path, std::string& error) {
    const std::string name = path.filename().string();
    // Without O_NONBLOCK, opening a pipe would wait here for its writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + name + ": " + std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the answer holds for the very file that is read,
    // even if the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        error = "cannot open " + name + ": " + std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "cannot open " + name + ": " +
                (S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a plain file");
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FilePtr file(::fdopen(fd, "rb"));
    // fdopen takes the descriptor over only on success; an empty FilePtr closes nothing, so it is
    // closed by hand here.
    if (!file) {
        error = "cannot open " + name + ": " + std::strerror(errno);
        ::close(fd);
    }
    return file;
}

bool readWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out,
                   std::string& error) {
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = "cannot open " + path.filename().string() + ": " + std::strerror(errno);
        return false;
    }
    return readAll(file.get(), path, out, error);
}

bool readRegularFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out,
                     std::string& error) {
    FilePtr file = openRegularFile(path, error);
    return file && readAll(file.get(), path, out, error);
}

}  // namespace platform
