#pragma once

#include "puzzle/Codes.h"

// The line pieces of tiles and hint tiles: each runs from the cell's centre (its pivot) towards a
// neighbouring cell; the art points right, so a piece is turned clockwise by these degrees.

namespace velmora {

// The piece towards the previous tile, for the direction of travel into this tile.
constexpr int previousPieceRotation(int direction) {
    return ((direction + 1) % 4) * 90;
}

// The piece towards the next tile, for the direction of travel out of this tile.
constexpr int nextPieceRotation(int direction) {
    return ((direction + 3) % 4) * 90;
}

}  // namespace velmora
