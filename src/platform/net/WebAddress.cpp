/*
 * Tests an address as plain text, without parsing the whole of it. The tests run in a fixed order
 * and the first to fail sets the error and ends the check; on success error is left as it was.
 */
#include "platform/net/WebAddress.h"

#include <cctype>

namespace platform::net {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// C0 controls, DEL, and the C1 controls as UTF-8 writes them (0xC2 0x80..0x9F).
bool hasControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            return true;
        }
        // The lead byte decides: 0xC2 0x85 is a C1 control, while 0xC3 0x80 is an ordinary letter
        // and passes.
        if (c == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool checkWebAddress(std::string_view address, std::string& error) {
    if (address.empty()) {
        error = "empty address";
        return false;
    }
    if (address.front() == '-') {
        error = "an address may not begin with \"-\"";
        return false;
    }
    // Done before the tests below, whose messages quote the address, so that no control character
    // gets into an error text.
    if (hasControlCharacter(address)) {
        error = "control character in the address";
        return false;
    }
    std::string_view rest;
    if (startsWithNoCase(address, "http://")) {
        rest = address.substr(7);
    } else if (startsWithNoCase(address, "https://")) {
        rest = address.substr(8);
    } else {
        error = "only http and https addresses are allowed: " + std::string(address);
        return false;
    }
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty()) {
        error = "no host in the address: " + std::string(address);
        return false;
    }
    return true;
}

}  // namespace platform::net
