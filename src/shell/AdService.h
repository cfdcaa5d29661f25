#pragma once

#include <string>

// The advert banner service, a platform extension of mobile devices. Start-up asks whether it is
// there and, if so, sets it up once and shows one banner; nothing it returns is relied on.

namespace velmora {

// A banner's place and size in density-independent units, whole numbers as the service takes them.
struct AdRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const AdRect&) const = default;
};

class AdService {
  public:
    virtual ~AdService() = default;

    virtual bool available() const = 0;
    virtual void setUnitId(const std::string& unitId) = 0;
    virtual void setAdMode(bool on) = 0;
    virtual void createBanner(const AdRect& rect) = 0;
    virtual void showBanner(const AdRect& rect) = 0;
};

// Desktops have no advert service: it says so, and every call does nothing.
class DesktopAdService : public AdService {
  public:
    bool available() const override { return false; }
    void setUnitId(const std::string&) override {}
    void setAdMode(bool) override {}
    void createBanner(const AdRect&) override {}
    void showBanner(const AdRect&) override {}
};

}  // namespace velmora
