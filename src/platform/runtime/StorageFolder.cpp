/*
 * Keeps files in one folder, turning each name into a path with resolve() before touching the
 * disk. Operations report failure through their result, and those that change something also fill
 * an error text. New contents go through AtomicFile and take their final name at commit; the
 * constructor sweeps up temporary files left behind. The mBeforeRename hook can stop both that
 * commit and a plain rename.
 */
#include "platform/runtime/StorageFolder.h"

#include <system_error>

#include "platform/runtime/Log.h"

namespace platform {

namespace fs = std::filesystem;

StorageFolder::StorageFolder(fs::path root) : Folder(std::move(root), "storage folder") {
    std::error_code ec;
    // The parameter hides the method of the same name and has been moved from, hence this->root().
    fs::create_directories(this->root(), ec);
    if (ec) {
        Log::write("cannot make the storage folder " + this->root().string() + ": " + ec.message());
        return;
    }
    // New contents that a killed run never got to rename are of no use to anyone.
    for (const auto& entry : fs::directory_iterator(this->root(), ec)) {
        if (entry.path().filename().string().starts_with(AtomicFile::kTempPrefix)) {
            // A leftover that cannot be removed is passed over without a message.
            fs::remove(entry.path(), ec);
        }
    }
}

bool StorageFolder::exists(std::string_view name) const {
    std::string error;
    auto path = resolve(name, error);
    std::error_code ec;
    // Follows links and accepts regular files only; a folder gives false here but true in
    // occupied().
    return path && fs::is_regular_file(*path, ec);
}

bool StorageFolder::occupied(std::string_view name) const {
    std::string error;
    auto path = resolve(name, error);
    std::error_code ec;
    // Looks at the entry itself without following it, so even a link to nothing counts as taken.
    return path && fs::exists(fs::symlink_status(*path, ec));
}

bool StorageFolder::removeAll(std::string_view name, std::string& error) {
    auto path = resolve(name, error);
    if (!path) {
        return false;
    }
    // remove_all() treats a missing path as success, so absence has to be caught beforehand.
    if (!occupied(name)) {
        error = "cannot delete " + std::string(name) + ": nothing stands there";
        return false;
    }
    std::error_code ec;
    fs::remove_all(*path, ec);
    if (ec) {
        error = "cannot delete " + std::string(name) + ": " + ec.message();
        return false;
    }
    return true;
}

bool StorageFolder::rename(std::string_view from, std::string_view to, std::string& error) {
    auto source = resolve(from, error);
    // The target is resolved only after the source succeeds, so error describes the first failure.
    auto target = source ? resolve(to, error) : std::nullopt;
    if (!target) {
        return false;
    }
    const std::string what = "cannot rename " + std::string(from) + " to " + std::string(to);
    // A filesystem rename may silently replace an existing file, so a taken name is refused first.
    if (occupied(to)) {
        error = what + ": the name is taken";
        return false;
    }
    if (mBeforeRename && !mBeforeRename(*target)) {
        error = what + ": interrupted before rename";
        return false;
    }
    std::error_code ec;
    fs::rename(*source, *target, ec);
    if (ec) {
        error = what + ": " + ec.message();
        return false;
    }
    return true;
}

bool StorageFolder::remove(std::string_view name, std::string& error) {
    auto path = resolve(name, error);
    if (!path) {
        return false;
    }
    std::error_code ec;
    // Folders are refused here; removeAll() takes those.
    if (!fs::is_regular_file(*path, ec)) {
        error = "cannot delete " + std::string(name) + ": no such file";
        return false;
    }
    if (!fs::remove(*path, ec)) {
        error = "cannot delete " + std::string(name) + ": " + ec.message();
        return false;
    }
    return true;
}

bool StorageFolder::writeFile(std::string_view name, std::span<const std::uint8_t> bytes,
                              std::string& error) {
    auto path = resolve(name, error);
    if (!path) {
        return false;
    }
    AtomicFile file(*path);
    // The chain stops at the first failure, so contents that were not fully written never reach
    // commit.
    return file.open(error) && file.write(bytes.data(), bytes.size(), error) &&
           file.commit(mBeforeRename, error);
}

}  // namespace platform
