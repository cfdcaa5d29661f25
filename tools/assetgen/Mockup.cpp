/*
 * Composes sample screens from the asset tables and the drawing code, so the art can be seen in
 * place. mockup creates a Stage, hands it to one screen function and returns the finished picture.
 * The screen functions are lists of put and write calls that run from back to front, since later
 * drawing covers earlier drawing. put finds its entry through find and draws nothing for an
 * unknown name, so after a rename in the tables the picture is simply missing from the screen.
 */
#include "Mockup.h"

#include <cmath>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "Art.h"
#include "BitmapFont.h"
#include "Canvas.h"
#include "Inventory.h"

namespace assetgen {

namespace {

// Finds an entry by exact name or by one of its frame names; returns the frame index too.
const Entry* find(const std::string& atlas, const std::string& name, int* frame) {
    // Names repeat between atlases: "love" is 64 x 58 in one and 72 x 66 in another, so the atlas
    // name decides here. When no atlas of that name holds the picture, the search goes on through
    // the loose pictures, the catalogue icons and the classic clips.
    for (const AtlasSpec& a : atlases()) {
        if (a.name != atlas) {
            continue;
        }
        for (const Entry& e : a.entries) {
            // Single pictures have one frame whose name is the entry's own, so this loop covers
            // them as well as clips.
            for (int f = 0; f < e.frames; ++f) {
                if (e.frameName(f) == name) {
                    *frame = f;
                    // Points into the table behind atlases(), which lives as long as the program,
                    // so the caller may keep it. The frame index is written only on a match.
                    return &e;
                }
            }
        }
    }
    for (const Entry& e : pictures()) {
        if (e.name == name) {
            *frame = 0;
            return &e;
        }
    }
    for (const Entry& e : sampleCatalogIcons()) {
        if (e.name == name) {
            *frame = 0;
            return &e;
        }
    }
    for (const ClassicClipSpec& c : classicClips()) {
        // Goes through pointers to avoid copying the entries, and tries the clip's own frames
        // before the child's. These names have an underscore, such as "exit_0001", unlike the
        // tutor atlas's "exit0001".
        for (const Entry* e : {&c.frames, &c.child}) {
            for (int f = 0; f < e->frames; ++f) {
                if (e->frameName(f) == name) {
                    *frame = f;
                    return e;
                }
            }
        }
    }
    return nullptr;
}

// Holds the 800 x 1232 canvas of one screen. Positions are in its units, with y growing downwards
// and (0, 0) at the top left; parts outside the canvas are cut off.
class Stage {
  public:
    Stage() : mCanvas(800, 1232) {}

    // Draws a picture with its pivot (as a share of its size) at (x, y).
    void put(const std::string& atlas, const std::string& name, double x, double y,
             double scale = 1.0, double px = 0, double py = 0, double rotation = 0) {
        int frame = 0;
        const Entry* e = find(atlas, name, &frame);
        if (!e) {
            return;
        }
        const platform::Image img = drawFrame(*e, frame);
        cairo_t* cr = mCanvas.cr();
        // Save and restore keep this picture's shift and rotation from carrying over to the next
        // one.
        cairo_save(cr);
        // Moving the origin to (x, y) before rotating makes the picture turn about its pivot. The
        // image is then drawn back by the pivot's share of its scaled size: a 140-wide tile shown
        // at 100 units with px 0.5 starts 50 left of x. Angles are in radians and turn clockwise
        // on screen.
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rotation);
        mCanvas.drawImage(img, -px * img.width * scale, -py * img.height * scale, scale);
        cairo_restore(cr);
    }

