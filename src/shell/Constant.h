#pragma once

#include <array>
#include <limits>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/Codes.h"
#include "puzzle/Geometry.h"

namespace platform::classic {
class Stage;
}  // namespace platform::classic

// Values several parts of the game share: the design screen and its fit to the device, the
// foreground flag, the board geometry of the pack being played, the code tables, motion constants
// and the names of atlases and files. Fixed values are constexpr; the rest is written at run time
// (start-up writes the fit, Module::setConstant the geometry, the game page the level's names).

namespace velmora {

class Constant {
  public:
    Constant() = delete;

    // ---- Design screen, fit and lifecycle --------------------------------------------------
    static constexpr double REAL_WIDTH = 800;
    static constexpr double REAL_HEIGHT = 1232;
    // Design units to screen pixels; 1 until start-up has fitted the screen.
    static inline double stageScale = 1;
    // The view-port in screen pixels.
    static inline double STG_WIDTH = 0;
    static inline double STG_HEIGHT = 0;
    // The classic display list's stage, above the GPU scene, kept to be handed on to the
    // catalogue; null outside a start-up.
    static inline platform::classic::Stage* STAGE = nullptr;
    // False while the application is in the background: the game's frame step and the loading
    // queue hold.
    static inline bool ISACTIVATE = true;

    // ---- Board geometry of the current pack ------------------------------------------------
    // The board's top-left corner; columns grow to the right, rows downwards.
    static constexpr double MS_STARTX = puzzle::kBoardLeft;
    static constexpr double MS_STARTY = puzzle::kBoardTop;
    // Cell size in design units; not a number until the first level is set up.
    static inline double TILE_SIZE = std::numeric_limits<double>::quiet_NaN();
    // Cells per row and per column.
    static inline int TILE_TOTALPERROW = 0;
    // The board's right and bottom edges.
    static inline double MS_ENDX = 0;
    static inline double MS_ENDY = 0;
    // Scale of the cell-sized pictures and of the marks beside couples.
    static inline double MS_SCALE = 0;
    // Scale of the characters.
    static inline double OBJ_SCALE = 0;
    // The share of a cell taken as the drag sampling step, and that step in design units.
    static constexpr double TILE_TOLERANCE = puzzle::kTileTolerance;
    static inline double TILE_STEP = std::numeric_limits<double>::quiet_NaN();
    // The level's colour shift, 0..10: a couple's colour is (couple type + shift) mod 10.
    static inline int COLORCHANGE = 0;

    // ---- Code tables ------------------------------------------------------------------------
    // Level status.
    static constexpr int LOCKED = puzzle::kLocked;
    static constexpr int UNLOCKED = puzzle::kUnlocked;
    static constexpr int PLAYED = puzzle::kPlayed;
    static constexpr int EXCELLENT = puzzle::kExcellent;
    // Directions.
    static constexpr int UP = puzzle::kUp;
    static constexpr int RIGHT = puzzle::kRight;
    static constexpr int DOWN = puzzle::kDown;
    static constexpr int LEFT = puzzle::kLeft;
    // Tile types.
    static constexpr int NORMAL = puzzle::kNormal;
    static constexpr int HEAD = puzzle::kHead;
    static constexpr int TAIL = puzzle::kTail;
    static constexpr int CROSSABLE = puzzle::kCrossable;
    // Direction of a walk along a path's links.
    static constexpr int PREV = puzzle::kTowardsPrev;
    static constexpr int NEXT = puzzle::kTowardsNext;
    // Character states.
    static constexpr int STAND = puzzle::kStand;
    static constexpr int FLY = puzzle::kFly;
    static constexpr int WALK = puzzle::kWalk;
    static constexpr int GANDENG = puzzle::kGandeng;    // joined, hand in hand
    static constexpr int SEDOTIN = puzzle::kSedotIn;    // inside a board object
    static constexpr int SEDOTOUT = puzzle::kSedotOut;  // passing a second board object in a row
    // Gender.
    static constexpr int MALE = puzzle::kMale;
    static constexpr int FEMALE = puzzle::kFemale;
    // Seasons.
    static constexpr int WINTER = puzzle::kWinter;
    static constexpr int SPRING = puzzle::kSpring;
    // Packs, by cells per row.
    static constexpr int LEVEL5 = puzzle::kFirstPack;
    static constexpr int LEVEL6 = 2;
    static constexpr int LEVEL7 = 3;
    static constexpr int LEVEL8 = 4;
    static constexpr int LEVEL9 = 5;
    static constexpr int LEVEL10 = 6;
    // No colour; couple colours are 0..9.
    static constexpr int EMPTY = puzzle::kEmpty;

    // ---- Motion -----------------------------------------------------------------------------
    // Seconds of a character's step and of a board object's quake.
    static constexpr double MOVE_DELAY = 0.5;
    // Design units that set a character's fly-back time.
    static constexpr double STANDARD_DIST = 150;
    // Swing of the decorative leaves, in degrees, and its speed in degrees per frame.
    static constexpr double MIN_ROTATE = -2;
    static constexpr double MAX_ROTATE = 2;
    static constexpr double ROTATE_SPEED = 0.05;
    static constexpr double ROTATE_CONV = std::numbers::pi / 180;  // degrees to radians
    static constexpr double RADIAN_CONV = 180 / std::numbers::pi;  // radians to degrees

