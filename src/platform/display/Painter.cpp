/*
 * Gathers quads, triangles and recorded meshes into shared vertex and index buffers, cut into
 * batches of one texture root, blend mode and smoothing. A flush either copies the batches into a
 * record or sends them to the backend, then empties everything. Positions in the drawing order are
 * offsets into the index buffer, and the occlusion search uses them to drop what lies wholly below
 * opaque quads. The visible area has to be set before the quads it should judge, and again after
 * each flush, which clears it.
 */
#include "platform/display/Painter.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform::display {

namespace {

// Two triangles sharing the edge between corners 1 and 2, with the corners ordered top-left,
// top-right, bottom-left, bottom-right.
constexpr int kQuadIndices[6] = {0, 1, 2, 1, 3, 2};

// Recognises the pattern above at any offset: 4, 5, 6, 5, 7, 6 is a quad starting at vertex 4.
// Only the indices are looked at, so callers check that the four vertices exist.
bool isQuadAt(std::span<const int> indices, std::size_t i) {
    if (i + 6 > indices.size()) {
        return false;
    }
    int b = indices[i];
    for (int k = 0; k < 6; ++k) {
        if (indices[i + k] != b + kQuadIndices[k]) {
            return false;
        }
    }
    return true;
}

// The texels a quad along the axes shows when it shows them at their own size, as many pixels
// as texels, upright or turned by quarter turns; nothing otherwise.
std::optional<PixelRect> texelsAtOwnSize(const Vertex (&q)[4], int width, int height) {
    auto [minX, maxX] = std::minmax({q[0].x, q[1].x, q[2].x, q[3].x});
    auto [minY, maxY] = std::minmax({q[0].y, q[1].y, q[2].y, q[3].y});
    auto [minU, maxU] = std::minmax({q[0].u, q[1].u, q[2].u, q[3].u});
    auto [minV, maxV] = std::minmax({q[0].v, q[1].v, q[2].v, q[3].v});
    // Texture coordinates run from 0 to 1 over the root, so its size turns them into texels.
    const float left = minU * float(width), right = maxU * float(width);
    const float top = minV * float(height), bottom = maxV * float(height);
    constexpr float kClose = 1e-3f;
    auto same = [](float a, float b) { return std::fabs(a - b) < kClose; };
    const float w = maxX - minX, h = maxY - minY, tw = right - left, th = bottom - top;
    // The second pair of tests admits a quarter turn, where 20 by 10 texels cover 10 by 20 pixels.
    if (!(same(w, tw) && same(h, th)) && !(same(w, th) && same(h, tw))) {
        return std::nullopt;
    }
    // The tolerance absorbs rounding in the coordinates: edges at 15.9998 and 32.0003 give 16 and
    // 32, where plain rounding outwards would take in a texel more on each side.
    return PixelRect{int(std::floor(left + kClose)), int(std::floor(top + kClose)),
                     int(std::ceil(right - kClose)), int(std::ceil(bottom - kClose))};
}

}  // namespace

Rgba8 toRgba(std::uint32_t rgb, float alpha) {
    // Alpha is clamped before scaling, so it always fits a byte; 0.5 gives 127.5 and rounds to
    // 128.
    auto a = std::uint8_t(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
    return {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), a};
}

void Painter::setVisibleArea(const Rectangle& area) {
    // Rounded as the backend rounds its clip.
    mOcclusion.reset(
        {pixelEdge(area.x), pixelEdge(area.y), pixelEdge(area.right()), pixelEdge(area.bottom())});
}

// Makes the last batch one that fits the given state, starting a new one if it differs. Only the
// last batch is compared, since joining an earlier one would change the drawing order. A batch
// holds a plain pointer to its root, which must therefore live until the flush.
void Painter::open(const Texture* texture, const std::shared_ptr<const TextureRoot>* cachedRoot,
                   BlendMode blend, bool smoothing) {
    const TextureRoot* root =
        cachedRoot ? cachedRoot->get() : (texture ? &texture->root() : nullptr);
    // Auto survives only in a record, where addCache later replaces it by the blend mode of the
    // drawing; drawn directly it means normal.
    if (blend == BlendMode::Auto && !mRecording) {
        blend = BlendMode::Normal;
    }
    if (!root) {
        // Sampling means nothing without a texture; let such batches merge freely.
        smoothing = true;
    }
    if (!mBatches.empty()) {
        const Batch& last = mBatches.back();
        if (last.root == root && last.blend == blend && last.smoothing == smoothing) {
            return;
        }
    }
    mBatches.push_back({root, blend, smoothing, mVertices.size(), mIndices.size()});
    // Kept in step with mBatches, entry for entry. The record outlives this flush, so it needs a
    // share in each root rather than the plain pointer.
    if (mRecording) {
        mRoots.push_back(cachedRoot ? *cachedRoot
                         : texture  ? std::shared_ptr<const TextureRoot>(texture->sharedRoot())
                                    : nullptr);
    }
}

