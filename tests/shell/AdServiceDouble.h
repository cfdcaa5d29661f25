#pragma once

#include <string>
#include <vector>

#include "shell/AdService.h"

// An advert service that is there and writes down every call it gets, in order.

namespace velmora {

class RecordingAdService : public AdService {
  public:
    bool available() const override { return true; }
    void setUnitId(const std::string& unitId) override { calls.push_back("unit " + unitId); }
    void setAdMode(bool on) override { calls.push_back(on ? "mode on" : "mode off"); }
    void createBanner(const AdRect& rect) override { calls.push_back("create " + text(rect)); }
    void showBanner(const AdRect& rect) override { calls.push_back("show " + text(rect)); }

    std::vector<std::string> calls;

  private:
    static std::string text(const AdRect& r) {
        return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) +
               "x" + std::to_string(r.height);
    }
};

}  // namespace velmora
