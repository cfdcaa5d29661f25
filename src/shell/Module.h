#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Helpers around Constant: the board geometry of each pack, conversions between design
// coordinates, cells and cell identifiers, an inclusive random integer, digit grouping, and the
// stored form of the hint counter.

namespace velmora {

class Module {
  public:
    Module() = delete;

    // A uniform integer draw from lo to hi, both included (lo <= hi).
    using RandomSource = std::function<int(int lo, int hi)>;

    // Writes the board geometry of a pack (1..6) and a new colour shift into Constant. Any other
    // pack is refused with a log line and changes nothing.
    static void setConstant(int pack);

    // The column or row holding a design coordinate, not clamped to the board: left of or above
    // it gives -1 or less, and a point on a cell's right or bottom edge belongs to the next cell.
    static int conv2MTX(double x);
    static int conv2MTY(double y);
    // The centre of a column or row in design units.
    static double conv2COORDX(int column);
    static double conv2COORDY(int row);
    // column + row x cells per row.
    static int conv2ID(int column, int row);

    // Every whole number from lo to hi, both included, equally likely.
    static int randomRange(int lo, int hi);
    // Replaces the source randomRange draws from; an empty function restores the default one.
    static void setRandomSource(RandomSource source);
    // Draws from a generator of its own started at `seed`, so that a run can be repeated.
    static void seedRandom(std::uint32_t seed);

    // The same digits with a comma before every group of three counted from the right.
    static std::string conv2MoneyFormat(std::string_view digits);

    // The hint counter's stored form: Base64 of its decimal text followed by the encoder suffix.
    static std::string encode(int n);
    // The counter a stored form holds; 0 for anything that does not decode to a number.
    static int decode(std::string_view stored);
};

}  // namespace velmora
