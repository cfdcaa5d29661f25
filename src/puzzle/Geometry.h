#pragma once

#include <optional>

// Where the board lies on the 800 x 1232 design screen, per pack, and the conversions between
// design coordinates and cells. Coordinates are design units; nothing is clamped to the board.

namespace puzzle {

// The board's top-left corner.
constexpr double kBoardLeft = 50;
constexpr double kBoardTop = 245;
// The share of a cell that a drag advances per sample.
constexpr double kTileTolerance = 0.05;
// The size the cell pictures are drawn for, and the cell size characters are sized against on
// the larger boards.
constexpr double kPictureCellSize = 140;
constexpr double kCharacterCellSize = 100;

struct PackGeometry {
    double tileSize;
    int cellsPerRow;
    // Characters follow the cell pictures' scale on the two small boards; on the others they are
    // sized against a 100-unit cell, which keeps them larger than their cells' pictures.
    bool charactersAtCellScale;
};

// Packs 1..6; nothing for any other.
std::optional<PackGeometry> packGeometry(int pack);

// The k with origin + k x size <= v < origin + (k + 1) x size, the edges computed the way the
// board places its cells, so a point on a cell's right or bottom edge belongs to the next cell.
// Nothing when the size is not a number (no board set up).
std::optional<int> cellAt(double v, double origin, double size);

struct BoardGeometry {
    double left = kBoardLeft;
    double top = kBoardTop;
    double tileSize = kPictureCellSize;
    int cellsPerRow = 5;

    static BoardGeometry ofPack(const PackGeometry& pack) {
        return {kBoardLeft, kBoardTop, pack.tileSize, pack.cellsPerRow};
    }

    double right() const { return left + cellsPerRow * tileSize; }
    double bottom() const { return top + cellsPerRow * tileSize; }
    // The distance between two samples of a drag.
    double step() const { return tileSize * kTileTolerance; }
    // Strictly inside: the edge lines are off the board.
    bool onBoard(double x, double y) const {
        return left < x && x < right() && top < y && y < bottom();
    }
    // -1 or less left of or above the board.
    int column(double x) const { return cellAt(x, left, tileSize).value_or(-1); }
    int row(double y) const { return cellAt(y, top, tileSize).value_or(-1); }
    double centreX(int column) const { return left + (column + 0.5) * tileSize; }
    double centreY(int row) const { return top + (row + 0.5) * tileSize; }
};

}  // namespace puzzle
