#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "platform/display/Geometry.h"
#include "platform/texture/Image.h"

// The narrow interface between the display lists and whatever draws pixels: textures, textured
// triangles and clip rectangles. The SDL renderer is one implementation; a window and a headless
// software surface both go through it.

namespace platform::display {

// 8-bit colour with straight alpha.
struct Rgba8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// A 24-bit 0xRRGGBB colour with an opacity 0..1.
Rgba8 toRgba(std::uint32_t rgb, float alpha);

// The layout matches SDL's vertex so that the SDL backend can hand it over without copying.
struct Vertex {
    float x = 0, y = 0;
    Rgba8 color;
    float u = 0, v = 0;
};

enum class BlendMode : std::uint8_t {
    Auto,    // whatever the parent uses
    Normal,  // alpha blending
    None,    // opaque: the source replaces what is below
    Add,
};

// A texture in the backend's memory. Destroying it frees that memory.
class BackendTexture {
  public:
    virtual ~BackendTexture() = default;
};

// Pixels that a quad drawn later sets whatever lies below them.
struct LaterCover {
    std::size_t position = 0;  // the quad's first index in the painter's order of drawing
    PixelRect rect;
};

struct DrawState {
    BackendTexture* texture = nullptr;  // none: plain coloured triangles
    BlendMode blend = BlendMode::Normal;
    bool smoothing = true;
    // Where the first index drawn stands in the painter's order, and the covers of the quads
    // drawn after it: what a quad would draw under a cover of a later quad may be left out.
    std::size_t position = 0;
    std::span<const LaterCover> covers;
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;

    // Nothing when the backend cannot hold the picture; the reason goes to the log.
    virtual std::unique_ptr<BackendTexture> createTexture(const platform::Image& image) = 0;
    virtual void drawTriangles(const DrawState& state, std::span<const Vertex> vertices,
                               std::span<const int> indices) = 0;
    // Clips are in output pixels and nest: a pushed clip is cut to the one below it.
    virtual void pushClip(const Rectangle& rect) = 0;
    virtual void popClip() = 0;

    // Textures currently held; lets callers and tests see that memory really was freed.
    virtual int liveTextureCount() const = 0;

    // Whether every texel of a rectangle of the texture (in its texels) is wholly opaque; no
    // when the backend cannot tell.
    virtual bool opaqueTexels(BackendTexture&, const PixelRect&) { return false; }

    // The pixels a quad along the axes, drawn with `state` in opaque colour, surely sets whatever
    // lies below, where the backend can tell and they are not the whole quad: a rectangle within
    // it. Nothing otherwise.
    virtual std::optional<PixelRect> opaqueCore(const DrawState&, const Vertex (&)[4]) {
        return std::nullopt;
    }
};

}  // namespace platform::display
