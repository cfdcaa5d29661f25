#pragma once

#include <string>

// Opening a product's link, as the catalogue's rows, icons and tip icon do when tapped: the
// link goes unchanged to the system browser, which opens only http and https addresses. A
// failure writes one line to the debug log and changes nothing else.

namespace velmora {

// False when the link was not opened.
bool openProductLink(const std::string& link);

}  // namespace velmora
