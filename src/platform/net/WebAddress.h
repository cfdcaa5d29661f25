#pragma once

#include <string>
#include <string_view>

// The only addresses the network layer fetches and the browser opener hands on: http or https
// with a host, and nothing a program could read as something else (control characters, a leading
// "-" that a command line takes for an option).

namespace platform::net {

// False, with the reason in error, when the address is refused.
bool checkWebAddress(std::string_view address, std::string& error);

}  // namespace platform::net
