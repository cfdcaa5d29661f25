/*
 * Turns touches into coloured paths, which are chains of tiles linked by NEXT and PREV on the
 * board. touchHandler sends a touch to touchStart, touchMove or touchEnd; a move is sampled by
 * updatePath, and connectTile or jumpBack decides what a sample does. Running over another path
 * breaches it: its tiles save their state, the point goes into _tmpTile and its male into
 * _tmpCoup. Drawing the drag back restores such paths, and the touch end makes the remaining
 * breaches final and sends a joined male walking.
 */
#include "puzzle/PathEngine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "puzzle/BoardCheck.h"

namespace puzzle {

namespace {
constexpr int kChimes = 5;

bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

PathEngine::PathEngine(Board& board, const BoardGeometry& geometry, PathView& view,
                       std::vector<Walker*> characters)
    : mBoard(board), mGeometry(geometry), mView(view), mCharacters(std::move(characters)) {
    // A shorter list is filled up with null and a longer one cut, so that a character index from
    // the board can be looked up directly. Users of a walker test it for null first.
    mCharacters.resize(mBoard.characters().size(), nullptr);
}

bool PathEngine::dragOpen() const {
    return _curnColor != kEmpty || !_tmpTile.empty() || !_tmpCoup.empty();
}

// Only the engine's own state is cleared: the saved states on the tiles and the walkers are not
// touched, and the coverage figure and the victory flag stay as they are.
void PathEngine::reset() {
    _curnColor = kEmpty;
    _curnTileID = kNone;
    isCheckComplete = true;
    isCheckDetailed = false;
    isLinkedColour = false;
    _connectSFXid = 0;
    _tmpTile.clear();
    _tmpCoup.clear();
}

// ---- Touches ------------------------------------------------------------------------------------

void PathEngine::touchHandler(TouchPhase phase, double x, double y) {
    const bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    if (mView.touchesHeld()) {
        // Held touches are not taken, but no drag outlives its touch.
        if (ends && dragOpen()) {
            touchEnd();
        }
        return;
    }
    // An end is let through whatever its coordinates, because touchEnd does not use them and the
    // drag must still be closed.
    if (!ends && !(std::isfinite(x) && std::isfinite(y))) {
        return;
    }
    switch (phase) {
        case TouchPhase::Began:
            if (dragOpen()) {
                touchEnd();
            }
            touchStart(x, y);
            break;
        case TouchPhase::Moved:
            touchMove(x, y);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            touchEnd();
            break;
    }
}

// Opens a drag at the coloured tile under the finger, cutting what follows it in its path. A touch
// on an empty cell or off the board leaves _curnColor at kEmpty, and touchMove then ignores the
// moves that follow.
void PathEngine::touchStart(double x, double y) {
    if (!mGeometry.onBoard(x, y)) {
        return;
    }
    const int grid = mBoard.tileAt(mGeometry.column(x), mGeometry.row(y));
    const TileState& g = mBoard.tile(grid);
    if (g.COLOR() == kEmpty) {
        return;
    }
    int start = grid;
    switch (g.TYPE()) {
        case kNormal:
            // Hiding comes before the cut, because it finds the tiles through the links that the
            // cut removes.
            hideTileColorFrom(grid);
            cutConnection(grid);
            break;
        case kHead: {
            // Either head: the couple's path goes and the drag starts anew from this head.
            const int pair = g.OBJECTID();
            // A path's links run forward from the head it was drawn from, and the other head has
            // no next tile. Cutting from both clears the path whichever head began it.
            for (int head : {mBoard.maleHead(pair), mBoard.femaleHead(pair)}) {
                hideTileColorFrom(head);
                cutConnection(head);
            }
            if (Walker* male = maleOf(pair); male && male->ANIMATE()) {
                male->stopAnimate();
            }
            break;
        }
        case kCrossable: {
            const ShopState& shop = mBoard.shop(g.OBJECTID());
            // Where two paths cross, the upper one is picked up; the lower one only when the upper
            // tile is empty.
            start = mBoard.tile(shop.IDTILE2).COLOR() != kEmpty ? shop.IDTILE2 : shop.IDTILE1;
            hideTileColorFrom(start);
            cutConnection(start);
            break;
        }
        default:
            return;
    }
    // The cut kept the links before the start tile, so the path's first tile, and through it the
    // couple, can still be found.
    if (Walker* male = maleOf(pairOfTile(start))) {
        if (male->ANIMATE()) {
            // The join that sent him walking is undone, so its count is taken back, though not
            // below 0.
            _connectSFXid = std::max(0, _connectSFXid - 1);
            male->stopAnimate();
        }
        // His path was just cut: one that waits for his landing is gone.
        male->dropQueuedWalk();
    }
    isCheckDetailed = false;
    isLinkedColour = false;
    _curnTileID = start;
    // The cut empties the tiles after the start but not the start itself, so its colour is still
    // the path's.
    _curnColor = mBoard.tile(start).COLOR();
    _tX = x;
    _tY = y;
    updateExploredPercentage();
}

void PathEngine::touchMove(double x, double y) {
    // isCheckComplete is false only while updatePath runs, so a move that came in from one of its
    // view calls would be dropped.
    if (_curnColor == kEmpty || !isCheckComplete) {
        return;
    }
    // Inside the cell of the accepted point there is no step to take. The point itself is not
    // moved, so the next move is still sampled from it.
    if (mGeometry.column(x) == mGeometry.column(_tX) && mGeometry.row(y) == mGeometry.row(_tY)) {
        return;
    }
    updatePath(x, y);
    updateExploredPercentage();
}

// Settles the drag. A path that reached its second head is shown and its male sent along it;
// another path is only shown. The breaches are closed in both cases, before the view hears that
// the drag ended.
void PathEngine::touchEnd() {
    if (isLinkedColour) {
        const int pair = pairOfTile(_curnTileID);
        Walker* male = maleOf(pair);
        if (male && !male->ANIMATE()) {
            const int female = mBoard.femaleHead(pair);
            showTileColorFrom(female);
            ++_connectSFXid;
            // The counter is raised first: after a reset the first join plays chime 1, the fourth
            // 4 and the fifth 0.
            mView.chime(_connectSFXid % kChimes);
            // The walk lists begin at the female. If the drag ended on her, the rest of the path
            // lies towards PREV, otherwise towards NEXT: a path 3, 4, 5 drawn from the male on 3
            // to the female on 5 is listed as 5, 4, 3.
            const int way = _curnTileID == female ? kTowardsPrev : kTowardsNext;
            // The callback holds this engine, so the engine must still exist when the male
            // arrives.
            male->startWalk(getVECXStartFrom(female, way), getVECYStartFrom(female, way),
                            [this] { cekComplete(); });
        }
    } else if (_curnTileID != kNone) {
        showTileColorFrom(_curnTileID);
    }
    finishBreaches();
    mView.dragEnded(_curnColor);
    _curnTileID = kNone;
    isLinkedColour = false;
    // Cleared only after dragEnded has been given the colour.
    _curnColor = kEmpty;
    // Counted again now that there is no tip: a start tile without links was covered only as the
    // tip and drops out.
    updateExploredPercentage();
}

// ---- Sampling and steps -------------------------------------------------------------------------

void PathEngine::updatePath(double x, double y) {
    isCheckComplete = false;
    isCheckDetailed = false;
    // The origin is copied because _tX and _tY advance with each step taken, while the samples
    // must stay on the straight line from the first point.
    const double originX = _tX;
    const double originY = _tY;
    const double dx = x - originX;
    const double dy = y - originY;
    const double step = mGeometry.step();
    const double along = std::abs(dx) > std::abs(dy) ? std::abs(dx) : std::abs(dy);
    // The longer axis sets the number of samples. With a step of 10, a move by 35 and 20 gives
    // floor(3.5) = 3 samples, the last of them on (x, y). A move shorter than a step gives none
    // and leaves the accepted point, so short moves add up.
    const int samples = step > 0 ? static_cast<int>(std::floor(along / step)) : 0;
    for (int k = 1; k <= samples; ++k) {
        const double px = originX + k * dx / samples;
        const double py = originY + k * dy / samples;
        const int refColumn = mGeometry.column(_tX);
        const int refRow = mGeometry.row(_tY);
        // The samples after one off the board are dropped too, even if the line comes back.
        if (!mGeometry.onBoard(px, py)) {
            isCheckDetailed = false;
            break;
        }
        const int column = mGeometry.column(px);
        const int row = mGeometry.row(py);
        const int target = mBoard.tileAt(column, row);
        const int tipBefore = _curnTileID;
        const int direction = stepDirection(refColumn, refRow, column, row);
        // A sample that stays in the reference cell, or whose step is refused, takes no effect and
        // sets isCheckDetailed. That flag is what lets a later sample of the same move jump back.
        bool took = false;
        if (direction != kNone) {
            took = connectTile(_curnTileID, target, direction);
        } else if (column != refColumn || row != refRow) {
            // Not a neighbour: only a sample after one that took no effect may jump back.
            if (!isCheckDetailed) {
                break;
            }
            took = jumpBack(target);
        }
        // The object entered and the one the tip stood on are both counted again. The count is
        // read from the tiles, so a recount with nothing changed reports nothing.
        if (mBoard.tile(target).isCrossable()) {
            updateTotalCross(mBoard.tile(target).OBJECTID());
        }
        if (tipBefore != kNone && mBoard.tile(tipBefore).isCrossable()) {
            updateTotalCross(mBoard.tile(tipBefore).OBJECTID());
        }
        if (took) {
            mView.tilesChanged();
            _tX = px;
            _tY = py;
            isCheckDetailed = false;
            const TileState& g = mBoard.tile(target);
            // A head with a previous but no next tile is the far end of a finished path. The start
            // head has no previous tile, so returning to it does not count as a join.
            isLinkedColour = g.isHead() && g.NEXT() == kNone && g.PREV() != kNone;
        } else {
            isCheckDetailed = true;
        }
    }
    isCheckComplete = true;
}

// Handles a finger that skipped cells and came down on its own path again: the path is shortened
// to that tile. Board objects and a head without a next tile are refused, as is a tile of another
// colour.
bool PathEngine::jumpBack(int target) {
    const TileState& g = mBoard.tile(target);
    const bool ownCell = g.TYPE() == kNormal || (g.isHead() && g.NEXT() != kNone);
    if (g.COLOR() != _curnColor || !ownCell) {
        return false;
    }
    cutConnection(target);
    restoreBreachedConnection();
    _curnTileID = target;
    return true;
}

// Decides one step by the type of the target. The drag's own colour means going back along the
// path; a free tile or another path's tile is taken, unless the path already has both heads, after
// which it can only go back. Another couple's head and the remaining tile types refuse the step.
bool PathEngine::connectTile(int from, int target, int direction) {
    const TileState& t = mBoard.tile(target);
    const bool linked = isLinkedColour;
    switch (t.TYPE()) {
        case kNormal:
            if (t.COLOR() == _curnColor) {
                retreat(target);
                return true;
            }
            if (linked) {
                return false;
            }
            if (t.COLOR() != kEmpty) {
                // The male is looked up first, because pairOfTile follows the PREV links that
                // breachConnection clears.
                putMaleAside(target);
                breachConnection(target);
            }
            take(from, target, direction);
            return true;
        case kHead:
            if (t.COLOR() != _curnColor) {
                return false;
            }
            // A head of this colour with a next tile is the one the path started from, so the drag
            // returns to it. Without one it is the partner, and the path is joined.
            if (t.NEXT() != kNone) {
                retreat(target);
            } else {
                take(from, target, direction);
            }
            return true;
        case kCrossable: {
            ShopState& shop = mBoard.shop(t.OBJECTID());
            const int lower = shop.IDTILE1;
            const int upper = shop.IDTILE2;
            const int lowerColour = mBoard.tile(lower).COLOR();
            const int upperColour = mBoard.tile(upper).COLOR();
            // A drag that enters an object it already crosses goes back to its own tile there.
            if (lowerColour == _curnColor) {
                retreat(lower);
                return true;
            }
            if (upperColour == _curnColor) {
                retreat(upper);
                return true;
            }
            if (linked) {
                return false;
            }
            if (lowerColour == kEmpty && upperColour != kEmpty) {
                // The path goes above the other one: the free lower tile becomes the upper.
                exchange(shop);
                // The variable still names the free tile, although the exchange has made that tile
                // the object's upper one.
                take(from, lower, direction);
            } else if (lowerColour == kEmpty || upperColour == kEmpty) {
                // With both tiles free the path takes the lower; with only the upper free it takes
                // that one and passes above the other path.
                take(from, lowerColour == kEmpty ? lower : upper, direction);
            } else {
                // Both tiles belong to other paths: only the lower path is breached, and the upper
                // one stays whole.
                putMaleAside(lower);
                breachConnection(lower);
                take(from, lower, direction);
            }
            return true;
        }
        default:
            return false;
    }
}

void PathEngine::take(int from, int tile, int direction) {
    setConnection(from, tile, direction);
    _curnTileID = tile;
}

// The cut must come first: it empties the cells behind the tile, and only breach points that are
// empty are restored. If a drag ran over another path at 12 and goes back to 11, the cut frees 12
// and the other path returns there.
void PathEngine::retreat(int tile) {
    cutConnection(tile);
    restoreBreachedConnection();
    _curnTileID = tile;
}

void PathEngine::exchange(ShopState& shop) {
    // The view is told first, while IDTILE1 still names the tile that was the lower one.
    mView.swapTiles(shop.IDTILE1, shop.IDTILE2);
    std::swap(shop.IDTILE1, shop.IDTILE2);
}

void PathEngine::setConnection(int a, int b, int direction) {
    mBoard.connect(a, b, direction);
}

// Only this tile's own links are cleared. The neighbours keep theirs, so the callers have to clear
// or replace those themselves.
void PathEngine::shutConnection(int tile) {
    TileState& t = mBoard.tile(tile);
    t.setPREV(kNone);
    t.setNEXT(kNone);
    t.setLINEDIRECTIONNEXT(kNone);
    t.setLINEDIRECTIONPREV(kNone);
}

void PathEngine::cutConnection(int tile) {
    TileState& t = mBoard.tile(tile);
    int next = t.NEXT();
    t.setNEXT(kNone);
    t.setLINEDIRECTIONNEXT(kNone);
    // The guard ends the walk after as many steps as there are tiles, even if the links formed a
    // ring.
    for (int guard = 0; next != kNone && guard < mBoard.tileCount(); ++guard) {
        TileState& n = mBoard.tile(next);
        // Read before shutConnection clears it, or the walk would end here.
        const int after = n.NEXT();
        shutConnection(next);
        // Heads keep their colour when the path leaves them; the other tiles become free.
        if (!n.isHead()) {
            n.setCOLOR(kEmpty);
        }
        if (n.isCrossable()) {
            // Counted after the colour is gone, since the count is taken from the colours.
            updateTotalCross(n.OBJECTID());
        }
        next = after;
    }
    mView.tilesChanged();
}

void PathEngine::updateTotalCross(int shop) {
    ShopState& s = mBoard.shop(shop);
    const int count = (mBoard.tile(s.IDTILE1).COLOR() != kEmpty ? 1 : 0) +
                      (mBoard.tile(s.IDTILE2).COLOR() != kEmpty ? 1 : 0);
    if (count != s.TOTALCROSS) {
        s.TOTALCROSS = count;
        mView.shopCountChanged(shop);
    }
}

// ---- Walks along a path -------------------------------------------------------------------------

std::vector<int> PathEngine::chainFrom(int tile, int way) const {
    // The list begins with the tile itself, and only kNone gives an empty list. Callers that take
    // back() therefore need a real tile. The size test stops a ring of links.
    std::vector<int> chain;
    for (int at = tile; at != kNone && static_cast<int>(chain.size()) <= mBoard.tileCount();) {
        chain.push_back(at);
        at = way == kTowardsPrev ? mBoard.tile(at).PREV() : mBoard.tile(at).NEXT();
    }
    return chain;
}

void PathEngine::hideTileColorFrom(int tile) {
    for (int way : {kTowardsPrev, kTowardsNext}) {
        for (int t : chainFrom(tile, way)) {
            mBoard.tile(t).hideColor();
        }
    }
    mView.tilesChanged();
}

void PathEngine::showTileColorFrom(int tile) {
    for (int way : {kTowardsPrev, kTowardsNext}) {
        for (int t : chainFrom(tile, way)) {
            mBoard.tile(t).showColor();
        }
    }
    mView.tilesChanged();
}

std::vector<int> PathEngine::getVECXStartFrom(int tile, int way) const {
    return cellsFrom(tile, way, &TileState::MTX);
}

std::vector<int> PathEngine::getVECYStartFrom(int tile, int way) const {
    return cellsFrom(tile, way, &TileState::MTY);
}

// The getter is passed in so that columns and rows come from the same walk: entry i of both lists
// then belongs to the same tile.
std::vector<int> PathEngine::cellsFrom(int tile, int way, int (TileState::*field)() const) const {
    std::vector<int> out;
    if (way == kTowardsPrev || way == kTowardsNext) {
        for (int t : chainFrom(tile, way)) {
            out.push_back((mBoard.tile(t).*field)());
        }
    }
    return out;
}

// Unlike pairOfTile, this does not test whether the first tile is a head, and it needs a tile
// other than kNone.
int PathEngine::getObjectIDFromTile(int tile) const {
    return mBoard.tile(chainFrom(tile, kTowardsPrev).back()).OBJECTID();
}

int PathEngine::getShopIDFromTile(int tile) const {
    return mBoard.tile(tile).OBJECTID();
}

int PathEngine::pairOfTile(int tile) const {
    if (tile == kNone) {
        return kNone;
    }
    // A tile without a previous link is its own first tile, so a plain tile outside a path gives
    // kNone.
    const TileState& first = mBoard.tile(chainFrom(tile, kTowardsPrev).back());
    return first.isHead() ? first.OBJECTID() : kNone;
}

Walker* PathEngine::maleOf(int pair) const {
    if (pair < 0 || pair >= static_cast<int>(mBoard.pairs().size())) {
        return nullptr;
    }
    return mCharacters[mBoard.pairs()[pair].x];
}

// ---- Coverage and completion --------------------------------------------------------------------

void PathEngine::updateExploredPercentage() {
    int covered = 0;
    for (int cell = 0; cell < mBoard.gridTiles(); ++cell) {
        const TileState& grid = mBoard.tile(cell);
        if (grid.isCrossable()) {
            const ShopState& shop = mBoard.shop(grid.OBJECTID());
            // An object is one cell of the board, so it adds 1 at most, even when two paths cross
            // on it.
            covered += mBoard.tile(shop.IDTILE1).isLinked() || mBoard.tile(shop.IDTILE2).isLinked();
        } else {
            // The tip counts before it has a link, so a drag that has only begun already covers
            // its start cell.
            covered += grid.isLinked() || cell == _curnTileID;
        }
    }
    // The division first, in double precision: 29 of 100 cells show 28.
    const double share = static_cast<double>(covered) / mBoard.gridTiles() * 100;
    _totalTilePercentage = std::min(100.0, std::floor(share));
    mView.coverage(static_cast<int>(_totalTilePercentage));
}

// Runs when a male arrives and does nothing until the last one is in kGandeng; a male without a
// walker also holds it back. The coverage is the figure of the latest count and is not taken anew.
void PathEngine::cekComplete() {
    for (std::size_t i = 0; i < mCharacters.size(); ++i) {
        if (mBoard.characters()[i].gender == kMale &&
            (!mCharacters[i] || mCharacters[i]->ACT() != kGandeng)) {
            return;
        }
    }
    if (_totalTilePercentage >= 100) {
        // A later arrival on a full board stays silent until startPlay clears the flag. The
        // warning has no such limit.
        if (!_onVictoryPlay) {
            _onVictoryPlay = true;
            mView.victory();
        }
    } else {
        mView.warning();
    }
}

// ---- Breaches -----------------------------------------------------------------------------------

void PathEngine::putMaleAside(int tile) {
    // Lists the male of a path about to be breached. He is not stopped yet, since going back may
    // still restore his path and take him off the list; finishBreaches stops those who remain.
    const int pair = pairOfTile(tile);
    if (pair == kNone) {
        return;
    }
    const int index = mBoard.pairs()[pair].x;
    const bool listed = contains(_tmpCoup, index);
    mView.log(std::to_string(index));
    mView.log(listed ? "true" : "false");
    Walker* male = mCharacters[index];
    if (!male) {
        return;
    }
    // A male in kStand is not listed, and an index already on the list is not added twice.
    if (!listed && male->ACT() != kStand) {
        _tmpCoup.push_back(index);
    }
    mView.log("-----> " + std::to_string(male->ACT()) + " " + std::to_string(male->GENDER()) + " " +
              std::to_string(_tmpCoup.size()));
}

void PathEngine::breachConnection(int tile) {
    TileState& t = mBoard.tile(tile);
    // Both links are copied before they are cleared. For a path 3, 4, 5, 6 breached at 5, tile 4
    // saves its state and loses its next link, 6 is saved and emptied, and 5 becomes the restore
    // point.
    const int prev = t.PREV();
    int next = t.NEXT();
    if (prev != kNone) {
        TileState& p = mBoard.tile(prev);
        // Saved while the link to the breached tile is still there, so that a restore can bring it
        // back.
        p.savePrev();
        p.setNEXT(kNone);
        p.setLINEDIRECTIONNEXT(kNone);
    }
    for (int guard = 0; next != kNone && guard < mBoard.tileCount(); ++guard) {
        TileState& n = mBoard.tile(next);
        const int after = n.NEXT();
        n.savePrev();
        shutConnection(next);
        if (!n.isHead()) {
            n.setCOLOR(kEmpty);
        }
        // Object counts are not renewed in this walk: recountRestored does it when the path comes
        // back, removeRestorePointAllTileAfter when the breach becomes final.
        next = after;
    }
    if (!contains(_tmpTile, tile)) {
        _tmpTile.push_back(tile);
        t.savePrev();
    }
    // The colour is left on the tile, because connectTile takes the tile for the drag right after
    // the breach.
    shutConnection(tile);
    mView.tilesChanged();
}

void PathEngine::restoreBreachedConnection() {
    std::vector<int> chosen;
    // Going from the newest point to the oldest keeps the indices still to be visited valid while
    // points are erased.
    for (int i = static_cast<int>(_tmpTile.size()) - 1; i >= 0; --i) {
        const int point = _tmpTile[i];
        // A coloured point is still held by a path, so it stays on the list for a later try.
        if (mBoard.tile(point).COLOR() != kEmpty) {
            continue;
        }
        _tmpTile.erase(_tmpTile.begin() + i);
        // A point left out lies beyond a nearer one on the same path, whose restoring walks on
        // through it.
        if (checkNearestRestore(point)) {
            chosen.push_back(point);
        }
    }
    // Restoring waits until the choice is complete, since checkNearestRestore looks for empty
    // tiles and restoring fills them again.
    for (int point : chosen) {
        mBoard.tile(point).loadPrev();
        restoreConnection(point);
    }
}

bool PathEngine::checkNearestRestore(int tile) const {
    // Starts from the saved link, because the breach cleared the live one, and then follows the
    // live links. An empty tile with a saved state on the way is a nearer gap in the same path.
    int at = mBoard.tile(tile).LASTPREV();
    for (int guard = 0; at != kNone && guard <= mBoard.tileCount(); ++guard) {
        const TileState& t = mBoard.tile(at);
        if (t.HASLAST() && t.COLOR() == kEmpty) {
            return false;
        }
        at = t.PREV();
    }
    return true;
}

// Expects the tile's own saved state to be loaded already, as its caller does. From there it loads
// tile after tile, each one giving the link to the next.
void PathEngine::restoreConnection(int tile) {
    TileState& t = mBoard.tile(tile);
    t.showColor();
    recountRestored(tile);
    if (t.PREV() != kNone) {
        // The breach also took the next link of the tile before, so that tile's saved state is
        // loaded as well.
        mBoard.tile(t.PREV()).loadPrev();
    }
    int at = tile;
    for (int guard = 0; guard < mBoard.tileCount(); ++guard) {
        const int next = mBoard.tile(at).NEXT();
        if (next == kNone) {
            break;
        }
        TileState& n = mBoard.tile(next);
        if (n.COLOR() != kEmpty && !n.isHead()) {
            // Another path holds it now: the restored path ends here, keeping its old link for a
            // later restore.
            TileState& last = mBoard.tile(at);
            last.savePrev();
            last.setNEXT(kNone);
            last.setLINEDIRECTIONNEXT(kNone);
            break;
        }
        n.loadPrev();
        n.showColor();
        recountRestored(next);
        at = next;
    }
    const int pair = pairOfTile(tile);
    // The male goes on only when his whole path is back: a breach of it still open keeps him on
    // the list, so that he is stopped at the touch end instead of walking a cut path.
    if (pair != kNone && !breachOpen(mBoard.colourOfPair(pair))) {
        const int male = mBoard.pairs()[pair].x;
        // Taken off the list, he is passed over by finishBreaches and keeps walking.
        _tmpCoup.erase(std::remove(_tmpCoup.begin(), _tmpCoup.end(), male), _tmpCoup.end());
    }
    mView.tilesChanged();
}

void PathEngine::recountRestored(int tile) {
    // A cut may have counted this board object without the tile; it holds a path again.
    if (mBoard.tile(tile).isCrossable()) {
        updateTotalCross(mBoard.tile(tile).OBJECTID());
    }
}

bool PathEngine::breachOpen(int colour) const {
    return std::any_of(_tmpTile.begin(), _tmpTile.end(), [&](int point) {
        const TileState& t = mBoard.tile(point);
        // The saved colour is compared, because the point itself may now carry the colour of the
        // drag.
        return t.HASLAST() && t.lastColor() == colour;
    });
}

// Makes one breach final by dropping the saved marks of the point, the tile before it and the
// tiles after it. It follows the saved links, since the breach cleared the live ones, and relies
// on LASTNEXT staying readable after the mark is gone.
void PathEngine::removeRestorePointAllTileAfter(int tile) {
    TileState& t = mBoard.tile(tile);
    t.setHASLAST(false);
    if (t.LASTPREV() != kNone) {
        mBoard.tile(t.LASTPREV()).setHASLAST(false);
    }
    int at = t.LASTNEXT();
    for (int guard = 0; at != kNone && guard < mBoard.tileCount(); ++guard) {
        TileState& n = mBoard.tile(at);
        n.setHASLAST(false);
        n.showColor();
        if (n.isCrossable()) {
            updateTotalCross(n.OBJECTID());
        }
        at = n.LASTNEXT();
    }
    mView.tilesChanged();
}

void PathEngine::finishBreaches() {
    // Both lists are emptied before they are worked through, so dragOpen no longer sees them once
    // this returns.
    const std::vector<int> males = std::exchange(_tmpCoup, {});
    for (int index : males) {
        // A breached path loses its join, so the chime counter goes back by one for each listed
        // male, and stops at 0.
        _connectSFXid = std::max(0, _connectSFXid - 1);
        if (Walker* male = mCharacters[index]) {
            male->stopAnimate();
            // A male flying home ignores the stop; a path waiting for his landing is cut now.
            male->dropQueuedWalk();
        }
    }
    const std::vector<int> points = std::exchange(_tmpTile, {});
    for (int point : points) {
        removeRestorePointAllTileAfter(point);
    }
}

// ---- Invariants ---------------------------------------------------------------------------------

std::vector<std::string> checkInvariants(const PathEngine& engine, bool afterTouchEnd) {
    const Board& board = engine.board();
    std::vector<std::string> problems = pathProblems(board);
    // When the path rules are broken, only those problems are reported and the checks below are
    // not run.
    if (!problems.empty()) {
        return problems;
    }
    const int tip = engine.curnTileID();
    if (tip != kNone) {
        const TileState& t = board.tile(tip);
        // The tip must carry the drag's colour and have no next tile, because the next step is
        // linked on behind it.
        if (t.COLOR() != engine.curnColor() || t.NEXT() != kNone) {
            problems.push_back("the tip " + std::to_string(tip) + " does not end the dragged path");
        }
    }
    // During a drag, hidden fills, saved states and listed males are normal, so the remaining
    // rules are tested only after its end.
    if (!afterTouchEnd) {
        return problems;
    }
    if (engine.dragOpen() || tip != kNone) {
        problems.push_back("a drag, breach or male to stop is left after the touch");
    }
    for (int k = 0; k < static_cast<int>(board.shops().size()); ++k) {
        const ShopState& s = board.shop(k);
        const int count = (board.tile(s.IDTILE1).COLOR() != kEmpty ? 1 : 0) +
                          (board.tile(s.IDTILE2).COLOR() != kEmpty ? 1 : 0);
        if (s.TOTALCROSS != count) {
            problems.push_back("board object " + std::to_string(k) + " counts " +
                               std::to_string(s.TOTALCROSS) + " paths and has " +
                               std::to_string(count));
        }
    }
    for (int id = 0; id < board.tileCount(); ++id) {
        const TileState& t = board.tile(id);
        const TileLook& look = t.look();
        // With colour 3 a head must show frame 3 and another tile frame 14. The frame matters only
        // where a fill is due.
        const int frame = t.isHead() ? t.COLOR() : t.COLOR() + 11;
        const bool shown = t.COLOR() != kEmpty;
        if (look.fillShown != shown || (shown && look.fillFrame != frame)) {
            problems.push_back("tile " + std::to_string(id) +
                               (shown ? " does not show its colour" : " shows a fill it lost"));
        }
        if (t.HASLAST()) {
            problems.push_back("tile " + std::to_string(id) + " keeps a saved state");
        }
    }
    return problems;
}

}  // namespace puzzle
