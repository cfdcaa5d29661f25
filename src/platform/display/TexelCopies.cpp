/*
 * Makes and keeps copies of regions of one texture, already turned, mirrored or scaled, so that
 * later draws can use them as they are. A request goes through get, which returns a kept copy or
 * has make build one from the locked texture, dropping the least recently used copies when their
 * texels would exceed the budget. find looks without making or refreshing anything, and scaleInto
 * scales into the caller's memory and keeps nothing. make and alone share one scratch buffer.
 */
#include "platform/display/TexelCopies.h"

#include <algorithm>
#include <cstring>

namespace platform::display {

namespace {

// Expects alpha in the fourth byte of each texel, which SDL_PIXELFORMAT_RGBA32 gives on either
// byte order; ARGB8888 texels would not fit.
bool allOpaque(const std::uint8_t* pixels, int pitch, int width, int height) {
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels + std::ptrdiff_t(y) * pitch;
        for (int x = 0; x < width; ++x) {
            if (row[std::size_t(x) * 4 + 3] != 255) {
                return false;
            }
        }
    }
    return true;
}

// `rect` of `from` scaled smoothly, as SDL scales a picture, over the whole of `to`.
bool stretch(SDL_Surface* from, const SDL_Rect& rect, SDL_Surface* to) {
    // A surface that could not be created counts as a failed stretch, so callers need not test
    // theirs first.
    return from && to && SDL_SoftStretchLinear(from, &rect, to, nullptr) == 0;
}

}  // namespace

// The copies together may hold as many texels as the texture itself: for one of 100 by 50 that is
// 5000, so a single copy of 200 by 100 is never kept.
TexelCopies::TexelCopies(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height)
    : mRenderer(renderer),
      mTexture(texture),
      mWidth(width),
      mHeight(height),
      mBudget(long(width) * height) {}

TexelCopies::~TexelCopies() {
    for (auto& [id, copy] : mCopies) {
        SDL_DestroyTexture(copy.texture);
    }
}

TexelCopies::Id TexelCopies::idOf(const Key& key) {
    return {key.src.x, key.src.y, key.src.w, key.src.h, key.orientation, key.width, key.height};
}

// The texture and the runs handed out belong to this object and last only until a later call
// evicts the copy, so they should be fetched anew for each draw. Null means that there is no copy
// to draw from.
SDL_Texture* TexelCopies::get(const Key& key, bool* opaque, OpaqueTexels** runs) {
    if (opaque) {
        *opaque = false;
    }
    if (runs) {
        *runs = nullptr;
    }
    Id id = idOf(key);
    if (auto found = mCopies.find(id); found != mCopies.end()) {
        found->second.lastUse = ++mUses;
        if (opaque) {
            *opaque = found->second.opaque;
        }
        if (runs) {
            *runs = found->second.runs.get();
        }
        return found->second.texture;
    }
    bool transposed = key.orientation & kTransposed;
    // Transposing swaps the sides: a region of 20 by 10 asked for transposed at 10 by 20 is not
    // scaled.
    bool scaled = key.width != (transposed ? key.src.h : key.src.w) ||
                  key.height != (transposed ? key.src.w : key.src.h);
    // A scaled copy is made only at the second request, so a picture whose size changes at every
    // draw does not push out useful copies. The ids asked for sit in a ring; one overwritten there
    // counts as new again.
    if (scaled && std::find(mAsked.begin(), mAsked.end(), id) == mAsked.end()) {
        mAsked[mNextAsked] = id;
        mNextAsked = (mNextAsked + 1) % mAsked.size();
        return nullptr;
    }
    long texels = long(key.width) * key.height;
    // Tested before makeRoom, since a copy that can never fit would otherwise empty the whole
    // store for nothing.
    if (key.width <= 0 || key.height <= 0 || texels > mBudget) {
        return nullptr;
    }
    makeRoom(texels);
    bool madeOpaque = false;
    SDL_Texture* copy = make(key, &madeOpaque);
    if (copy) {
        auto known = std::make_unique<OpaqueTexels>(key.width, key.height);
        if (runs) {
            *runs = known.get();
        }
        // Moving the pointer leaves the OpaqueTexels object where it is, so the address already
        // given through `runs` stays good.
        mCopies.emplace(id, Copy{copy, texels, ++mUses, madeOpaque, std::move(known)});
        mTexels += texels;
        if (opaque) {
            *opaque = madeOpaque;
        }
    }
    return copy;
}

// `runs` must not be null here, unlike in get. The use count is left alone, so looking does not
// protect a copy from eviction.
SDL_Texture* TexelCopies::find(const Key& key, OpaqueTexels** runs) const {
    const auto found = mCopies.find(idOf(key));
    if (found == mCopies.end()) {
        *runs = nullptr;
        return nullptr;
    }
    *runs = found->second.runs.get();
    return found->second.texture;
}

