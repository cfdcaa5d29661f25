/*
 * Picks one painter by the entry's art and lets it draw on a fresh canvas of the entry's size,
 * which then becomes the image. The meaning of arg, state and frame changes with the art; where a
 * case does not pass frame on, the number has no effect.
 */
#include "Art.h"

#include "ArtParts.h"
#include "Canvas.h"

namespace assetgen {

platform::Image drawFrame(const Entry& e, int frame) {
    Canvas canvas(e.width, e.height);
    cairo_t* cr = canvas.cr();
    // Set before the switch so that painters inherit round stroke ends and corners.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double w = e.width, h = e.height;
    switch (e.art) {
        case Art::Scene:
            // Shifts the scene up, so with state 100 its row 100 lands on the canvas's top row.
            cairo_translate(cr, 0, -e.state);
            paintScene(cr, e.arg);
            break;
        case Art::Board:
            paintBoardBackground(cr, e.arg, e.state);
            break;
        case Art::Leaf:
            paintLeaf(cr, e.arg, e.state, w, h);
            break;
        case Art::Tile:
            // Frames 0 to 9 are heads, 10 draws nothing, and later ones are path cells: 13 is
            // colour 2.
            paintTile(cr, frame, w);
            break;
        case Art::Line:
            paintLine(cr, frame, w, h, false);
            break;
        case Art::LineHint:
            paintLine(cr, frame, w, h, true);
            break;
        case Art::Shop:
            // Here frame counts the couples that have passed: 0 keeps the shop dark, 2 gives two
            // hearts.
            paintShop(cr, e.arg, frame, w);
            break;
        case Art::Character:
            paintCharacterFrame(cr, e.arg, e.state, frame, w, h);
            break;
        case Art::TitleMale:
            paintTitleCharacter(cr, e.state, frame, w, h);
            break;
        case Art::Face:
            paintFace(cr, e.arg, frame, w, h);
            break;
        case Art::CharWin:
            paintCharWin(cr, e.arg, w, h);
            break;
        case Art::Tutorial:
            paintTutorial(cr, e.arg, e.label, w, h);
            break;
        case Art::Credits:
            paintCredits(cr, e.arg, w, h);
            break;
        case Art::Slide:
            paintSlide(cr, e.arg);
            break;
        case Art::Cover:
            paintCover(cr, e.arg);
            break;
        case Art::Repeater:
            paintRepeater(cr, w, h);
            break;
        // An art without its own case also lands here, with no error.
        default:
            paintUi(cr, e, frame);
            break;
    }
    return canvas.toImage();
}

}  // namespace assetgen
