/*
 * Keeps a small list of renderer and surface pairs, without owning either, so that code holding
 * just a renderer can find its pixels.
 */
#include "platform/runtime/SoftwareSurfaces.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {

namespace {

std::vector<std::pair<SDL_Renderer*, SDL_Surface*>>& known() {
    static std::vector<std::pair<SDL_Renderer*, SDL_Surface*>> pairs;
    return pairs;
}

}  // namespace

void setSoftwareSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    auto& pairs = known();
    // Dropping the old pair first keeps one entry per renderer and also does the forgetting.
    std::erase_if(pairs, [renderer](const auto& pair) { return pair.first == renderer; });
    if (renderer && surface) {
        pairs.emplace_back(renderer, surface);
    }
}

SDL_Surface* softwareSurface(SDL_Renderer* renderer) {
    for (const auto& [r, surface] : known()) {
        if (r == renderer) {
            return surface;
        }
    }
    return nullptr;
}

}  // namespace platform
