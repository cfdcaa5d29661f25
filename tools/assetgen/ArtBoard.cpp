#include <cmath>

#include "ArtParts.h"
#include "Palette.h"

namespace assetgen {

namespace {

constexpr int kEmptyTile = 10;

// A small mark per colour inside the head cell, so that colours can be told apart by shape too.
void colourMark(cairo_t* cr, int colour, double cx, double cy, double r) {
    cairo_new_path(cr);
    switch (colour % 5) {
        case 0:
            circle(cr, cx, cy, r * 0.8);
            break;
        case 1:
            starPath(cr, cx, cy, r, r * 0.45, 5);
            break;
        case 2:
            heartPath(cr, cx, cy, r * 2);
            break;
        case 3:
            cairo_move_to(cr, cx, cy - r);
            cairo_line_to(cr, cx + r, cy);
            cairo_line_to(cr, cx, cy + r);
            cairo_line_to(cr, cx - r, cy);
            cairo_close_path(cr);
            break;
        case 4:
            roundedRect(cr, cx - r * 0.8, cy - r * 0.8, r * 1.6, r * 1.6, r * 0.3);
            break;
    }
    if (colour >= 5) {
        // The second five carry their mark as a ring.
        setColour(cr, {1, 1, 1}, 0.55);
        cairo_set_line_width(cr, r * 0.32);
        cairo_stroke(cr);
    } else {
        setColour(cr, {1, 1, 1}, 0.5);
        cairo_fill(cr);
    }
}

}  // namespace

void paintTile(cairo_t* cr, int frame, double size) {
    if (frame == kEmptyTile) {
        return;
    }
    const bool head = frame < kEmptyTile;
    const int colour = head ? frame : frame - kEmptyTile - 1;
    const Rgb c = pathColour(colour);
    const double inset = size * 0.035;
    const double r = size * 0.16;
    if (head) {
        roundedRect(cr, inset, inset, size - 2 * inset, size - 2 * inset, r);
        fillVertical(cr, inset, size - inset, lighter(c, 0.15), darker(c, 0.1), true);
        setColour(cr, darker(c, 0.35));
        cairo_set_line_width(cr, size * 0.03);
        cairo_stroke(cr);
        roundedRect(cr, inset * 3, inset * 3, size - 6 * inset, size * 0.36, r * 0.7);
        setColour(cr, {1, 1, 1}, 0.22);
        cairo_fill(cr);
        colourMark(cr, colour, size * 0.8, size * 0.8, size * 0.07);
    } else {
        // Path cells: a lighter wash of the colour, so the line on top stays readable.
        roundedRect(cr, inset, inset, size - 2 * inset, size - 2 * inset, r);
        setColour(cr, lighter(c, 0.45), 0.82);
        cairo_fill_preserve(cr);
        setColour(cr, c, 0.9);
        cairo_set_line_width(cr, size * 0.022);
        cairo_stroke(cr);
    }
}

void paintLine(cairo_t* cr, int colour, double w, double h, bool hint) {
    if (colour >= 10) {
        return;  // the empty colour draws nothing
    }
    const Rgb c = pathColour(colour);
    const double half = h / 2;
    // The piece starts with a round cap on the cell centre (the pivot) and runs to just past the
    // cell edge, where the neighbour's piece begins.
    const double thick = h * 0.8;
    auto piece = [&](double t) {
        cairo_new_path(cr);
        cairo_arc(cr, half, half, t / 2, M_PI / 2, 1.5 * M_PI);
        cairo_line_to(cr, w, half - t / 2);
        cairo_line_to(cr, w, half + t / 2);
        cairo_close_path(cr);
    };
    if (hint) {
        piece(thick * 0.7);
        setColour(cr, {1, 1, 1});
        cairo_fill(cr);
        // Dots of the colour along a white band: a hint, not a path.
        for (double x = half; x < w; x += h * 0.6) {
            circle(cr, x, half, thick * 0.2);
        }
        setColour(cr, c, 0.95);
        cairo_fill(cr);
        return;
    }
    // One flat colour: the round cap overlaps the other piece of the same cell, and any outline
    // or stripe would show there as a seam. Pieces of one path thus merge into one shape.
    piece(thick);
    setColour(cr, c);
    cairo_fill(cr);
}

namespace {

struct ShopLook {
    Rgb roof;
    Rgb wall;
    Rgb sign;
};

const ShopLook kShops[5] = {
    {hex(0xE07A3F), hex(0xFFF1DC), hex(0xC8843A)},  // bakery
    {hex(0xE76F9A), hex(0xFFF6FA), hex(0x5DAE4B)},  // flower shop
    {hex(0x8D5B3A), hex(0xF7E7CE), hex(0x6F4E37)},  // cafe
    {hex(0x3A7BD5), hex(0xEEF4FF), hex(0xE74C3C)},  // post office
    {hex(0x3E9E6E), hex(0xF3F8E8), hex(0xD4A017)},  // tea house
};

void shopEmblem(cairo_t* cr, int kind, double cx, double cy, double s, Rgb c) {
    cairo_new_path(cr);
    switch (kind) {
        case 0:  // a loaf
            ellipse(cr, cx, cy, s * 1.1, s * 0.6);
            fillFlat(cr, c);
            cairo_new_path(cr);
            for (int i = -1; i <= 1; ++i) {
                cairo_move_to(cr, cx + i * s * 0.5 - s * 0.15, cy - s * 0.3);
                cairo_line_to(cr, cx + i * s * 0.5 + s * 0.15, cy + s * 0.3);
            }
            setColour(cr, lighter(c, 0.5));
            cairo_set_line_width(cr, s * 0.15);
            cairo_stroke(cr);
            break;
        case 1:  // a flower
            for (int i = 0; i < 5; ++i) {
                const double a = i * 2 * M_PI / 5;
                circle(cr, cx + std::cos(a) * s * 0.5, cy + std::sin(a) * s * 0.5, s * 0.4);
            }
            setColour(cr, hex(0xFF8FC8));
            cairo_fill(cr);
            circle(cr, cx, cy, s * 0.3);
            setColour(cr, hex(0xFFD166));
            cairo_fill(cr);
            break;
        case 2:  // a cup
            roundedRect(cr, cx - s * 0.7, cy - s * 0.5, s * 1.2, s * 1.0, s * 0.3);
            fillFlat(cr, c);
            cairo_new_path(cr);
            cairo_arc(cr, cx + s * 0.55, cy, s * 0.3, -M_PI / 2, M_PI / 2);
            setColour(cr, c);
            cairo_set_line_width(cr, s * 0.18);
            cairo_stroke(cr);
            break;
        case 3:  // an envelope
            roundedRect(cr, cx - s, cy - s * 0.6, s * 2, s * 1.2, s * 0.15);
            fillFlat(cr, {1, 1, 1});
            setColour(cr, c);
            cairo_set_line_width(cr, s * 0.14);
            cairo_stroke(cr);
            cairo_move_to(cr, cx - s, cy - s * 0.6);
            cairo_line_to(cr, cx, cy + s * 0.1);
            cairo_line_to(cr, cx + s, cy - s * 0.6);
            cairo_stroke(cr);
            break;
        case 4:  // a teapot
            ellipse(cr, cx, cy + s * 0.1, s * 0.8, s * 0.6);
            fillFlat(cr, c);
            cairo_new_path(cr);
            circle(cr, cx, cy - s * 0.55, s * 0.15);
            fillFlat(cr, c);
            cairo_new_path(cr);
            cairo_move_to(cr, cx + s * 0.7, cy);
            cairo_line_to(cr, cx + s * 1.15, cy - s * 0.35);
            setColour(cr, c);
            cairo_set_line_width(cr, s * 0.2);
            cairo_stroke(cr);
            break;
    }
    cairo_new_path(cr);
}

}  // namespace

void paintShop(cairo_t* cr, int kind, int paths, double size) {
    const ShopLook& look = kShops[kind % 5];
    const double s = size / 112.0;
    cairo_save(cr);
    cairo_scale(cr, s, s);
    // Ground shadow.
    ellipse(cr, 56, 102, 46, 8);
    setColour(cr, {0, 0, 0}, 0.18);
    cairo_fill(cr);
    // Walls.
    roundedRect(cr, 18, 46, 76, 56, 8);
    fillVertical(cr, 46, 102, look.wall, darker(look.wall, 0.08), true);
    strokeFlat(cr, darker(look.wall, 0.45), 2.5);
    cairo_new_path(cr);
    // Roof.
    cairo_move_to(cr, 8, 52);
    cairo_curve_to(cr, 20, 30, 36, 14, 56, 10);
    cairo_curve_to(cr, 76, 14, 92, 30, 104, 52);
    cairo_curve_to(cr, 90, 56, 22, 56, 8, 52);
    cairo_close_path(cr);
    fillVertical(cr, 10, 56, lighter(look.roof, 0.15), darker(look.roof, 0.15), true);
    strokeFlat(cr, darker(look.roof, 0.4), 2.5);
    cairo_new_path(cr);
    // Sign under the roof ridge.
    circle(cr, 56, 34, 12);
    fillFlat(cr, {1, 1, 1}, 0.92);
    strokeFlat(cr, darker(look.roof, 0.4), 1.5);
    cairo_new_path(cr);
    shopEmblem(cr, kind, 56, 34, 7, look.sign);
    // Door: open and warm once a path runs through.
    const Rgb lit = hex(0xFFD76A);
    roundedRect(cr, 46, 68, 20, 34, 9);
    if (paths == 0) {
        fillFlat(cr, darker(look.roof, 0.25));
    } else {
        fillFlat(cr, lit);
    }
    strokeFlat(cr, darker(look.wall, 0.5), 2);
    cairo_new_path(cr);
    // Windows.
    for (double x : {27.0, 73.0}) {
        roundedRect(cr, x, 64, 13, 13, 3);
        fillFlat(cr, paths == 0 ? hex(0xBFD7EA) : lit);
        strokeFlat(cr, darker(look.wall, 0.5), 1.6);
        cairo_new_path(cr);
    }
    // Hearts above the roof: one per couple that has passed.
    for (int i = 0; i < paths; ++i) {
        const double cx = paths == 1 ? 56 : 42 + i * 28;
        heartPath(cr, cx, 4 + 2, 14);
        fillFlat(cr, hex(0xFF5C8A));
        strokeFlat(cr, {1, 1, 1}, 1.5);
        cairo_new_path(cr);
    }
    cairo_restore(cr);
}

void paintCells(cairo_t* cr, double x, double y, int n, double cell, int season) {
    const Rgb a = season == kSpring ? hex(0xE4F3C8) : hex(0xEEF5FC);
    const Rgb b = season == kSpring ? hex(0xD3EBB0) : hex(0xDCE9F6);
    roundedRect(cr, x - cell * 0.12, y - cell * 0.12, n * cell + cell * 0.24,
                n * cell + cell * 0.24, cell * 0.25);
    setColour(cr, season == kSpring ? hex(0x8DBF5A) : hex(0xA9C3DD));
    cairo_fill(cr);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            roundedRect(cr, x + c * cell + cell * 0.04, y + r * cell + cell * 0.04, cell * 0.92,
                        cell * 0.92, cell * 0.14);
            setColour(cr, (r + c) % 2 == 0 ? a : b);
            cairo_fill(cr);
        }
    }
}

}  // namespace assetgen
