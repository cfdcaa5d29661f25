/*
 * Sets up the shared board geometry in Constant and converts between coordinates, cells and
 * identifiers with it, so setConstant has to succeed before the conversions mean anything. Random
 * draws go through one replaceable source held in a function-local static, which setConstant also
 * uses for the colour shift. The remaining functions are plain text conversions that keep no
 * state.
 */
#include "shell/Module.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "platform/runtime/Log.h"
#include "puzzle/Geometry.h"
#include "shell/Base64.h"
#include "shell/Constant.h"
#include "shell/LeadingInteger.h"

namespace velmora {

namespace {

constexpr int kColourShifts = 10;

// Gives -1 when the geometry yields no cell, which callers cannot tell from a point just outside
// the board except by the log line.
int cellAt(double v, double origin, double size) {
    const std::optional<int> cell = puzzle::cellAt(v, origin, size);
    if (!cell) {
        platform::Log::write("Module: no cell for " + std::to_string(v) +
                             ": the board geometry is not set up");
        return -1;
    }
    return *cell;
}

// ---- Random source --------------------------------------------------------------------------

int defaultDraw(int lo, int hi) {
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<int>{lo, hi}(engine);
}

// Built on first use, so a draw made during static initialisation still finds a source in place.
Module::RandomSource& randomSource() {
    static Module::RandomSource source = defaultDraw;
    return source;
}

// The number of characters the encoder suffix adds to the counter's text.
constexpr std::size_t kSuffixLength = Constant::ENCODER_HASH.size();

}  // namespace

// A refused pack returns before the colour draw, so it does not advance a seeded sequence; an
// accepted one takes one draw from the source.
void Module::setConstant(int pack) {
    const std::optional<puzzle::PackGeometry> pick = puzzle::packGeometry(pack);
    if (!pick) {
        platform::Log::write("Module: no board geometry for pack " + std::to_string(pack));
        return;
    }
    const puzzle::PackGeometry& geometry = *pick;
    Constant::TILE_SIZE = geometry.tileSize;
    Constant::TILE_TOTALPERROW = geometry.cellsPerRow;
    Constant::MS_SCALE = geometry.tileSize / puzzle::kPictureCellSize;
    // Reads MS_SCALE, which therefore has to be written first.
    Constant::OBJ_SCALE = geometry.charactersAtCellScale
                              ? Constant::MS_SCALE
                              : geometry.tileSize / puzzle::kCharacterCellSize;
    // Eleven equally likely values; 10 shifts the colours like 0.
    Constant::COLORCHANGE = randomRange(0, kColourShifts);
    Constant::TILE_STEP = geometry.tileSize * Constant::TILE_TOLERANCE;
    Constant::MS_ENDX = Constant::MS_STARTX + geometry.cellsPerRow * geometry.tileSize;
    Constant::MS_ENDY = Constant::MS_STARTY + geometry.cellsPerRow * geometry.tileSize;
}

int Module::conv2MTX(double x) {
    return cellAt(x, Constant::MS_STARTX, Constant::TILE_SIZE);
}

int Module::conv2MTY(double y) {
    return cellAt(y, Constant::MS_STARTY, Constant::TILE_SIZE);
}

// Half a cell is added to reach the centre: with cells 40 wide, column 2 lies 100 to the right of
// the board's start.
double Module::conv2COORDX(int column) {
    return Constant::MS_STARTX + (column + 0.5) * Constant::TILE_SIZE;
}

double Module::conv2COORDY(int row) {
    return Constant::MS_STARTY + (row + 0.5) * Constant::TILE_SIZE;
}

// Unique only for columns on the board: with 8 cells per row, column 2 of row 3 is 26, but column
// -1 of row 1 is 7, the same as column 7 of row 0.
int Module::conv2ID(int column, int row) {
    return column + row * Constant::TILE_TOTALPERROW;
}

int Module::randomRange(int lo, int hi) {
    // Both the standard distribution and std::clamp require lo <= hi, so a reversed range must not
    // get past this point.
    if (lo > hi) {
        platform::Log::write("Module: randomRange(" + std::to_string(lo) + ", " +
                             std::to_string(hi) + ") has no values; giving " + std::to_string(lo));
        return lo;
    }
    // Held to the range whatever the source does, since callers index tables with the result.
    return std::clamp(randomSource()(lo, hi), lo, hi);
}

void Module::seedRandom(std::uint32_t seed) {
    // std::function copies its target, so the engine is shared by pointer; copies of the source
    // then continue one sequence instead of each repeating it.
    auto engine = std::make_shared<std::mt19937>(seed);
    setRandomSource([engine](int lo, int hi) {
        return std::uniform_int_distribution<int>{lo, hi}(*engine);
    });
}

void Module::setRandomSource(RandomSource source) {
    randomSource() = source ? std::move(source) : RandomSource{defaultDraw};
}

// The first group takes the one to three digits left over: "1234567" has a head of 1 and gives
// "1,234,567", while "123456" has a head of 3 and gives "123,456". Empty text stays empty.
std::string Module::conv2MoneyFormat(std::string_view digits) {
    const std::size_t head =
        digits.size() % 3 == 0 ? std::min<std::size_t>(3, digits.size()) : digits.size() % 3;
    std::string out{digits.substr(0, head)};
    for (std::size_t i = head; i < digits.size(); i += 3) {
        out += ',';
        out += digits.substr(i, 3);
    }
    return out;
}

std::string Module::encode(int n) {
    return Base64::encode(std::to_string(n) + std::string{Constant::ENCODER_HASH});
}

int Module::decode(std::string_view stored) {
    const std::optional<std::string> text = Base64::decode(stored);
    // Text no longer than the suffix has no room for a digit, and the subtraction below would wrap
    // around if it were shorter.
    if (!text || text->size() <= kSuffixLength) {
        return 0;
    }
    // The suffix is dropped unread: a file written with another suffix still gives its counter.
    const std::string_view counter =
        std::string_view{*text}.substr(0, text->size() - kSuffixLength);
    return leadingInteger(counter).value_or(0);
}

}  // namespace velmora
