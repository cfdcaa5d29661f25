/*
 * Joins the rule engine to the display for one level. setLevel chooses the level and the names of
 * its atlases, loadTile builds the plain cells, and loadObject adds couples and shops and then
 * makes the engine. Touches on the stage go to the engine, which reports back through the view
 * methods further down. _board is the state that tiles, shops and engine share, and the tiles and
 * shops are brought up to date from it with sync. loadObject needs the layers and tiles that
 * loadTile makes.
 */
#include "Scene/GameScene.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "Object/DisplayTweens.h"
#include "data/Level.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "puzzle/LevelString.h"
#include "shell/Assets.h"
#include "shell/Constant.h"
#include "shell/Module.h"
#include "shell/SoundManager.h"

namespace velmora {

using platform::display::DisplayObject;
using platform::display::Sprite;

namespace {

constexpr int kPacks = 6;
constexpr int kLevelsPerPack = 60;
constexpr int kCoupleTypes = 10;

// A plain decimal number without sign, spaces or leading zeros.
std::optional<int> plainNumber(std::string_view digits) {
    // A single "0" passes, while "" and "07" do not, so each number has one spelling and
    // LevelKey::text gives back the key that was parsed.
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0')) {
        return std::nullopt;
    }
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The characters are known to be digits by now, so what fails here is a number too large for
    // an int.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

// The join chimes, in turn.
constexpr std::array<int, 5> kConnectSFX{
    SoundManager::SFX_CLINKCLING1, SoundManager::SFX_CLINKCLING2, SoundManager::SFX_CLINKCLING3,
    SoundManager::SFX_CLINKCLING4, SoundManager::SFX_CLINKCLING5};
constexpr double kWarningGrowth = 0.4;
constexpr float kWarningStartScale = 0.2f;

// A phase the engine has no counterpart for clears taken; the value returned with it is only a
// filler, and the caller must drop the touch.
puzzle::TouchPhase enginePhase(platform::TouchPhase phase, bool& taken) {
    taken = true;
    switch (phase) {
        case platform::TouchPhase::Began:
            return puzzle::TouchPhase::Began;
        case platform::TouchPhase::Moved:
            return puzzle::TouchPhase::Moved;
        case platform::TouchPhase::Ended:
            return puzzle::TouchPhase::Ended;
        case platform::TouchPhase::Cancelled:
            return puzzle::TouchPhase::Cancelled;
        default:
            taken = false;
            return puzzle::TouchPhase::Moved;
    }
}

// Shops stand in the same container as the characters; the cast gives null for them, so they count
// as not flying.
bool isFlying(const DisplayObject& child) {
    const auto* couple = dynamic_cast<const Couple*>(&child);
    return couple && couple->ACT() == Constant::FLY;
}

}  // namespace

// Both parts count from zero: "2_15" gives pack index 2 and level index 15, while "6_0" and "0_60"
// are out of range. A second underscore ends up in the level part and fails the digit check.
std::optional<LevelKey> LevelKey::parse(std::string_view text) {
    const auto separator = text.find('_');
    if (separator == std::string_view::npos) {
        return std::nullopt;
    }
    const auto pack = plainNumber(text.substr(0, separator));
    const auto level = plainNumber(text.substr(separator + 1));
    if (!pack || !level || *pack >= kPacks || *level >= kLevelsPerPack) {
        return std::nullopt;
    }
    return LevelKey{*pack, *level};
}

std::string LevelKey::text() const {
    return std::to_string(packIndex) + "_" + std::to_string(levelIndex);
}

GameScene::GameScene() = default;

GameScene::~GameScene() {
    clearBoard();
}

std::string GameScene::levelString() const {
    // LEVEL counts from 1 and SUBLEVEL from 0. The pack is checked before it is used to index
    // LEVELSTRING for the size.
    if (LEVEL < 1 || LEVEL > kPacks || SUBLEVEL < 0 ||
        SUBLEVEL >= static_cast<int>(Level::LEVELSTRING[LEVEL].size())) {
        platform::Log::write("ERROR :: no level string for pack " + std::to_string(LEVEL) +
                             " level " + std::to_string(SUBLEVEL));
        return "";
    }
    return std::string(Level::LEVELSTRING[LEVEL][SUBLEVEL]);
}

void GameScene::setLevel(const std::string& key) {
    // An empty key keeps the present level and only refreshes the names below. A bad key returns
    // before anything has changed. For "2_15", LEVEL becomes 3 and SUBLEVEL 15.
    if (!key.empty()) {
        const auto level = LevelKey::parse(key);
        if (!level) {
            platform::Log::write("not a level: " + key);
            return;
        }
        LEVEL = level->packIndex + 1;
        SUBLEVEL = level->levelIndex;
    }
    const auto& set =
        LEVEL <= Constant::LEVEL6 ? Constant::ATLAS_CHARACTER1 : Constant::ATLAS_CHARACTER2;
    // Both lists are indexed by couple type and start out blank, so types the level does not use
    // keep an empty entry.
    Constant::LATLAS_CHARACTER.assign(kCoupleTypes, "");
    std::vector<std::string> atlases(kCoupleTypes, "");
    const puzzle::ParsedLevel parsed = puzzle::parseLevel(levelString());
    if (!parsed.level) {
        platform::Log::write("ERROR :: level " + std::to_string(LEVEL) + "_" +
                             std::to_string(SUBLEVEL) + ": " + parsed.error);
    } else {
        for (const puzzle::CoupleRecord& couple : parsed.level->couples) {
            if (couple.type >= 0 && couple.type < kCoupleTypes) {
                Constant::LATLAS_CHARACTER[couple.type] = std::string(set[couple.type]) + ".png";
                atlases[couple.type] = std::string(set[couple.type]);
            }
        }
    }
    Constant::ATLAS_CHARACTER = std::move(atlases);
    if (parsed.level) {
        const puzzle::Level& header = *parsed.level;
        // The level's own header overrides the pack and season when its values are in range;
        // otherwise the present ones stay. The background name below depends on the result.
        if (header.pack >= 1 && header.pack <= kPacks) {
            LEVEL = header.pack;
        }
        if (header.season == Constant::WINTER || header.season == Constant::SPRING) {
            _season = header.season;
        }
    }
    Constant::ATLAS_BGGAMESCENE = std::string(Constant::BG_IMAGE[_season][LEVEL]) + ".atf";
}

void GameScene::loadTile() {
    if (!_tileContainer) {
        addLayers();
    }
    _pictures = BoardPictures::fromGameAtlas();
    const int n = Constant::TILE_TOTALPERROW;
    _board.loadTile(n);
    // Tiles are appended in id order, so _tileAr[id] is the tile with that id. Ids run along the
    // rows: if n were 8, id 19 would be column 3, row 2.
    for (int id = 0; id < n * n; ++id) {
        _tileAr.push_back(_tileContainer->addChild(std::make_unique<Tile>(_board, id, _pictures)));
        _hintAr.push_back(
            _hintContainer->addChild(std::make_unique<TileHint>(id % n, id / n, _pictures)));
    }
}

void GameScene::loadObject(const std::string& levelString) {
    if (!_objContainer) {
        platform::Log::write("ERROR :: board objects set up before the board");
        return;
    }
    const puzzle::ParsedLevel parsed = puzzle::parseLevel(levelString);
    if (!parsed.level) {
        platform::Log::write("ERROR :: level string \"" + levelString + "\": " + parsed.error);
        return;
    }
    const puzzle::Level& level = *parsed.level;
    // The container owns the character; _coupAr keeps a plain pointer. Each accepted couple adds
    // its female and then its male, so a pair stands at 2k and 2k + 1.
    auto addCharacter = [this](std::unique_ptr<Couple> made) {
        Couple* character = _objContainer->addChild(std::move(made));
        _juggler.add(character->OBJ());
        character->setTouchable(false);
        character->setCHILDIDX(0);
        _coupAr.push_back(character);
        return character;
    };
    std::size_t nextCouple = 0;
    std::size_t nextObject = 0;
    // Couples and objects are kept in two lists, and these flags restore the order in which they
    // were mixed. Each index moves on even when the board refuses the record, so one bad record
    // does not shift those after it. A refused record gets no display object either, which keeps
    // the display in step with the board.
    for (const bool isObject : level.objectRecordOrder) {
        if (!isObject) {
            const puzzle::CoupleRecord& r = level.couples[nextCouple++];
            const puzzle::Board::Added added = _board.addCouple(r, Constant::COLORCHANGE);
            if (!added.problem.empty()) {
                platform::Log::write("ERROR :: level string: " + added.problem);
                continue;
            }
            Couple* female = addCharacter(
                std::make_unique<Couple>(r.type, r.femaleColumn, r.femaleRow, Constant::FEMALE));
            _tileAr[_board.tileAt(r.femaleColumn, r.femaleRow)]->sync();
            // The male is made second because he is given his female, and also cekShop, through
            // which he can ask whether a cell holds a shop.
            addCharacter(std::make_unique<Couple>(
                r.type, r.maleColumn, r.maleRow, Constant::MALE, female,
                [this](int column, int row) { return cekShop(column, row); }));
            _tileAr[_board.tileAt(r.maleColumn, r.maleRow)]->sync();
        } else {
            const puzzle::ObjectRecord& r = level.objects[nextObject++];
            const puzzle::Board::Added added = _board.addObject(r);
            if (!added.problem.empty()) {
                platform::Log::write("ERROR :: level string: " + added.problem);
                continue;
            }
            Shop* shop =
                _objContainer->addChild(std::make_unique<Shop>(_board, added.index, _pictures));
            _tileAr[_board.tileAt(r.column, r.row)]->sync();
            // A shop brings a second tile, which gets its own display tile. The hint cell added
            // with it, at the shop's column and row, keeps _hintAr as long as _tileAr.
            const int second = shop->IDTILE2();
            _tileAr.push_back(
                _tileContainer->addChild(std::make_unique<Tile>(_board, second, _pictures)));
            _hintAr.push_back(
                _hintContainer->addChild(std::make_unique<TileHint>(r.column, r.row, _pictures)));
            _shopAr.push_back(shop);
        }
    }
    // The first sort waits until everything is in the container; after that, each character asks
    // for a new one with DEPTH_CHANGE.
    depthHandler();
    for (Couple* character : _coupAr) {
        character->addEventListener(Couple::DEPTH_CHANGE,
                                    [this](platform::display::Event&) { depthHandler(); });
    }
    _totalCouple = static_cast<int>(_coupAr.size()) / 2;
    const puzzle::BoardGeometry geometry{Constant::MS_STARTX, Constant::MS_STARTY,
                                         Constant::TILE_SIZE, Constant::TILE_TOTALPERROW};
    puzzle::PathView& view = *this;
    // Made last, because it is handed the filled board and the complete list of walkers. Until it
    // exists, touchHandler ignores touches.
    _engine = std::make_unique<puzzle::PathEngine>(
        _board, geometry, view, std::vector<puzzle::Walker*>(_coupAr.begin(), _coupAr.end()));
}

// True only for a crossable tile whose object id is the index of a shop, and that shop then
// quakes. A cell off the grid is refused before the board is indexed.
bool GameScene::cekShop(int column, int row) {
    if (!_board.onGrid(column, row)) {
        return false;
    }
    const puzzle::TileState& tile = _board.tile(_board.tileAt(column, row));
    if (!tile.isCrossable() || tile.OBJECTID() < 0 ||
        tile.OBJECTID() >= static_cast<int>(_shopAr.size())) {
        return false;
    }
    _shopAr[tile.OBJECTID()]->playQuake();
    return true;
}

void GameScene::depthHandler() {
    if (!_objContainer) {
        return;
    }
    // A flying male is drawn where he is (in front: he moved to the top when he took off); every
    // other child is sorted by y, stably, into the remaining places. Comparing a flier as equal
    // to everything would not be an ordering a sort may be given.
    const int count = _objContainer->numChildren();
    // With a shop at y 300, a flier and a female at y 200, in that order, the free places are 0
    // and 2. The result is the female, the flier and the shop: the flier keeps place 1 and the
    // lower y is drawn first.
    std::vector<DisplayObject*> placed(count, nullptr);
    std::vector<DisplayObject*> sorted;
    std::vector<int> slots;
    for (int i = 0; i < count; ++i) {
        DisplayObject* child = _objContainer->getChildAt(i);
        if (isFlying(*child)) {
            placed[i] = child;
        } else {
            sorted.push_back(child);
            slots.push_back(i);
        }
    }
    // Stability matters for children with the same y: they keep their present order instead of
    // changing places from one call to the next.
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const DisplayObject* a, const DisplayObject* b) { return a->y() < b->y(); });
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        placed[slots[k]] = sorted[k];
    }
    // Places are settled from the back upward, so moving a child into place i takes it from a
    // higher one and leaves those below i as they are.
    for (int i = 0; i < count; ++i) {
        if (_objContainer->getChildIndex(placed[i]) != i) {
            _objContainer->setChildIndex(placed[i], i);
        }
    }
}