    // Sets text from a generated bitmap font, as the game's text fields do, left-aligned at x
    // with the line's top at y.
    void write(const FontSpec& spec, const std::string& s, double x, double y, double size) {
        // The font is built anew on each call, and the glyph positions are read back from its XML,
        // so the text depends on the font's description as well as its texture.
        const BuiltFont font = buildFont(spec);
        pugi::xml_document doc;
        doc.load_string(font.xml.c_str());
        const pugi::xml_node root = doc.child("font");
        // Converts from the font's own size to the wanted one: if info gives 48, a size of 35
        // scales by about 0.73.
        const double scale = size / root.child("info").attribute("size").as_double();
        for (char ch : s) {
            // Glyphs are keyed by the decimal character code, so '8' is looked up as "56". A
            // character without a glyph is skipped and takes up no space.
            const pugi::xml_node g = root.child("chars").find_child_by_attribute(
                "char", "id", std::to_string(int(ch)).c_str());
            if (!g) {
                continue;
            }
            platform::Image glyph;
            glyph.width = g.attribute("width").as_int();
            glyph.height = g.attribute("height").as_int();
            const int gx = g.attribute("x").as_int(), gy = g.attribute("y").as_int();
            // Copies the glyph row by row, because its rows are not adjacent in the texture: each
            // starts a whole texture width, at four bytes per pixel, after the one before.
            for (int row = 0; row < glyph.height; ++row) {
                const auto* src =
                    &font.texture.rgba[(std::size_t(gy + row) * font.texture.width + gx) * 4];
                glyph.rgba.insert(glyph.rgba.end(), src, src + glyph.width * 4);
            }
            mCanvas.drawImage(glyph, x + g.attribute("xoffset").as_int() * scale,
                              y + g.attribute("yoffset").as_int() * scale, scale);
            // The pen moves by the advance and not by the glyph's width. x is a by-value
            // parameter, so the caller's position stays as it was.
            x += g.attribute("xadvance").as_int() * scale;
        }
    }

    platform::Image image() const { return mCanvas.toImage(); }

