/*
 * Checks the board geometry of each pack, the conversions between coordinates and cells, random
 * draws, money formatting and the stored form of counters. setConstant writes global values that
 * the conversions read, so a conversion test picks its pack first. Random numbers come from a
 * replaceable source, which lets tests dictate a draw and see the bounds asked for. Refused input
 * is checked through captured log messages as well as results.
 */
#include "shell/Module.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "platform/runtime/Log.h"
#include "shell/Base64.h"
#include "shell/Constant.h"

namespace velmora {
namespace {

// Negated, it gives std::nextafter the direction for finding the largest double below an edge.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Installs a random source for one test and puts the default one back afterwards.
class ScopedRandomSource {
  public:
    explicit ScopedRandomSource(Module::RandomSource source) {
        Module::setRandomSource(std::move(source));
    }
    // An empty source selects the default, not the one installed before, so two of these should
    // not be nested.
    ~ScopedRandomSource() { Module::setRandomSource({}); }
    // A copy would reset the source a second time, perhaps while the original still needs it.
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;
};

// The expected geometry of one pack. In each row msScale is tileSize / 140, step is tileSize / 20,
// and the ends lie cellsPerRow tiles beyond the start at (50, 245): for LEVEL9, 50 + 9 * 77.78 =
// 750.02.
struct PackCase {
    int pack;
    double tileSize;
    int cellsPerRow;
    double msScale;
    // Follows tileSize / 140 in the first two rows but tileSize / 100 from LEVEL7 on, so it
    // returns to 1 there and cannot be derived from msScale.
    double objScale;
    double step;
    double endX;
    double endY;
};

constexpr PackCase kPackCases[] = {
    {Constant::LEVEL5, 140, 5, 1, 1, 7, 750, 945},
    {Constant::LEVEL6, 116.66, 6, 116.66 / 140, 116.66 / 140, 5.833, 749.96, 944.96},
    {Constant::LEVEL7, 100, 7, 100.0 / 140, 1, 5, 750, 945},
    {Constant::LEVEL8, 87.5, 8, 0.625, 0.875, 4.375, 750, 945},
    {Constant::LEVEL9, 77.78, 9, 77.78 / 140, 0.7778, 3.889, 750.02, 945.02},
    {Constant::LEVEL10, 70, 10, 0.5, 0.7, 3.5, 750, 945},
};

// ---- setConstant -------------------------------------------------------------------------------

TEST(ModuleSetConstant, WritesEachPacksGeometry) {
    for (const PackCase& c : kPackCases) {
        SCOPED_TRACE(c.pack);
        Module::setConstant(c.pack);
        EXPECT_EQ(Constant::TILE_SIZE, c.tileSize);
        EXPECT_EQ(Constant::TILE_TOTALPERROW, c.cellsPerRow);
        // The tile size is a plain literal and is compared exactly; the values from here on are
        // derived, so they get a tolerance for rounding.
        EXPECT_NEAR(Constant::MS_SCALE, c.msScale, 1e-12);
        EXPECT_NEAR(Constant::OBJ_SCALE, c.objScale, 1e-12);
        EXPECT_NEAR(Constant::TILE_STEP, c.step, 1e-12);
        EXPECT_NEAR(Constant::MS_ENDX, c.endX, 1e-9);
        EXPECT_NEAR(Constant::MS_ENDY, c.endY, 1e-9);
    }
}

TEST(ModuleSetConstant, RefusesAPackOutsideOneToSix) {
    // Gives the globals known values, 100 and 7, which each refused call below must leave
    // untouched.
    Module::setConstant(Constant::LEVEL7);
    for (int pack : {0, 7, -1}) {
        platform::LogCapture log;
        Module::setConstant(pack);
        EXPECT_EQ(Constant::TILE_SIZE, 100) << pack;
        EXPECT_EQ(Constant::TILE_TOTALPERROW, 7) << pack;
        EXPECT_TRUE(log.contains("Module: no board geometry for pack " + std::to_string(pack)));
    }
}

TEST(ModuleSetConstant, DrawsTheColourShiftFromZeroToTen) {
    std::set<std::pair<int, int>> asked;
    for (bool high : {false, true}) {
        ScopedRandomSource source([&](int lo, int hi) {
            asked.insert({lo, hi});
            // Returning each end of the asked range in turn shows that the draw reaches
            // COLORCHANGE unchanged.
            return high ? hi : lo;
        });
        Module::setConstant(Constant::LEVEL5);
        EXPECT_EQ(Constant::COLORCHANGE, high ? 10 : 0);
    }
    // The set merges equal requests, so a single pair means that no other range was asked for.
    EXPECT_EQ(asked, (std::set<std::pair<int, int>>{{0, 10}}));
}

// ---- Conversions -------------------------------------------------------------------------------

// Every edge of every pack, computed as the board places its cells, starts the next cell; the
// largest coordinate below it still lies in the cell before.
TEST(ModuleConversion, CellEdgesOfEveryPack) {
    for (const PackCase& c : kPackCases) {
        Module::setConstant(c.pack);
        // The last k is the far edge of the board. It converts to cellsPerRow, one past the last
        // cell, because the conversion does not clamp to the board; callers must check the range
        // themselves.
        for (int k = 0; k <= c.cellsPerRow; ++k) {
            SCOPED_TRACE(testing::Message() << "pack " << c.pack << " edge " << k);
            const double x = Constant::MS_STARTX + k * c.tileSize;
            const double y = Constant::MS_STARTY + k * c.tileSize;
            EXPECT_EQ(Module::conv2MTX(x), k);
            EXPECT_EQ(Module::conv2MTX(std::nextafter(x, -kInf)), k - 1);
            EXPECT_EQ(Module::conv2MTY(y), k);
            EXPECT_EQ(Module::conv2MTY(std::nextafter(y, -kInf)), k - 1);
            // The far edge starts no cell on the board, so it has no centre to convert back.
            if (k < c.cellsPerRow) {
                EXPECT_EQ(Module::conv2MTX(Module::conv2COORDX(k)), k);
                EXPECT_EQ(Module::conv2MTY(Module::conv2COORDY(k)), k);
            }
        }
    }
}

TEST(ModuleConversion, FirstPackPointsAndCentres) {
    Module::setConstant(Constant::LEVEL5);
    // Division rounds down, not toward zero: 49 gives -1, and -1000 gives -1050 / 140 = -7.5,
    // hence -8. A quotient too large for int, as from 1e300, must be clamped, since converting it
    // directly would be undefined behaviour.
    const std::pair<double, int> columns[] = {
        {50, 0}, {189.999, 0}, {190, 1}, {49, -1}, {750, 5}, {-1000, -8}, {1e300, 2147483647},
    };
    for (const auto& [x, column] : columns) {
        EXPECT_EQ(Module::conv2MTX(x), column) << x;
    }
    EXPECT_EQ(Module::conv2MTY(244.5), -1);
    EXPECT_EQ(Module::conv2MTY(945), 5);
    EXPECT_EQ(Module::conv2COORDX(0), 120);
    // A centre lies half a tile past the cell's start: 245 + 4.5 * 140 = 875.
    EXPECT_EQ(Module::conv2COORDY(4), 875);
}

TEST(ModuleConversion, CentresKeepTheirFractions) {
    Module::setConstant(Constant::LEVEL6);
    EXPECT_DOUBLE_EQ(Module::conv2COORDX(0), 50 + 58.33);
    EXPECT_DOUBLE_EQ(Module::conv2COORDY(5), 245 + 5.5 * 116.66);
}

TEST(ModuleConversion, CellIdentifiers) {
    Module::setConstant(Constant::LEVEL10);
    EXPECT_EQ(Module::conv2ID(9, 9), 99);
    EXPECT_EQ(Module::conv2ID(0, 0), 0);
    // The identifier is column + row * cells per row, here 3 + 2 * 10 = 23. It depends on the
    // current pack, so identifiers from different packs must not be mixed.
    EXPECT_EQ(Module::conv2ID(3, 2), 23);
    Module::setConstant(Constant::LEVEL5);
    EXPECT_EQ(Module::conv2ID(4, 4), 24);
    EXPECT_EQ(Module::conv2ID(0, 1), 5);
}

TEST(ModuleConversion, NoCellWithoutGeometry) {
    Module::setConstant(Constant::LEVEL5);
    // The tile size is global, so it is put back at the end for later tests. The checks between
    // are EXPECTs, which do not return early and skip that step.
    const double saved = Constant::TILE_SIZE;
    Constant::TILE_SIZE = std::numeric_limits<double>::quiet_NaN();
    platform::LogCapture log;
    EXPECT_EQ(Module::conv2MTX(100), -1);
    EXPECT_EQ(Module::conv2MTY(300), -1);
    EXPECT_EQ(log.countStartingWith("Module: no cell for "), 2);
    Constant::TILE_SIZE = saved;
}

// ---- randomRange -------------------------------------------------------------------------------

TEST(ModuleRandomRange, DefaultSourceReachesBothEndsAndNothingElse) {
    std::set<int> seen;
    // Stops once eleven different values have turned up. A value outside 0 to 10 would count among
    // them too and then fail the comparison below.
    for (int i = 0; i < 20000 && seen.size() < 11; ++i) {
        seen.insert(Module::randomRange(0, 10));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(Module::randomRange(3, 3), 3);
    EXPECT_EQ(Module::randomRange(-2, -2), -2);
}

TEST(ModuleRandomRange, ResultStaysInRangeWhateverTheSourceGives) {
    // Draws outside the range are clamped to the nearer end, not wrapped round: -50 gives 0 and 99
    // gives 10.
    const std::pair<int, int> draws[] = {{0, 0}, {10, 10}, {-50, 0}, {99, 10}};
    for (const auto& [draw, expected] : draws) {
        // The init-capture copies the value because C++17 does not let a lambda capture a
        // structured binding by name.
        ScopedRandomSource source([d = draw](int, int) { return d; });
        EXPECT_EQ(Module::randomRange(0, 10), expected) << draw;
    }
}

TEST(ModuleRandomRange, EmptyRangeGivesItsLowEndAndSaysSo) {
    platform::LogCapture log;
    EXPECT_EQ(Module::randomRange(5, 3), 5);
    EXPECT_EQ(log.countStartingWith("Module: randomRange(5, 3)"), 1);
}

// ---- conv2MoneyFormat --------------------------------------------------------------------------

TEST(ModuleMoneyFormat, CommaBeforeEveryThreeDigitsFromTheRight) {
    // Where the length is a multiple of three, as in 123456, no comma may lead the result.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"0", "0"},
        {"12", "12"},
        {"999", "999"},
        {"1000", "1,000"},
        {"12345", "12,345"},
        {"123456", "123,456"},
        {"1234567", "1,234,567"},
        {"123456789", "123,456,789"},
    };
    for (const auto& [digits, formatted] : cases) {
        EXPECT_EQ(Module::conv2MoneyFormat(digits), formatted) << digits;
    }
}

// ---- encode / decode ---------------------------------------------------------------------------

std::string withSuffix(std::string_view text) {
    return std::string{text} + std::string{Constant::ENCODER_HASH};
}

TEST(ModuleCounter, StoredFormIsBase64OfTheNumberAndTheSuffix) {
    // Pins the stored layout itself; the round trips below would pass with any reversible
    // encoding.
    EXPECT_EQ(Base64::decode(Module::encode(5)), withSuffix("5"));
    for (int n : {0, 1, 5, 42, 1000, -1, std::numeric_limits<int>::max()}) {
        EXPECT_EQ(Module::decode(Module::encode(n)), n) << n;
    }
}

TEST(ModuleCounter, WhatHoldsNoNumberDecodesToZero) {
    // Decoding undoes the Base64, drops the last six characters and reads the leading integer of
    // the rest: "42000000" leaves "42". A failure at any step gives 0, so callers cannot tell a
    // damaged counter from a stored zero.
    const std::pair<std::string, int> cases[] = {
        {"", 0},
        {"!!!!", 0},
        {"abc", 0},
        {"NQ==", 0},  // "5": nothing left once the suffix goes
        {Base64::encode(std::string{Constant::ENCODER_HASH}), 0},
        {Base64::encode(withSuffix("x")), 0},
        {Base64::encode(withSuffix("")), 0},
        {Base64::encode(withSuffix("12abc")), 12},  // the leading integer counts
        {Base64::encode(withSuffix(" -3")), -3},
        {Base64::encode("42000000"), 42},  // another suffix is not compared
        {Base64::encode(withSuffix("99999999999")), std::numeric_limits<int>::max()},
    };
    for (const auto& [stored, value] : cases) {
        EXPECT_EQ(Module::decode(stored), value) << stored;
    }
}

}  // namespace
}  // namespace velmora
