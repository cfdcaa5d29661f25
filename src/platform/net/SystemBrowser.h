#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/net/Browser.h"
#include "platform/runtime/FrameLoop.h"

// Opens addresses with the desktop's opener program (xdg-open), started directly with the address
// as its one argument: no shell ever reads the address. The program's end is collected between
// frames, and an opener that ends in failure writes one log line.

namespace platform::net {

class SystemBrowser final : public Browser {
  public:
    // program is looked up on PATH unless it holds a "/".
    explicit SystemBrowser(FrameLoop& loop, std::string program = "xdg-open");
    ~SystemBrowser() override;

    bool open(const std::string& address, std::string& error) override;

    // Openers started and not yet ended.
    std::size_t running() const { return mChildren.size(); }

  private:
    void collect();

    FrameLoop& mLoop;
    std::string mProgram;
    std::vector<pid_t> mChildren;
    FrameSubscription mCollect;
};

}  // namespace platform::net
