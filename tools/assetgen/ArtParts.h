#pragma once

#include <cairo.h>

#include "Draw.h"
#include "Inventory.h"

// The drawing routines behind drawFrame, grouped by subject. Each draws into a context whose
// origin is the picture's top-left corner and whose units are the picture's pixels.

namespace assetgen {

// Scenes and full-screen pictures (ArtScenes.cpp). paintScene draws an 800 x 1232 screen.
void paintScene(cairo_t* cr, int scene);
void paintBoardBackground(cairo_t* cr, int season, int boardSize);
void paintSlide(cairo_t* cr, int slide);
void paintCover(cairo_t* cr, int cover);
void paintRepeater(cairo_t* cr, double w, double h);
void paintCredits(cairo_t* cr, int part, double w, double h);
void paintTutorial(cairo_t* cr, int page, const std::string& number, double w, double h);
void paintLeaf(cairo_t* cr, int variant, int season, double w, double h);

// Widgets (ArtUi.cpp).
void paintUi(cairo_t* cr, const Entry& e, int frame);

// The board (ArtBoard.cpp).
void paintTile(cairo_t* cr, int frame, double size);
void paintLine(cairo_t* cr, int colour, double w, double h, bool hint);
void paintShop(cairo_t* cr, int kind, int paths, double size);
// A small board for the tutorial pages: cells of the given size from (x, y).
void paintCells(cairo_t* cr, double x, double y, int n, double cell, int season);

// Characters (ArtCharacters.cpp).
struct PersonPose {
    enum Facing { Front, Back, Left, Right } facing = Front;
    double legPhase = 0;  // -1..1, the stride
    double armSwing = 0;  // -1..1
    bool armsUp = false;
    double bob = 0;   // vertical offset, negative is up
    double lean = 0;  // rotation in radians
    double squashX = 1, squashY = 1;
    int mood = 0;  // 0 happy, 1 uneasy, 2 upset, 3 in love, 4 tired, 5 eyes closed
};
// Draws a person of a couple type in a 128 x 160 box (feet near y 150).
void paintPerson(cairo_t* cr, int coupleType, bool male, const PersonPose& pose);
void paintCharacterFrame(cairo_t* cr, int coupleType, int pose, int frame, double w, double h);
void paintTitleCharacter(cairo_t* cr, int titlePose, int frame, double w, double h);
void paintFace(cairo_t* cr, int coupleType, int mood, double w, double h);
void paintCharWin(cairo_t* cr, int coupleType, double w, double h);
void paintHead(cairo_t* cr, int coupleType, bool male, double cx, double cy, double r, int mood);
inline constexpr int kTitleCoupleType = 1;

}  // namespace assetgen
