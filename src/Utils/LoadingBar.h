#pragma once

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

// The progress bar of both loading screens (the catalogue's at start-up and the loading screen):
// the picture "BarLoading" of "atlas_loadingbar" and above it its fill "BarLoadingMask", a
// clipped image whose drawn width grows from the bar's left edge as the work goes on.

namespace velmora {

class ScrollImage;

class LoadingBar {
  public:
    enum class Anchor {
        TopLeft,  // (x, y) is the pictures' top-left corner
        Centre,   // (x, y) is their centre, about which they are pivoted
    };

    LoadingBar() = default;

    // Adds the bar and its empty fill to `parent`, the fill in front. "atlas_loadingbar" must be
    // loaded; without it there is a bar without a picture and no fill (the atlas's failure has
    // been logged where it was loaded).
    static LoadingBar add(platform::display::DisplayObjectContainer& parent, float x, float y,
                          Anchor anchor);

    // The bar picture's width: a full fill.
    double width() const { return mWidth; }
    // The fill's drawn width, 0..width().
    double fill() const;
    void setFill(double drawnWidth);
    bool shown() const { return mBar != nullptr; }

    // Takes both pictures off their parent and disposes them.
    void remove();

  private:
    platform::display::DisplayObjectContainer* mParent = nullptr;
    platform::display::Image* mBar = nullptr;
    ScrollImage* mFill = nullptr;
    double mWidth = 0;
};

}  // namespace velmora