    // ---- Tween groups and pauses -----------------------------------------------------------
    // The game page's own tweens: walks, flights, quakes and the page's signs and panels. The
    // game's pause holds these alone, so that an overlay opened over a paused game keeps moving.
    static constexpr int GAME_TWEENS = 1;
    // Who holds a pause of the tween engine; each lifts only its own: the application while it is
    // in the background, and the game while it is paused.
    static constexpr int PAUSE_BY_APPLICATION = 0;
    static constexpr int PAUSE_BY_GAME = 1;

    // ---- Atlas and file names ---------------------------------------------------------------
    // Game backgrounds by [season][pack]; there is no pack 0.
    static constexpr std::array<std::array<std::string_view, 7>, 2> BG_IMAGE{{
        {"bgempty", "BGSALJU5x5", "BGSALJU6x6", "BGSALJU7x7", "BGSALJU8x8", "BGSALJU9x9",
         "BGSALJU10x10"},
        {"bgempty", "BGSEMI5x5", "BGSEMI6x6", "BGSEMI7x7", "BGSEMI8x8", "BGSEMI9x9", "BGSEMI10x10"},
    }};

    // Atlases built into the program.
    static constexpr std::string_view ATLAS_TITLESCENE = "atlas_titlescene";
    static constexpr std::string_view ATLAS_LEVELSCENE = "atlas_levelscene";
    static constexpr std::string_view ATLAS_LEVELSCENE2 = "atlas_levelscene_2";
    static constexpr std::string_view ATLAS_SUBLEVELSCENE = "atlas_sublevelscene";
    static constexpr std::string_view ATLAS_SUBLEVELSCENE2 = "atlas_sublevelscene_2";
    static constexpr std::string_view ATLAS_TUTORIALSCENE = "atlas_tutorscene";
    static constexpr std::string_view ATLAS_SETTINGSCENE = "atlas_setting";
    static constexpr std::string_view ATLAS_BGSETTING = "atlas_BGSetting";
    static constexpr std::string_view ATLAS_LOADING = "atlas_loading";
    static constexpr std::string_view ATLAS_LOADING2 = "atlas_loading_2";
    static constexpr std::string_view ATLAS_LOADBAR = "atlas_loadingbar";
    static constexpr std::string_view ATLAS_OPENING = "atlas_opening";

    // Atlases whose texture comes from the asset folder, and their files. An atlas loaded from a
    // file is named by the file name less its extension.
    static constexpr std::string_view ATLAS_GAMESCENE = "atlas_gamescene";
    static constexpr std::string_view ATLAS_FIREWORK = "atlas_firework";
    static constexpr std::string_view ATLAS_GAMELEAF = "atlas_gameleaf";
    static constexpr std::string_view ATLAS_BG02 = "BG_02";
    static constexpr std::string_view LATLAS_GAMESCENE = "atlas_gamescene.png";
    static constexpr std::string_view LATLAS_FIREWORK = "atlas_firework.atf";
    static constexpr std::string_view LATLAS_GAMELEAF = "atlas_gameleaf.atf";
    static constexpr std::string_view LATLAS_BG02 = "BG_02.atf";

    // One character atlas per couple type 0..9: the first set for packs 1 and 2, the second for
    // packs 3 to 6. Each is loaded from the file of its name with ".png" appended.
    static constexpr std::array<std::string_view, 10> ATLAS_CHARACTER1{
        "atlas1_character01", "atlas1_character02", "atlas1_character03", "atlas1_character04",
        "atlas1_character05", "atlas1_character06", "atlas1_character07", "atlas1_character08",
        "atlas1_character09", "atlas1_character10"};
    static constexpr std::array<std::string_view, 10> ATLAS_CHARACTER2{
        "atlas2_character01", "atlas2_character02", "atlas2_character03", "atlas2_character04",
        "atlas2_character05", "atlas2_character06", "atlas2_character07", "atlas2_character08",
        "atlas2_character09", "atlas2_character10"};

    // The level being played, written by the game page before its load queue is built. By couple
    // type: the atlas name (and its file) of each type the level uses, "" for the others; empty
    // until the first level.
    static inline std::vector<std::string> ATLAS_CHARACTER;
    static inline std::vector<std::string> LATLAS_CHARACTER;
    // The level's background file; "" until the first level.
    static inline std::string ATLAS_BGGAMESCENE;

    // The read-only asset folder; a queue's file name is appended to it.
    static constexpr std::string_view ASSET_BASE = "app:/assets/";
    // The save file's name in the application's private storage folder.
    static constexpr std::string_view SAVENAME = "tmp0021.xjs";
    // Six decimal digits appended before encoding, both to the save file and to the hint counter.
    // Readers drop them without comparing, so the value only has to stay six digits long.
    static constexpr std::string_view ENCODER_HASH = "418276";
};

}  // namespace velmora
