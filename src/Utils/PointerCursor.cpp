#include "Utils/PointerCursor.h"

#include <SDL.h>

namespace velmora {

namespace {

PointerCursor::Shape& current() {
    static PointerCursor::Shape shape = PointerCursor::Shape::Arrow;
    return shape;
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

void PointerCursor::show(Shape shape) {
    if (current() == shape) {
        return;
    }
    current() = shape;
    setSystemCursor(shape);
}

PointerCursor::Shape PointerCursor::shown() {
    return current();
}

}  // namespace velmora
