#include "platform/display/Occlusion.h"

#include <algorithm>
#include <cmath>

namespace platform::display {

namespace {

// Beyond this many uncovered pieces the search gives up (and nothing is skipped).
constexpr std::size_t kMaxPieces = 64;

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// The parts of `r` outside `hole`, as up to four rectangles.
template <class Out>
void subtract(const PixelRect& r, const PixelRect& hole, Out&& out) {
    PixelRect cut = intersect(r, hole);
    if (cut.isEmpty()) {
        out(r);
        return;
    }
    if (r.top < cut.top) {
        out(PixelRect{r.left, r.top, r.right, cut.top});
    }
    if (cut.bottom < r.bottom) {
        out(PixelRect{r.left, cut.bottom, r.right, r.bottom});
    }
    if (r.left < cut.left) {
        out(PixelRect{r.left, cut.top, cut.left, cut.bottom});
    }
    if (cut.right < r.right) {
        out(PixelRect{cut.right, cut.top, r.right, cut.bottom});
    }
}

}  // namespace

std::optional<PixelRect> filledPixels(const Vertex (&q)[4]) {
    bool across = q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[2].x && q[1].x == q[3].x;
    bool down = q[0].x == q[1].x && q[2].x == q[3].x && q[0].y == q[2].y && q[1].y == q[3].y;
    if (!across && !down) {
        return std::nullopt;
    }
    float left = std::min(q[0].x, q[3].x), right = std::max(q[0].x, q[3].x);
    float top = std::min(q[0].y, q[3].y), bottom = std::max(q[0].y, q[3].y);
    constexpr float kLimit = 1 << 24;
    if (!(left > -kLimit && right < kLimit && top > -kLimit && bottom < kLimit)) {
        return std::nullopt;
    }
    // On whole pixels every way of drawing fills exactly the rectangle. Otherwise blits fill the
    // pixels whose centres lie inside, the triangle rasteriser cuts the corners to whole pixels,
    // and SDL's own blit cuts the position and the size each on its own; all fill the
    // rectangle's whole pixels but the last row and column.
    bool whole = left == std::floor(left) && right == std::floor(right) && top == std::floor(top) &&
                 bottom == std::floor(bottom);
    int shrink = whole ? 0 : 1;
    PixelRect rect{int(std::ceil(left)), int(std::ceil(top)), int(std::floor(right)) - shrink,
                   int(std::floor(bottom)) - shrink};
    return rect.isEmpty() ? std::nullopt : std::optional<PixelRect>(rect);
}

void Occlusion::reset(const PixelRect& area) {
    mArea = area;
    mCovers.clear();
}

void Occlusion::addCover(std::size_t position, const PixelRect& rect) {
    if (active() && !intersect(rect, mArea).isEmpty()) {
        mCovers.push_back({position, rect});
    }
}

std::size_t Occlusion::hiddenBefore() const {
    if (!active()) {
        return 0;
    }
    // From the last cover back: the first one at which the covers so far leave nothing of the
    // area open hides everything drawn before it.
    mOpen.assign(1, mArea);
    for (auto cover = mCovers.rbegin(); cover != mCovers.rend(); ++cover) {
        mNext.clear();
        for (const PixelRect& open : mOpen) {
            subtract(open, cover->rect, [this](const PixelRect& piece) { mNext.push_back(piece); });
        }
        if (mNext.empty()) {
            return cover->position;
        }
        if (mNext.size() > kMaxPieces) {
            return 0;
        }
        mOpen.swap(mNext);
    }
    return 0;
}

}  // namespace platform::display