void TexelCopies::makeRoom(long texels) {
    // Ends because the caller has checked that `texels` alone fits the budget. With a budget of
    // 5000, 4000 held and 2000 wanted, copies go until at most 3000 are held.
    while (!mCopies.empty() && mTexels + texels > mBudget) {
        auto oldest = std::min_element(mCopies.begin(), mCopies.end(), [](auto& a, auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        SDL_DestroyTexture(oldest->second.texture);
        mTexels -= oldest->second.texels;
        mCopies.erase(oldest);
    }
}

SDL_Texture* TexelCopies::make(const Key& key, bool* opaque) {
    const SDL_Rect& src = key.src;
    if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > mWidth ||
        src.y + src.h > mHeight) {
        return nullptr;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(mTexture, nullptr, &pixels, &pitch) != 0) {
        return nullptr;
    }
    // Copies for turning keep the region's own size; any other size gives null. Their `opaque`
    // stays false, even if every texel is opaque.
    if (key.orientation == kForTurning) {
        SDL_Texture* copy = key.width == src.w && key.height == src.h
                                ? alone(static_cast<const std::uint8_t*>(pixels), pitch, src)
                                : nullptr;
        SDL_UnlockTexture(mTexture);
        return copy;
    }
    // The source as SDL itself would scale it: the whole texture and the region in it, or the
    // turned region on its own.
    SDL_Surface* from = nullptr;
    SDL_Rect fromRect = src;
    if (key.orientation == 0) {
        from = SDL_CreateRGBSurfaceWithFormatFrom(pixels, mWidth, mHeight, 32, pitch,
                                                  SDL_PIXELFORMAT_RGBA32);
    } else {
        // Mirroring is applied along the copy's axes, before the swap to the texture's. For a
        // region 2 wide and 3 high, transposed and mirrored in x, the copy is 3 by 2 and its texel
        // (0, 0) has fromX 2 and fromY 0: the region's bottom left, as in a clockwise quarter
        // turn.
        bool transposed = key.orientation & kTransposed;
        int w = transposed ? src.h : src.w, h = transposed ? src.w : src.h;
        mTurned.resize(std::size_t(w) * h);
        for (int y = 0; y < h; ++y) {
            int fromY = key.orientation & kMirroredY ? h - 1 - y : y;
            for (int x = 0; x < w; ++x) {
                int fromX = key.orientation & kMirroredX ? w - 1 - x : x;
                int u = src.x + (transposed ? fromY : fromX);
                int v = src.y + (transposed ? fromX : fromY);
                const auto* row =
                    static_cast<const std::uint8_t*>(pixels) + std::ptrdiff_t(v) * pitch;
                std::memcpy(&mTurned[std::size_t(y) * w + x], row + std::size_t(u) * 4, 4);
            }
        }
        // The surface borrows the buffer's memory, so mTurned must not be resized until `from` is
        // freed.
        from = SDL_CreateRGBSurfaceWithFormatFrom(mTurned.data(), w, h, 32, w * 4,
                                                  SDL_PIXELFORMAT_RGBA32);
        fromRect = {0, 0, w, h};
    }
    SDL_Surface* out = nullptr;
    if (from && (key.width != fromRect.w || key.height != fromRect.h)) {
        out = SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, SDL_PIXELFORMAT_RGBA32);
        if (out && !stretch(from, fromRect, out)) {
            SDL_FreeSurface(out);
            out = nullptr;
        }
    }
    SDL_Texture* copy = nullptr;
    // With orientation 0 and no scaling there is nothing to prepare, and the result is null.
    SDL_Surface* result = out ? out : (key.orientation != 0 ? from : nullptr);
    if (result) {
        copy = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                 key.width, key.height);
        if (copy) {
            SDL_UpdateTexture(copy, nullptr, result->pixels, result->pitch);
            *opaque = allOpaque(static_cast<const std::uint8_t*>(result->pixels), result->pitch,
                                key.width, key.height);
        }
    }
    // Freed before unlocking, because `from` may point straight into the locked texels.
    // SDL_FreeSurface accepts null.
    SDL_FreeSurface(out);
    SDL_FreeSurface(from);
    SDL_UnlockTexture(mTexture);
    return copy;
}

// `pixels` must have room for width * height * 4 bytes, in rows without padding. The budget does
// not apply here.
bool TexelCopies::scaleInto(const SDL_Rect& src, int width, int height, std::uint8_t* pixels) {
    if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > mWidth ||
        src.y + src.h > mHeight || width <= 0 || height <= 0) {
        return false;
    }
    void* texels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(mTexture, nullptr, &texels, &pitch) != 0) {
        return false;
    }
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(texels, mWidth, mHeight, 32, pitch,
                                                           SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
    const bool scaled = stretch(from, src, to);
    SDL_FreeSurface(to);
    SDL_FreeSurface(from);
    SDL_UnlockTexture(mTexture);
    return scaled;
}

SDL_Texture* TexelCopies::alone(const std::uint8_t* pixels, int pitch, const SDL_Rect& src) {
    // SDL turns a picture through a copy in this order; given the region in it, alone, it turns
    // the texture's own texels, and the turned picture is blended exactly as that copy would be.
    SDL_Texture* copy = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STATIC, src.w, src.h);
    if (!copy) {
        return nullptr;
    }
    mTurned.resize(std::size_t(src.w) * src.h);
    // Relies on make having checked the region and locked the texture. With a pitch of 400, a
    // region at (3, 2) starts 2 * 400 + 3 * 4 = 812 bytes in.
    const std::uint8_t* from = pixels + std::ptrdiff_t(src.y) * pitch + std::ptrdiff_t(src.x) * 4;
    if (SDL_ConvertPixels(src.w, src.h, SDL_PIXELFORMAT_RGBA32, from, pitch,
                          SDL_PIXELFORMAT_ARGB8888, mTurned.data(), src.w * 4) != 0 ||
        SDL_UpdateTexture(copy, nullptr, mTurned.data(), src.w * 4) != 0) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    return copy;
}

}  // namespace platform::display
