/*
 * Builds one hint cell from two line pieces and redraws a piece whenever its direction is set,
 * using the cell's present colour. reset goes through the same setters, so clearing the directions
 * also hides the pieces.
 */
#include "Object/TileHint.h"

#include "Object/LinePiece.h"
#include "shell/Constant.h"
#include "shell/Module.h"

namespace velmora {

TileHint::TileHint(int column, int row, const BoardPictures& pictures, int objectId, int colour,
                   int)
    : mMtx(column), mMty(row), mColor(colour), mObjectId(objectId) {
    mLinePrev = addLinePiece(*this, pictures.lineHint);
    mLineNext = addLinePiece(*this, pictures.lineHint);
    setPosition(static_cast<float>(Module::conv2COORDX(column)),
                static_cast<float>(Module::conv2COORDY(row)));
    setScale(static_cast<float>(Constant::MS_SCALE));
    setTouchable(false);
}

void TileHint::setLinePrev(int direction) {
    mDirPrev = direction;
    showLinePiece(mLinePrev, direction, mColor, previousPieceRotation(direction));
}

void TileHint::setLineNext(int direction) {
    mDirNext = direction;
    showLinePiece(mLineNext, direction, mColor, nextPieceRotation(direction));
}

void TileHint::reset() {
    mPrev = puzzle::kNone;
    mNext = puzzle::kNone;
    setLinePrev(puzzle::kNone);
    setLineNext(puzzle::kNone);
}

// The pieces are disposed and forgotten first, then the cell itself: through its parent when it
// has one, directly otherwise. linePrev and lineNext return null afterwards.
void TileHint::destroy() {
    removeChildren(0, -1, true);
    mLinePrev = mLineNext = nullptr;
    if (parent()) {
        removeFromParent(true);
    } else {
        dispose();
    }
}

}  // namespace velmora
