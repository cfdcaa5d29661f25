/*
 * Draws a grid of thumbnails on a dark sheet, with a title line above and a name and size under
 * each picture. The cell sizes are fixed first, because the canvas size follows from them.
 */
#include "Preview.h"

#include <algorithm>

#include "Canvas.h"
#include "Draw.h"
#include "Palette.h"

namespace assetgen {

namespace {

constexpr int kLabelH = 34;
constexpr int kHeaderH = 60;

}  // namespace

platform::Image contactSheet(const std::string& title, const std::vector<NamedImage>& pictures) {
    // Sets of a few large pictures (backgrounds) get bigger thumbnails.
    const bool few = pictures.size() <= 3;
    const int columns = few ? int(pictures.size()) : 6;
    const int cellW = few ? 440 : 220;
    const int thumb = few ? 560 : 180;
    // Rounds up, so 7 pictures in 6 columns take (7 + 5) / 6 = 2 rows.
    const int rows = (int(pictures.size()) + columns - 1) / columns;
    const int cellH = thumb + kLabelH + 10;
    Canvas sheet(columns * cellW, kHeaderH + rows * cellH);
    cairo_t* cr = sheet.cr();
    cairo_rectangle(cr, 0, 0, sheet.width(), sheet.height());
    setColour(cr, hex(0x3A3F4A));
    cairo_fill(cr);
    textAt(cr, title + "  (" + std::to_string(pictures.size()) + ")", 16, 40, 28, {1, 1, 1}, true);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int cx = int(i % columns) * cellW + 10;
        const int cy = kHeaderH + int(i / columns) * cellH;
        // A checkerboard shows transparency.
        for (int y = 0; y < thumb; y += 15) {
            for (int x = 0; x < cellW - 20; x += 15) {
                cairo_rectangle(cr, cx + x, cy + y, 15, 15);
                setColour(cr, ((x + y) / 15) % 2 == 0 ? hex(0xCCCCCC) : hex(0xF4F4F4));
                cairo_fill(cr);
            }
        }
        const platform::Image& img = pictures[i].image;
        // The cap of 1 keeps small pictures at their real size. A 400x300 picture in a 200x180
        // area gets min(1, 0.5, 0.6) = 0.5.
        const double scale =
            std::min({1.0, double(cellW - 20) / img.width, double(thumb) / img.height});
        sheet.drawImage(img, cx + (cellW - 20 - img.width * scale) / 2,
                        cy + (thumb - img.height * scale) / 2, scale);
        const std::string label =
            pictures[i].name + "  " + std::to_string(img.width) + "x" + std::to_string(img.height);
        // The clip holds for this label only; without the restore the next cell would be cut to it
        // as well.
        cairo_save(cr);
        cairo_rectangle(cr, cx, cy + thumb, cellW - 20, kLabelH);
        cairo_clip(cr);
        // Shrinks long labels to fit, leaving 2 pixels at each side; the lower bound of 1 avoids
        // dividing by zero.
        const double size =
            std::min(15.0, 15.0 * (cellW - 24) / std::max(1.0, textWidth(cr, label, 15, false)));
        textAt(cr, label, cx + 2, cy + thumb + 22, size, {1, 1, 1}, false);
        cairo_restore(cr);
    }
    return sheet.toImage();
}

}  // namespace assetgen
