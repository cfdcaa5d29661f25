/*
 * Lays the same sorted pictures out at several texture widths and keeps the layout with the
 * smallest area. Each attempt fills shelves from left to right and top to bottom, and sizes are
 * enlarged by the border on both sides before they are placed.
 */
#include "Packer.h"

#include <algorithm>
#include <numeric>

namespace assetgen {

namespace {

int roundUp4(int v) {
    return (v + 3) / 4 * 4;
}

// Visits pictures in the given order but stores each position under its original index, so callers
// can match rects to sizes. Fails when a picture is wider than the texture or the shelves grow too
// high.
std::optional<Packing> shelfPack(const std::vector<Size>& sizes, const std::vector<int>& order,
                                 int width) {
    Packing p;
    p.width = width;
    p.rects.resize(sizes.size());
    int shelfX = 0, shelfY = 0, shelfH = 0;
    for (int i : order) {
        const int w = sizes[i].width + 2 * kExtrude;
        const int h = sizes[i].height + 2 * kExtrude;
        if (w > width) {
            return std::nullopt;
        }
        if (shelfX + w > width) {
            shelfY += shelfH;
            shelfX = 0;
            shelfH = 0;
        }
        p.rects[i] = {shelfX + kExtrude, shelfY + kExtrude};
        shelfX += w;
        shelfH = std::max(shelfH, h);
    }
    p.height = roundUp4(shelfY + shelfH);
    if (p.height > kMaxAtlasSide) {
        return std::nullopt;
    }
    return p;
}

}  // namespace

std::optional<Packing> pack(const std::vector<Size>& sizes) {
    std::vector<int> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first, so the first picture on a shelf sets its height and later ones waste little
    // below them.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (sizes[a].height != sizes[b].height) {
            return sizes[a].height > sizes[b].height;
        }
        return sizes[a].width > sizes[b].width;
    });
    int widest = 0;
    for (const Size& s : sizes) {
        widest = std::max(widest, s.width + 2 * kExtrude);
    }
    // Power-of-two widths, plus one just as wide as the widest picture (a lone background).
    std::vector<int> widths = {roundUp4(widest)};
    for (int width = 256; width <= kMaxAtlasSide; width *= 2) {
        if (width > widest) {
            widths.push_back(width);
        }
    }
    std::optional<Packing> best;
    for (int width : widths) {
        auto p = shelfPack(sizes, order, width);
        // Strictly smaller, so on a tie the earlier width stays.
        if (p && (!best || long(p->width) * p->height < long(best->width) * best->height)) {
            best = p;
        }
    }
    return best;
}

}  // namespace assetgen