  private:
    Canvas mCanvas;
};

// Sets up a fixed 7 x 7 game; winter changes only the backgrounds, colours, couple types and
// leaves, not the layout.
void gameScreen(Stage& s, bool winter) {
    const int n = 7;
    // Seven cells across 700 units are 100 each. Board art is drawn for 140-unit tiles, so ms is
    // 100 / 140, about 0.714.
    const double cell = 700.0 / n, ms = cell / 140.0;
    const std::string bg = std::string(winter ? "BGSALJU" : "BGSEMI") + "7x7";
    s.put(bg, bg + "_01", 0, 0);
    s.put("BG_02", winter ? "BGSALJU_02" : "BGSEMI_02", 0, 1020);
    // Takes a zero-based column and row, for a board whose corner is at (50, 245): cell (3, 2) has
    // its centre at (400, 495).
    auto centre = [&](int c, int r) {
        return std::pair<double, double>{50 + (c + 0.5) * cell, 245 + (r + 0.5) * cell};
    };
    // Shared by all the names formatted below, including those in the character lambda. Each put
    // receives a std::string made from it, so it can be overwritten after the call.
    char buf[32];
    // Two couples and their paths, one of them complete.
    struct Path {
        int colour;
        std::vector<std::pair<int, int>> cells;
    };
    // Cells are (column, row) pairs in walking order. Each must be next to the one before, since
    // the line pieces reach only to the neighbouring cell. The first two paths both pass (3, 2),
    // where the shop is drawn later.
    const std::vector<Path> paths = {
        {winter ? 4 : 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}, {1, 2}}},
        {winter ? 5 : 2, {{6, 0}, {6, 1}, {6, 2}, {5, 2}, {4, 2}, {3, 2}, {3, 3}, {3, 4}}},
        {winter ? 8 : 7, {{0, 6}, {1, 6}, {2, 6}, {2, 5}}},
    };
    for (const Path& p : paths) {
        for (std::size_t i = 0; i < p.cells.size(); ++i) {
            const bool head = i == 0;
            // The first cell uses the colour's own tile, the others the tile 11 further on: colour
            // 4 gives Tile_004 and then Tile_015.
            std::snprintf(buf, sizeof buf, "Tile_%03d", head ? p.colour : p.colour + 11);
            auto [x, y] = centre(p.cells[i].first, p.cells[i].second);
            s.put("atlas_gamescene", buf, x, y, ms, 0.5, 0.5);
        }
    }
    // A second pass, so that no tile covers a line piece reaching into its cell.
    for (const Path& p : paths) {
        std::snprintf(buf, sizeof buf, "Line_%03d", p.colour);
        // Comparing i + 1 with the size avoids size() - 1, which would wrap round for an empty
        // path.
        for (std::size_t i = 0; i + 1 < p.cells.size(); ++i) {
            const auto [c0, r0] = p.cells[i];
            const auto [c1, r1] = p.cells[i + 1];
            auto [x0, y0] = centre(c0, r0);
            auto [x1, y1] = centre(c1, r1);
            const double angle = std::atan2(r1 - r0, c1 - c0);
            // Each cell shows a piece towards each neighbour on its path.
            const double pivot = 0.5 * 40 / 92;
            // The pivot lies 20 units in from the left end of the 92-unit piece, leaving 72 ahead.
            // Scaled, that is about 51 units, just over half a cell, so the two pieces overlap
            // slightly at the cell border. Adding pi turns the second piece back towards the first
            // cell.
            s.put("atlas_gamescene", buf, x0, y0, ms, pivot, 0.5, angle);
            s.put("atlas_gamescene", buf, x1, y1, ms, pivot, 0.5, angle + M_PI);
        }
    }
    auto [sx, sy] = centre(3, 2);
    // The third frame is the one for two paths. 112 x 0.714 x 1.25 is 100, so the shop fills its
    // cell.
    s.put("atlas_gamescene", "Shop2_0003", sx, sy, ms * 1.25, 0.5, 0.5);
    const int t0 = winter ? 8 : 0, t1 = winter ? 6 : 3, t2 = winter ? 2 : 9;
    // Types count from zero while atlas names count from one. The pivot at 0.6 of the height
    // places the 115-unit figure 69 above and 46 below the cell's centre.
    auto character = [&](int type, const char* frame, int c, int r) {
        std::snprintf(buf, sizeof buf, "atlas2_character%02d", type + 1);
        auto [x, y] = centre(c, r);
        s.put(buf, frame, x, y, 1.0, 0.5, 0.6);
    };
    character(t0, "MALE_GANDENG_0001", 1, 2);
    character(t1, "MALE_WALKDOWN_0002", 3, 4);
    character(t1, "FEMALE_0001", 5, 5);
    character(t1, "FEMALE_0001", 5, 5);
    character(t2, "MALE_STAND_0001", 0, 6);
    character(t2, "FEMALE_0001", 4, 4);
    character(5, "MALE_STAND_0001", 6, 6);
    character(5, "FEMALE_0001", 4, 6);
    // Head-up display.
    s.put("atlas_gamescene", "Bingkai Judul", 400, 70, 0.78, 0.5, 0.5);
    s.put("atlas_gamescene", "pack3", 330, 70, 1, 0.5, 0.5);
    s.put("atlas_gamescene", "level12", 470, 70, 1, 0.5, 0.5);
    s.put("atlas_gamescene", "back0001", 20, 20);
    s.put("atlas_gamescene", "retry0001", 690, 20);
    s.put("atlas_gamescene", "setting0001", 590, 20);
    s.put("atlas_gamescene", "Bingkai Level", 30, 140, 0.81);
    s.put("atlas_gamescene", "rumput", 50, 155, 1);
    s.put("atlas_gamescene", "Bingkai Level", 560, 140, 0.81);
    s.put("atlas_gamescene", "love", 575, 160, 0.44 * 1.6);
    s.put("atlas_gamescene", "Hint0001", 640, 1010);
    s.write(fonts()[0], "12", 672, 1040, 35);
    s.write(fonts()[1], "87%", 130, 152, 35);
    s.write(fonts()[1], "360,000", 630, 152, 35);
    const double slotX[5] = {56.8, 132.95, 209.1, 285.25, 361.4};
    // Fills the slots column by column, upper one first: k = 5 is column 2, lower row, at (209.1,
    // 1055.5), and shows Character6_0002. The steps of 76.15 and 74.5 leave the 76 x 74 faces just
    // clear of each other.
    for (int k = 0; k < 8; ++k) {
        const double x = slotX[k / 2], y = k % 2 == 0 ? 981 : 1055.5;
        s.put("atlas_gamescene", "BarKesabaranBG", x, y);
        std::snprintf(buf, sizeof buf, "Character%d_%04d", k % 10 + 1, k % 4 + 1);
        s.put("atlas_gamescene", buf, x, y);
    }
    auto [ax, ay] = centre(4, 4);
    // The offset is given in 140-unit tile measure and scaled by ms, which puts the sign about 21
    // right of and 36 above the centre of the figure at (4, 4).
    s.put("atlas_gamescene", "angry sign0002", ax + 30 * ms, ay - 50 * ms, 0.6 * ms, 0.5, 0.5);
    // Centred on the screen's right edge, so only the left 110 units of the 220-wide leaf show.
    // The other leaf shows its rightmost 80 units.
    s.put("atlas_gameleaf", winter ? "daun1_salju" : "daun1_semi", 800, 268, 1, 0.5, 0.5);
    s.put("atlas_gameleaf", winter ? "daun5_salju" : "daun5_semi", -50, 690, 1, 0.5, 0.5);
}

