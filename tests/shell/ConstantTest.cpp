/*
 * Checks the board geometry as it stands before a level is set up, the index order of the
 * background table, and the form of the encoder suffix. The geometry is mutable global state, so
 * it is copied during static initialisation and the test compares that copy.
 */
#include "shell/Constant.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmora {
namespace {

// Taken while the program starts, before any test has set a level up.
struct BeforeFirstLevel {
    double tileSize = Constant::TILE_SIZE;
    double msScale = Constant::MS_SCALE;
    double objScale = Constant::OBJ_SCALE;
    double endX = Constant::MS_ENDX;
    double endY = Constant::MS_ENDY;
    double stageScale = Constant::stageScale;
    bool characterNamesEmpty = Constant::ATLAS_CHARACTER.empty() &&
                               Constant::LATLAS_CHARACTER.empty() &&
                               Constant::ATLAS_BGGAMESCENE.empty();
};
// At namespace scope this is built before main runs a test, so the order of the tests cannot alter
// what it holds.
const BeforeFirstLevel kAtStart;

TEST(Constant, GeometryIsUnsetBeforeTheFirstLevel) {
    // NaN compares unequal even to itself, so EXPECT_EQ could not check this value.
    EXPECT_TRUE(std::isnan(kAtStart.tileSize));
    EXPECT_EQ(kAtStart.msScale, 0);
    EXPECT_EQ(kAtStart.objScale, 0);
    EXPECT_EQ(kAtStart.endX, 0);
    EXPECT_EQ(kAtStart.endY, 0);
    EXPECT_EQ(kAtStart.stageScale, 1);
    EXPECT_TRUE(kAtStart.characterNamesEmpty);
}

TEST(Constant, BackgroundsAreIndexedBySeasonThenPack) {
    EXPECT_EQ(Constant::BG_IMAGE[Constant::WINTER][Constant::LEVEL5], "BGSALJU5x5");
    EXPECT_EQ(Constant::BG_IMAGE[Constant::SPRING][Constant::LEVEL10], "BGSEMI10x10");
    // Column 0 belongs to no pack, as the packs count from one; it holds a filler name.
    EXPECT_EQ(Constant::BG_IMAGE[Constant::SPRING][0], "bgempty");
}

TEST(Constant, EncoderSuffixIsSixDecimalDigits) {
    ASSERT_EQ(Constant::ENCODER_HASH.size(), 6u);
    for (char c : Constant::ENCODER_HASH) {
        EXPECT_TRUE(c >= '0' && c <= '9') << c;
    }
}

}  // namespace
}  // namespace velmora
