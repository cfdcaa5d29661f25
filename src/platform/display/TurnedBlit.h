#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/display/DirectBlit.h"
#include "platform/display/OpaqueTexels.h"

// A picture turned about its centre by any angle, drawn normally and untinted straight into
// pixels in memory (texels and pixels both RGBA bytes), in one pass: the software renderer
// would first build a turned copy of the picture and then blend that.
//
// Which pixels, which texels: a pixel is drawn when its centre lies inside the turned
// rectangle, and it shows the texel its centre falls on once the turn is undone (texel i covers
// [i, i + 1), so a centre on the line between two texels takes the right or lower one), as the
// triangle rasteriser and the painter's quads fill theirs. The texel is blended over the pixel
// as blendOver does: a clear one leaves it, an opaque one replaces it. Pixels outside `area` are
// never written. Unturned, or turned by quarter turns onto whole pixels, this gives exactly the
// pixels of an upright blit of the picture (turned).

namespace platform::display {

struct TurnedPicture {
    const std::uint8_t* texels = nullptr;  // the texture's first texel
    int texelPitch = 0;                    // bytes from one row of texels to the next
    SDL_Rect src{};                        // the picture, in the texture's texels
    SDL_Rect dst{};                        // where it stands before it is turned, in pixels
    double degrees = 0;                    // clockwise on the screen, about the centre of `dst`
    // What is known of the same texels' clear and opaque runs, if anything: where the picture is
    // turned only slightly (rows of pixels then meet long runs of texels in one row), clear runs
    // are skipped and opaque ones copied whole. The pixels are the same either way.
    OpaqueTexels* runs = nullptr;
};

void blitTurned(const TurnedPicture& picture, const PixelArea& target);

}  // namespace platform::display
