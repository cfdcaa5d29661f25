#include "Utils/PointerCursor.h"

#include <SDL.h>

namespace velmora {

namespace {

struct Shown {
    PointerCursor::Shape shape = PointerCursor::Shape::Arrow;
    const void* owner = nullptr;
};

Shown& current() {
    static Shown shown;
    return shown;
}

void setSystemCursor(PointerCursor::Shape shape) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;  // no window, no pointer to change
    }
    // Made once and kept for the program's life: the system keeps using the one set last.
    static SDL_Cursor* arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    static SDL_Cursor* hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    SDL_Cursor* cursor = shape == PointerCursor::Shape::Hand ? hand : arrow;
    if (cursor) {
        SDL_SetCursor(cursor);
    }
}

}  // namespace

void PointerCursor::show(Shape shape, const void* owner) {
    current().owner = owner;
    if (current().shape == shape) {
        return;
    }
    current().shape = shape;
    setSystemCursor(shape);
}

void PointerCursor::release(const void* owner) {
    if (owner && current().owner == owner) {
        show(Shape::Arrow);
    }
}

PointerCursor::Shape PointerCursor::shown() {
    return current().shape;
}

}  // namespace velmora
