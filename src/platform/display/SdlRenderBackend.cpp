#include "platform/display/SdlRenderBackend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <numbers>
#include <optional>
#include <string>

#include "platform/display/DirectBlit.h"
#include "platform/display/OpaqueTexels.h"
#include "platform/display/PixelBlend.h"
#include "platform/display/TexelCopies.h"
#include "platform/display/TurnedBlit.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SoftwareSurfaces.h"

namespace platform::display {
static_assert(sizeof(Rgba8) == sizeof(SDL_Color));
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

// What `ask` answers given a reader of the texture's texels (streaming, on the software
// renderer), the texture locked only once the reader is called and until the answer is had.
template <typename Ask>
auto withTexels(SDL_Texture* texture, Ask ask) {
    bool locked = false;
    auto answer = ask([texture, &locked] {
        void* pixels = nullptr;
        int pitch = 0;
        locked = SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0;
        return locked ? OpaqueTexels::Texels{static_cast<const std::uint8_t*>(pixels), pitch}
                      : OpaqueTexels::Texels{};
    });
    if (locked) {
        SDL_UnlockTexture(texture);
    }
    return answer;
}

// The opaque core of `rect` in texels that `runs` knows of `texture`.
std::optional<PixelRect> coreOf(OpaqueTexels& runs, SDL_Texture* texture, const PixelRect& rect) {
    return withTexels(
        texture, [&](const OpaqueTexels::Reader& read) { return runs.opaqueCore(rect, read); });
}

}  // namespace

class SdlTexture final : public BackendTexture {
  public:
    SdlTexture(SDL_Texture* texture, int width, int height, std::shared_ptr<int> counter,
               SDL_Renderer* copiesFor)
        : mTexture(texture), mWidth(width), mHeight(height), mCounter(std::move(counter)) {
        ++*mCounter;
        if (copiesFor) {
            mCopies = std::make_unique<TexelCopies>(copiesFor, texture, width, height);
        }
    }
    ~SdlTexture() override {
        mCopies.reset();
        SDL_DestroyTexture(mTexture);
        --*mCounter;
    }
    SDL_Texture* get() const { return mTexture; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    // Only on the software renderer.
    TexelCopies* copies() const { return mCopies.get(); }

    // What is known of the texels' opaque and clear runs; only on the software renderer, whose
    // streaming textures give their texels when locked.
    OpaqueTexels* runs() {
        if (!mCopies) {
            return nullptr;
        }
        if (!mOpaque) {
            mOpaque = std::make_unique<OpaqueTexels>(mWidth, mHeight);
        }
        return mOpaque.get();
    }

    // Whether every texel of `rect` is opaque; known only on the software renderer.
    bool opaque(const PixelRect& rect) {
        OpaqueTexels* known = runs();
        if (!known) {
            return false;
        }
        return withTexels(
            mTexture, [&](const OpaqueTexels::Reader& read) { return known->opaque(rect, read); });
    }

    // The opaque core of `rect` (see OpaqueTexels::opaqueCore); only on the software renderer.
    std::optional<PixelRect> opaqueCore(const PixelRect& rect) {
        OpaqueTexels* known = runs();
        return known ? coreOf(*known, mTexture, rect) : std::nullopt;
    }

    // The one texel that every texel of `rect` holds, or null; each rectangle is looked at once
    // (a few hundred are remembered). Only on the software renderer.
    const std::uint8_t* oneTexel(const SDL_Rect& rect) {
        if (!mCopies || rect.x < 0 || rect.y < 0 || rect.w <= 0 || rect.h <= 0 ||
            rect.x + rect.w > mWidth || rect.y + rect.h > mHeight) {
            return nullptr;
        }
        const std::array<int, 4> key{rect.x, rect.y, rect.w, rect.h};
        auto known = mOneTexel.find(key);
        if (known == mOneTexel.end()) {
            if (mOneTexel.size() >= 256) {
                mOneTexel.clear();
            }
            known = mOneTexel.emplace(key, findOneTexel(rect)).first;
        }
        return known->second ? known->second->data() : nullptr;
    }

  private:
    std::optional<std::array<std::uint8_t, 4>> findOneTexel(const SDL_Rect& rect) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(mTexture, nullptr, &pixels, &pitch) != 0) {
            return std::nullopt;
        }
        const auto* texels = static_cast<const std::uint8_t*>(pixels);
        std::array<std::uint8_t, 4> first;
        std::memcpy(first.data(), texels + std::ptrdiff_t(rect.y) * pitch + rect.x * 4, 4);
        bool same = true;
        for (int y = rect.y; y < rect.y + rect.h && same; ++y) {
            const std::uint8_t* row = texels + std::ptrdiff_t(y) * pitch;
            for (int x = rect.x; x < rect.x + rect.w && same; ++x) {
                same = std::memcmp(row + x * 4, first.data(), 4) == 0;
            }
        }
        SDL_UnlockTexture(mTexture);
        return same ? std::optional(first) : std::nullopt;
    }

    SDL_Texture* mTexture;
    int mWidth;
    int mHeight;
    std::shared_ptr<int> mCounter;
    std::unique_ptr<TexelCopies> mCopies;
    std::unique_ptr<OpaqueTexels> mOpaque;
    std::map<std::array<int, 4>, std::optional<std::array<std::uint8_t, 4>>> mOneTexel;
};

