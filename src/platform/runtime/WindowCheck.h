#pragma once

#include <optional>
#include <string>
#include <string_view>

// Whether a window made now would be seen. Without a display SDL falls back to video drivers that
// draw nowhere, and a window made on one of them would run unseen until it was killed.

namespace platform {

// The video drivers whose windows nobody sees.
bool drawsNowhere(std::string_view videoDriver);

// Starts the video system to learn which driver it takes, and stops it again. Gives the reason a
// window would not be seen, in one line, or nothing when it would be.
std::optional<std::string> unseenWindowReason();

}  // namespace platform