// Reads the state from the last batch, so it must be called before another batch is opened. The
// position is the offset of the quad's first index.
void Painter::noteCover(std::size_t position, const Vertex (&quad)[4]) {
    // Drawn without blending, a quad sets its pixels whatever lies below; so does opaque colour
    // drawn normally: plain, or texels the backend knows to be opaque shown at their own size
    // (scaled, the backend's filter makes texels of its own). A texture the backend no longer
    // holds draws nothing.
    const Batch& batch = mBatches.back();
    BackendTexture* handle = batch.root ? batch.root->handle() : nullptr;
    if (batch.root && !handle) {
        return;
    }
    bool normal = batch.blend == BlendMode::Normal &&
                  std::all_of(std::begin(quad), std::end(quad),
                              [](const Vertex& v) { return v.color.a == 255; });
    if (batch.blend != BlendMode::None && !normal) {
        return;
    }
    auto rect = filledPixels(quad);
    if (!rect) {
        return;
    }
    // Without blending even clear texels replace what is below, so only normal drawing of a
    // texture needs its texels checked.
    if (batch.blend == BlendMode::Normal && handle) {
        auto texels = texelsAtOwnSize(quad, batch.root->width(), batch.root->height());
        if (!texels || !mBackend || !mBackend->opaqueTexels(*handle, *texels)) {
            return;
        }
    }
    mOcclusion.addCover(position, *rect);
}

void Painter::addQuad(const Texture* texture, BlendMode blend, bool smoothing,
                      const Vertex (&quad)[4]) {
    open(texture, nullptr, blend, smoothing);
    // Indices count from the batch's first vertex, as the backend is handed one batch's vertices
    // at a time. In a batch that starts at vertex 8, a quad added when the buffer holds 12 gets
    // base 4.
    int base = int(mVertices.size() - mBatches.back().firstVertex);
    std::size_t position = mIndices.size();
    mVertices.insert(mVertices.end(), std::begin(quad), std::end(quad));
    for (int i : kQuadIndices) {
        mIndices.push_back(base + i);
    }
    if (mOcclusion.active()) {
        noteCover(position, quad);
    }
}

// Nothing is noted as a cover here, though findLaterCovers may still recognise quads among the
// indices.
void Painter::addTriangles(const Texture* texture, BlendMode blend, bool smoothing,
                           std::span<const Vertex> vertices, std::span<const int> indices) {
    open(texture, nullptr, blend, smoothing);
    int base = int(mVertices.size() - mBatches.back().firstVertex);
    mVertices.insert(mVertices.end(), vertices.begin(), vertices.end());
    for (int i : indices) {
        mIndices.push_back(base + i);
    }
}

void Painter::addTextureRect(const Texture& texture, const Matrix& matrix, const Rectangle& local,
                             Rgba8 color, BlendMode blend, bool smoothing) {
    // The corners follow the order that kQuadIndices and filledPixels expect.
    const float xs[4] = {local.x, local.right(), local.x, local.right()};
    const float ys[4] = {local.y, local.y, local.bottom(), local.bottom()};
    const float us[4] = {0, 1, 0, 1};
    const float vs[4] = {0, 0, 1, 1};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        Point p = matrix.apply(xs[i], ys[i]);
        // The corners of the texture are converted to coordinates in its root, which is what
        // batches are keyed by and what texelsAtOwnSize measures against.
        quad[i] = Vertex{p.x, p.y, color, texture.rootU(us[i]), texture.rootV(vs[i])};
    }
    addQuad(&texture, blend, smoothing, quad);
}