namespace {

bool oneColour(const Vertex& p0, const Vertex& p1, const Vertex& p2, const Vertex& p3) {
    auto same = [](Rgba8 p, Rgba8 q) {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    };
    return same(p0.color, p1.color) && same(p0.color, p2.color) && same(p0.color, p3.color);
}

// Whether a texture coordinate falls on a whole texel of a side `size` texels long, and which.
bool wholeTexel(float t, int size, int* out) {
    float p = t * float(size);
    *out = int(std::lround(p));
    return std::fabs(p - float(*out)) < 1e-3f;
}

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

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : mRenderer(renderer) {
    SDL_RendererInfo info;
    mSoftware = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    mBlendsLikePixelBlend = mSoftware && blendsLikeSoftwareRenderer(renderer);
}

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
    // The software renderer keeps a streaming texture in the same memory as a static one, and
    // locking it gives its texels, from which turned copies are made.
    SDL_Texture* texture =
        SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_RGBA32,
                          mSoftware ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                          image.width, image.height);
    if (!texture) {
        Log::write(std::string("Texture not created: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
    return std::make_unique<SdlTexture>(texture, image.width, image.height, mLiveTextures,
                                        mSoftware ? mRenderer : nullptr);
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
    // Rectangles along the axes go through SDL's blitter; everything else is drawn as
    // triangles, in the same order.
    ++mRunNumber;
    for (std::size_t i = 0; i + 2 < indices.size();) {
        if (i + 6 <= indices.size()) {
            Blit blit;
            Turn turn;
            auto six = indices.subspan(i, 6);
            QuadKind kind = classify(vertices, six, texture, &blit, &turn);
            mCover = laterCover(state, state.position + i);
            if (kind == QuadKind::Turned) {
                drawRun(texture);
                drawTurned(turn, *texture, state);
                i += 6;
                continue;
            }
            if (kind == QuadKind::Blit && (blit.dst.w <= 0 || blit.dst.h <= 0)) {
                // No pixel's centre lies inside.
                i += 6;
                continue;
            }
            if (kind == QuadKind::Blit) {
                SDL_Texture* source = texture ? texture->get() : nullptr;
                if (texture && texture->copies()) {
                    source = copyFor(*texture, state, blit);
                    // Without a copy, a turned quad's triangles are rasterised as they are.
                    kind = source ? kind : QuadKind::SeparateTriangles;
                }
                if (kind == QuadKind::Blit) {
                    drawRun(texture);
                    drawRect(blit, source, texture, state);
                    i += 6;
                    continue;
                }
            }
            if (kind == QuadKind::SeparateTriangles) {
                addToRun(vertices, six, true);
                i += 6;
                continue;
            }
        }
        addToRun(vertices, indices.subspan(i, 3), false);
        i += 3;
    }
    mCover = nullptr;
    drawRun(texture);
}

const PixelRect* SdlRenderBackend::laterCover(const DrawState& state, std::size_t position) const {
    const PixelRect* largest = nullptr;
    long largestArea = 0;
    for (const LaterCover& cover : state.covers) {
        const long area =
            long(cover.rect.right - cover.rect.left) * long(cover.rect.bottom - cover.rect.top);
        if (cover.position > position && area > largestArea) {
            largest = &cover.rect;
            largestArea = area;
        }
    }
    return largest;
}

std::optional<PixelRect> SdlRenderBackend::opaqueCore(const DrawState& state,
                                                      const Vertex (&quad)[4]) {
    auto* texture = static_cast<SdlTexture*>(state.texture);
    if (!mBlendsLikePixelBlend || !texture || !texture->copies() ||
        state.blend != BlendMode::Normal) {
        return std::nullopt;
    }
    static constexpr int kSix[6] = {0, 1, 2, 1, 3, 2};
    Blit blit;
    Turn turn;
    if (classify(quad, kSix, texture, &blit, &turn) != QuadKind::Blit || blit.orientation != 0 ||
        blit.dst.w <= 0 || blit.dst.h <= 0) {
        return std::nullopt;
    }
    const SDL_Rect& src = blit.src;
    std::optional<PixelRect> core;
    int dx = blit.dst.x - src.x, dy = blit.dst.y - src.y;
    if (src.w == blit.dst.w && src.h == blit.dst.h) {
        core = texture->opaqueCore({src.x, src.y, src.x + src.w, src.y + src.h});
    } else if (state.smoothing && (insideClip(blit.dst) || !insideFrame(blit.dst))) {
        // Drawn from a scaled copy, where there is one.
        OpaqueTexels* runs = nullptr;
        SDL_Texture* copy = texture->copies()->find({src, 0, blit.dst.w, blit.dst.h}, &runs);
        if (copy && runs) {
            core = coreOf(*runs, copy, {0, 0, blit.dst.w, blit.dst.h});
            dx = blit.dst.x;
            dy = blit.dst.y;
        }
    }
    if (!core) {
        return std::nullopt;
    }
    return PixelRect{core->left + dx, core->top + dy, core->right + dx, core->bottom + dy};
}

template <typename Draw>
void SdlRenderBackend::drawUncovered(const PixelArea& target, Draw draw) const {
    SDL_Rect covered{};
    const SDL_Rect& area = target.area;
    if (mCover) {
        const SDL_Rect cover{mCover->left, mCover->top, mCover->right - mCover->left,
                             mCover->bottom - mCover->top};
        SDL_IntersectRect(&area, &cover, &covered);
    }
    if (covered.w <= 0 || covered.h <= 0) {
        draw(target);
        return;
    }
    // Above the cover, below it, and to either side of it.
    const int right = area.x + area.w, bottom = area.y + area.h;
    const SDL_Rect parts[4] = {
        {area.x, area.y, area.w, covered.y - area.y},
        {area.x, covered.y + covered.h, area.w, bottom - (covered.y + covered.h)},
        {area.x, covered.y, covered.x - area.x, covered.h},
        {covered.x + covered.w, covered.y, right - (covered.x + covered.w), covered.h},
    };
    for (const SDL_Rect& part : parts) {
        if (part.w > 0 && part.h > 0) {
            draw(PixelArea{target.pixels, target.pitch, part});
        }
    }
}

SdlRenderBackend::QuadKind SdlRenderBackend::classify(std::span<const Vertex> vertices,
                                                      std::span<const int> six,
                                                      const SdlTexture* texture, Blit* blit,
                                                      Turn* turn) const {
    // The painter writes a quad as top-left, top-right, bottom-left, bottom-right of its
    // texture, indexed (0 1 2) (1 3 2).
    int b = six[0];
    if (six[1] != b + 1 || six[2] != b + 2 || six[3] != b + 1 || six[4] != b + 3 ||
        six[5] != b + 2 || b < 0 || b + 3 >= int(vertices.size())) {
        return QuadKind::Triangles;
    }
    const Vertex& p0 = vertices[b];
    const Vertex& p1 = vertices[b + 1];
    const Vertex& p2 = vertices[b + 2];
    const Vertex& p3 = vertices[b + 3];
    // A rectangle along the axes, its first side (corner 0 to 1) running across the screen or
    // down it.
    bool across = p0.y == p1.y && p2.y == p3.y && p0.x == p2.x && p1.x == p3.x;
    bool down = p0.x == p1.x && p2.x == p3.x && p0.y == p2.y && p1.y == p3.y;
    if (!(across || down) && mSoftware && texture &&
        classifyTurned(p0, p1, p2, p3, *texture, turn)) {
        return QuadKind::Turned;
    }
    if (!(across || down) || (p0.x == p1.x && p0.y == p1.y) || (p0.x == p2.x && p0.y == p2.y)) {
        return QuadKind::Triangles;
    }
    if (!oneColour(p0, p1, p2, p3)) {
        return QuadKind::Triangles;
    }
    float minX = std::min(p0.x, p3.x), minY = std::min(p0.y, p3.y);
    std::uint8_t orientation = 0;
    float minU = 0, maxU = 0, minV = 0, maxV = 0;
    if (texture) {
        // The corners as they lie on the screen.
        const Vertex* tl = nullptr;
        const Vertex* tr = nullptr;
        const Vertex* bl = nullptr;
        const Vertex* br = nullptr;
        for (const Vertex* p : {&p0, &p1, &p2, &p3}) {
            bool top = p->y == minY, left = p->x == minX;
            (top ? (left ? tl : tr) : (left ? bl : br)) = p;
        }
        // The texels' u runs across the screen and v down it, or, transposed, the other way.
        bool upright = tl->u == bl->u && tr->u == br->u && tl->v == tr->v && bl->v == br->v &&
                       tl->u != tr->u && tl->v != bl->v;
        bool transposed = tl->u == tr->u && bl->u == br->u && tl->v == bl->v && tr->v == br->v &&
                          tl->u != bl->u && tl->v != tr->v;
        if (!upright && !transposed) {
            // SDL's software renderer would still take the two triangles for an upright or
            // mirrored copy; drawn apart, they are rasterised as they are.
            return mSoftware ? QuadKind::SeparateTriangles : QuadKind::Triangles;
        }
        if (upright) {
            orientation |= tr->u < tl->u ? TexelCopies::kMirroredX : 0;
            orientation |= bl->v < tl->v ? TexelCopies::kMirroredY : 0;
        } else {
            orientation |= TexelCopies::kTransposed;
            orientation |= tr->v < tl->v ? TexelCopies::kMirroredX : 0;
            orientation |= bl->u < tl->u ? TexelCopies::kMirroredY : 0;
        }
        minU = std::min(tl->u, br->u);
        maxU = std::max(tl->u, br->u);
        minV = std::min(tl->v, br->v);
        maxV = std::max(tl->v, br->v);
    }
    // Elsewhere than on the software renderer, only upright rectangles are blitted.
    if (!mSoftware && !(across && p1.x > p0.x && p2.y > p0.y && orientation == 0)) {
        return QuadKind::Triangles;
    }
    // Pixels whose centres lie inside, as the triangle rasteriser fills them.
    int left = pixelEdge(minX), right = pixelEdge(std::max(p0.x, p3.x));
    int top = pixelEdge(minY), bottom = pixelEdge(std::max(p0.y, p3.y));
    blit->dst = {left, top, right - left, bottom - top};
    blit->color = p0.color;
    blit->orientation = orientation;
    if (texture) {
        // Only whole texels can be blitted.
        int x0, x1, y0, y1;
        if (!wholeTexel(minU, texture->width(), &x0) || !wholeTexel(maxU, texture->width(), &x1) ||
            !wholeTexel(minV, texture->height(), &y0) ||
            !wholeTexel(maxV, texture->height(), &y1)) {
            // Upright, SDL's software renderer blits the two triangles itself; turned, it would
            // take them for a mirrored, stretched copy.
            return orientation != 0 ? QuadKind::SeparateTriangles : QuadKind::Triangles;
        }
        blit->src = {x0, y0, x1 - x0, y1 - y0};
    }
    return QuadKind::Blit;
}

bool SdlRenderBackend::classifyTurned(const Vertex& p0, const Vertex& p1, const Vertex& p2,
                                      const Vertex& p3, const SdlTexture& texture,
                                      Turn* turn) const {
    if (!oneColour(p0, p1, p2, p3)) {
        return false;
    }
    // The texture's rectangle as it is: u grows from corner 0 to 1, v from corner 0 to 2.
    if (p0.u != p2.u || p1.u != p3.u || p0.v != p1.v || p2.v != p3.v || !(p1.u > p0.u) ||
        !(p2.v > p0.v)) {
        return false;
    }
    // On the screen: a rectangle, its sides at right angles and not mirrored (the second side
    // turned a quarter clockwise from the first, rows running down).
    const double ax = double(p1.x) - p0.x, ay = double(p1.y) - p0.y;
    const double bx = double(p2.x) - p0.x, by = double(p2.y) - p0.y;
    const double width = std::hypot(ax, ay), height = std::hypot(bx, by);
    if (width < 1 || height < 1 || std::fabs(ax * bx + ay * by) > 1e-4 * width * height ||
        ax * by - ay * bx <= 0 || std::fabs(p0.x + ax + bx - p3.x) > 0.01 ||
        std::fabs(p0.y + ay + by - p3.y) > 0.01) {
        return false;
    }
    int x0, x1, y0, y1;
    if (!wholeTexel(p0.u, texture.width(), &x0) || !wholeTexel(p1.u, texture.width(), &x1) ||
        !wholeTexel(p0.v, texture.height(), &y0) || !wholeTexel(p2.v, texture.height(), &y1)) {
        return false;
    }
    turn->src = {x0, y0, x1 - x0, y1 - y0};
    const int w = int(std::lround(width)), h = int(std::lround(height));
    const double centreX = p0.x + (ax + bx) / 2, centreY = p0.y + (ay + by) / 2;
    turn->dst = {int(std::lround(centreX - w / 2.0)), int(std::lround(centreY - h / 2.0)), w, h};
    turn->degrees = std::atan2(ay, ax) * 180 / std::numbers::pi;
    turn->color = p0.color;
    return true;
}

void SdlRenderBackend::drawTurned(const Turn& turn, SdlTexture& texture, const DrawState& state) {
    const Rgba8& c = turn.color;
    PixelArea target;
    void* texels = nullptr;
    int texelPitch = 0;
    // Drawn here in one pass where blendOver is how SDL would blend; the texture's texels (RGBA,
    // streaming on this renderer) are read as they are.
    if (state.blend == BlendMode::Normal && c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255 &&
        directTarget(&target) &&
        SDL_LockTexture(texture.get(), nullptr, &texels, &texelPitch) == 0) {
        blitTurned({static_cast<const std::uint8_t*>(texels), texelPitch, turn.src, turn.dst,
                    turn.degrees, texture.runs()},
                   target);
        SDL_UnlockTexture(texture.get());
        return;
    }
    SDL_Texture* source = texture.get();
    SDL_Rect src = turn.src;
    const bool whole =
        src.x == 0 && src.y == 0 && src.w == texture.width() && src.h == texture.height();
    if (turn.dst.w == src.w && turn.dst.h == src.h && !whole) {
        // SDL turns a part of a texture from a copy of it that it makes at every draw; that copy
        // is kept here. (A whole texture it turns as it is.)
        if (SDL_Texture* alone =
                texture.copies()->get({src, TexelCopies::kForTurning, src.w, src.h})) {
            SDL_SetTextureBlendMode(alone, toSdl(state.blend));
            source = alone;
            src = {0, 0, turn.src.w, turn.src.h};
        }
    }
    SDL_SetTextureColorMod(source, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(source, c.a);
    // The nearest texel, as the triangles would take it.
    SDL_SetTextureScaleMode(source, SDL_ScaleModeNearest);
    const SDL_Point centre{turn.dst.w / 2, turn.dst.h / 2};
    SDL_RenderCopyEx(mRenderer, source, &src, &turn.dst, turn.degrees, &centre, SDL_FLIP_NONE);
    if (source == texture.get()) {
        SDL_SetTextureScaleMode(source,
                                state.smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
}

SDL_Texture* SdlRenderBackend::copyFor(SdlTexture& texture, const DrawState& state, Blit& blit) {
    TexelCopies& copies = *texture.copies();
    bool transposed = blit.orientation & TexelCopies::kTransposed;
    int turnedWidth = transposed ? blit.src.h : blit.src.w;
    int turnedHeight = transposed ? blit.src.w : blit.src.h;
    bool scaled = blit.dst.w != turnedWidth || blit.dst.h != turnedHeight;
    // SDL scales a blit through a temporary picture, unless it is clipped; that one is kept. A
    // blit reaching beyond the frame it scales whole into a picture of its own, which it then
    // blits cut: the same picture, blitted cut here.
    if (scaled && state.smoothing && (insideClip(blit.dst) || !insideFrame(blit.dst))) {
        if (SDL_Texture* copy = copies.get({blit.src, blit.orientation, blit.dst.w, blit.dst.h},
                                           &blit.opaque, &blit.runs)) {
            blit.src = {0, 0, blit.dst.w, blit.dst.h};
            blit.copied = true;
            return copy;
        }
    }
    if (blit.orientation == 0) {
        // Scaled here, SDL makes new texels of its own.
        blit.opaque = !scaled && texture.opaque({blit.src.x, blit.src.y, blit.src.x + blit.src.w,
                                                 blit.src.y + blit.src.h});
        blit.runs = texture.runs();
        return texture.get();
    }
    SDL_Texture* copy = copies.get({blit.src, blit.orientation, turnedWidth, turnedHeight},
                                   &blit.opaque, &blit.runs);
    blit.opaque = blit.opaque && !scaled;
    blit.src = {0, 0, turnedWidth, turnedHeight};
    blit.copied = true;
    return copy;
}

bool SdlRenderBackend::directTarget(PixelArea* target) {
    SDL_Surface* surface = mBlendsLikePixelBlend ? softwareSurface(mRenderer) : nullptr;
    if (!surface || surface->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(surface) ||
        SDL_GetRenderTarget(mRenderer)) {
        return false;
    }
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(mRenderer, &scaleX, &scaleY);
    SDL_Rect viewport;
    SDL_RenderGetViewport(mRenderer, &viewport);
    if (scaleX != 1 || scaleY != 1 || viewport.x != 0 || viewport.y != 0 ||
        viewport.w != surface->w || viewport.h != surface->h) {
        return false;
    }
    SDL_Rect area{0, 0, surface->w, surface->h};
    if (!mClips.empty() && !SDL_IntersectRect(&area, &mClips.back(), &area)) {
        area = {0, 0, 0, 0};
    }
    SDL_RenderFlush(mRenderer);
    target->pixels = static_cast<std::uint8_t*>(surface->pixels);
    target->pitch = surface->pitch;
    target->area = area;
    return true;
}

bool SdlRenderBackend::drawDirectly(const Blit& blit, SDL_Texture* source, SdlTexture* texture,
                                    const DrawState& state) {
    const Rgba8& c = blit.color;
    const Tint tint{c.r, c.g, c.b, c.a};
    const bool untinted = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    const bool scaled = blit.src.w != blit.dst.w || blit.src.h != blit.dst.h;
    PixelArea target;
    if (!source) {
        if (state.blend == BlendMode::Add || !directTarget(&target)) {
            return false;
        }
        drawUncovered(target, [&](const PixelArea& part) {
            fillPixels(part, blit.dst, tint, state.blend != BlendMode::None);
        });
        return true;
    }
    const bool plainBlit =
        untinted && (state.blend == BlendMode::Normal || state.blend == BlendMode::None);
    if (state.blend == BlendMode::None && (!plainBlit || scaled)) {
        return false;
    }
    const bool blend = state.blend == BlendMode::Normal && !blit.opaque;
    // SDL cuts the texels of a scaled blit that is cut, by a rule of its own. Uncut, it takes the
    // nearest texel as blitTinted does (an untinted blit as one tinted white); smoothed, it mixes
    // them, which leaves a part of one colour as it is.
    if (scaled && !insideClip(blit.dst)) {
        return false;
    }
    const std::uint8_t* one =
        scaled && !blit.copied && texture ? texture->oneTexel(blit.src) : nullptr;
    if (scaled && state.smoothing && !one) {
        // Scaled here as SDL scales it, into texels that are let go once drawn.
        return !blit.copied && texture && drawScaledOnce(blit, *texture, state);
    }
    if ((plainBlit && blend && !blit.runs) || !directTarget(&target)) {
        return false;
    }
    void* texels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(source, nullptr, &texels, &pitch) != 0) {
        return false;
    }
    const TexelRows rows{static_cast<const std::uint8_t*>(texels), pitch, blit.runs};
    drawUncovered(target, [&](const PixelArea& part) {
        if (plainBlit && !scaled) {
            blitTexels(rows, blit.src, part, blit.dst, blend);
        } else {
            blitTinted(rows, blit.src, part, blit.dst, {tint, state.blend == BlendMode::Add, one});
        }
    });
    SDL_UnlockTexture(source);
    return true;
}

bool SdlRenderBackend::drawScaledOnce(const Blit& blit, SdlTexture& texture,
                                      const DrawState& state) {
    PixelArea target;
    if (!texture.copies() || !directTarget(&target)) {
        return false;
    }
    const std::size_t bytes = std::size_t(blit.dst.w) * std::size_t(blit.dst.h) * 4;
    if (mScaled.size() < bytes) {
        mScaled.resize(bytes);
    }
    if (!texture.copies()->scaleInto(blit.src, blit.dst.w, blit.dst.h, mScaled.data())) {
        return false;
    }
    OpaqueTexels runs(blit.dst.w, blit.dst.h);
    const TexelRows rows{mScaled.data(), blit.dst.w * 4, &runs};
    const SDL_Rect all{0, 0, blit.dst.w, blit.dst.h};
    const Rgba8& c = blit.color;
    drawUncovered(target, [&](const PixelArea& part) {
        if (c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255 &&
            state.blend == BlendMode::Normal) {
            blitTexels(rows, all, part, blit.dst, true);
        } else {
            blitTinted(rows, all, part, blit.dst,
                       {{c.r, c.g, c.b, c.a}, state.blend == BlendMode::Add, nullptr});
        }
    });
    return true;
}

bool SdlRenderBackend::insideFrame(const SDL_Rect& rect) const {
    int width = 0, height = 0;
    return SDL_GetRendererOutputSize(mRenderer, &width, &height) == 0 && rect.x >= 0 &&
           rect.y >= 0 && rect.x + rect.w <= width && rect.y + rect.h <= height;
}

bool SdlRenderBackend::insideClip(const SDL_Rect& rect) const {
    SDL_Rect area{0, 0, 0, 0};
    if (SDL_GetRendererOutputSize(mRenderer, &area.w, &area.h) != 0 ||
        (!mClips.empty() && !SDL_IntersectRect(&area, &mClips.back(), &area))) {
        return false;
    }
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(mRenderer, &scaleX, &scaleY);
    SDL_Rect viewport;
    SDL_RenderGetViewport(mRenderer, &viewport);
    return scaleX == 1 && scaleY == 1 && viewport.x == 0 && viewport.y == 0 && rect.x >= area.x &&
           rect.y >= area.y && rect.x + rect.w <= area.x + area.w &&
           rect.y + rect.h <= area.y + area.h;
}

void SdlRenderBackend::drawRect(const Blit& blit, SDL_Texture* source, SdlTexture* texture,
                                const DrawState& state) {
    if (blit.dst.w <= 0 || blit.dst.h <= 0 || drawDirectly(blit, source, texture, state)) {
        return;
    }
    const Rgba8& c = blit.color;
    if (!source) {
        SDL_SetRenderDrawColor(mRenderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(mRenderer, &blit.dst);
        return;
    }
    // Blended as it is, an opaque texel replaces what lies below: such a blit is a plain copy,
    // which SDL makes far faster. A copy of the texels takes the batch's state as the texture
    // itself did.
    const bool untinted = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    const bool plain = state.blend == BlendMode::Normal && blit.opaque && untinted;
    SDL_SetTextureBlendMode(source, plain ? SDL_BLENDMODE_NONE : toSdl(state.blend));
    if (blit.copied) {
        SDL_SetTextureScaleMode(source,
                                state.smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    SDL_SetTextureColorMod(source, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(source, c.a);
    SDL_RenderCopy(mRenderer, source, &blit.src, &blit.dst);
}

void SdlRenderBackend::addToRun(std::span<const Vertex> vertices, std::span<const int> indices,
                                bool separate) {
    if (mRunSlotOf.size() < vertices.size()) {
        mRunSlotOf.resize(vertices.size());
    }
    for (int i : indices) {
        // A vertex shared by triangles of one run stays shared, as SDL reads quads from shared
        // vertices; the triangles of a separate quad get vertices of their own.
        if (separate) {
            mRunIndices.push_back(int(mRunVertices.size()));
            mRunVertices.push_back(vertices[i]);
            continue;
        }
        RunSlot& slot = mRunSlotOf[i];
        if (slot.run != mRunNumber) {
            slot = {mRunNumber, int(mRunVertices.size())};
            mRunVertices.push_back(vertices[i]);
        }
        mRunIndices.push_back(slot.index);
    }
}

void SdlRenderBackend::drawRun(const SdlTexture* texture) {
    if (mRunIndices.empty()) {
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
    const std::vector<Vertex>& run = mRunVertices;
    bool safe = true;
    for (std::size_t i = 0; i + 2 < mRunIndices.size() && safe; i += 3) {
        safe = safeForRasteriser(run[mRunIndices[i]], run[mRunIndices[i + 1]],
                                 run[mRunIndices[i + 2]], texels);
    }
    const Vertex* v = run.data();
    int count = int(run.size());
    const int* index = mRunIndices.data();
    int indexCount = int(mRunIndices.size());
    if (!safe) {
        mSplit.clear();
        for (std::size_t i = 0; i + 2 < mRunIndices.size(); i += 3) {
            splitInto(mSplit, run[mRunIndices[i]], run[mRunIndices[i + 1]], run[mRunIndices[i + 2]],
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
    mRunVertices.clear();
    mRunIndices.clear();
    ++mRunNumber;
}

bool SdlRenderBackend::opaqueTexels(BackendTexture& texture, const PixelRect& texels) {
    return mSoftware && static_cast<SdlTexture&>(texture).opaque(texels);
}

void SdlRenderBackend::pushClip(const Rectangle& rect) {
    // Cut by the same rule as what is drawn, so that a view-port that starts half way through a
    // pixel meets a picture that ends there without a gap.
    int left = pixelEdge(rect.x);
    int top = pixelEdge(rect.y);
    int right = pixelEdge(rect.right());
    int bottom = pixelEdge(rect.bottom());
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
