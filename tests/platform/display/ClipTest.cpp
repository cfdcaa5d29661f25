#include <gtest/gtest.h>

#include "Canvas.h"
#include "platform/display/SdlRenderBackend.h"

namespace platform::display {
namespace {

using testing_display::Canvas;

void fillRect(SdlRenderBackend& backend, const Rectangle& r, Rgba8 colour) {
    const Vertex v[4] = {{r.x, r.y, colour, 0, 0},
                         {r.right(), r.y, colour, 0, 0},
                         {r.x, r.bottom(), colour, 0, 0},
                         {r.right(), r.bottom(), colour, 0, 0}};
    const int indices[6] = {0, 1, 2, 1, 3, 2};
    backend.drawTriangles({nullptr, BlendMode::None, false, 0, {}}, v, indices);
}

// The start-up's band ends where the game's view-port begins; on a screen whose fit puts that edge
// inside a pixel, the two must still meet with no row of the clear colour between them.
TEST(BackendClip, AClippedAreaMeetsAPictureEndingAtTheSameEdgeWithoutAGap) {
    for (float edge : {5.0f, 5.25f, 5.5f, 5.75f}) {
        SCOPED_TRACE(edge);
        Canvas canvas(4, 12);
        SdlRenderBackend backend(canvas.renderer());
        fillRect(backend, {0, -2, 4, edge + 2}, {255, 0, 0, 255});
        backend.pushClip({0, edge, 4, 12 - edge});
        fillRect(backend, {0, 0, 4, 12}, {0, 255, 0, 255});
        backend.popClip();
        for (int y = 0; y < 12; ++y) {
            // A row belongs to the shape its centre lies in.
            const std::uint32_t expected = y + 0.5f < edge ? 0xff0000 : 0x00ff00;
            EXPECT_EQ(canvas.rgb(2, y), expected) << "row " << y;
        }
    }
}

}  // namespace
}  // namespace platform::display
