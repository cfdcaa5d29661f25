#include "Preview.h"

#include <algorithm>

#include "Canvas.h"
#include "Draw.h"
#include "Palette.h"

namespace assetgen {

namespace {

constexpr int kColumns = 6;
constexpr int kCellW = 220;
constexpr int kThumb = 180;
constexpr int kLabelH = 34;
constexpr int kHeaderH = 60;

}  // namespace

platform::Image contactSheet(const std::string& title, const std::vector<NamedImage>& pictures) {
    const int rows = (int(pictures.size()) + kColumns - 1) / kColumns;
    const int cellH = kThumb + kLabelH + 10;
    Canvas sheet(kColumns * kCellW, kHeaderH + rows * cellH);
    cairo_t* cr = sheet.cr();
    cairo_rectangle(cr, 0, 0, sheet.width(), sheet.height());
    setColour(cr, hex(0x3A3F4A));
    cairo_fill(cr);
    textAt(cr, title + "  (" + std::to_string(pictures.size()) + ")", 16, 40, 28, {1, 1, 1}, true);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int cx = int(i % kColumns) * kCellW + 10;
        const int cy = kHeaderH + int(i / kColumns) * cellH;
        // A checkerboard shows transparency.
        for (int y = 0; y < kThumb; y += 15) {
            for (int x = 0; x < kCellW - 20; x += 15) {
                cairo_rectangle(cr, cx + x, cy + y, 15, 15);
                setColour(cr, ((x + y) / 15) % 2 == 0 ? hex(0xCCCCCC) : hex(0xF4F4F4));
                cairo_fill(cr);
            }
        }
        const platform::Image& img = pictures[i].image;
        const double scale =
            std::min({1.0, double(kCellW - 20) / img.width, double(kThumb) / img.height});
        sheet.drawImage(img, cx + (kCellW - 20 - img.width * scale) / 2,
                        cy + (kThumb - img.height * scale) / 2, scale);
        const std::string label =
            pictures[i].name + "  " + std::to_string(img.width) + "x" + std::to_string(img.height);
        cairo_save(cr);
        cairo_rectangle(cr, cx, cy + kThumb, kCellW - 20, kLabelH);
        cairo_clip(cr);
        const double size =
            std::min(15.0, 15.0 * (kCellW - 24) / std::max(1.0, textWidth(cr, label, 15, false)));
        textAt(cr, label, cx + 2, cy + kThumb + 22, size, {1, 1, 1}, false);
        cairo_restore(cr);
    }
    return sheet.toImage();
}

}  // namespace assetgen
