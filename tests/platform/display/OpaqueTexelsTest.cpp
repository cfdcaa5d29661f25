/*
 * Checks a record of which texels of a picture are opaque, asked either about a rectangle or about
 * the visible spans of one row. The texels come through a reader callback that is run when a
 * needed row is not known yet, and the fixture counts those runs. Each test starts with its own
 * empty record, so what one test learned does not help another.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "platform/display/OpaqueTexels.h"

namespace platform::display {
namespace {

// A 10 x 6 picture, opaque but for a translucent texel at (6, 2) and a transparent column at 9.
class OpaqueTexelsTest : public ::testing::Test {
  protected:
    OpaqueTexelsTest() : texels(kWidth * kHeight * 4, 255) {
        alpha(6, 2) = 200;
        for (int y = 0; y < kHeight; ++y) {
            alpha(9, y) = 0;
        }
    }
    // Gives a reference to the alpha byte, the fourth of the texel's four, so tests can also
    // change the picture after it has been read. The position is not checked.
    std::uint8_t& alpha(int x, int y) { return texels[(std::size_t(y) * kWidth + x) * 4 + 3]; }

    // Each call makes a new reader, but all of them count into the same member. A row is 10 x 4 =
    // 40 bytes long.
    OpaqueTexels::Reader reader() {
        return [this] {
            ++reads;
            return OpaqueTexels::Texels{texels.data(), kWidth * 4};
        };
    }

    static constexpr int kWidth = 10, kHeight = 6;
    std::vector<std::uint8_t> texels;
    int reads = 0;
};

TEST_F(OpaqueTexelsTest, ARectangleIsOpaqueOnlyWhenEveryTexelOfItIs) {
    OpaqueTexels known(kWidth, kHeight);
    struct Case {
        const char* name;
        PixelRect rect;
        bool opaque;
    };
    // Rectangles are left, top, right, bottom with the last two excluded: {0, 0, 6, 6} stops just
    // before the translucent texel in column 6. An empty rectangle and one that leaves the picture
    // are answered with false. The record is shared by the cases, so later ones meet rows already
    // known.
    for (const Case& c : {Case{"LeftPart", {0, 0, 6, 6}, true},
                          Case{"BesideTheTranslucentTexel", {7, 0, 9, 6}, true},
                          Case{"RowsAboveIt", {0, 0, 9, 2}, true},
                          Case{"OverTheTranslucentTexel", {5, 1, 8, 4}, false},
                          Case{"ReachingTheTransparentColumn", {0, 3, 10, 4}, false},
                          Case{"OneTexel", {6, 3, 7, 4}, true}, Case{"Empty", {3, 3, 3, 5}, false},
                          Case{"BeyondThePicture", {0, 4, 9, 7}, false},
                          Case{"LeftOfThePicture", {-1, 0, 3, 2}, false}}) {
        EXPECT_EQ(known.opaque(c.rect, reader()), c.opaque) << c.name;
    }
}

TEST_F(OpaqueTexelsTest, EachRowIsReadOnce) {
    OpaqueTexels known(kWidth, kHeight);
    EXPECT_TRUE(known.opaque({0, 0, 5, 3}, reader()));
    EXPECT_EQ(reads, 1);
    // Rows 0..2 are known, whatever the picture now says; rows 3 and 4 are read.
    alpha(1, 1) = 0;
    EXPECT_TRUE(known.opaque({0, 0, 5, 5}, reader()));
    EXPECT_EQ(reads, 2);
    // This covers the texel (1, 1) that was just cleared; the answer stays true and the count
    // stays at 2 because row 1 is not read again.
    EXPECT_TRUE(known.opaque({1, 1, 4, 4}, reader()));
    EXPECT_EQ(reads, 2);
}

TEST_F(OpaqueTexelsTest, TexelsThatCannotBeReadAreNotOpaque) {
    OpaqueTexels known(kWidth, kHeight);
    // A failed read must answer false without marking the rows as known, or the second question
    // could not succeed.
    EXPECT_FALSE(known.opaque({0, 0, 5, 3}, [] { return OpaqueTexels::Texels{}; }));
    EXPECT_TRUE(known.opaque({0, 0, 5, 3}, reader())) << "still unknown, read now";
}

TEST_F(OpaqueTexelsTest, ARowShowsItsOpaqueAndTranslucentSpansAndSkipsClearTexels) {
    OpaqueTexels known(kWidth, kHeight);
    auto spans = [&](int row) {
        std::vector<std::tuple<int, int, bool>> out;
        for (const OpaqueTexels::Span& span : known.shown(row, reader())) {
            out.emplace_back(span.begin, span.end, span.opaque);
        }
        return out;
    };
    using Spans = std::vector<std::tuple<int, int, bool>>;
    // Column 9 is clear and so appears in no span; the translucent texel splits the opaque run in
    // two.
    EXPECT_EQ(spans(2), (Spans{{0, 6, true}, {6, 7, false}, {7, 9, true}}));
    EXPECT_EQ(spans(0), (Spans{{0, 9, true}}));
    EXPECT_EQ(spans(-1), Spans{});
    EXPECT_EQ(spans(kHeight), Spans{});
    // Rows 2 and 0 cost one read each; the rows -1 and 6 lie outside the picture and cost none.
    EXPECT_EQ(reads, 2) << "each row read once";
    EXPECT_FALSE(known.opaque({5, 2, 7, 3}, reader())) << "an opaque span does not reach over";
}

}  // namespace
}  // namespace platform::display
