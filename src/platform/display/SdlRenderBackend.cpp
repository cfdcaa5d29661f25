#include "platform/display/SdlRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "platform/runtime/Log.h"

namespace platform::display {

static_assert(sizeof(Rgba8) == sizeof(SDL_Color));
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

class SdlTexture final : public BackendTexture {
  public:
    SdlTexture(SDL_Texture* texture, int largestSide, std::shared_ptr<int> counter)
        : mTexture(texture), mLargestSide(largestSide), mCounter(std::move(counter)) {
        ++*mCounter;
    }
    ~SdlTexture() override {
        SDL_DestroyTexture(mTexture);
        --*mCounter;
    }
    SDL_Texture* get() const { return mTexture; }
    int largestSide() const { return mLargestSide; }

  private:
    SDL_Texture* mTexture;
    int mLargestSide;
    std::shared_ptr<int> mCounter;
};

SDL_BlendMode toSdl(BlendMode mode) {
    switch (mode) {
        case BlendMode::None:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Add:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Auto:
        case BlendMode::Normal:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

// SDL's software rasteriser interpolates texture coordinates in 32-bit integers: the product of
// a triangle's doubled width and height and the texture's side must stay below 2^31, or it
// reads outside the texture. Triangles are halved along their longest edge until they are safe
// (with a factor of two to spare); the halves keep the exact affine mapping.
bool safeForRasteriser(const Vertex& a, const Vertex& b, const Vertex& c, double texels) {
    double w = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
    double h = std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y});
    return (2 * w + 2) * (2 * h + 2) * texels < 1073741824.0;
}

Vertex midpoint(const Vertex& a, const Vertex& b) {
    auto mix = [](std::uint8_t p, std::uint8_t q) {
        return std::uint8_t((int(p) + int(q) + 1) / 2);
    };
    return {(a.x + b.x) / 2,
            (a.y + b.y) / 2,
            {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
             mix(a.color.a, b.color.a)},
            (a.u + b.u) / 2,
            (a.v + b.v) / 2};
}

void splitInto(std::vector<Vertex>& out, const Vertex& a, const Vertex& b, const Vertex& c,
               double texels, int depth) {
    if (depth > 12 || safeForRasteriser(a, b, c, texels)) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    auto len = [](const Vertex& p, const Vertex& q) {
        return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
    };
    float ab = len(a, b), bc = len(b, c), ca = len(c, a);
    if (ab >= bc && ab >= ca) {
        Vertex m = midpoint(a, b);
        splitInto(out, a, m, c, texels, depth + 1);
        splitInto(out, m, b, c, texels, depth + 1);
    } else if (bc >= ca) {
        Vertex m = midpoint(b, c);
        splitInto(out, a, b, m, texels, depth + 1);
        splitInto(out, a, m, c, texels, depth + 1);
    } else {
        Vertex m = midpoint(c, a);
        splitInto(out, a, b, m, texels, depth + 1);
        splitInto(out, m, b, c, texels, depth + 1);
    }
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : mRenderer(renderer) {}

SdlRenderBackend::~SdlRenderBackend() {
    if (!mClips.empty()) {
        SDL_RenderSetClipRect(mRenderer, nullptr);
    }
}

std::unique_ptr<BackendTexture> SdlRenderBackend::createTexture(const platform::Image& image) {
    if (image.empty() || image.rgba.size() < std::size_t(image.width) * image.height * 4) {
        Log::write("Texture not created: the picture is empty or incomplete");
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) {
        Log::write(std::string("Texture not created: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
    return std::make_unique<SdlTexture>(texture, int(std::max(image.width, image.height)),
                                        mLiveTextures);
}

void SdlRenderBackend::drawTriangles(const DrawState& state, std::span<const Vertex> vertices,
                                     std::span<const int> indices) {
    if (vertices.empty()) {
        return;
    }
    SDL_Texture* texture = nullptr;
    if (state.texture) {
        texture = static_cast<SdlTexture*>(state.texture)->get();
        SDL_SetTextureBlendMode(texture, toSdl(state.blend));
        SDL_SetTextureScaleMode(texture,
                                state.smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    } else {
        SDL_SetRenderDrawBlendMode(mRenderer, toSdl(state.blend));
    }
    // Plain colour is interpolated like a 256-texel texture.
    double texels = state.texture ? static_cast<SdlTexture*>(state.texture)->largestSide() : 256;
    bool safe = true;
    for (std::size_t i = 0; i + 2 < indices.size() && safe; i += 3) {
        safe = safeForRasteriser(vertices[indices[i]], vertices[indices[i + 1]],
                                 vertices[indices[i + 2]], texels);
    }
    const Vertex* v = vertices.data();
    int count = int(vertices.size());
    const int* index = indices.empty() ? nullptr : indices.data();
    int indexCount = int(indices.size());
    if (!safe) {
        mSplit.clear();
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            splitInto(mSplit, vertices[indices[i]], vertices[indices[i + 1]],
                      vertices[indices[i + 2]], texels, 0);
        }
        v = mSplit.data();
        count = int(mSplit.size());
        index = nullptr;
        indexCount = 0;
    }
    SDL_RenderGeometryRaw(mRenderer, texture, &v->x, sizeof(Vertex),
                          reinterpret_cast<const SDL_Color*>(&v->color), sizeof(Vertex),
                          texture ? &v->u : nullptr, sizeof(Vertex), count, index, indexCount,
                          sizeof(int));
}

void SdlRenderBackend::pushClip(const Rectangle& rect) {
    int left = int(std::lround(rect.x));
    int top = int(std::lround(rect.y));
    int right = int(std::lround(rect.right()));
    int bottom = int(std::lround(rect.bottom()));
    if (!mClips.empty()) {
        const SDL_Rect& outer = mClips.back();
        left = std::max(left, outer.x);
        top = std::max(top, outer.y);
        right = std::min(right, outer.x + outer.w);
        bottom = std::min(bottom, outer.y + outer.h);
    }
    mClips.push_back({left, top, std::max(0, right - left), std::max(0, bottom - top)});
    applyClip();
}

void SdlRenderBackend::popClip() {
    if (!mClips.empty()) {
        mClips.pop_back();
    }
    applyClip();
}

void SdlRenderBackend::applyClip() {
    if (mClips.empty()) {
        SDL_RenderSetClipRect(mRenderer, nullptr);
        return;
    }
    const SDL_Rect& r = mClips.back();
    if (r.w == 0 || r.h == 0) {
        // SDL treats an empty clip as "no clip"; a one-pixel clip off the surface draws nothing.
        SDL_Rect off{-2, -2, 1, 1};
        SDL_RenderSetClipRect(mRenderer, &off);
        return;
    }
    SDL_RenderSetClipRect(mRenderer, &r);
}

}  // namespace platform::display
