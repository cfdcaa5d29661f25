#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/display/RenderBackend.h"

// Draws through an SDL_Renderer with SDL_RenderGeometry, so nested rotation and scale are exact.
// Rectangles whose sides run along the axes are blitted instead, which is far faster on SDL's
// software renderer; there, pictures turned by quarter turns or mirrored, and smoothed pictures
// drawn scaled, are blitted from copies of their texels as they are drawn (see TexelCopies): that
// renderer mistakes turned quads for mirrored, stretched copies, and scales at every draw. Also
// there, a picture turned by any other angle is drawn by SDL's turned copy rather than as two
// triangles: both take the nearest texel, and the copy costs a third of the time. And there,
// blits of wholly opaque texels, drawn normally and untinted, are plain copies (the same pixels),
// and the painter learns which texels are opaque (see opaqueTexels). Drawing a headless frame,
// untinted, unscaled blits drawn normally or plainly are written into its pixels here (see
// DirectBlit), skipping clear runs of texels and copying opaque ones, with SDL's own pixels.
// Pictures turned by other angles, drawn normally and untinted, are drawn into its pixels in one
// pass, each pixel showing the texel under its centre (see TurnedBlit).
// The renderer belongs to the caller and must outlive this backend and every texture it made.

namespace platform::display {

class OpaqueTexels;
class SdlTexture;
struct PixelArea;

class SdlRenderBackend final : public RenderBackend {
  public:
    explicit SdlRenderBackend(SDL_Renderer* renderer);
    ~SdlRenderBackend() override;

    std::unique_ptr<BackendTexture> createTexture(const platform::Image& image) override;
    void drawTriangles(const DrawState& state, std::span<const Vertex> vertices,
                       std::span<const int> indices) override;
    void pushClip(const Rectangle& rect) override;
    void popClip() override;
    int liveTextureCount() const override { return *mLiveTextures; }
    // Known on the software renderer only; the accelerated one always answers no.
    bool opaqueTexels(BackendTexture& texture, const PixelRect& texels) override;
    // On the software renderer drawing directly: the opaque core of an upright picture drawn at
    // its own size, or scaled smoothly from a copy already made.
    std::optional<PixelRect> opaqueCore(const DrawState& state, const Vertex (&quad)[4]) override;

    SDL_Renderer* renderer() const { return mRenderer; }

  private:
    // How a quad's texels reach its rectangle on the screen.
    struct Blit {
        SDL_Rect dst;
        SDL_Rect src;  // in the texture's texels
        Rgba8 color;
        std::uint8_t orientation = 0;  // see TexelCopies
        bool copied = false;           // from a copy of the texels, not the texture itself
        bool opaque = false;           // every texel blitted is known to be opaque
        OpaqueTexels* runs = nullptr;  // what is known of the texels blitted from
    };
    // A picture turned by an angle that is no quarter turn, neither mirrored nor slanted.
    struct Turn {
        SDL_Rect src;  // in the texture's texels
        SDL_Rect dst;  // the picture before it is turned about its centre
        double degrees = 0;
        Rgba8 color;
    };
    // On SDL's software renderer drawing into a surface it was told of (see SoftwareSurfaces),
    // blending as PixelBlend does, with no texture as its target and neither scale nor offset:
    // the surface's pixels and the clip within them, once what SDL was asked to draw so far is
    // drawn. False elsewhere.
    bool directTarget(PixelArea* target);
    enum class QuadKind { Blit, Turned, Triangles, SeparateTriangles };
    QuadKind classify(std::span<const Vertex> vertices, std::span<const int> six,
                      const SdlTexture* texture, Blit* blit, Turn* turn) const;
    // On the software renderer: whether the quad is such a picture, and how SDL turns it.
    bool classifyTurned(const Vertex& p0, const Vertex& p1, const Vertex& p2, const Vertex& p3,
                        const SdlTexture& texture, Turn* turn) const;
    void drawTurned(const Turn& turn, SdlTexture& texture, const DrawState& state);
    // The texture, or a copy of the texels turned or scaled as they are drawn (then `blit.src`
    // becomes the copy's rectangle); null when a turned copy cannot be made.
    SDL_Texture* copyFor(SdlTexture& texture, const DrawState& state, Blit& blit);
    bool insideClip(const SDL_Rect& rect) const;
    bool insideFrame(const SDL_Rect& rect) const;
    // `texture` is the one drawn from, whose texels `source` holds unless the blit is `copied`;
    // null for a fill.
    void drawRect(const Blit& blit, SDL_Texture* source, SdlTexture* texture,
                  const DrawState& state);
    // Into the frame's pixels, where they are drawn as SDL would draw them (see DirectBlit):
    // fills; untinted, unscaled blits drawn normally or plainly; tinted blits drawn normally and
    // added ones, also scaled where they are not cut, by the nearest texel (or smoothed, where
    // they show a single colour).
    // False when it is left to SDL.
    bool drawDirectly(const Blit& blit, SDL_Texture* source, SdlTexture* texture,
                      const DrawState& state);
    // A smoothed blit scaled to a size not kept as a copy, wholly inside the clip: scaled as SDL
    // scales it, then drawn directly. False when it is left to SDL.
    bool drawScaledOnce(const Blit& blit, SdlTexture& texture, const DrawState& state);
    // The largest of the state's covers drawn after the quad at `position`, or null.
    const PixelRect* laterCover(const DrawState& state, std::size_t position) const;
    // `draw` for each part of the target's area outside the cover of a later quad (mCover): up
    // to four parts, each drawn as its part of the whole would be.
    template <typename Draw>
    void drawUncovered(const PixelArea& target, Draw draw) const;
    void addToRun(std::span<const Vertex> vertices, std::span<const int> indices, bool separate);
    void drawRun(const SdlTexture* texture);
    void applyClip();

    SDL_Renderer* mRenderer;
    bool mSoftware = false;
    bool mBlendsLikePixelBlend = false;
    std::vector<SDL_Rect> mClips;
    std::vector<Vertex> mSplit;
    // The triangles waiting to be drawn between blits, with their own copies of the vertices
    // (SDL checks every vertex it is given, not only those the indices use).
    std::vector<Vertex> mRunVertices;
    std::vector<int> mRunIndices;
    struct RunSlot {
        std::uint64_t run = 0;
        int index = 0;
    };
    // Where each vertex of the batch being drawn sits in the run, if the run holds it.
    std::vector<RunSlot> mRunSlotOf;
    std::uint64_t mRunNumber = 1;
    std::vector<int> mSequential;
    // The cover that a later quad makes over the quad being drawn (see laterCover), or null.
    const PixelRect* mCover = nullptr;
    // Texels scaled for one draw (see drawScaledOnce), kept for the next.
    std::vector<std::uint8_t> mScaled;
    // Shared with the textures, which may outlive the backend's counting.
    std::shared_ptr<int> mLiveTextures = std::make_shared<int>(0);
};

}  // namespace platform::display
