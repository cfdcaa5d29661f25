#pragma once

#include "puzzle/Codes.h"

// Cells of an n x n board: identifier column + row x n, counted from 0 at the top left.

namespace puzzle {

constexpr int cellId(int column, int row, int n) {
    return column + row * n;
}

// The direction of the step from one cell to an orthogonal neighbour, kNone for any other pair.
constexpr int stepDirection(int fromColumn, int fromRow, int toColumn, int toRow) {
    if (fromColumn == toColumn && toRow == fromRow - 1) {
        return kUp;
    }
    if (fromRow == toRow && toColumn == fromColumn + 1) {
        return kRight;
    }
    if (fromColumn == toColumn && toRow == fromRow + 1) {
        return kDown;
    }
    if (fromRow == toRow && toColumn == fromColumn - 1) {
        return kLeft;
    }
    return kNone;
}

constexpr int stepDirection(int fromCell, int toCell, int n) {
    return stepDirection(fromCell % n, fromCell / n, toCell % n, toCell / n);
}

}  // namespace puzzle
