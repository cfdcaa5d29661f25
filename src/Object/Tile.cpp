/*
 * Draws a tile from the board model's state and keeps no copy of that state. Setters that alter
 * the look write to the model first and then call sync(), which refreshes the fill and both line
 * pieces. Code that changes the model directly has to call sync() itself.
 */
#include "Object/Tile.h"

#include "Object/LinePiece.h"
#include "shell/Constant.h"
#include "shell/Module.h"

namespace velmora {

Tile::Tile(puzzle::Board& board, int id, const BoardPictures& pictures) : mBoard(board), mId(id) {
    // Without frames there is no fill and mFill stays null, which sync() checks.
    if (auto fill = stillClip(pictures.tile)) {
        fill->setPivot(fill->width() / 2, fill->height() / 2);
        fill->setVisible(false);
        mFill = addChild(std::move(fill));
    }
    mLinePrev = addLinePiece(*this, pictures.line);
    mLineNext = addLinePiece(*this, pictures.line);
    setPosition(static_cast<float>(Module::conv2COORDX(MTX())),
                static_cast<float>(Module::conv2COORDY(MTY())));
    setScale(static_cast<float>(Constant::MS_SCALE));
    setTouchable(false);
    sync();
}

void Tile::setCOLOR(int colour) {
    state().setCOLOR(colour);
    sync();
}

void Tile::setTYPE(int type) {
    state().setTYPE(type);
    sync();
}

void Tile::setLINEDIRECTIONPREV(int direction) {
    state().setLINEDIRECTIONPREV(direction);
    sync();
}

void Tile::setLINEDIRECTIONNEXT(int direction) {
    state().setLINEDIRECTIONNEXT(direction);
    sync();
}

void Tile::showColor() {
    state().showColor();
    sync();
}

void Tile::hideColor() {
    state().hideColor();
    sync();
}

void Tile::loadPrev() {
    state().loadPrev();
    sync();
}

void Tile::reset() {
    state().reset();
    sync();
}

void Tile::destroy() {
    removeChildren(0, -1, true);
    // The pictures were disposed with the children, so the pointers are cleared before the tile
    // goes.
    mFill = mLinePrev = mLineNext = nullptr;
    if (parent()) {
        removeFromParent(true);
    } else {
        dispose();
    }
}

// Safe to repeat, as it only reads the model. Direction 1 turns the previous piece by 180 degrees
// and the next by 0, so they point opposite ways.
void Tile::sync() {
    const puzzle::TileLook& look = state().look();
    if (mFill) {
        mFill->setVisible(look.fillShown);
        showFrame(mFill, look.fillFrame);
    }
    showLinePiece(mLinePrev, look.prevDirection, look.prevColour,
                  previousPieceRotation(look.prevDirection));
    showLinePiece(mLineNext, look.nextDirection, look.nextColour,
                  nextPieceRotation(look.nextDirection));
}

}  // namespace velmora
