#pragma once

#include <string>
#include <vector>

// Opening an address in the system browser. Only http and https addresses without control
// characters are handed on (checkWebAddress); the caller logs a failure in its own words.

namespace platform::net {

class Browser {
  public:
    virtual ~Browser() = default;
    // False, with the reason in error, when the address is refused or no browser could be
    // started. The browser runs on its own: its later end is not waited for.
    virtual bool open(const std::string& address, std::string& error) = 0;
};

// Keeps the addresses it is asked to open and opens none: for tests and headless runs.
class RecordingBrowser final : public Browser {
  public:
    bool open(const std::string& address, std::string& error) override;
    // The addresses that passed the check, in order.
    const std::vector<std::string>& opened() const { return mOpened; }

  private:
    std::vector<std::string> mOpened;
};

}  // namespace platform::net
