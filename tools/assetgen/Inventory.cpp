/*
 * Builds the tables that give each generated asset its name, size, art kind and drawing
 * parameters; nothing is drawn or loaded here. Small helpers turn one line into one or two Entry
 * values, the per-atlas functions collect those into an AtlasSpec, and the make functions gather
 * the results into whole tables. The public accessors build their table on the first call and then
 * hand out the same constant vector, so readers can keep references into it. A clip is stored as a
 * single Entry, and its individual frame names come from frameName when a reader asks for them.
 */
#include "Inventory.h"

#include <cstdio>

namespace assetgen {

// Takes a zero-based frame, whatever number the naming style starts at. The widths are minimums,
// so names keep sorting in frame order only up to 9999 frames for the four-digit styles and 1000
// for the three-digit one.
std::string Entry::frameName(int frame) const {
    char digits[16];
    switch (naming) {
        case Naming::Exact:
            // An exact name ignores the frame argument, so callers can loop over frames without
            // treating single pictures separately.
            return name;
        case Naming::Pad4:
            // Counts from one: frame 0 of "lingkaran" gives "lingkaran0001" and frame 1 gives
            // "lingkaran0002".
            std::snprintf(digits, sizeof digits, "%04d", frame + 1);
            return name + digits;
        case Naming::UPad4:
            std::snprintf(digits, sizeof digits, "_%04d", frame + 1);
            return name + digits;
        case Naming::UPad3From0:
            // This style counts from zero, so the number in the name equals the frame index: frame
            // 20 of "Tile" is "Tile_020".
            std::snprintf(digits, sizeof digits, "_%03d", frame);
            return name + digits;
    }
    // Reached only if naming holds a value outside the enumerators; the bare name is returned
    // then.
    return name;
}

// Both PNG kinds share one extension, so the kind cannot be recovered from the file name, and two
// atlases with the same name but different PNG kinds would get the same file name.
std::string AtlasSpec::textureFile() const {
    return name + (kind == TextureKind::AssetAtf ? ".atf" : ".png");
}

namespace {

constexpr int kW = 800;
// Scenes are 800 by 1232 and are cut into an upper picture and a band. Rows 0 to 1021 belong to
// the upper picture and the default band starts at row 1022, which leaves 1232 - 1022 = 210 rows.
// Changing this value moves both sides of the cut together wherever band() is used with its
// default.
constexpr int kUpperH = 1022;
constexpr int kBandH = 210;
// Gives the game bands a start row of 1232 - 212 = 1020, two rows above the bottom of the
// 1022-high board pictures.
constexpr int kGameBandH = 212;

// Leaves naming at Exact and frames at 1, the defaults of Entry. arg and state are plain ints
// whose meaning depends on art, so an enumerator of the wrong enum compiles without complaint;
// check the notes on Art when adding a line.
Entry pic(std::string name, int w, int h, Art art, int arg = 0, int state = 0,
          std::string label = {}) {
    Entry e;
    e.name = std::move(name);
    e.width = w;
    e.height = h;
    e.art = art;
    e.arg = arg;
    e.state = state;
    e.label = std::move(label);
    return e;
}

// All frames of a clip share one size, arg and state; only the frame index tells them apart.
// Pictures that need a different state per number therefore have to be separate pic entries, even
// when their names look like a clip's.
Entry clip(std::string prefix, Naming naming, int frames, int w, int h, Art art, int arg = 0,
           int state = 0) {
    Entry e = pic(std::move(prefix), w, h, art, arg, state);
    e.naming = naming;
    e.frames = frames;
    return e;
}

// Makes the part of a scene from row top down to row 1231. The start row is also passed as the
// state, which is where Art::Scene expects the top edge of the crop, so the height and the crop
// cannot drift apart.
Entry band(std::string name, int scene, int top = kUpperH) {
    return pic(std::move(name), kW, 1232 - top, Art::Scene, scene, top);
}

// The "0001" (up) and "0002" (down) pictures of one button.
void labelButton(std::vector<Entry>& out, const std::string& prefix, int w, int h, int tone,
                 const std::string& label) {
    // The numbers are written into exact names because up and down differ in state, which a clip
    // would hold only once.
    out.push_back(pic(prefix + "0001", w, h, Art::LabelButton, tone, 0, label));
    out.push_back(pic(prefix + "0002", w, h, Art::LabelButton, tone, 1, label));
}

// Takes one size for both sides, since the button is round, and carries no label. The icon travels
// in arg and the up or down position in state.
void iconButton(std::vector<Entry>& out, const std::string& prefix, int size, int icon) {
    out.push_back(pic(prefix + "0001", size, size, Art::IconButton, icon, 0));
    out.push_back(pic(prefix + "0002", size, size, Art::IconButton, icon, 1));
}

// Index i stands for the board size i + 5, and levelAtlas relies on that. The strings are
// constructed during program start-up, so atlases() must not be called from the initialiser of a
// global in another source file, which might run earlier.
const std::string kPackSizes[6] = {"5x5", "6x6", "7x7", "8x8", "9x9", "10x10"};

// Frame names are unique only within an atlas: "back0001" and "setting0001" also occur in the game
// atlas at a different size, so a picture has to be looked up together with its atlas.
AtlasSpec titleAtlas() {
    AtlasSpec a{"atlas_titlescene", TextureKind::BuiltinPng, {}};
    auto& e = a.entries;
    // This is the lower part of the scene whose upper part is the separate picture
    // "bgtitlescreenback_01"; both must use the same scene id or the two halves will not match.
    e.push_back(band("BGTITLESCREENBACK_02", kSceneTitle));
    e.push_back(band("BGMOREGAMES_02", kSceneMoreGames));
    e.push_back(pic("play_up", 320, 120, Art::LabelButton, kToneGreen, 0, "Play"));
    e.push_back(pic("play_down", 320, 120, Art::LabelButton, kToneGreen, 1, "Play"));
    e.push_back(pic("btn_moregames", 280, 90, Art::LabelButton, kToneBlue, 0, "More games"));
    iconButton(e, "setting", 100, kIconGear);
    iconButton(e, "back", 100, kIconBack);
    e.push_back(pic("Leaf1", 340, 380, Art::Leaf, 1, kSpring));
    e.push_back(pic("Leaf2", 440, 320, Art::Leaf, 2, kSpring));
    e.push_back(pic("Toolbar-Gold", 310, 124, Art::MedalTab, kGold));
    e.push_back(pic("Toolbar-Silver", 310, 124, Art::MedalTab, kSilver));
    e.push_back(pic("Toolbar-Bronze", 310, 124, Art::MedalTab, kBronze));
    e.push_back(pic("Ach-Gold", 240, 240, Art::Medal, kGold));
    e.push_back(pic("Ach-Silver", 240, 240, Art::Medal, kSilver));
    e.push_back(pic("Ach-Bronze", 240, 240, Art::Medal, kBronze));
    // The title clips all use one art kind and one frame size; the pose in state decides which
    // figure is drawn, the female one included.
    e.push_back(clip("AnimasiCowokRun", Naming::UPad4, 6, 200, 250, Art::TitleMale, 0, kTitleRun));
    e.push_back(
        clip("AnimasiCowokTired", Naming::UPad4, 4, 200, 250, Art::TitleMale, 0, kTitleTired));
    e.push_back(clip("AnimasiCewek", Naming::UPad4, 4, 200, 250, Art::TitleMale, 0, kTitleFemale));
    return a;
}

AtlasSpec levelAtlas() {
    AtlasSpec a{"atlas_levelscene", TextureKind::BuiltinPng, {}};
    for (int i = 0; i < 6; ++i) {
        const std::string base = "level" + kPackSizes[i];
        // The arg is the board size itself, so i = 3 gives "level8x8_up" with arg 8.
        a.entries.push_back(pic(base + "_up", 300, 210, Art::PackButton, i + 5, 0));
        a.entries.push_back(pic(base + "_down", 300, 210, Art::PackButton, i + 5, 1));
        // Only the packs from 8x8 upwards get a locked picture; asking for "level5x5_locked" would
        // find nothing in this table.
        if (i >= 3) {
            a.entries.push_back(pic(base + "_locked", 300, 210, Art::PackButton, i + 5, 2));
        }
    }
    iconButton(a.entries, "back", 100, kIconBack);
    return a;
}

AtlasSpec subLevelAtlas() {
    AtlasSpec a{"atlas_sublevelscene", TextureKind::BuiltinPng, {}};
    auto& e = a.entries;
    for (int n = 1; n <= 30; ++n) {
        // The variant is both the last digit of the name and the state, so level 7 pressed is
        // "sublevel7_0003" with state 3. Number 2 is skipped, which rules out a clip, as clip
        // numbers are consecutive. The single "000" prefix holds only while variants have one
        // digit.
        for (int variant : {1, 3, 4}) {
            e.push_back(pic("sublevel" + std::to_string(n) + "_000" + std::to_string(variant), 100,
                            106, Art::LevelTile, n, variant));
        }
    }
    e.push_back(pic("gembok", 52, 60, Art::Padlock));
    e.push_back(pic("love", 64, 58, Art::Heart));
    e.push_back(pic("next", 80, 90, Art::Arrow, 0, 0));
    e.push_back(pic("next gembok", 80, 90, Art::Arrow, 0, 1));
    e.push_back(pic("prev", 80, 90, Art::Arrow, 1, 0));
    iconButton(e, "back", 100, kIconBack);
    e.push_back(clip("lingkaran", Naming::Pad4, 2, 28, 28, Art::PageDot));
    for (int i = 0; i < 6; ++i) {
        // Pack numbers start at one while the size table starts at zero: i = 0 gives "level
        // angka0001" with the text "Pack 1  5x5".
        e.push_back(pic("level angka000" + std::to_string(i + 1), 300, 76, Art::Caption,
                        kCaptionRibbon, 0, "Pack " + std::to_string(i + 1) + "  " + kPackSizes[i]));
    }
    // The states 0 and 1 line up with kSpring and kWinter.
    e.push_back(pic("level season0001", 260, 60, Art::Caption, kCaptionPlate, 0, "Spring"));
    e.push_back(pic("level season0002", 260, 60, Art::Caption, kCaptionPlate, 1, "Winter"));
    return a;
}

AtlasSpec settingAtlas() {
    AtlasSpec a{"atlas_setting", TextureKind::BuiltinPng, {}};
    auto& e = a.entries;
    // Continues "BGSetting_01", which sits in an atlas of its own, "atlas_BGSetting".
    e.push_back(band("BGSetting_02", kSceneSetting));
    iconButton(e, "back", 100, kIconBack);
    iconButton(e, "sound", 110, kIconSound);
    // Has the same 110 by 110 size as the sound button, so the mark covers it exactly when both
    // share a corner; resize the two together. The music pair follows the same rule.
    e.push_back(pic("sounddisabled", 110, 110, Art::IconMark, kIconSound));
    iconButton(e, "music", 110, kIconMusic);
    e.push_back(pic("musicdisabled", 110, 110, Art::IconMark, kIconMusic));
    labelButton(e, "main menu", 340, 100, kToneGreen, "Main menu");
    labelButton(e, "how to play", 340, 100, kToneBlue, "How to play");
    labelButton(e, "reset progress", 340, 100, kToneRed, "Reset progress");
    labelButton(e, "credit", 340, 100, kToneBrown, "Credits");
    labelButton(e, "skip level", 340, 100, kToneOrange, "Skip level");
    labelButton(e, "yes", 240, 100, kToneGreen, "Yes");
    labelButton(e, "no", 240, 100, kToneRed, "No");
    e.push_back(band("BGReset_02", kSceneReset));
    // The empty frame and its fill are two art kinds of equal size, so they line up without an
    // offset.
    e.push_back(pic("bar0001", 430, 50, Art::Bar, kBarReset));
    e.push_back(pic("bar0002", 430, 50, Art::BarFill, kBarReset));
    e.push_back(clip("MALE_FLY", Naming::UPad4, 4, 200, 250, Art::TitleMale, 0, kTitleFly));
    return a;
}

AtlasSpec gameAtlas() {
    AtlasSpec a{"atlas_gamescene", TextureKind::AssetPng, {}};
    auto& e = a.entries;
    e.push_back(clip("Tile", Naming::UPad3From0, 21, 140, 140, Art::Tile));
    // Has one frame more than the hint clip below, because frame 10 is the empty piece and hints
    // have no empty form. The prefix "Line" also begins "LineHint_000", so a search by bare prefix
    // would catch both clips.
    e.push_back(clip("Line", Naming::UPad3From0, 11, 92, 40, Art::Line));
    e.push_back(clip("LineHint", Naming::UPad3From0, 10, 92, 40, Art::LineHint));
    for (int k = 0; k < 5; ++k) {
        e.push_back(clip("Shop" + std::to_string(k + 1), Naming::UPad4, 3, 112, 112, Art::Shop, k));
    }
    for (int t = 0; t < 10; ++t) {
        e.push_back(
            clip("Character" + std::to_string(t + 1) + "_", Naming::Pad4, 4, 76, 74, Art::Face, t));
    }
    e.push_back(clip("angry sign", Naming::Pad4, 6, 72, 72, Art::AngrySign));
    e.push_back(clip("tulisan", Naming::Pad4, 2, 540, 150, Art::VictoryText));
    e.push_back(pic("BLACKTEXTURE", 150, 200, Art::Black));
    e.push_back(pic("warning", 560, 320, Art::Warning));
    e.push_back(pic("ClickAnywhere", 520, 70, Art::ClickAnywhere));
    e.push_back(pic("ready", 420, 190, Art::Ready));
    iconButton(e, "back", 90, kIconBack);
    iconButton(e, "retry", 90, kIconRetry);
    iconButton(e, "setting", 90, kIconGear);
    e.push_back(pic("Bingkai Judul", 440, 110, Art::TitleFrame));
    for (int p = 1; p <= 6; ++p) {
        e.push_back(pic("pack" + std::to_string(p), 170, 52, Art::Caption, kCaptionPlain, 0,
                        "Pack " + std::to_string(p)));
    }
    for (int l = 1; l <= 30; ++l) {
        e.push_back(pic("level" + std::to_string(l), 170, 52, Art::Caption, kCaptionPlain, 0,
                        "Level " + std::to_string(l)));
    }
    // Added directly because this button has an up picture only; iconButton would also add
    // "Hint0002".
    e.push_back(pic("Hint0001", 110, 110, Art::IconButton, kIconHint, 0));
    e.push_back(pic("Bingkai Level", 270, 90, Art::InfoFrame));
    e.push_back(pic("rumput", 64, 54, Art::Grass));
    e.push_back(pic("love", 72, 66, Art::Heart));
    e.push_back(pic("BarKesabaranBG", 76, 74, Art::PatienceBg));
    e.push_back(pic("BarKesabaran", 76, 74, Art::PatienceOverlay));
    e.push_back(pic("bingkai", 436, 520, Art::VictoryPanel));
    for (int t = 0; t < 10; ++t) {
        e.push_back(pic("CharWin" + std::to_string(t + 1), 80, 80, Art::CharWin, t));
    }
    labelButton(e, "next level", 220, 64, kToneGreen, "Next level");
    labelButton(e, "selectlevel", 220, 64, kToneBlue, "Select level");
    labelButton(e, "play again", 220, 64, kToneOrange, "Play again");
    return a;
}

// type counts from zero and the name from one, so set 2 with type 9 gives "atlas2_character10".
// Sets other than 1 get the smaller frame. Both sizes have the same 4 to 5 proportion, 128 by 160
// and 92 by 115.
AtlasSpec characterAtlas(int set, int type) {
    char name[32];
    std::snprintf(name, sizeof name, "atlas%d_character%02d", set, type + 1);
    const int w = set == 1 ? kCharacterW1 : kCharacterW2;
    const int h = set == 1 ? kCharacterH1 : kCharacterH2;
    AtlasSpec a{name, TextureKind::AssetPng, {}};
    auto& e = a.entries;
    auto add = [&](const char* prefix, int frames, int pose) {
        e.push_back(clip(prefix, Naming::UPad4, frames, w, h, Art::Character, type, pose));
    };
    // For poses with one picture: the caller supplies the complete frame name, number included.
    auto single = [&](const char* frameName, int pose) {
        e.push_back(pic(frameName, w, h, Art::Character, type, pose));
    };
    add("MALE_STAND", 4, kStand);
    add("MALE_WALKUP", 4, kWalkUp);
    add("MALE_WALKDOWN", 4, kWalkDown);
    add("MALE_WALKLEFT", 4, kWalkLeft);
    add("MALE_WALKRIGHT", 4, kWalkRight);
    add("MALE_FLY", 4, kFly);
    single("MALE_GANDENG_0001", kJoined);
    // The 0001 pictures hold the In poses and the 0002 pictures further down hold the Out poses of
    // the same direction. The names read like two-frame clips, but each number needs its own pose
    // in state, so they are entered one by one.
    single("MALE_SEDOTUP_0001", kInUp);
    single("MALE_SEDOTDOWN_0001", kInDown);
    single("MALE_SEDOTLEFT_0001", kInLeft);
    single("MALE_SEDOTRIGHT_0001", kInRight);
    single("MALE_SEDOTUP_0002", kOutUp);
    single("MALE_SEDOTDOWN_0002", kOutDown);
    single("MALE_SEDOTLEFT_0002", kOutLeft);
    single("MALE_SEDOTRIGHT_0002", kOutRight);
    add("FEMALE", 4, kFemale);
    return a;
}

std::vector<AtlasSpec> makeAtlases() {
    std::vector<AtlasSpec> out;
    out.push_back(titleAtlas());
    out.push_back(levelAtlas());
    out.push_back({"atlas_levelscene_2",
                   TextureKind::BuiltinPng,
                   {band("BGMENUSELECT_02", kSceneMenuSelect)}});
    out.push_back(subLevelAtlas());
    out.push_back({"atlas_sublevelscene_2",
                   TextureKind::BuiltinPng,
                   {band("BGSEMISUBLEVEL_02", kSceneSpringLevels),
                    band("BGSALJUSUBLEVEL_02", kSceneWinterLevels)}});
    {
        AtlasSpec tutor{"atlas_tutorscene", TextureKind::BuiltinPng, {}};
        labelButton(tutor.entries, "next", 240, 90, kToneGreen, "Next");
        iconButton(tutor.entries, "exit", 90, kIconExit);
        labelButton(tutor.entries, "finish", 240, 90, kToneOrange, "Finish");
        out.push_back(std::move(tutor));
    }
    out.push_back(settingAtlas());
    out.push_back({"atlas_BGSetting",
                   TextureKind::BuiltinPng,
                   {pic("BGSetting_01", kW, kUpperH, Art::Scene, kSceneSetting, 0)}});
    // The loading scene is cut at row 1020 rather than at kUpperH. The band in "atlas_loading_2"
    // starts at the same 1020 and is 212 rows high, so the two literals must change together.
    out.push_back({"atlas_loading",
                   TextureKind::BuiltinPng,
                   {pic("BGLoading_01", kW, 1020, Art::Scene, kSceneLoading, 0)}});
    out.push_back(
        {"atlas_loading_2", TextureKind::BuiltinPng, {band("BGLoading_02", kSceneLoading, 1020)}});
    out.push_back({"atlas_loadingbar",
                   TextureKind::BuiltinPng,
                   {pic("BarLoading", 458, 44, Art::Bar, kBarLoading),
                    pic("BarLoadingMask", 458, 44, Art::BarFill, kBarLoading)}});
    {
        AtlasSpec opening{"atlas_opening", TextureKind::BuiltinPng, {}};
        opening.entries.push_back(pic("QUENDRIL_LOGO", 420, 420, Art::Logo));
        labelButton(opening.entries, "skip", 170, 70, kToneBrown, "Skip");
        out.push_back(std::move(opening));
    }
    out.push_back({"atlas_catalogloader",
                   TextureKind::BuiltinPng,
                   {clip("load", Naming::Pad4, 12, 96, 96, Art::Spinner)}});
    out.push_back(gameAtlas());
    {
        AtlasSpec fw{"atlas_firework", TextureKind::AssetAtf, {}};
        // The position in this list becomes the arg and is read as a FireworkColour, so the order
        // has to follow that enum; swapping two names would put the wrong colour under each.
        const char* names[4] = {"ungu", "biru", "hijau", "orange"};
        for (int c = 0; c < 4; ++c) {
            fw.entries.push_back(clip(names[c], Naming::Pad4, 8, 240, 240, Art::Firework, c));
        }
        out.push_back(std::move(fw));
    }
    {
        AtlasSpec leaves{"atlas_gameleaf", TextureKind::AssetAtf, {}};
        // Width and height of each leaf, shared by both seasons so that a leaf keeps its size when
        // the season changes.
        const int sizes[6][2] = {{220, 300}, {200, 260}, {240, 280},
                                 {220, 320}, {260, 240}, {200, 280}};
        // Leaf variants start at 10 here, apart from the variants 1 and 2 of the title atlas. The
        // season goes into state and also picks the suffix, so the first entry is "daun1_semi"
        // with arg 10 and state 0.
        for (int season = 0; season < 2; ++season) {
            for (int i = 0; i < 6; ++i) {
                leaves.entries.push_back(
                    pic("daun" + std::to_string(i + 1) + (season == kSpring ? "_semi" : "_salju"),
                        sizes[i][0], sizes[i][1], Art::Leaf, 10 + i, season));
            }
        }
        out.push_back(std::move(leaves));
    }
    out.push_back({"BG_02",
                   TextureKind::AssetAtf,
                   {band("BGSEMI_02", kSceneSpringGame, 1232 - kGameBandH),
                    band("BGSALJU_02", kSceneWinterGame, 1232 - kGameBandH)}});
    for (int season = 0; season < 2; ++season) {
        // Gives one atlas per season and board size, twelve in all, each with a single picture.
        // For spring and n = 7 the atlas is "BGSEMI7x7", its file "BGSEMI7x7.atf" and its picture
        // "BGSEMI7x7_01" with state 7.
        for (int n = 5; n <= 10; ++n) {
            const std::string name = std::string(season == kSpring ? "BGSEMI" : "BGSALJU") +
                                     std::to_string(n) + "x" + std::to_string(n);
            out.push_back({name,
                           TextureKind::AssetAtf,
                           {pic(name + "_01", kW, kUpperH, Art::Board, season, n)}});
        }
    }
    // Set numbers start at one and couple types at zero, as characterAtlas expects; the two loops
    // give twenty atlases.
    for (int set = 1; set <= 2; ++set) {
        for (int t = 0; t < 10; ++t) {
            out.push_back(characterAtlas(set, t));
        }
    }
    return out;
}

std::vector<Entry> makePictures() {
    std::vector<Entry> p;
    p.push_back(pic("catalog_bg", kW, 1232, Art::Scene, kSceneCatalog, 0));
    // The pictures of height kUpperH start their crop at row 0. Their lower parts are the "_02"
    // bands in the atlases, while pictures of height 1232 hold the whole scene and have no band.
    p.push_back(pic("bgtitlescreenback_01", kW, kUpperH, Art::Scene, kSceneTitle, 0));
    p.push_back(pic("bgmoregames_01", kW, kUpperH, Art::Scene, kSceneMoreGames, 0));
    p.push_back(pic("bgmenuselect_01", kW, kUpperH, Art::Scene, kSceneMenuSelect, 0));
    p.push_back(pic("bgsemisublevel_01", kW, kUpperH, Art::Scene, kSceneSpringLevels, 0));
    p.push_back(pic("bgsaljusublevel_01", kW, kUpperH, Art::Scene, kSceneWinterLevels, 0));
    p.push_back(pic("BGReset_01", kW, kUpperH, Art::Scene, kSceneReset, 0));
    // The first eight pages are read in one go, numbered out of eight; the ninth, on the shops,
    // comes on its own at the first level that has one, and carries no number.
    for (int i = 1; i <= 9; ++i) {
        const std::string number = i <= 8 ? std::to_string(i) + " / 8" : "";
        p.push_back(pic("tutorial" + std::to_string(i), 680, 980, Art::Tutorial, i, 0, number));
    }
    p.push_back(pic("BGCredit", kW, 1232, Art::Scene, kSceneCredit, 0));
    p.push_back(pic("credit1", 460, 1900, Art::Credits, 1));
    p.push_back(pic("credit2", 460, 520, Art::Credits, 2));
    for (int i = 1; i <= 3; ++i) {
        p.push_back(pic("slide" + std::to_string(i), kW, 1232, Art::Slide, i));
    }
    for (int i = 1; i <= 3; ++i) {
        p.push_back(pic("tutup" + std::to_string(i), kW, 1232, Art::Cover, i));
    }
    p.push_back(pic("splash_BG", kW, 1232, Art::Scene, kSceneSplash, 0));
    p.push_back(pic("repeater_BG", kW, 400, Art::Repeater));
    p.push_back(pic("icon_holder", 312, 66, Art::IconHolder));
    p.push_back(pic("NewsList_default_icon", 84, 84, Art::DefaultIcon));
    p.push_back(pic("MoreGamesBG", 686, 800, Art::MoreGamesPanel));
    p.push_back(pic("internetconnection_timeout", 560, 200, Art::Timeout));
    return p;
}

std::vector<ClassicClipSpec> makeClassicClips() {
    std::vector<ClassicClipSpec> out;
    ClassicClipSpec news;
    news.name = "NewsAnime";
    news.frames = clip("NewsAnime", Naming::UPad4, 1, 340, 380, Art::NewsPanel);
    news.child = clip("button", Naming::UPad4, 6, 150, 70, Art::NewsButton);
    // Centres the button: (340 - 150) / 2 = 95. At 298 its lower edge is at 368, 12 units above
    // the bottom of the 380-high frame. The origin stays at 0, so these are also offsets from the
    // frame's top-left corner.
    news.childX = 95;
    news.childY = 298;
    out.push_back(news);
    ClassicClipSpec tips;
    tips.name = "tipsAnime";
    // The card's top stays below the title's subtitle, which the popup would cut through.
    tips.frames = clip("tipsAnime", Naming::UPad4, 5, 2 * kTipOriginX, 380, Art::TipCard);
    tips.child = clip("exit", Naming::UPad4, 1, 64, 64, Art::TipExit);
    tips.originX = kTipOriginX;
    tips.originY = kTipOriginY;
    // Child positions count from the origin, not from the frame's corner. The left edge is at 280
    // - 70 = 210 and the 64-wide button ends at 274, 6 units inside the right edge at 280. Its top
    // is at -170 + 6 = -164, again 6 units inside the frame. Changing the button's size means
    // changing the 70 as well.
    tips.childX = kTipOriginX - 70;
    tips.childY = -kTipOriginY + 6;
    out.push_back(tips);
    return out;
}

}  // namespace

// The local static is built once, even if several threads make the first call together, and it
// lives until the program ends. The other accessors work the same way.
const std::vector<AtlasSpec>& atlases() {
    static const std::vector<AtlasSpec> all = makeAtlases();
    return all;
}

// The names include their extension, unlike those in pictures(). The tip card's 589 units become
// about 436 at a scale of 0.74, and half of that is the 218 mentioned below. The banners pass 0
// for state, which is also the value of kPictogramHeart, so the label is what marks an entry as a
// banner.
std::vector<Entry> makeSampleCatalogIcons() {
    // Square icons for news rows (shown at 42 x 42, drawn at twice that), banners as wide as the
    // more-games list (565 units), and a card for the tip only, wide enough that at the tip's
    // 0.74 scale it stands centred under the tip, its left edge 218 units left of the centre.
    return {
        pic("news_winter.png", 84, 84, Art::ProductIcon, 0, kPictogramSnow),
        pic("news_hints.jpg", 84, 84, Art::ProductIcon, 1, kPictogramBulb),
        pic("lantern_garden.png", 565, 150, Art::ProductIcon, 2, 0, "Lantern Garden"),
        pic("tidepool_trails.jpg", 565, 150, Art::ProductIcon, 3, 0, "Tidepool Trails"),
        pic("velmora_banner.png", 565, 150, Art::ProductIcon, 4, 0, "Velmora"),
        pic("puzzle_week.png", 589, 150, Art::ProductIcon, 5, 0, "Puzzle of the week"),
    };
}

const std::vector<Entry>& sampleCatalogIcons() {
    static const std::vector<Entry> all = makeSampleCatalogIcons();
    return all;
}

const std::vector<Entry>& pictures() {
    static const std::vector<Entry> all = makePictures();
    return all;
}

const std::vector<ClassicClipSpec>& classicClips() {
    static const std::vector<ClassicClipSpec> all = makeClassicClips();
    return all;
}

const std::vector<FontSpec>& fonts() {
    static const std::vector<FontSpec> all = {{"atlas_font", "Dimbo_w", 48, 0},
                                              {"atlas_font2", "Dimbo_f", 48, 1}};
    return all;
}

const std::vector<SoundSpec>& sounds() {
    // The list is filled inside a lambda that is called at once, so the loops can append to it
    // while the finished table stays constant.
    static const std::vector<SoundSpec> all = [] {
        std::vector<SoundSpec> s = {
            {"BGM_game", Sound::GameLoop, 0},
            {"BGM_menu", Sound::MenuLoop, 0},
            {"BGM_victory", Sound::Victory, 0},
            {"BGM_excellent", Sound::Excellent, 0},
            {"BGM_good", Sound::Good, 0},
            {"SFX_click", Sound::Click, 0},
            {"SFX_couple_arrived", Sound::Arrived, 0},
            {"SFX_couple_fling", Sound::Fling, 0},
        };
        for (int i = 1; i <= 3; ++i) {
            // The number in the name and the arg are the same and start at one, so
            // "SFX_firework_explode3" has arg 3. The cling sounds below follow the same pattern up
            // to 5.
            s.push_back({"SFX_firework_explode" + std::to_string(i), Sound::Firework, i});
        }
        for (int i = 1; i <= 5; ++i) {
            s.push_back({"SFX_link_cling" + std::to_string(i), Sound::Cling, i});
        }
        s.push_back({"SFX_love_score", Sound::LoveScore, 0});
        s.push_back({"SFX_passedby_shop", Sound::PassShop, 0});
        s.push_back({"SFX_swipe", Sound::Swipe, 0});
        return s;
    }();
    return all;
}

}  // namespace assetgen
