#pragma once

struct SDL_Renderer;
struct SDL_Surface;

// Which surface a software renderer draws into, for drawing code that writes a frame's pixels
// itself. Whoever makes such a renderer tells it here and forgets it before destroying either.

namespace platform {

// A null surface forgets the renderer.
void setSoftwareSurface(SDL_Renderer* renderer, SDL_Surface* surface);
// Null when none was told.
SDL_Surface* softwareSurface(SDL_Renderer* renderer);

}  // namespace platform
