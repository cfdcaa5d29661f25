/*
 * Checks how tiles, hint tiles and board objects turn the state of a puzzle board into pictures:
 * path pieces, fills, crossing counts and the quake animation. The fixture builds one 5x5 board
 * and takes the pictures from the game atlas; a test then wraps a cell or object of that board in
 * its display class. Some changes go through the display object, others go into the board first
 * and are brought over by sync. The quake test also steps the clock, since its result depends on
 * running tweens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "BoardFixture.h"
#include "Object/BoardPictures.h"
#include "Object/LinePiece.h"
#include "Object/Shop.h"
#include "Object/Tile.h"
#include "Object/TileHint.h"
#include "puzzle/LevelString.h"

namespace velmora {
namespace {

class TileTest : public testing_board::BoardTestBase {
  protected:
    TileTest() {
        usePack(1);
        // Couple type 3 has its heads at (0, 0) and (4, 0), column first, and object code 10
        // stands on (2, 2). That leaves (1, 0) and (2, 1) as plain cells for the tests.
        board = puzzle::Board::build(*puzzle::parseLevel("1,1;3,0,0,4,0;10,2,2").level, 0);
        pictures = BoardPictures::fromGameAtlas();
    }
    // The rotation is a float in radians, so the converted value is rounded before it is compared
    // with whole degrees.
    static float degrees(const platform::display::DisplayObject& o) {
        return std::round(o.rotation() * static_cast<float>(Constant::RADIAN_CONV));
    }

    puzzle::Board board;
    BoardPictures pictures;
};

// Every piece points from the cell's centre towards the tile it links to, in the colour the
// tile had when the direction was set; tiles and hint tiles turn their pieces alike.
TEST_F(TileTest, LinePiecesFollowTheDirectionTable) {
    struct Case {
        int direction;
        int previousDegrees;
        int nextDegrees;
    };
    const Case cases[] = {
        {Constant::UP, 90, 270},
        {Constant::RIGHT, 180, 0},
        {Constant::DOWN, 270, 90},
        {Constant::LEFT, 0, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        // The two tables are half a turn apart: for UP the next piece stands at 270 and the
        // previous one at 90, because a path that entered the cell going up came from the tile
        // below.
        EXPECT_EQ(previousPieceRotation(c.direction), c.previousDegrees);
        EXPECT_EQ(nextPieceRotation(c.direction), c.nextDegrees);

        Tile tile(board, board.tileAt(2, 1), pictures);
        tile.setCOLOR(6);
        tile.setLINEDIRECTIONPREV(c.direction);
        tile.setLINEDIRECTIONNEXT(c.direction);
        TileHint hint(2, 1, pictures);
        hint.setCOLOR(6);
        hint.setLINEDIRECTIONPREV(c.direction);
        hint.setLINEDIRECTIONNEXT(c.direction);
        for (auto [prev, next] : {std::pair{tile.linePrev(), tile.lineNext()},
                                  std::pair{hint.linePrev(), hint.lineNext()}}) {
            ASSERT_TRUE(prev && next);
            EXPECT_TRUE(prev->visible() && next->visible());
            EXPECT_EQ(degrees(*prev), c.previousDegrees);
            EXPECT_EQ(degrees(*next), c.nextDegrees);
            EXPECT_EQ(prev->currentFrame(), 6);
            // Turning about the centre: the pivot is half the piece's height on both axes.
            EXPECT_EQ(prev->pivotX(), prev->texture()->height() / 2);
            EXPECT_EQ(prev->pivotY(), prev->texture()->height() / 2);
        }
        tile.setLINEDIRECTIONPREV(puzzle::kNone);
        hint.setLINEDIRECTIONNEXT(puzzle::kNone);
        EXPECT_FALSE(tile.linePrev()->visible());
        EXPECT_FALSE(hint.lineNext()->visible());
        EXPECT_TRUE(tile.lineNext()->visible());
    }
}

TEST_F(TileTest, FillsShowHeadsAtOnceAndPathCellsOnlyWhenShown) {
    Tile head(board, board.tileAt(0, 0), pictures);
    EXPECT_TRUE(head.fill()->visible());
    EXPECT_EQ(head.fill()->currentFrame(), 3);

    Tile plain(board, board.tileAt(1, 0), pictures);
    EXPECT_FALSE(plain.fill()->visible());
    EXPECT_FALSE(plain.linePrev()->visible());
    // A colour alone does not uncover a path cell; showColor does, and colour 3 then gives frame
    // 14, where the head showed frame 3.
    plain.setCOLOR(3);
    EXPECT_FALSE(plain.fill()->visible());
    plain.showColor();
    EXPECT_TRUE(plain.fill()->visible());
    EXPECT_EQ(plain.fill()->currentFrame(), 14);
    EXPECT_EQ(plain.fill()->pivotX(), plain.fill()->texture()->width() / 2);
    plain.reset();
    EXPECT_FALSE(plain.fill()->visible());
    EXPECT_EQ(plain.COLOR(), Constant::EMPTY);

    // The path engine changes the model; sync brings the pictures in line.
    board.tile(plain.id()).setCOLOR(3);
    board.tile(plain.id()).setLINEDIRECTIONNEXT(Constant::DOWN);
    board.tile(plain.id()).showColor();
    plain.sync();
    EXPECT_TRUE(plain.fill()->visible());
    EXPECT_TRUE(plain.lineNext()->visible());
    EXPECT_EQ(plain.lineNext()->currentFrame(), 3);

    // Cell (1, 0) is placed by its centre: x = 50 + 1.5 * 140 = 260 and y = 245 + 0.5 * 140 = 315.
    EXPECT_FLOAT_EQ(plain.x(), 50 + 1.5f * 140);
    EXPECT_FLOAT_EQ(plain.y(), 245 + 0.5f * 140);
    EXPECT_FLOAT_EQ(plain.scaleX(), 1);
    EXPECT_FALSE(plain.touchable());
}

TEST_F(TileTest, ABoardObjectShowsItsCrossingCountAndResetsToNone) {
    Shop shop(board, 0, pictures);
    EXPECT_FLOAT_EQ(shop.scaleX(), 1.25f);
    EXPECT_EQ(shop.clip()->currentFrame(), 0);
    shop.setTOTALCROSS(2);
    EXPECT_EQ(shop.clip()->currentFrame(), 2);
    // The count is written through to the board, not just to the clip.
    EXPECT_EQ(board.shop(0).TOTALCROSS, 2);
    // Moves the scale off its rest value, so that the check after reset shows it being restored.
    shop.setScale(0.3f);
    shop.reset();
    EXPECT_EQ(shop.clip()->currentFrame(), 0);
    EXPECT_FLOAT_EQ(shop.scaleX(), 1.25f);
    // The 5x5 grid uses ids 0 to 24, so the first object's second tile gets 25.
    EXPECT_EQ(shop.IDTILE2(), 25);
}

// One quake is a shrink to 60 % and a spring back, 0.4 s each; a second quake 0.3 s into the
// first shrinks again from where the object stands and still ends at the rest scale.
TEST_F(TileTest, QuakesEndAtTheRestScaleAlsoWhenOneReplacesAnother) {
    Shop shop(board, 0, pictures);
    const float rest = 1.25f;
    shop.playQuake();
    runSeconds(0.4);
    EXPECT_NEAR(shop.scaleX(), rest * 0.6f, 1e-4);
    runSeconds(0.4);
    EXPECT_NEAR(shop.scaleX(), rest, 1e-4);
    EXPECT_EQ(harness.runtime().tweens().count(), 0u);

    shop.playQuake();
    runSeconds(0.3);
    // The first quake still has 0.1 s of its shrink left here. If its tweens ran on beside the new
    // ones, its spring back would pull the scale away from 1.25 * 0.6 = 0.75 at the next check.
    shop.playQuake();
    runSeconds(0.4);
    EXPECT_NEAR(shop.scaleX(), rest * 0.6f, 1e-4);
    EXPECT_NEAR(shop.scaleY(), rest * 0.6f, 1e-4);
    runSeconds(0.4);
    EXPECT_NEAR(shop.scaleX(), rest, 1e-4);
    EXPECT_EQ(harness.runtime().tweens().count(), 0u);
}

}  // namespace
}  // namespace velmora
