/*
 * Turns a folder on disk into routes of a LoopbackServer. Each file is read whole into memory
 * before it is routed, so replies carry the content found at the time of the call. The list is
 * required and read before the first route is added; an icon that is unsuitable or unreadable is
 * passed over without an error.
 */
#include "CatalogFolder.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace catalogserve {

namespace fs = std::filesystem;
using platform::net::LoopbackServer;

namespace {

bool readFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    // The empty braces stand for the end-of-stream iterator; an empty file gives an empty string
    // and still counts as read.
    out.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

// Names that need no escaping in a request path, as the sample's are.
bool plainFileName(const std::string& name) {
    if (name.empty() || name.front() == '.') {
        return false;
    }
    for (const char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (!ok) {
            return false;
        }
    }
    return true;
}

std::string contentType(const fs::path& file) {
    // The match is case-sensitive, so "a.PNG" goes out as application/octet-stream.
    const std::string ext = file.extension().string();
    if (ext == ".png") {
        return "image/png";
    }
    if (ext == ".jpg") {
        return "image/jpeg";
    }
    return "application/octet-stream";
}

}  // namespace

fs::path sampleFolder(const fs::path& buildRoot) {
    return buildRoot / "sample-catalog";
}

bool serveCatalogFolder(LoopbackServer& server, const fs::path& folder, std::size_t& icons,
                        std::string& error) {
    std::string list;
    if (!readFile(folder / kListFile, list)) {
        error = "cannot read " + (folder / kListFile).string();
        return false;
    }
    server.route("/", LoopbackServer::Reply::text("a sample catalogue of Velmora\n"));
    server.route(kListPath, LoopbackServer::Reply::text(list));
    icons = 0;
    // With an error code given, a missing Images folder yields an empty range instead of an
    // exception, and the list is served with zero icons.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder / "Images", ec)) {
        const std::string name = entry.path().filename().string();
        std::string bytes;
        if (!entry.is_regular_file() || !plainFileName(name) || !readFile(entry.path(), bytes)) {
            continue;
        }
        server.route(kImagePath + name, LoopbackServer::Reply::bytes(
                                            std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                                            contentType(entry.path())));
        ++icons;
    }
    return true;
}

}  // namespace catalogserve