// ---- The board's touches and what the engine reports --------------------------------------------

void GameScene::listenToBoard() {
    platform::display::Stage* stage = this->stage();
    // Off the stage there is nothing to listen to, and with a live connection a second one would
    // hand each touch to the engine twice.
    if (!stage || _boardListener.connected()) {
        return;
    }
    _boardListener =
        stage->on(platform::display::Event::kTouch, [this](platform::display::Event& event) {
            touchHandler(static_cast<const platform::display::TouchEvent&>(event));
        });
}

void GameScene::stopListeningToBoard() {
    _boardListener.reset();
}

void GameScene::touchHandler(const platform::display::TouchEvent& event) {
    if (!_engine || event.touches().empty()) {
        return;
    }
    // Only the first touch of an event steers the path; its position is converted to the scene's
    // own coordinates before the engine gets it.
    const platform::display::Touch& touch = event.touches().front();
    bool taken = false;
    const puzzle::TouchPhase phase = enginePhase(touch.phase(), taken);
    if (!taken) {
        return;
    }
    const platform::display::Point at = touch.getLocation(this);
    _engine->touchHandler(phase, at.x, at.y);
}

void GameScene::tilesChanged() {
    // All tiles are synced before the container is flattened, so it is flattened with their new
    // state.
    for (Tile* tile : _tileAr) {
        tile->sync();
    }
    if (_tileContainer) {
        _tileContainer->flatten();
    }
}

