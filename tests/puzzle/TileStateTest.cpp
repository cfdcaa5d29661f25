#include <gtest/gtest.h>

#include "puzzle/TileState.h"

namespace puzzle {
namespace {

TileLook look(bool fillShown, int fillFrame, int prevDirection, int prevColour, int nextDirection,
              int nextColour) {
    return {fillShown, fillFrame, prevDirection, prevColour, nextDirection, nextColour};
}

TEST(TileStateTest, ANewTileShowsNothingAndAHeadShowsItsColourFromTheColourOn) {
    TileState plain(2, 3, kNone, 4, kNormal);
    EXPECT_EQ(plain.look(), look(false, kEmpty, kNone, kEmpty, kNone, kEmpty));
    EXPECT_EQ(plain.COLOR(), 4);

    // The level set-up marks heads type first, then colour.
    TileState head(0, 0);
    head.setOBJECTID(1);
    head.setTYPE(kHead);
    head.setCOLOR(7);
    EXPECT_EQ(head.look(), look(true, 7, kNone, kEmpty, kNone, kEmpty));
    // The other order shows the path fill frame of the colour, which is why the order matters.
    TileState early(0, 0);
    early.setCOLOR(7);
    early.setTYPE(kHead);
    EXPECT_FALSE(early.look().fillShown);

    head.hideColor();
    head.showColor();
    head.reset();
    EXPECT_EQ(head.look(), look(true, 7, kNone, kEmpty, kNone, kEmpty));
    EXPECT_EQ(head.COLOR(), 7);
}

TEST(TileStateTest, ColourReachesThePicturesOnlyThroughShowColorOrADirection) {
    TileState t(1, 1);
    t.setCOLOR(3);
    EXPECT_EQ(t.look(), look(false, kEmpty, kNone, kEmpty, kNone, kEmpty));
    t.setLINEDIRECTIONPREV(kRight);
    t.setCOLOR(5);
    t.setLINEDIRECTIONNEXT(kDown);
    // Each piece keeps the colour the tile had when its direction was set.
    EXPECT_EQ(t.look(), look(false, kEmpty, kRight, 3, kDown, 5));
    t.showColor();
    EXPECT_EQ(t.look().fillFrame, 16);
    EXPECT_TRUE(t.look().fillShown);
    t.hideColor();
    EXPECT_FALSE(t.look().fillShown);
    t.setLINEDIRECTIONPREV(kNone);
    EXPECT_EQ(t.look().prevDirection, kNone);
    t.setCOLOR(kEmpty);
    t.showColor();
    EXPECT_EQ(t.look(), look(false, kEmpty, kNone, 3, kDown, 5));
}

TEST(TileStateTest, ASavedStateIsTakenOnceAndPutBackColourFirst) {
    TileState t(1, 1);
    t.setCOLOR(2);
    t.setPREV(5);
    t.setNEXT(7);
    t.setLINEDIRECTIONPREV(kLeft);
    t.setLINEDIRECTIONNEXT(kUp);
    t.showColor();
    t.savePrev();
    EXPECT_TRUE(t.HASLAST());
    EXPECT_EQ(t.LASTPREV(), 5);
    EXPECT_EQ(t.LASTNEXT(), 7);

    // A breach empties it, another path takes it; a second save keeps the first state.
    t.setPREV(kNone);
    t.setNEXT(kNone);
    t.setLINEDIRECTIONPREV(kNone);
    t.setLINEDIRECTIONNEXT(kNone);
    t.setCOLOR(9);
    t.setPREV(11);
    t.setLINEDIRECTIONPREV(kDown);
    t.savePrev();
    EXPECT_EQ(t.LASTPREV(), 5);

    t.loadPrev();
    EXPECT_EQ(t.COLOR(), 2);
    EXPECT_EQ(t.PREV(), 5);
    EXPECT_EQ(t.NEXT(), 7);
    // The pieces take the restored colour; the fill is not touched.
    EXPECT_EQ(t.look(), look(true, 13, kLeft, 2, kUp, 2));
    EXPECT_FALSE(t.HASLAST());
    EXPECT_EQ(t.LASTPREV(), kNone);
    EXPECT_EQ(t.LASTNEXT(), kNone);

    const TileState before = t;
    t.loadPrev();
    EXPECT_EQ(t.look(), before.look());
    EXPECT_EQ(t.PREV(), before.PREV());
}

TEST(TileStateTest, ResetClearsLinksAndColourButKeepsTheSavedValues) {
    TileState t(1, 1, 0, kEmpty, kCrossable);
    t.setCOLOR(4);
    t.setPREV(3);
    t.setLINEDIRECTIONPREV(kRight);
    t.showColor();
    t.savePrev();
    t.reset();
    EXPECT_EQ(t.COLOR(), kEmpty);
    EXPECT_EQ(t.PREV(), kNone);
    EXPECT_FALSE(t.HASLAST());
    EXPECT_EQ(t.LASTPREV(), 3);
    EXPECT_EQ(t.look(), look(false, 15, kNone, 4, kNone, kEmpty));
    EXPECT_EQ(t.TYPE(), kCrossable);
    EXPECT_EQ(t.OBJECTID(), 0);
}

}  // namespace
}  // namespace puzzle
