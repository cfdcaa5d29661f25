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

class SdlTexture final : public BackendTexture {
  public:
    SdlTexture(SDL_Texture* texture, int width, int height, std::shared_ptr<int> counter)
        : mTexture(texture), mWidth(width), mHeight(height), mCounter(std::move(counter)) {
        ++*mCounter;
    }
    ~SdlTexture() override {
        SDL_DestroyTexture(mTexture);
        --*mCounter;
    }
    SDL_Texture* get() const { return mTexture; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }

  private:
    SDL_Texture* mTexture;
    int mWidth;
    int mHeight;
    std::shared_ptr<int> mCounter;
};

namespace {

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
    return std::make_unique<SdlTexture>(texture, image.width, image.height, mLiveTextures);
}

void SdlRenderBackend::drawTriangles(const DrawState& state, std::span<const Vertex> vertices,
                                     std::span<const int> indices) {
    if (vertices.empty()) {
        return;
    }
    auto* texture = static_cast<SdlTexture*>(state.texture);
    if (texture) {
        SDL_SetTextureBlendMode(texture->get(), toSdl(state.blend));
        SDL_SetTextureScaleMode(texture->get(),
                                state.smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    } else {
        SDL_SetRenderDrawBlendMode(mRenderer, toSdl(state.blend));
    }
    mSequential.clear();
    if (indices.empty()) {
        for (int i = 0; i < int(vertices.size()); ++i) {
            mSequential.push_back(i);
        }
        indices = mSequential;
    }
    // Upright rectangles go through SDL's blitter, which is far faster than its triangle
    // rasteriser; everything else is drawn as triangles, in the same order.
    mRun.clear();
    for (std::size_t i = 0; i + 2 < indices.size();) {
        if (i + 6 <= indices.size()) {
            if (auto rect = uprightRect(vertices, indices.subspan(i, 6), texture)) {
                drawRun(texture, vertices);
                drawRect(*rect, texture);
                i += 6;
                continue;
            }
        }
        mRun.insert(mRun.end(), indices.begin() + i, indices.begin() + i + 3);
        i += 3;
    }
    drawRun(texture, vertices);
}

std::optional<SdlRenderBackend::Blit> SdlRenderBackend::uprightRect(
    std::span<const Vertex> vertices, std::span<const int> six, const SdlTexture* texture) const {
    // The painter writes a quad as top-left, top-right, bottom-left, bottom-right, indexed
    // (0 1 2) (1 3 2).
    int b = six[0];
    if (six[1] != b + 1 || six[2] != b + 2 || six[3] != b + 1 || six[4] != b + 3 ||
        six[5] != b + 2 || b + 3 >= int(vertices.size())) {
        return std::nullopt;
    }
    const Vertex& tl = vertices[b];
    const Vertex& tr = vertices[b + 1];
    const Vertex& bl = vertices[b + 2];
    const Vertex& br = vertices[b + 3];
    if (tl.y != tr.y || bl.y != br.y || tl.x != bl.x || tr.x != br.x || tr.x <= tl.x ||
        bl.y <= tl.y) {
        return std::nullopt;
    }
    auto same = [](Rgba8 p, Rgba8 q) {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    };
    if (!same(tl.color, tr.color) || !same(tl.color, bl.color) || !same(tl.color, br.color)) {
        return std::nullopt;
    }
    // Pixels whose centres lie inside, as the triangle rasteriser fills them.
    auto edge = [](float v) { return int(std::ceil(v - 0.5f)); };
    Blit blit;
    blit.dst = {edge(tl.x), edge(tl.y), edge(tr.x) - edge(tl.x), edge(bl.y) - edge(tl.y)};
    blit.color = tl.color;
    if (texture) {
        if (tl.u != bl.u || tr.u != br.u || tl.v != tr.v || bl.v != br.v || tr.u <= tl.u ||
            bl.v <= tl.v) {
            return std::nullopt;
        }
        // Only whole texels can be blitted.
        auto texel = [](float t, int size, int* out) {
            float p = t * float(size);
            *out = int(std::lround(p));
            return std::fabs(p - float(*out)) < 1e-3f;
        };
        int x0, x1, y0, y1;
        if (!texel(tl.u, texture->width(), &x0) || !texel(tr.u, texture->width(), &x1) ||
            !texel(tl.v, texture->height(), &y0) || !texel(bl.v, texture->height(), &y1)) {
            return std::nullopt;
        }
        blit.src = {x0, y0, x1 - x0, y1 - y0};
    }
    return blit;
}

void SdlRenderBackend::drawRect(const Blit& blit, const SdlTexture* texture) {
    if (blit.dst.w <= 0 || blit.dst.h <= 0) {
        return;
    }
    const Rgba8& c = blit.color;
    if (!texture) {
        SDL_SetRenderDrawColor(mRenderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(mRenderer, &blit.dst);
        return;
    }
    SDL_SetTextureColorMod(texture->get(), c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture->get(), c.a);
    SDL_RenderCopy(mRenderer, texture->get(), &blit.src, &blit.dst);
}

void SdlRenderBackend::drawRun(const SdlTexture* texture, std::span<const Vertex> vertices) {
    if (mRun.empty()) {
        return;
    }
    SDL_Texture* sdl = nullptr;
    // Plain colour is interpolated like a 256-texel texture.
    double texels = 256;
    if (texture) {
        sdl = texture->get();
        // Triangles take their colour from the vertices alone.
        SDL_SetTextureColorMod(sdl, 255, 255, 255);
        SDL_SetTextureAlphaMod(sdl, 255);
        texels = std::max(texture->width(), texture->height());
    }
    bool safe = true;
    for (std::size_t i = 0; i + 2 < mRun.size() && safe; i += 3) {
        safe = safeForRasteriser(vertices[mRun[i]], vertices[mRun[i + 1]], vertices[mRun[i + 2]],
                                 texels);
    }
    const Vertex* v = vertices.data();
    int count = int(vertices.size());
    const int* index = mRun.data();
    int indexCount = int(mRun.size());
    if (!safe) {
        mSplit.clear();
        for (std::size_t i = 0; i + 2 < mRun.size(); i += 3) {
            splitInto(mSplit, vertices[mRun[i]], vertices[mRun[i + 1]], vertices[mRun[i + 2]],
                      texels, 0);
        }
        v = mSplit.data();
        count = int(mSplit.size());
        index = nullptr;
        indexCount = 0;
    }
    SDL_RenderGeometryRaw(mRenderer, sdl, &v->x, sizeof(Vertex),
                          reinterpret_cast<const SDL_Color*>(&v->color), sizeof(Vertex),
                          sdl ? &v->u : nullptr, sizeof(Vertex), count, index, indexCount,
                          sizeof(int));
    mRun.clear();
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
