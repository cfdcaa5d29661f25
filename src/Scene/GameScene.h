#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Object/BoardPictures.h"
#include "Object/Couple.h"
#include "Object/Shop.h"
#include "Object/Tile.h"
#include "Object/TileHint.h"
#include "Scene/Firework.h"
#include "Scene/GameLeaves.h"
#include "Scene/PageScene.h"
#include "Scene/PatienceBars.h"
#include "Scene/VictoryPanel.h"
#include "Utils/ExtendedButton.h"
#include "Utils/ExtendedMovieClip.h"
#include "platform/display/Image.h"
#include "platform/display/Juggler.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/Signal.h"
#include "puzzle/Board.h"
#include "puzzle/PathEngine.h"
#include "puzzle/Patience.h"
#include "puzzle/Progress.h"

// The game page, on which every level is played. Before each level the scene manager calls
// setLevel, runs the load queue and loads the page; the page leaves for a menu by sending
// "backFromGame" with where to.
//
// A level's life on the page: load builds the layers, the board, the head-up display, the
// patience bars and the leaves, then opens the in-game tutorial (the page sends itself as the
// action "TutorFromGame1" or "TutorFromGame2") or the ready sign; 1.7 s after the ready sign
// appears play starts, and from then on the frame step counts the frames of play, lets patience
// fall, swings the leaves and advances the page's own animation clock. The settings overlay and
// the hint choice pause the game: its own tweens (Constant::GAME_TWEENS) are held in the game's
// name, so the overlays' tweens go on and the application's return from the background does
// not release them. A retry plays the ready sign again on the same board; unload releases the
// atlases by where the page goes next (_tag).
//
// A hint (GameSceneHint.cpp) draws one couple's stored solution path on the hint layer, read
// from the level's solution string when it is asked for. The victory (GameSceneVictory.cpp)
// counts the love couple by couple on its panel, stores the win whole (puzzle::recordWin) and
// saves, then goes on to a menu or offers the panel's buttons while fireworks go up. Leaving for
// a menu fades the page out; once it fades nothing new starts on it.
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
    // What a couple adds to the love score at the least.
    static constexpr int MINIMUM_SCORE = puzzle::kMinimumScore;

    // Seconds from the ready sign's appearance to play: it grows for 0.5 s, stays 1 s and
    // shrinks for 0.2 s.
    static constexpr double READY_GROWTH = 0.5;
    static constexpr double READY_STAY = 1;
    static constexpr double READY_SHRINK = 0.2;

    GameScene();
    ~GameScene() override;

    // A key chooses that level; no key keeps the level held (already moved on for next level
    // and skip level). Then the level's season and the atlases it needs are written to Constant
    // (the character atlases by couple type, the background file) for the load queue. A text
    // that is no level key is logged and changes nothing.
    virtual void setLevel(const std::string& key = "");
    // Builds the level held; the data is not read. The scene manager has loaded the level's
    // atlases and listens to the page's actions before it calls this.
    void load(const SceneData& data) override;
    // Tears the level down and releases the atlases by _tag: leaving for a menu ("normal")
    // every atlas of the game; leaving for another level ("nextlevel", set by next level, play
    // again and skip level) only the background atlases and the character atlases the next
    // level (already set) does not use.
    void unload() override;
    // Phase PAUSE: the game's own tweens are held until resume.
    virtual void pause();
    // "tutor": the in-game tutorial has closed; it is noted as seen, saved, and the ready sign
    // plays. Any other mode: play goes on (the settings overlay or the hint choice closed).
    virtual void resume(const std::string& mode = "");
    // The retry: the same board and colours back as at the start, every bar full, no victory or
    // warning left, then the ready sign. Called after the board's touches and the frame step
    // were taken off.
    virtual void reset();
    // Moves on to the next level, unlocking it when it is locked, then sends "backFromGame"
    // "skiplevel".
    virtual void skipLevel();
    // Fades the page to black and then sends "backFromGame" with `type`: "levelpack" and the
    // medal words ("BRONZE", "SILVER", "GOLD") first let the victory panel fade and take it away,
    // "titlescreen" and "sublevel" only fade. From the first call on the page is leaving: the
    // board takes no more touches, no victory or warning starts, a victory's count stops where
    // it is (storing nothing), its buttons take no touches, and a further call changes nothing.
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
    // The dark layer over the screen; "warning" makes its touches close the warning, "hint"
    // close the hint choice.
    void showBlackLayer(const std::string& mode = "default");
    void removeBlackLayer();

    // The level held: pack 1..6 and level index 0..59, and the season of its header.
    int LEVEL = 1;
    int SUBLEVEL = 0;
    int season() const { return _season; }
    int totalCouple() const { return _totalCouple; }
    const std::string& tag() const { return _tag; }

    const puzzle::Board& board() const { return _board; }
    const std::vector<Tile*>& tiles() const { return _tileAr; }
    const std::vector<TileHint*>& hintTiles() const { return _hintAr; }
    const std::vector<Couple*>& couples() const { return _coupAr; }
    const std::vector<Shop*>& shops() const { return _shopAr; }
    platform::display::Sprite* backgroundLayer() const { return _bgContainer; }
    platform::display::Sprite* tileLayer() const { return _tileContainer; }
    platform::display::Sprite* hintLayer() const { return _hintContainer; }
    platform::display::Sprite* objectLayer() const { return _objContainer; }
    platform::display::Sprite* signLayer() const { return _signContainer; }
    platform::display::Sprite* barLayer() const { return _barContainer; }
    platform::display::Sprite* leafLayer() const { return _leafContainer; }
    // The page's own clock of the characters' frame animations.
    platform::display::Juggler& animationClock() { return _juggler; }
    int gamePhase() const { return _gamePhase; }
    puzzle::PathEngine* engine() const { return _engine.get(); }

    // Frames of play so far, the grace period in frames and the patience lost per frame after it.
    double timePlayed() const { return _timePlayed; }
    double timeSpare() const { return _rules.grace; }
    double barDecrease() const { return _rules.drain; }
    const PatienceBars& bars() const { return mBars; }
    const GameLeaves& leaves() const { return mLeaves; }
    // Whether the frame step and the board's touch handler are registered (from the start of play
    // until a retry or unload).
    bool frameStepRegistered() const { return _frameStep.connected(); }
    bool boardListening() const { return _boardListener.connected(); }

    // The head-up display and the signs.
    ExtendedButton* backButton() const { return _btnBack; }
    ExtendedButton* retryButton() const { return _btnRetry; }
    ExtendedButton* settingButton() const { return _btnSetting; }
    ExtendedButton* hintButton() const { return _btnHint; }
    platform::display::TextField* hintCounter() const { return _totalHint; }
    platform::display::TextField* coverageText() const { return _coverageText; }
    platform::display::TextField* totalLoveText() const { return _totalLove; }
    platform::display::Image* packLabel() const { return _packLabel; }
    platform::display::Image* levelLabel() const { return _levelLabel; }
    platform::display::Image* warningPicture() const { return _warningPic; }
    platform::display::Image* blackLayer() const { return _bgBlack; }
    platform::display::Image* readySign() const { return _ready; }
    platform::display::Image* tapPrompt() const { return _anyKeyText; }
    const std::vector<ExtendedButton*>& hintChoices() const { return _selectChar; }

    // The hint shown: its colour (EMPTY for none) and its tiles.
    int hintColor() const { return _hintColor; }
    const std::vector<int>& hintWay() const { return _hintWay; }

    // The victory while it shows: the panel, the three firework slots, the love score counted
    // so far, the couples counted and the fireworks launched; and whether the page is leaving.
    VictoryPanel* victoryPanel() const { return _victoryContainer; }
    std::array<Firework*, Firework::SLOTS> fireworks() const {
        return {_victoryFW1, _victoryFW2, _victoryFW3};
    }
    int score() const { return _score; }
    int victoryStep() const { return _victoryStep; }
    int fireworksLaunched() const { return _victoryFWRepeat; }
    bool leaving() const { return _leaving; }

  protected:
    void sendBack(const std::string& type);
    // The layers of the page, bottom to top: background, tiles, hints, objects, signs, bars,
    // leaves.
    void addLayers();
    // Destroys every picture of the level and empties the board lists and the layers.
    void clearBoard();
    // The level string of the level held; empty, with a log line, when the table has none there.
    virtual std::string levelString() const;
    // The solution string of the level held, from which a hint is drawn; empty, with a log line,
    // when the table has none there.
    virtual std::string_view solutionString() const;

    // The ready sign; play starts when it has gone.
    void waitReady();
    void startGame();
    // Every button of the page reports here, the click sound first.
    void btnHandler(ExtendedButton& button);
    // The frame step, with the frame's elapsed seconds.
    void eventHandler(double passedTime);

    // The hint choice, in PLAY only: the game pauses under the dark layer, whose tap closes the
    // choice, and the characters become the choice's buttons.
    virtual void openHint();
    // The choice closes and play goes on; a touch event acts only at its end, and then nothing
    // is used or saved.
    virtual void closeHint(const platform::display::TouchEvent* event = nullptr);
    // The hint of the couple type `type` - 1 ("1".."10"): its stored solution path drawn on the
    // hint layer in the couple's colour, the Hint button disabled until the path is followed,
    // one hint used (never below zero; at zero it is still given) and saved, and the choice
    // closed.
    virtual void showHint(const std::string& type);
    // A drag of the hint's colour has ended: when every tile of the hint carries the colour on
    // the board (a board object's cell when either of its tiles does), the hint goes and the
    // Hint button works again.
    virtual void hintTest(int dragColour);

    // Victory, once per start of play unless the page is leaving: the music changes, the board
    // and the head-up display take no more touches, and the panel grows over the dark layer;
    // then the love is counted couple by couple.
    virtual void playVictory();
    // The count's steps, each started when the tween before it ends: the small love flies from
    // the next couple's picture to the score; the love beats; the couple's love is added; and,
    // every couple counted, the win is stored and saved and the page goes on by what it earned.
    void playLoveScore();
    void playLoveScoreStep2();
    void playLoveScoreStep3();
    void playLoveScoreStep4();
    // Each frame of VICTORY2, after the page's clock has advanced: a firework now and then.
    virtual void playFirework();
    // The game pauses and the victory panel and its fireworks go.
    virtual void removeVictory();
    // Disposes the victory panel and the fireworks, if they exist.
    void releaseVictory();

    int _season = 1;
    int _totalCouple = 0;
    std::string _tag = "normal";
    std::vector<std::string> _atlasCharacterAr;
    // The background atlas of the level built, released when it goes.
    std::string _atlasBackground;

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
    double _timePlayed = 0;
    puzzle::PatienceRules _rules;
    std::unique_ptr<puzzle::PathEngine> _engine;

    platform::display::Image* _bgImage = nullptr;
    platform::display::Image* _bgBottom = nullptr;
    ExtendedButton* _btnBack = nullptr;
    ExtendedButton* _btnRetry = nullptr;
    ExtendedButton* _btnSetting = nullptr;
    ExtendedButton* _btnHint = nullptr;
    platform::display::Image* _titleFrame = nullptr;
    platform::display::Image* _packLabel = nullptr;
    platform::display::Image* _levelLabel = nullptr;
    platform::display::TextField* _totalHint = nullptr;
    platform::display::TextField* _coverageText = nullptr;
    platform::display::TextField* _totalLove = nullptr;
    platform::display::Image* _warningPic = nullptr;
    platform::display::Image* _bgBlack = nullptr;
    platform::display::Image* _anyKeyText = nullptr;
    platform::display::Image* _ready = nullptr;
    std::vector<ExtendedButton*> _selectChar;
    PatienceBars mBars;
    GameLeaves mLeaves;

    // The hint shown: its colour (EMPTY for none) and its tiles.
    int _hintColor = puzzle::kEmpty;
    std::vector<int> _hintWay;

    // The victory panel and its three fireworks, while a victory shows.
    VictoryPanel* _victoryContainer = nullptr;
    Firework* _victoryFW1 = nullptr;
    Firework* _victoryFW2 = nullptr;
    Firework* _victoryFW3 = nullptr;
    // Couples counted, the love score of the win and fireworks launched in this victory.
    int _victoryStep = 0;
    int _score = 0;
    int _victoryFWRepeat = 0;
    // Frames since the last firework launch; only a launch sets it back, so it carries over from
    // one victory to the next.
    int _countFW = 0;
    // From the first fadeScreenTo until the next load.
    bool _leaving = false;

  private:
    // What the path engine reports.
    void tilesChanged() override;
    void swapTiles(int lowerBefore, int upperBefore) override;
    void shopCountChanged(int shop) override;
    void chime(int number) override;
    void coverage(int percent) override;
    void warning() override;
    void victory() override {
        if (!_leaving) {
            playVictory();
        }
    }
    void dragEnded(int colour) override { hintTest(colour); }
    bool touchesHeld() const override { return _gamePhase == PAUSE || _gamePhase == WARNING; }
    void log(const std::string& line) override;

    // The steps of load that build the screen around the board.
    void addBackground();
    void addHud();
    void addTotalLove();
    void addSigns();
    void addHintChoices();
    ExtendedButton* addButton(const std::string& up, const std::string& down,
                              const std::string& action, float x, float y);
    // Back, Retry, Settings and Hint: whether they take touches (not during a victory).
    void setHudTouchable(bool touchable);
    // Opens the in-game tutorial when the player has not seen its page yet; false otherwise.
    bool openTutorial();
    // The hint counter's text, from the records.
    void showHintCounter();
    // Releases the atlases of the level by _tag.
    void releaseAtlases();
    void stopFrameStep() { _frameStep.reset(); }

    platform::Connection _boardListener;
    platform::Connection _frameStep;
};

}  // namespace velmora
