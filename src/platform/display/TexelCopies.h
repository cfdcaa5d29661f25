#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/display/OpaqueTexels.h"

// Copies of regions of one texture of SDL's software renderer, as they are drawn: turned or
// mirrored (that renderer cannot blit them so) and, when smoothed, scaled to the size they are
// drawn at (that renderer would otherwise scale them again, through a temporary picture, at
// every draw). A scaled copy holds exactly what SDL's own scaling gives, so it is made only for a
// size asked for twice; a turned one at once. A region to be turned by another angle is copied
// out alone in the channel order SDL turns pictures in, which spares SDL copying it out itself at
// every draw. They are kept up to as many texels as the texture itself has, the least recently
// used given up first.

namespace platform::display {

class TexelCopies {
  public:
    // The texture's texels turned, then mirrored, on the screen: the texels' u runs down the
    // screen instead of across it; the picture is mirrored left to right, top to bottom.
    static constexpr std::uint8_t kTransposed = 1, kMirroredX = 2, kMirroredY = 4;
    // The region as it is, alone, for SDL to turn (by itself: with no other bit, and unscaled).
    static constexpr std::uint8_t kForTurning = 8;

    struct Key {
        SDL_Rect src;                  // the region, in the texture's texels
        std::uint8_t orientation = 0;  // kTransposed | kMirroredX | kMirroredY, or kForTurning
        int width = 0, height = 0;     // the size drawn; the region's turned size: not scaled
    };

    // The texture is locked to read its texels, so it must be a streaming one.
    TexelCopies(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height);
    ~TexelCopies();
    TexelCopies(const TexelCopies&) = delete;
    TexelCopies& operator=(const TexelCopies&) = delete;

    // The copy for `key` (the whole of it is to be blitted 1:1), or null: a scaled size asked for
    // the first time, a copy larger than the texture, or one that cannot be made. `opaque`, when
    // given, tells whether every texel of the copy has full opacity; `runs`, when given, gets
    // what is known of the copy's opaque and clear texels. Copies are streaming textures, so
    // that their texels can be read.
    SDL_Texture* get(const Key& key, bool* opaque = nullptr, OpaqueTexels** runs = nullptr);
    // The copy for `key` if there is one, as get gives it, without asking for it.
    SDL_Texture* find(const Key& key, OpaqueTexels** runs) const;
    // The region (upright, within the texture) scaled smoothly to width x height as SDL scales
    // it, into `pixels` (RGBA rows of width * 4 bytes), for a size drawn once: nothing is kept.
    // False when the texels cannot be read.
    bool scaleInto(const SDL_Rect& src, int width, int height, std::uint8_t* pixels);
    // Texels held in copies.
    long texels() const { return mTexels; }

  private:
    using Id = std::array<int, 7>;
    struct Copy {
        SDL_Texture* texture;
        long texels;
        std::uint64_t lastUse;
        bool opaque;
        std::unique_ptr<OpaqueTexels> runs;
    };
    static Id idOf(const Key& key);
    SDL_Texture* make(const Key& key, bool* opaque);
    SDL_Texture* alone(const std::uint8_t* pixels, int pitch, const SDL_Rect& src);
    void makeRoom(long texels);

    SDL_Renderer* mRenderer;
    SDL_Texture* mTexture;
    int mWidth;
    int mHeight;
    long mBudget;
    long mTexels = 0;
    std::uint64_t mUses = 0;
    std::map<Id, Copy> mCopies;
    // Scaled sizes asked for once lately.
    std::array<Id, 16> mAsked{};
    std::size_t mNextAsked = 0;
    std::vector<std::uint32_t> mTurned;
};

}  // namespace platform::display
