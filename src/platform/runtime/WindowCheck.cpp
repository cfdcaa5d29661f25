/*
 * Starts SDL's video system briefly to see which driver it picks, and turns a failed start or a
 * driver that draws nowhere into a reason ending in the same remedy.
 */
#include "platform/runtime/WindowCheck.h"

#include <SDL.h>

namespace platform {

namespace {
constexpr const char* kRemedy = "set DISPLAY (or WAYLAND_DISPLAY), or run with --headless";
}

bool drawsNowhere(std::string_view videoDriver) {
    // evdev is the dummy driver reading the keyboard of a console.
    return videoDriver == "offscreen" || videoDriver == "dummy" || videoDriver == "evdev";
}

std::optional<std::string> unseenWindowReason() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return std::string("no display to show the window on (") + SDL_GetError() + "); " + kRemedy;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // Copied before the quit below, since the string belongs to SDL. The quit gives back only the
    // reference taken here.
    const std::string name = driver ? driver : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!drawsNowhere(name)) {
        return std::nullopt;
    }
    return "no display to show the window on: the video driver \"" + name + "\" draws nowhere; " +
           kRemedy;
}

}  // namespace platform
