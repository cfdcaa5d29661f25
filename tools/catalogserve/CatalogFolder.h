#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/net/server/LoopbackServer.h"

// Serves a catalogue kept in a folder the way the catalogue server lays it out: the folder's
// productsEngPlayStore.txt at the product list's path, and every file of its Images folder
// below the image path. The server's root answers too, for the game's reachability probes.

namespace catalogserve {

inline constexpr const char* kListFile = "productsEngPlayStore.txt";
inline constexpr const char* kListPath = "/pageDbMobile/v.2.1/productsEngPlayStore.txt";
inline constexpr const char* kImagePath = "/pageDbMobile/Images/";

// The folder the build puts the sample catalogue in, beside the programs.
std::filesystem::path sampleFolder(const std::filesystem::path& buildRoot);

// Routes the folder's files; false, with the reason, when the list cannot be read. Returns the
// number of icons routed in `icons`.
bool serveCatalogFolder(platform::net::LoopbackServer& server, const std::filesystem::path& folder,
                        std::size_t& icons, std::string& error);

}  // namespace catalogserve
