#pragma once

// The shape of the mouse pointer, where the device shows one. Buttons ask for a hand while the
// pointer is over them; the system pointer is changed only when the shape really changes.

namespace velmora {

class PointerCursor {
  public:
    enum class Shape { Arrow, Hand };

    PointerCursor() = delete;

    static void show(Shape shape);
    // The shape asked for last (also where there is no pointer to change).
    static Shape shown();
};

}  // namespace velmora