void GameScene::swapTiles(int lowerBefore, int upperBefore) {
    if (_tileContainer) {
        // Only the drawing order changes. _tileAr is left alone, so a tile id still finds its
        // tile.
        _tileContainer->swapChildren(_tileAr[lowerBefore], _tileAr[upperBefore]);
    }
}

void GameScene::shopCountChanged(int shop) {
    _shopAr[shop]->sync();
}

void GameScene::chime(int number) {
    // The number wraps round the five chimes: 7 plays index 2, the third one.
    services().playSFX(kConnectSFX[number % kConnectSFX.size()]);
}

void GameScene::coverage(int percent) {
    if (_coverageText) {
        _coverageText->setText(std::to_string(percent) + "%");
    }
    if (_bgContainer) {
        _bgContainer->flatten();
    }
}

void GameScene::warning() {
    // A male who arrives while the page fades out changes nothing.
    if (_leaving) {
        return;
    }
    // The phase changes and the black layer goes up even without a warning picture; only the
    // growth below needs one.
    _gamePhase = WARNING;
    showBlackLayer("warning");
    if (!_warningPic) {
        return;
    }
    // The last warning left the picture grown to 1, so it is made small again before it grows.
    _warningPic->setScale(kWarningStartScale);
    _warningPic->setVisible(true);
    if (platform::TweenEngine* tweens = programTweens("warning")) {
        platform::TweenOptions options = gameTweenOptions();
        options.easing = platform::Easing::ElasticOut;
        tweens->start(_warningPic, kWarningGrowth, scaleTo(*_warningPic, 1), std::move(options));
    }
}

// Only a lifted finger closes the warning; the earlier phases of the same press are ignored. Play
// resumes whether or not there is a picture to hide.
void GameScene::closeWarning(const platform::display::TouchEvent& event) {
    if (event.touches().empty() || event.touches().front().phase() != platform::TouchPhase::Ended) {
        return;
    }
    _gamePhase = PLAY;
    if (_warningPic) {
        _warningPic->setVisible(false);
    }
    removeBlackLayer();
}

void GameScene::log(const std::string& line) {
    platform::Log::write(line);
}

}  // namespace velmora
