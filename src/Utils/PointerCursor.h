#pragma once

// The shape of the mouse pointer, where the device shows one. Buttons ask for a hand while the
// pointer is over them, and give it back when they go; the system pointer is changed only when
// the shape really changes.

namespace velmora {

class PointerCursor {
  public:
    enum class Shape { Arrow, Hand };

    PointerCursor() = delete;

    // Asked for by `owner` (none: by no one in particular).
    static void show(Shape shape, const void* owner = nullptr);
    // `owner` goes away: the hand it asked for last, if it still shows, becomes the arrow, since
    // nothing is left under the pointer to take it back.
    static void release(const void* owner);
    // The shape asked for last (also where there is no pointer to change).
    static Shape shown();
};

}  // namespace velmora
