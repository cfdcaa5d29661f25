#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/display/RenderBackend.h"

// Finds the part of a frame that cannot show: whatever is drawn before opaque rectangles that,
// together, cover the whole visible area. A rectangle counts only where it sets every pixel
// whatever lies below (drawn without blending, or normally in opaque colour: plain, or texels
// known to be opaque shown at their own size), and only with the pixels that every way of
// drawing it fills.

namespace platform::display {

// The pixels a quad along the axes surely fills (its corners in the painter's order: top-left,
// top-right, bottom-left, bottom-right of its texture, in any turn); nothing for other quads.
std::optional<PixelRect> filledPixels(const Vertex (&quad)[4]);

class Occlusion {
  public:
    // An empty area turns the search off.
    void reset(const PixelRect& area);
    bool active() const { return !mArea.isEmpty(); }
    const PixelRect& area() const { return mArea; }

    // An opaque rectangle drawn at `position` in the frame's order of drawing.
    void addCover(std::size_t position, const PixelRect& rect);
    // Nothing drawn before this position shows; 0 when everything may.
    std::size_t hiddenBefore() const;

  private:
    struct Cover {
        std::size_t position;
        PixelRect rect;
    };
    PixelRect mArea;
    std::vector<Cover> mCovers;
    mutable std::vector<PixelRect> mOpen;
    mutable std::vector<PixelRect> mNext;
};

}  // namespace platform::display
