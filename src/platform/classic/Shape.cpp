/*
 * Leaves hit tests and drawing to its graphics; a hit carries no target of its own.
 */
#include "platform/classic/Shape.h"

namespace platform::classic {

Hit Shape::hitTest(Point local, Point) {
    return {mGraphics.hits(local), nullptr};
}

void Shape::render(Painter& painter, const Matrix& matrix, float parentAlpha) {
    mGraphics.render(painter, matrix, parentAlpha * alpha());
}

}  // namespace platform::classic