void Painter::addCache(const MeshCache& cache, const Matrix& m, float alpha, BlendMode blend) {
    const bool identity = m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == 0 && m.ty == 0;
    for (const CachedBatch& batch : cache.batches) {
        if (batch.vertices.empty()) {
            continue;
        }
        open(nullptr, &batch.root, batch.blend == BlendMode::Auto ? blend : batch.blend,
             batch.smoothing);
        // Measured after open, which may have continued an earlier batch; base is then not 0.
        std::size_t firstVertex = mVertices.size();
        std::size_t firstIndex = mIndices.size();
        int base = int(firstVertex - mBatches.back().firstVertex);
        if (identity && alpha >= 1.0f) {
            // An unmoved record at full opacity is taken as it is.
            mVertices.insert(mVertices.end(), batch.vertices.begin(), batch.vertices.end());
        } else {
            for (Vertex v : batch.vertices) {
                Point p = m.apply(v.x, v.y);
                v.x = p.x;
                v.y = p.y;
                if (alpha < 1.0f) {
                    // Scales the recorded opacity rather than replacing it: 200 at an alpha of 0.5
                    // becomes 100.
                    v.color.a = std::uint8_t(std::lround(v.color.a * alpha));
                }
                mVertices.push_back(v);
            }
        }
        for (int i : batch.indices) {
            mIndices.push_back(base + i);
        }
        const Batch& open = mBatches.back();
        // Decided once for the whole batch to spare the scan below: without blending a quad covers
        // at any opacity, drawn normally only if alpha does not lower it.
        bool mayCover =
            open.blend == BlendMode::None || (open.blend == BlendMode::Normal && alpha >= 1.0f);
        if (!mOcclusion.active() || !mayCover) {
            continue;
        }
        std::span<const int> indices = batch.indices;
        // Quads are looked for at multiples of six only, so one that follows an odd number of
        // loose triangles is passed over, which merely hides less.
        for (std::size_t i = 0; i + 6 <= indices.size(); i += 6) {
            if (!isQuadAt(indices, i) || indices[i] < 0 ||
                std::size_t(indices[i]) + 4 > batch.vertices.size()) {
                continue;
            }
            // The recorded indices count from the record's own vertices, hence firstVertex; the
            // vertices are taken from the buffer because there they are already moved and faded.
            const Vertex* v = &mVertices[firstVertex + std::size_t(indices[i])];
            const Vertex quad[4] = {v[0], v[1], v[2], v[3]};
            noteCover(firstIndex + i, quad);
        }
    }
}

// Returns the number of draw calls this flush made, 0 when recording.
int Painter::flush() {
    int calls = 0;
    if (mRecording) {
        // Flushing again with nothing new (the destructor flushes too) keeps the record.
        if (!mRecorded || !mBatches.empty()) {
            // The first flush records even when nothing was added, which empties a record made
            // earlier.
            record();
            mRecorded = true;
        }
    } else {
        int before = mDrawCalls;
        submit();
        calls = mDrawCalls - before;
    }
    mBatches.clear();
    mRoots.clear();
    mVertices.clear();
    mIndices.clear();
    // The covers' positions refer to the index buffer just emptied and would be meaningless for
    // the next quads.
    mOcclusion.reset({});
    return calls;
}

// The end of a batch's vertices and indices: batches lie back to back, so it is where the next one
// starts, or the end of the buffers for the last.
std::pair<std::size_t, std::size_t> Painter::endOf(std::size_t b) const {
    if (b + 1 < mBatches.size()) {
        return {mBatches[b + 1].firstVertex, mBatches[b + 1].firstIndex};
    }
    return {mVertices.size(), mIndices.size()};
}

void Painter::record() {
    // Batches already in the record keep their memory when it is made again.
    std::vector<CachedBatch>& out = mRecording->batches;
    out.resize(mBatches.size());
    for (std::size_t b = 0; b < mBatches.size(); ++b) {
        const Batch& batch = mBatches[b];
        auto [endVertex, endIndex] = endOf(b);
        CachedBatch& cached = out[b];
        cached.root = mRoots[b];
        cached.blend = batch.blend;
        cached.smoothing = batch.smoothing;
        // The slices can be copied unchanged, since the indices already count from the batch's
        // first vertex.
        cached.vertices.assign(mVertices.begin() + std::ptrdiff_t(batch.firstVertex),
                               mVertices.begin() + std::ptrdiff_t(endVertex));
        cached.indices.assign(mIndices.begin() + std::ptrdiff_t(batch.firstIndex),
                              mIndices.begin() + std::ptrdiff_t(endIndex));
    }
}

