/*
 * Holds a tile's path data and updates its look as the data changes. The fill and the line pieces
 * copy the colour when they are set, so a later setCOLOR does not recolour lines already shown.
 * savePrev and loadPrev form a single-level undo of colour, links and directions.
 */
#include "puzzle/TileState.h"

namespace puzzle {

namespace {
// Path fills follow the ten head fills and the empty frame.
constexpr int kPathFillOffset = 11;
}  // namespace

TileState::TileState(int column, int row, int objectId, int colour, int type)
    : mColumn(column), mRow(row) {
    mObjectId = objectId;
    mPrev = kNone;
    mNext = kNone;
    setLINEDIRECTIONPREV(kNone);
    setLINEDIRECTIONNEXT(kNone);
    mHasLast = false;
    // The type must come before the colour, because setCOLOR reads the type and its fill offset to
    // decide what a head shows.
    setTYPE(type);
    setCOLOR(colour);
    mLook.fillShown = false;
}

void TileState::setCOLOR(int colour) {
    mColor = colour;
    if (mType == kHead) {
        mLook.fillFrame = colour + mFillOffset;
        mLook.fillShown = true;
    }
}

void TileState::setTYPE(int type) {
    mType = type;
    mFillOffset = type == kHead || type == kTail ? 0 : kPathFillOffset;
}

void TileState::setLINEDIRECTIONPREV(int direction) {
    mDirectionPrev = direction;
    mLook.prevDirection = direction;
    // Hiding the piece keeps its last colour, which still counts when two looks are compared.
    mLook.prevColour = direction == kNone ? mLook.prevColour : mColor;
}

void TileState::setLINEDIRECTIONNEXT(int direction) {
    mDirectionNext = direction;
    mLook.nextDirection = direction;
    mLook.nextColour = direction == kNone ? mLook.nextColour : mColor;
}

void TileState::showColor() {
    if (mType == kHead) {
        return;
    }
    if (mColor != kEmpty) {
        // Colour 3 gives frame 14 here, while a head of that colour shows frame 3.
        mLook.fillFrame = mColor + kPathFillOffset;
        mLook.fillShown = true;
    } else {
        mLook.fillFrame = kEmpty;
        mLook.fillShown = false;
    }
}

void TileState::hideColor() {
    if (mType == kHead) {
        return;
    }
    mLook.fillShown = false;
}

void TileState::savePrev() {
    // A second save before a load would overwrite the state from before the first change.
    if (mHasLast) {
        return;
    }
    mLastColor = mColor;
    mLastPrev = mPrev;
    mLastNext = mNext;
    mLastDirectionPrev = mDirectionPrev;
    mLastDirectionNext = mDirectionNext;
    mHasLast = true;
}

void TileState::loadPrev() {
    if (!mHasLast) {
        return;
    }
    setCOLOR(mLastColor);
    setPREV(mLastPrev);
    setNEXT(mLastNext);
    setLINEDIRECTIONNEXT(mLastDirectionNext);
    setLINEDIRECTIONPREV(mLastDirectionPrev);
    mLastColor = kNone;
    mLastPrev = kNone;
    mLastNext = kNone;
    mLastDirectionPrev = kNone;
    mLastDirectionNext = kNone;
    mHasLast = false;
}

void TileState::reset() {
    mPrev = kNone;
    mNext = kNone;
    setLINEDIRECTIONPREV(kNone);
    setLINEDIRECTIONNEXT(kNone);
    mHasLast = false;
    if (mType != kHead) {
        setCOLOR(kEmpty);
    }
    // hideColor skips heads, so a head that shows its fill goes on showing it after a reset.
    hideColor();
}

}  // namespace puzzle
