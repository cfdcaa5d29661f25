#include "platform/display/SdlRenderBackend.h"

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
    SdlTexture(SDL_Texture* texture, std::shared_ptr<int> counter)
        : mTexture(texture), mCounter(std::move(counter)) {
        ++*mCounter;
    }
    ~SdlTexture() override {
        SDL_DestroyTexture(mTexture);
        --*mCounter;
    }
    SDL_Texture* get() const { return mTexture; }

  private:
    SDL_Texture* mTexture;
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

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : mRenderer(renderer) {}

SdlRenderBackend::~SdlRenderBackend() {
    if (!mClips.empty()) {
        SDL_RenderSetClipRect(mRenderer, nullptr);
    }
}

std::unique_ptr<BackendTexture> SdlRenderBackend::createTexture(const Image& image) {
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
    return std::make_unique<SdlTexture>(texture, mLiveTextures);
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
    const Vertex* v = vertices.data();
    SDL_RenderGeometryRaw(
        mRenderer, texture, &v->x, sizeof(Vertex), reinterpret_cast<const SDL_Color*>(&v->color),
        sizeof(Vertex), texture ? &v->u : nullptr, sizeof(Vertex), int(vertices.size()),
        indices.empty() ? nullptr : indices.data(), int(indices.size()), sizeof(int));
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
