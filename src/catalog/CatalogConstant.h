#pragma once

// Where CatalogModule::setPosition puts an object in the catalogue's space.

namespace velmora {

class CatalogConstant {
  public:
    CatalogConstant() = delete;

    static constexpr int MID_LEFT = 0;
    static constexpr int MID_CENTER = 1;
    static constexpr int MID_RIGHT = 2;
    static constexpr int TOP_LEFT = 3;
    static constexpr int TOP_CENTER = 4;
    static constexpr int TOP_RIGHT = 5;
    static constexpr int BOTTOM_LEFT = 6;
    static constexpr int BOTTOM_CENTER = 7;
    static constexpr int BOTTOM_RIGHT = 8;
};

}  // namespace velmora
