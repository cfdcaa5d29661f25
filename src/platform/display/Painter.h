#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/Occlusion.h"
#include "platform/display/RenderBackend.h"
#include "platform/display/Texture.h"

// Collects the triangles of one frame into batches of one texture, blend mode and sampling, and
// hands them to the backend when the frame is done. Tint and alpha travel in the vertex colours,
// so differently tinted images of one texture still share a batch. Given the visible area, it
// leaves out whatever later opaque rectangles cover entirely (see Occlusion.h). A painter can be
// used frame after frame; it keeps its memory.
//
// A painter can also record instead of draw: a flattened container keeps the recorded batches
// (a MeshCache) and replays them, transformed, in later frames.

namespace platform::display {

struct CachedBatch {
    std::shared_ptr<const TextureRoot> root;  // null for plain coloured triangles
    // Auto: the mode of whatever draws the record.
    BlendMode blend = BlendMode::Normal;
    bool smoothing = true;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

struct MeshCache {
    std::vector<CachedBatch> batches;
    bool empty() const { return batches.empty(); }
};

class Painter {
  public:
    explicit Painter(RenderBackend& backend) : mBackend(&backend) {}
    // Replaces what `recording` holds when it flushes what it collected.
    explicit Painter(MeshCache& recording) : mRecording(&recording) {}
    ~Painter() { flush(); }
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // The output pixels the backend's clip lets through, until the next flush; what lies under
    // opaque rectangles that cover all of it is not drawn. Without it everything is drawn.
    void setVisibleArea(const Rectangle& area);

    // `texture` null draws plain colour; the vertices are in output space. Quads take their
    // corners in the order top-left, top-right, bottom-left, bottom-right.
    void addQuad(const Texture* texture, BlendMode blend, bool smoothing, const Vertex (&quad)[4]);
    // Any triangles (the classic list's shapes); they hide nothing below them.
    void addTriangles(const Texture* texture, BlendMode blend, bool smoothing,
                      std::span<const Vertex> vertices, std::span<const int> indices);
    // A rectangle of `local` space showing the whole texture, tinted by `color`.
    void addTextureRect(const Texture& texture, const Matrix& matrix, const Rectangle& local,
                        Rgba8 color, BlendMode blend, bool smoothing);
    // Replays recorded batches through `matrix`, with their opacity multiplied by `alpha`;
    // batches recorded without a blend mode of their own take `blend`.
    void addCache(const MeshCache& cache, const Matrix& matrix, float alpha, BlendMode blend);

    // Hands everything collected to the backend (or the record); returns the draw calls made.
    int flush();

    // Cuts what is drawn after it to a rectangle of output pixels until the matching popClip;
    // clips nest. A recording painter records no clips.
    void pushClip(const Rectangle& rect);
    void popClip();

    // Batches handed to the backend so far.
    int drawCalls() const { return mDrawCalls; }

  private:
    struct Batch {
        const TextureRoot* root;  // null for plain colour
        BlendMode blend;
        bool smoothing;
        std::size_t firstVertex;
        std::size_t firstIndex;  // the batch's indices count from its first vertex
    };

    // Continues the last batch when it has the same state, else starts one.
    void open(const Texture* texture, const std::shared_ptr<const TextureRoot>* cachedRoot,
              BlendMode blend, bool smoothing);
    // Notes the quad whose first index is at `position` when it hides what lies below.
    void noteCover(std::size_t position, const Vertex (&quad)[4]);
    // Where batch `b`'s vertices and indices end.
    std::pair<std::size_t, std::size_t> endOf(std::size_t b) const;
    void record();
    // The opaque cores of large quads (see RenderBackend::opaqueCore), in the order drawn.
    void findLaterCovers(std::size_t hidden);
    void submit();

    RenderBackend* mBackend = nullptr;
    MeshCache* mRecording = nullptr;
    bool mRecorded = false;
    std::vector<Batch> mBatches;
    // Recording only: keeps each batch's texture alive in the record.
    std::vector<std::shared_ptr<const TextureRoot>> mRoots;
    std::vector<Vertex> mVertices;
    std::vector<int> mIndices;
    Occlusion mOcclusion;
    std::vector<LaterCover> mLaterCovers;
    int mDrawCalls = 0;
};

}  // namespace platform::display