void titleScreen(Stage& s) {
    s.put("", "bgtitlescreenback_01", 0, 0);
    s.put("atlas_titlescene", "BGTITLESCREENBACK_02", 0, 1022);
    // The pivots are pixel positions divided by the leaf's size, so the divisors must match the
    // table. This one puts the left edge at 961 - 275 = 686 and leaves 114 units visible.
    s.put("atlas_titlescene", "Leaf1", 961, 395, 1, 275.0 / 340, 295.0 / 380);
    s.put("atlas_titlescene", "Leaf2", -180, 295, 1, 130.0 / 440, 155.0 / 320);
    s.put("atlas_titlescene", "Toolbar-Gold", 710, 100);
    s.put("atlas_titlescene", "Toolbar-Silver", 496, 235);
    s.put("atlas_titlescene", "Toolbar-Bronze", 710, 370);
    // With the pivot at the bottom middle, both figures stand on the line y = 860.
    s.put("atlas_titlescene", "AnimasiCowokRun_0002", 250, 860, 1, 0.5, 1);
    s.put("atlas_titlescene", "AnimasiCewek_0001", 550, 860, 1, 0.5, 1);
    s.put("atlas_titlescene", "play_up", 400, 960, 1, 0.5, 0.5);
    s.put("atlas_titlescene", "btn_moregames", 400, 1080, 1, 0.5, 0.5);
    s.put("atlas_titlescene", "setting0001", 20, 1110);
}

// The catalogue's panels are centred on the 800 x 1232 overlay.
constexpr double kOverlayCentreX = 400, kOverlayCentreY = 616;

void moreGamesScreen(Stage& s) {
    s.put("", "bgmoregames_01", 0, 0);
    s.put("atlas_titlescene", "BGMOREGAMES_02", 0, 1022);
    // Repeats the MoreGamesBG size from makePictures to centre the panel, giving the corner (57,
    // 216).
    const double px = kOverlayCentreX - 686 / 2.0, py = kOverlayCentreY - 800 / 2.0;
    s.put("", "MoreGamesBG", px, py);
    // The list's items at their own size from (60, 120) of the panel, 10 units apart.
    double y = py + 120;
    for (const char* name : {"lantern_garden.png", "tidepool_trails.jpg"}) {
        s.put("", name, px + 60, y);
        y += 150 + 10;
    }
    s.put("atlas_titlescene", "back0001", 20, 1110);
}

void tipScreen(Stage& s) {
    titleScreen(s);
    const double ox = kOverlayCentreX, oy = kOverlayCentreY;
    for (const ClassicClipSpec& c : classicClips()) {
        if (c.name == "tipsAnime") {
            // put places the top-left corner, so the origin is subtracted: (400 - 280, 616 - 170)
            // is (120, 446). Frame 2 is named "tipsAnime_0003".
            s.put("", c.frames.frameName(2), ox - c.originX, oy - c.originY);
            // The child's position is already relative to the origin, so it is added: (610, 452).
            s.put("", c.child.frameName(0), ox + c.childX, oy + c.childY);
        }
    }
    // The tip product's icon, where the popup lays it.
    s.put("", "lantern_garden.png", ox - 218, oy + 50, 0.74);
}

void levelScreen(Stage& s) {
    s.put("", "bgsemisublevel_01", 0, 0);
    s.put("atlas_sublevelscene_2", "BGSEMISUBLEVEL_02", 0, 1022);
    s.put("atlas_sublevelscene", "level angka0003", 400, 150, 1, 0.5, 0.5);
    s.put("atlas_sublevelscene", "level season0001", 400, 230, 1, 0.5, 0.5);
    s.put("atlas_sublevelscene", "next", 710, 70);
    char buf[32];
    for (int i = 0; i < 30; ++i) {
        // Five columns by six rows, using whole-number division for the row. The -50 and -53 are
        // half the 100 x 106 tile and turn centres into corners: i = 7 lands at (304, 431).
        const double x = 130 + 112 * (i % 5) - 50, y = 305 + 119 * (i / 5) - 53 + 60;
        const int variant = i < 12 ? 1 : 4;
        std::snprintf(buf, sizeof buf, "sublevel%d_000%d", i + 1, variant);
        s.put("atlas_sublevelscene", buf, x, y);
        if (i < 5) {
            s.put("atlas_sublevelscene", "love", x + 50, y + 50, 0.6);
        }
        // Tile 13 (i = 12) is the first unplayed one and stays without a lock, so locks begin at
        // tile 14.
        if (i > 12) {
            s.put("atlas_sublevelscene", "gembok", x + 50, y + 70, 0.8, 0.5, 0.5);
        }
    }
    s.put("atlas_sublevelscene", "lingkaran0001", 378, 1060);
    s.put("atlas_sublevelscene", "lingkaran0002", 412, 1060);
    s.put("atlas_sublevelscene", "back0001", 20, 1110);
}

