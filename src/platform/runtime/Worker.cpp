/*
 * Has SDL free the calling thread's local storage on request.
 */
#include "platform/runtime/Worker.h"

#include <SDL.h>

namespace platform {

void releaseThreadState() {
    SDL_TLSCleanup();
}

}  // namespace platform
