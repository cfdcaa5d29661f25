#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/RenderBackend.h"
#include "platform/display/Texture.h"

// Collects the triangles of one frame into batches of one texture, blend mode and sampling, and
// hands each batch to the backend when the state changes. Tint and alpha travel in the vertex
// colours, so differently tinted images of one texture still share a batch.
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
    explicit Painter(MeshCache& recording) : mRecording(&recording) {}
    ~Painter() { flush(); }
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // `texture` null draws plain colour; the vertices are in output space. Quads take their
    // corners in the order top-left, top-right, bottom-left, bottom-right.
    void addQuad(const Texture* texture, BlendMode blend, bool smoothing, const Vertex (&quad)[4]);
    void addTriangles(const Texture* texture, BlendMode blend, bool smoothing,
                      std::span<const Vertex> vertices, std::span<const int> indices);
    // A rectangle of `local` space showing the whole texture, tinted by `color`.
    void addTextureRect(const Texture& texture, const Matrix& matrix, const Rectangle& local,
                        Rgba8 color, BlendMode blend, bool smoothing);
    // Replays recorded batches through `matrix`, with their opacity multiplied by `alpha`;
    // batches recorded without a blend mode of their own take `blend`.
    void addCache(const MeshCache& cache, const Matrix& matrix, float alpha, BlendMode blend);

    void flush();

    // Batches handed to the backend so far.
    int drawCalls() const { return mDrawCalls; }

  private:
    void prepare(const Texture* texture, const std::shared_ptr<const TextureRoot>* cachedRoot,
                 BlendMode blend, bool smoothing);

    RenderBackend* mBackend = nullptr;
    MeshCache* mRecording = nullptr;
    CachedBatch mBatch;
    const TextureRoot* mRoot = nullptr;
    bool mOpen = false;
    int mDrawCalls = 0;
};

}  // namespace platform::display