void settingsScreen(Stage& s) {
    s.put("atlas_BGSetting", "BGSetting_01", 0, 0);
    s.put("atlas_setting", "BGSetting_02", 0, 1022);
    const char* rows[4] = {"main menu0001", "how to play0001", "reset progress0001", "credit0001"};
    for (int i = 0; i < 4; ++i) {
        // The 340-wide buttons start at 230, which centres them on x = 400.
        s.put("atlas_setting", rows[i], 230, 540 + 120 * i);
    }
    s.put("atlas_setting", "sound0001", 270, 380);
    // Laid over the button at the same corner, so it has to come after it; music is left unmarked
    // to show the other state.
    s.put("atlas_setting", "sounddisabled", 270, 380);
    s.put("atlas_setting", "music0001", 420, 380);
    s.put("atlas_setting", "back0001", 20, 1110);
}

void packScreen(Stage& s) {
    s.put("", "bgmenuselect_01", 0, 0);
    s.put("atlas_levelscene_2", "BGMENUSELECT_02", 0, 1022);
    const char* packs[6] = {"5x5", "6x6", "7x7", "8x8", "9x9", "10x10"};
    for (int i = 0; i < 6; ++i) {
        const double x = 80 + (i % 2) * 340, y = 260 + (i / 2) * 250;
        s.put("atlas_levelscene", std::string("level") + packs[i] + "_up", x, y);
        // The locked picture goes over the up picture for 9x9 and 10x10. It exists only from 8x8
        // on, so lowering this limit below 3 would ask for names that are not in the atlas.
        if (i >= 4) {
            s.put("atlas_levelscene", std::string("level") + packs[i] + "_locked", x, y);
        }
    }
    s.put("atlas_levelscene", "back0001", 20, 1110);
}

void victoryScreen(Stage& s) {
    gameScreen(s, false);
    s.put("atlas_gamescene", "BLACKTEXTURE", 0, 0, 800.0 / 150);
    s.put("atlas_gamescene", "bingkai", 160, 320, 1.1);
    s.put("atlas_gamescene", "tulisan0001", 400, 330, 1.0, 0.5, 0.5);
    const double xs[5] = {273, 337, 400, 465, 529};
    char buf[32];
    for (int i = 0; i < 5; ++i) {
        // Takes every second couple, from CharWin1 to CharWin9, to fill the five places.
        std::snprintf(buf, sizeof buf, "CharWin%d", i * 2 + 1);
        s.put("atlas_gamescene", buf, xs[i], 452, 0.8, 0.5, 0.5);
    }
    s.put("atlas_gamescene", "love", 360, 530, 0.6, 0.5, 0.5);
    s.write(fonts()[1], "850", 390, 515, 40);
    // At scale 1.4 the 64-high buttons are about 90 high, so their spacing of 95 leaves a gap of
    // about 5.
    s.put("atlas_gamescene", "next level0001", 400, 650, 1.4, 0.5, 0.5);
    s.put("atlas_gamescene", "selectlevel0001", 400, 745, 1.4, 0.5, 0.5);
    s.put("atlas_gamescene", "play again0001", 400, 840, 1.4, 0.5, 0.5);
    s.put("atlas_firework", "biru0004", 200, 250, 1, 0.5, 0.5);
    s.put("atlas_firework", "orange0003", 620, 300, 1, 0.5, 0.5);
}

}  // namespace

// Each call starts with a new Stage, so screens cannot affect one another. A value that matches no
// case returns the canvas with nothing drawn on it.
platform::Image mockup(MockupScreen screen) {
    Stage s;
    switch (screen) {
        case MockupScreen::SpringGame:
            gameScreen(s, false);
            break;
        case MockupScreen::WinterGame:
            gameScreen(s, true);
            break;
        case MockupScreen::Title:
            titleScreen(s);
            break;
        case MockupScreen::Levels:
            levelScreen(s);
            break;
        case MockupScreen::Settings:
            settingsScreen(s);
            break;
        case MockupScreen::Packs:
            packScreen(s);
            break;
        case MockupScreen::Victory:
            victoryScreen(s);
            break;
        case MockupScreen::MoreGames:
            moreGamesScreen(s);
            break;
        case MockupScreen::Tip:
            tipScreen(s);
            break;
    }
    return s.image();
}

}  // namespace assetgen
