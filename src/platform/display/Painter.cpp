#include "platform/display/Painter.h"

#include <algorithm>
#include <cmath>

namespace platform::display {

Rgba8 toRgba(std::uint32_t rgb, float alpha) {
    auto a = std::uint8_t(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
    return {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), a};
}

void Painter::prepare(const Texture* texture, const std::shared_ptr<const TextureRoot>* cachedRoot,
                      BlendMode blend, bool smoothing) {
    const TextureRoot* root =
        cachedRoot ? cachedRoot->get() : (texture ? &texture->root() : nullptr);
    if (blend == BlendMode::Auto && !mRecording) {
        blend = BlendMode::Normal;
    }
    if (!root) {
        // Sampling means nothing without a texture; let such batches merge freely.
        smoothing = true;
    }
    if (mOpen && mRoot == root && mBatch.blend == blend && mBatch.smoothing == smoothing) {
        return;
    }
    flush();
    mOpen = true;
    mRoot = root;
    mBatch.blend = blend;
    mBatch.smoothing = smoothing;
    if (mRecording) {
        mBatch.root = cachedRoot ? *cachedRoot
                      : texture  ? std::shared_ptr<const TextureRoot>(texture->sharedRoot())
                                 : nullptr;
    }
}

void Painter::addQuad(const Texture* texture, BlendMode blend, bool smoothing,
                      const Vertex (&quad)[4]) {
    static constexpr int kQuadIndices[6] = {0, 1, 2, 1, 3, 2};
    addTriangles(texture, blend, smoothing, quad, kQuadIndices);
}

void Painter::addTriangles(const Texture* texture, BlendMode blend, bool smoothing,
                           std::span<const Vertex> vertices, std::span<const int> indices) {
    prepare(texture, nullptr, blend, smoothing);
    int base = int(mBatch.vertices.size());
    mBatch.vertices.insert(mBatch.vertices.end(), vertices.begin(), vertices.end());
    for (int i : indices) {
        mBatch.indices.push_back(base + i);
    }
}

void Painter::addTextureRect(const Texture& texture, const Matrix& matrix, const Rectangle& local,
                             Rgba8 color, BlendMode blend, bool smoothing) {
    const float xs[4] = {local.x, local.right(), local.x, local.right()};
    const float ys[4] = {local.y, local.y, local.bottom(), local.bottom()};
    const float us[4] = {0, 1, 0, 1};
    const float vs[4] = {0, 0, 1, 1};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        Point p = matrix.apply(xs[i], ys[i]);
        quad[i] = Vertex{p.x, p.y, color, texture.rootU(us[i]), texture.rootV(vs[i])};
    }
    addQuad(&texture, blend, smoothing, quad);
}

void Painter::addCache(const MeshCache& cache, const Matrix& m, float alpha, BlendMode blend) {
    for (const CachedBatch& batch : cache.batches) {
        prepare(nullptr, &batch.root, batch.blend == BlendMode::Auto ? blend : batch.blend,
                batch.smoothing);
        int base = int(mBatch.vertices.size());
        for (Vertex v : batch.vertices) {
            Point p = m.apply(v.x, v.y);
            v.x = p.x;
            v.y = p.y;
            if (alpha < 1.0f) {
                v.color.a = std::uint8_t(std::lround(v.color.a * alpha));
            }
            mBatch.vertices.push_back(v);
        }
        for (int i : batch.indices) {
            mBatch.indices.push_back(base + i);
        }
    }
}

void Painter::flush() {
    if (!mOpen || mBatch.vertices.empty()) {
        mOpen = false;
        return;
    }
    if (mRecording) {
        mRecording->batches.push_back(std::move(mBatch));
        mBatch = CachedBatch{};
    } else {
        BackendTexture* handle = mRoot ? mRoot->handle() : nullptr;
        // A disposed or lost texture draws nothing rather than plain colour.
        if (!mRoot || handle) {
            mBackend->drawTriangles(DrawState{handle, mBatch.blend, mBatch.smoothing},
                                    mBatch.vertices, mBatch.indices);
            ++mDrawCalls;
        }
        mBatch.vertices.clear();
        mBatch.indices.clear();
    }
    mOpen = false;
}

}  // namespace platform::display
