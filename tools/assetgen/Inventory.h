#pragma once

#include <string>
#include <vector>

// Every asset the game loads by name: atlases with their sub-textures and clips, the built-in
// pictures, the catalogue's clips, the bitmap fonts and the sounds. The generator draws exactly
// these, and the asset test checks the generated files against the same tables.

namespace assetgen {

// What to draw for one entry; the drawing code reads the entry's arg, state and label.
enum class Art {
    Scene,        // a crop of a full-screen scene: arg = SceneId, state = top edge of the crop
    Board,        // game background with the empty board: arg = Season, state = board size
    LabelButton,  // rounded button with a text label: arg = ButtonTone, state 0 up / 1 down
    IconButton,   // round button with an icon: arg = Icon, state 0 up / 1 down
    IconMark,     // an overlay mark (disabled sound/music): arg = Icon
    Leaf,         // a hanging leaf: arg = variant, state = Season
    MedalTab,     // the title's medal tabs: arg = Medal
    Medal,        // a medal picture: arg = Medal
    TitleMale,    // title characters: state = TitlePose
    PackButton,   // level-pack button: arg = board size, state 0 up / 1 down / 2 locked
    LevelTile,    // level tile: arg = level number, state = variant (1 played, 3 down, 4 open)
    Padlock,
    Heart,
    Arrow,    // page arrow: arg = 0 right / 1 left, state 1 = locked
    PageDot,  // frame 0 current page, frame 1 the other
    Caption,  // a text caption on a soft plate: label, arg = CaptionStyle
    Bar,      // an empty bar frame: arg = BarKind
    BarFill,  // the fill of a bar: arg = BarKind
    Logo,
    Spinner,
    Tile,      // cell fill: frame index as the game uses it
    Line,      // path piece: frame = colour (10 = empty)
    LineHint,  // hint piece: frame = colour
    Shop,      // board object: arg = kind 0..4, frame = paths through it
    Face,      // patience face: arg = couple type, frame = mood
    AngrySign,
    VictoryText,  // frame 0 excellent, 1 good
    Black,
    Warning,
    ClickAnywhere,
    Ready,
    TitleFrame,
    InfoFrame,
    Grass,
    PatienceBg,
    PatienceOverlay,
    VictoryPanel,
    CharWin,    // arg = couple type
    Firework,   // arg = FireworkColour
    Character,  // arg = couple type, state = Pose (frame size gives the set's scale)
    Tutorial,   // arg = page 1..9, label = its page number ("" for none)
    Credits,    // arg = 1 or 2
    Slide,      // arg = 1..3
    Cover,      // arg = 1..3
    Repeater,
    NewsPanel,
    NewsButton,
    IconHolder,
    DefaultIcon,
    MoreGamesPanel,
    Timeout,
    TipCard,  // frame = tip number
    TipExit,
    ProductIcon,  // a sample catalogue's product icon: arg = colour scheme, label = the title of
                  // a banner, state = the Pictogram of a square icon
};

enum Scene {
    kSceneTitle,
    kSceneMoreGames,
    kSceneMenuSelect,
    kSceneSpringLevels,
    kSceneWinterLevels,
    kSceneSetting,
    kSceneReset,
    kSceneLoading,
    kSceneSpringGame,
    kSceneWinterGame,
    kSceneCatalog,
    kSceneCredit,
    kSceneSplash,
};

enum Season { kSpring, kWinter };
enum ButtonTone { kToneGreen, kToneOrange, kToneBlue, kToneRed, kToneBrown };
enum Icon {
    kIconGear,
    kIconBack,
    kIconRetry,
    kIconSound,
    kIconMusic,
    kIconHint,
    kIconExit,
};
enum Medal { kGold, kSilver, kBronze };
enum TitlePose { kTitleRun, kTitleTired, kTitleFemale, kTitleFly };
enum CaptionStyle { kCaptionPlate, kCaptionPlain, kCaptionRibbon };
enum BarKind { kBarReset, kBarLoading };
enum Pictogram { kPictogramHeart, kPictogramSnow, kPictogramBulb };
enum FireworkColour { kPurple, kBlue, kGreen, kOrange };
enum Pose {
    kStand,
    kWalkUp,
    kWalkDown,
    kWalkLeft,
    kWalkRight,
    kFly,
    kJoined,
    kInUp,
    kInDown,
    kInLeft,
    kInRight,
    kOutUp,
    kOutDown,
    kOutLeft,
    kOutRight,
    kFemale,
};

// How a clip's frames are named after its prefix; all of them sort in frame order.
enum class Naming {
    Exact,       // a single picture with exactly this name
    Pad4,        // "lingkaran0001", "lingkaran0002", ...
    UPad4,       // "MALE_STAND_0001", ...
    UPad3From0,  // "Tile_000", "Tile_001", ...
};

struct Entry {
    std::string name;  // the exact name, or the clip prefix
    Naming naming = Naming::Exact;
    int frames = 1;
    int width = 0;
    int height = 0;
    Art art = Art::Black;
    int arg = 0;
    int state = 0;
    std::string label;

