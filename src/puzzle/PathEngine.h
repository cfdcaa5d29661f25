#pragma once

#include <string>
#include <vector>

#include "puzzle/Board.h"
#include "puzzle/Geometry.h"
#include "puzzle/Walker.h"

// The path engine: turns the player's finger on the board into paths. It works on the board
// model alone; the screen learns what to show through PathView, and the males are driven through
// Walker.
//
// How it is driven:
// - The game screen makes one engine per built board, with the board's geometry, a view and one
//   Walker per character (indices as in Board::characters(); females are never driven).
// - Every touch of the stage's first touch goes to touchHandler in the screen's design units, in
//   the order the touches come; a touch the platform cancels (the application went to the
//   background, the scene stopped) arrives as Cancelled and ends the drag like a lift. A new touch
//   while a drag is open first ends that drag the same way.
// - Each male calls the callback he was handed with his walk (cekComplete) when he arrives; this
//   happens between touch events, never inside one.
// - startPlay() when play starts (victory may come once per start of play), reset() at a retry
//   (after the board itself is reset).
// Between two touch events the model keeps the rules checkInvariants() names; the screen may read
// the board at any time.

namespace puzzle {

// What the engine tells the screen, and the little it asks of it.
class PathView {
  public:
    virtual ~PathView() = default;

    // Tiles of the model changed (links, colours, what they show): the screen shows them.
    virtual void tilesChanged() = 0;
    // A board object's two tiles exchanged their drawing order (and their roles).
    virtual void swapTiles(int lowerBefore, int upperBefore) = 0;
    // A board object's crossing count changed.
    virtual void shopCountChanged(int shop) = 0;
    // A join at a touch end: play the join chime of this number, 0..4.
    virtual void chime(int number) = 0;
    // The coverage was counted: a whole number 0..100.
    virtual void coverage(int percent) = 0;
    // Every couple is joined but cells are left.
    virtual void warning() = 0;
    // Every couple is joined and the board covered; once per start of play.
    virtual void victory() = 0;
    // A touch ended, its path changes settled, with the drag colour it had (kEmpty for none): the
    // hint test runs here.
    virtual void dragEnded(int colour) = 0;
    // While true (paused, warning shown) touches are not taken.
    virtual bool touchesHeld() const = 0;
    // A line of the debug log.
    virtual void log(const std::string& line) = 0;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class PathEngine {
  public:
    // `characters` follows board.characters(); the board and everything else must outlive the
    // engine.
    PathEngine(Board& board, const BoardGeometry& geometry, PathView& view,
               std::vector<Walker*> characters);

    void touchHandler(TouchPhase phase, double x, double y);

    // ---- The operations of the drag -------------------------------------------------------------
    // Samples the finger's move from the accepted point to (x, y), one step per sample.
    void updatePath(double x, double y);
    // One step from the tip into the grid tile of the next cell; true when it took effect.
    bool connectTile(int from, int target, int direction);
    void setConnection(int a, int b, int direction);
    void shutConnection(int tile);
    // Ends the path at the tile: every tile after it is emptied.
    void cutConnection(int tile);
    void updateTotalCross(int shop);
    void hideTileColorFrom(int tile);
    void showTileColorFrom(int tile);
    // The columns (rows) of the tile and of every tile reached from it towards kTowardsPrev or
    // kTowardsNext; empty for any other way.
    std::vector<int> getVECXStartFrom(int tile, int way) const;
    std::vector<int> getVECYStartFrom(int tile, int way) const;
    // The object identifier of the first tile of the tile's path: its couple pair.
    int getObjectIDFromTile(int tile) const;
    int getShopIDFromTile(int tile) const;
    void updateExploredPercentage();
    // A male arrived: victory once when every male is joined and the board covered, else the
    // warning when every male is joined.
    void cekComplete();

    // ---- Breaches and restore points ------------------------------------------------------------
    void putMaleAside(int tile);
    void breachConnection(int tile);
    void restoreBreachedConnection();
    bool checkNearestRestore(int tile) const;
    void restoreConnection(int tile);
    void removeRestorePointAllTileAfter(int tile);
    // At a touch end: the males of breached paths are stopped, the breaches made final.
    void finishBreaches();

    // ---- Level life -----------------------------------------------------------------------------
    void startPlay() { _onVictoryPlay = false; }
    // A retry: no drag, no breaches, the chime counter back to 0.
    void reset();

    // ---- State ----------------------------------------------------------------------------------
    int curnColor() const { return _curnColor; }
    int curnTileID() const { return _curnTileID; }
    bool linkedColour() const { return isLinkedColour; }
    bool detailed() const { return isCheckDetailed; }
    int connectSFXid() const { return _connectSFXid; }
    double totalTilePercentage() const { return _totalTilePercentage; }
    bool victoryPlayed() const { return _onVictoryPlay; }
    const std::vector<int>& restorePoints() const { return _tmpTile; }
    const std::vector<int>& stopList() const { return _tmpCoup; }
    // A drag, a breach or a male to stop is waiting for a touch end.
    bool dragOpen() const;
    const Board& board() const { return mBoard; }

  private:
    void touchStart(double x, double y);
    void touchMove(double x, double y);
    void touchEnd();
    bool jumpBack(int target);
    void take(int from, int tile, int direction);
    void retreat(int tile);
    void exchange(ShopState& shop);
    // The couple pair of a tile's path; kNone when its first tile is no head.
    int pairOfTile(int tile) const;
    Walker* maleOf(int pair) const;
    void recountRestored(int tile);
    // Whether a breach of the couple's path is still open.
    bool breachOpen(int colour) const;
    // The tiles reached from a tile towards a way, the tile first; at most one pass of the board.
    std::vector<int> chainFrom(int tile, int way) const;
    // A column or row of each tile of such a walk.
    std::vector<int> cellsFrom(int tile, int way, int (TileState::*field)() const) const;

    Board& mBoard;
    BoardGeometry mGeometry;
    PathView& mView;
    std::vector<Walker*> mCharacters;

    int _curnColor = kEmpty;
    int _curnTileID = kNone;
    double _tX = 0;
    double _tY = 0;
    bool isCheckComplete = true;
    bool isCheckDetailed = false;
    bool isLinkedColour = false;
    int _connectSFXid = 0;
    double _totalTilePercentage = 0;
    bool _onVictoryPlay = false;
    std::vector<int> _tmpTile;
    std::vector<int> _tmpCoup;
};

// The rules the engine keeps after every event: the board's path rules (pathProblems), and while
// a drag is open its tip ending the dragged path. After a touch end also: no drag, restore point,
// saved state or male to stop left, every board object's count matching its tiles, and the fills
// shown exactly on coloured tiles (heads always, in their colour).
std::vector<std::string> checkInvariants(const PathEngine& engine, bool afterTouchEnd);

}  // namespace puzzle
