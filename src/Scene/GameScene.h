#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Object/BoardPictures.h"
#include "Object/Couple.h"
#include "Object/Shop.h"
#include "Object/Tile.h"
#include "Object/TileHint.h"
#include "Scene/PageScene.h"
#include "platform/display/Image.h"
#include "platform/display/Juggler.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/Signal.h"
#include "puzzle/Board.h"
#include "puzzle/PathEngine.h"

// The game page, on which every level is played. Before each level the scene manager calls
// setLevel, runs the load queue and loads the page; the page leaves for a menu by sending
// "backFromGame" with where to.
//
// The board is built in two layers that always agree: the board model (puzzle::Board), which the
// rules work on, and the pictures (tiles, hint tiles, characters, board objects), which read it.
// loadTile and loadObject build both, record by record, and then the path engine (the rules of
// drawing paths, on the model) is made for the board. The page hands the engine the stage's
// first touch and shows what the engine reports (it is the engine's PathView): tiles, the order
// of a board object's tiles, crossing counts, the join chime, the coverage text, the warning.

namespace velmora {

// A level's name, "p_s": the pack index p (0..5) and the level index s (0..59), written as
// plain decimal numbers.
struct LevelKey {
    int packIndex = 0;
    int levelIndex = 0;

    // Nothing for any other text.
    static std::optional<LevelKey> parse(std::string_view text);
    std::string text() const;
};

class GameScene : public PageScene, private puzzle::PathView {
  public:
    // Game phases.
    static constexpr int PLAY = 1;
    static constexpr int PAUSE = 2;
    static constexpr int VICTORY1 = 3;
    static constexpr int VICTORY2 = 4;
    static constexpr int WARNING = 5;

    GameScene();
    ~GameScene() override;

    // A key chooses that level; no key keeps the level held (already moved on for next level
    // and skip level). Then the level's season and the atlases it needs are written to Constant
    // (the character atlases by couple type, the background file) for the load queue. A text
    // that is no level key is logged and changes nothing.
    virtual void setLevel(const std::string& key = "");
    void load(const SceneData& data) override;
    void unload() override;
    // Play goes on after the settings overlay (no mode) or after the in-game tutorial ("tutor").
    virtual void resume(const std::string& mode = "");
    // Moves on to the next level, then sends "backFromGame" "skiplevel".
    virtual void skipLevel();
    // Leaves the page and sends "backFromGame" with `type`.
    virtual void fadeScreenTo(const std::string& type);

    // The grid tiles and hint tiles of the current pack's board, by cell identifier.
    void loadTile();
    // The couples and board objects of a level string and the tiles they mark; a record that
    // cannot stand on the board is logged and left out.
    void loadObject(const std::string& levelString = "");
    // The shop test of a walking male: whether the cell holds a board object, which then quakes.
    bool cekShop(int column, int row);
    // Sorts the object layer by y, so that what stands lower is drawn in front; flying males keep
    // their places.
    void depthHandler();

    // The board's touch handler: the event's first touch, in the page's coordinates, goes to the
    // path engine. listenToBoard registers it on the stage (the page must be on one).
    void touchHandler(const platform::display::TouchEvent& event);
    void listenToBoard();
    void stopListeningToBoard();
    // The dark layer's touch handler while the warning shows: a touch end closes the warning.
    void closeWarning(const platform::display::TouchEvent& event);
    // The dark layer over the screen; "warning" makes its touches close the warning.
    void showBlackLayer(const std::string& mode = "default");
    void removeBlackLayer();

    // The level held: pack 1..6 and level index 0..59, and the season of its header.
    int LEVEL = 1;
    int SUBLEVEL = 0;
    int season() const { return _season; }
    int totalCouple() const { return _totalCouple; }

    const puzzle::Board& board() const { return _board; }
    const std::vector<Tile*>& tiles() const { return _tileAr; }
    const std::vector<TileHint*>& hintTiles() const { return _hintAr; }
    const std::vector<Couple*>& couples() const { return _coupAr; }
    const std::vector<Shop*>& shops() const { return _shopAr; }
    platform::display::Sprite* tileLayer() const { return _tileContainer; }
    platform::display::Sprite* hintLayer() const { return _hintContainer; }
    platform::display::Sprite* objectLayer() const { return _objContainer; }
    // The page's own clock of the characters' frame animations.
    platform::display::Juggler& animationClock() { return _juggler; }
    int gamePhase() const { return _gamePhase; }
    puzzle::PathEngine* engine() const { return _engine.get(); }
    platform::display::TextField* coverageText() const { return _coverageText; }
    platform::display::Image* warningPicture() const { return _warningPic; }
    platform::display::Image* blackLayer() const { return _bgBlack; }

  protected:
    void sendBack(const std::string& type);
    // The layers of the page, bottom to top: background, tiles, hints, objects, signs, bars,
    // leaves.
    void addLayers();
    // Destroys every picture of the board and empties the board lists and the layers.
    void clearBoard();
    // The level string of the level held; empty, with a log line, when the table has none there.
    std::string levelString() const;
    // The warning picture, the coverage text and the dark layer.
    void addBoardSigns();
    // Victory: the board takes no more touches.
    virtual void playVictory();
    // A drag of the hint's colour has ended: the hint counts as followed when every tile of its
    // path carries the colour (a board object's cell when either of its tiles does).
    virtual void hintTest(int dragColour);

    int _season = 1;
    int _totalCouple = 0;
    std::string _tag = "normal";
    std::vector<std::string> _atlasCharacterAr;

    puzzle::Board _board;
    BoardPictures _pictures;
    std::vector<Tile*> _tileAr;
    std::vector<TileHint*> _hintAr;
    std::vector<Couple*> _coupAr;
    std::vector<Shop*> _shopAr;

    platform::display::Sprite* _bgContainer = nullptr;
    platform::display::Sprite* _tileContainer = nullptr;
    platform::display::Sprite* _hintContainer = nullptr;
    platform::display::Sprite* _objContainer = nullptr;
    platform::display::Sprite* _signContainer = nullptr;
    platform::display::Sprite* _barContainer = nullptr;
    platform::display::Sprite* _leafContainer = nullptr;

    platform::display::Juggler _juggler;

    int _gamePhase = PLAY;
    std::unique_ptr<puzzle::PathEngine> _engine;
    platform::display::TextField* _coverageText = nullptr;
    platform::display::Image* _warningPic = nullptr;
    platform::display::Image* _bgBlack = nullptr;
    // The hint shown: its colour (EMPTY for none) and its tiles.
    int _hintColor = puzzle::kEmpty;
    std::vector<int> _hintWay;

  private:
    // What the path engine reports.
    void tilesChanged() override;
    void swapTiles(int lowerBefore, int upperBefore) override;
    void shopCountChanged(int shop) override;
    void chime(int number) override;
    void coverage(int percent) override;
    void warning() override;
    void victory() override { playVictory(); }
    void dragEnded(int colour) override { hintTest(colour); }
    bool touchesHeld() const override { return _gamePhase == PAUSE || _gamePhase == WARNING; }
    void log(const std::string& line) override;

    platform::Connection _boardListener;
};

}  // namespace velmora