    bool isClip() const { return naming != Naming::Exact; }
    std::string frameName(int frame) const;
};

enum class TextureKind { BuiltinPng, AssetPng, AssetAtf };

struct AtlasSpec {
    std::string name;
    TextureKind kind = TextureKind::BuiltinPng;
    std::vector<Entry> entries;

    // The texture's file name, e.g. "atlas_firework.atf".
    std::string textureFile() const;
};

// A clip of the classic display list with one named child clip laid over its frames.
struct ClassicClipSpec {
    std::string name;
    Entry frames;    // the clip's own frames (prefix name + "_")
    Entry child;     // the child's frames
    int childX = 0;  // the child's top-left corner in the clip's coordinates
    int childY = 0;
    int originX = 0;  // where the clip's origin lies inside its frames
    int originY = 0;
};

struct FontSpec {
    std::string file;  // "atlas_font"
    std::string face;  // "Dimbo_w"
    int size = 0;      // render size in pixels
    int style = 0;     // 0 white with a dark rim, 1 warm gold with a white rim
};

enum class Sound {
    GameLoop,
    MenuLoop,
    Victory,
    Excellent,
    Good,
    Click,
    Arrived,
    Fling,
    Firework,  // arg 1..3
    Cling,     // arg 1..5, rising
    LoveScore,
    PassShop,
    Swipe,
};

struct SoundSpec {
    std::string name;
    Sound sound = Sound::Click;
    int arg = 0;
};

// The characters every bitmap font carries.
inline constexpr char kFontFirstChar = 32;
inline constexpr char kFontLastChar = 126;

const std::vector<AtlasSpec>& atlases();
// Built-in pictures outside any atlas, each written as NAME.png.
const std::vector<Entry>& pictures();
const std::vector<ClassicClipSpec>& classicClips();
const std::vector<FontSpec>& fonts();
const std::vector<SoundSpec>& sounds();
// The icons of the sample catalogue that the catalogue's server program serves, each written as
// its name (which ends in .png or .jpg) into sample-catalog/Images.
const std::vector<Entry>& sampleCatalogIcons();

// Where the tip card's origin lies in its frames; the game lays the tip product's icon 50 units
// below the origin, so the tip's text stays above kTipIconTop.
inline constexpr int kTipOriginX = 280;
inline constexpr int kTipOriginY = 170;
inline constexpr int kTipIconTop = kTipOriginY + 50;

// Frame sizes of the character atlases.
inline constexpr int kCharacterW1 = 128;
inline constexpr int kCharacterH1 = 160;
inline constexpr int kCharacterW2 = 92;
inline constexpr int kCharacterH2 = 115;

}  // namespace assetgen