// Collects large textured quads with an opaque middle, which noteCover may have turned down for
// being scaled or clear at the edges. They hide only part of what lies below, so they are handed
// to the backend with each draw. The list comes out in drawing order.
void Painter::findLaterCovers(std::size_t hidden) {
    mLaterCovers.clear();
    if (!mBackend || !mOcclusion.active()) {
        return;
    }
    // Only a quad of an eighth of the frame or more is worth cutting what lies below it by: each
    // picture drawn before it is drawn in up to four parts.
    const PixelRect& area = mOcclusion.area();
    // For a visible area of 800 by 600 the limit is 60000 pixels, which a quad of 300 by 200 just
    // meets.
    const float large = float(area.right - area.left) * float(area.bottom - area.top) / 8;
    for (std::size_t b = 0; b < mBatches.size(); ++b) {
        const Batch& batch = mBatches[b];
        BackendTexture* handle = batch.root ? batch.root->handle() : nullptr;
        if (!handle || batch.blend != BlendMode::Normal) {
            continue;
        }
        auto [endVertex, endIndex] = endOf(b);
        std::span<const int> indices(mIndices.data() + batch.firstIndex,
                                     endIndex - batch.firstIndex);
        for (std::size_t i = 0; i + 6 <= indices.size(); i += 6) {
            const std::size_t first = batch.firstVertex + std::size_t(std::max(indices[i], 0));
            // Quads before the hidden position are not going to be drawn, so they must not cut
            // anything either.
            if (batch.firstIndex + i < hidden || !isQuadAt(indices, i) || first + 4 > endVertex) {
                continue;
            }
            const Vertex quad[4] = {mVertices[first], mVertices[first + 1], mVertices[first + 2],
                                    mVertices[first + 3]};
            const auto [minX, maxX] = std::minmax({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
            const auto [minY, maxY] = std::minmax({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
            const bool opaque = std::all_of(std::begin(quad), std::end(quad),
                                            [](const Vertex& v) { return v.color.a == 255; });
            // The size is that of the box around the corners, a cheap test made before the backend
            // is asked.
            if (!opaque || (maxX - minX) * (maxY - minY) < large) {
                continue;
            }
            if (auto core =
                    mBackend->opaqueCore({handle, batch.blend, batch.smoothing, 0, {}}, quad)) {
                mLaterCovers.push_back({batch.firstIndex + i, *core});
            }
        }
    }
}

void Painter::submit() {
    std::size_t hidden = mOcclusion.hiddenBefore();
    // Needs the hidden position first, and must finish before the loop, as an early batch can be
    // cut by a quad of a later one.
    findLaterCovers(hidden);
    for (std::size_t b = 0; b < mBatches.size(); ++b) {
        const Batch& batch = mBatches[b];
        auto [endVertex, endIndex] = endOf(b);
        // The hidden position may fall inside a batch: with indices 12 to 30 and a cover at 18,
        // only 18 to 30 are drawn. It is where a quad begins, so no triangle is split.
        std::size_t firstIndex = std::max(batch.firstIndex, hidden);
        if (firstIndex >= endIndex) {
            continue;
        }
        BackendTexture* handle = batch.root ? batch.root->handle() : nullptr;
        // A disposed or lost texture draws nothing rather than plain colour.
        if (batch.root && !handle) {
            continue;
        }
        // All the batch's vertices are passed even when its first indices are skipped, because the
        // remaining indices still count from its start.
        std::span<const Vertex> vertices(mVertices.data() + batch.firstVertex,
                                         endVertex - batch.firstVertex);
        std::span<const int> indices(mIndices.data() + firstIndex, endIndex - firstIndex);
        // firstIndex is given on the same scale as the positions in mLaterCovers, so the two can
        // be compared.
        mBackend->drawTriangles(
            DrawState{handle, batch.blend, batch.smoothing, firstIndex, mLaterCovers}, vertices,
            indices);
        ++mDrawCalls;
    }
}

void Painter::pushClip(const Rectangle& rect) {
    // What was gathered so far belongs under the old clip and has to be drawn before it changes.
    // This also drops the covers, so none is applied across a change of clip.
    flush();
    if (mBackend) {
        mBackend->pushClip(rect);
    }
}

void Painter::popClip() {
    // Draws the clip's content while the clip is still in force.
    flush();
    if (mBackend) {
        mBackend->popClip();
    }
}

}  // namespace platform::display
