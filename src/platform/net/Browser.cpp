/*
 * Records each address that passes checkWebAddress and refuses the others, without starting a
 * browser.
 */
#include "platform/net/Browser.h"

#include "platform/net/WebAddress.h"

namespace platform::net {

bool RecordingBrowser::open(const std::string& address, std::string& error) {
    if (!checkWebAddress(address, error)) {
        return false;
    }
    mOpened.push_back(address);
    return true;
}

}  // namespace platform::net
