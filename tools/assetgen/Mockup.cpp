#include "Mockup.h"

#include <cmath>
#include <string>
#include <vector>

#include "Art.h"
#include "Canvas.h"
#include "Inventory.h"

namespace assetgen {

namespace {

// Finds an entry by exact name or by one of its frame names; returns the frame index too.
const Entry* find(const std::string& atlas, const std::string& name, int* frame) {
    for (const AtlasSpec& a : atlases()) {
        if (a.name != atlas) {
            continue;
        }
        for (const Entry& e : a.entries) {
            for (int f = 0; f < e.frames; ++f) {
                if (e.frameName(f) == name) {
                    *frame = f;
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
    return nullptr;
}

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
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rotation);
        mCanvas.drawImage(img, -px * img.width * scale, -py * img.height * scale, scale);
        cairo_restore(cr);
    }

    platform::Image image() const { return mCanvas.toImage(); }

  private:
    Canvas mCanvas;
};

void gameScreen(Stage& s, bool winter) {
    const int n = 7;
    const double cell = 700.0 / n, ms = cell / 140.0;
    const std::string bg = std::string(winter ? "BGSALJU" : "BGSEMI") + "7x7";
    s.put(bg, bg + "_01", 0, 0);
    s.put("BG_02", winter ? "BGSALJU_02" : "BGSEMI_02", 0, 1020);
    auto centre = [&](int c, int r) {
        return std::pair<double, double>{50 + (c + 0.5) * cell, 245 + (r + 0.5) * cell};
    };
    char buf[32];
    // Two couples and their paths, one of them complete.
    struct Path {
        int colour;
        std::vector<std::pair<int, int>> cells;
    };
    const std::vector<Path> paths = {
        {winter ? 4 : 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}, {1, 2}}},
        {winter ? 5 : 2, {{6, 0}, {6, 1}, {6, 2}, {5, 2}, {4, 2}, {3, 2}, {3, 3}, {3, 4}}},
        {winter ? 8 : 7, {{0, 6}, {1, 6}, {2, 6}, {2, 5}}},
    };
    for (const Path& p : paths) {
        for (std::size_t i = 0; i < p.cells.size(); ++i) {
            const bool head = i == 0;
            std::snprintf(buf, sizeof buf, "Tile_%03d", head ? p.colour : p.colour + 11);
            auto [x, y] = centre(p.cells[i].first, p.cells[i].second);
            s.put("atlas_gamescene", buf, x, y, ms, 0.5, 0.5);
        }
    }
    for (const Path& p : paths) {
        std::snprintf(buf, sizeof buf, "Line_%03d", p.colour);
        for (std::size_t i = 0; i + 1 < p.cells.size(); ++i) {
            const auto [c0, r0] = p.cells[i];
            const auto [c1, r1] = p.cells[i + 1];
            auto [x0, y0] = centre(c0, r0);
            auto [x1, y1] = centre(c1, r1);
            const double angle = std::atan2(r1 - r0, c1 - c0);
            // Each cell shows a piece towards each neighbour on its path.
            const double pivot = 0.5 * 40 / 92;
            s.put("atlas_gamescene", buf, x0, y0, ms, pivot, 0.5, angle);
            s.put("atlas_gamescene", buf, x1, y1, ms, pivot, 0.5, angle + M_PI);
        }
    }
    auto [sx, sy] = centre(3, 2);
    s.put("atlas_gamescene", "Shop2_0003", sx, sy, ms * 1.25, 0.5, 0.5);
    const int t0 = winter ? 8 : 0, t1 = winter ? 6 : 3, t2 = winter ? 2 : 9;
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
    const double slotX[5] = {56.8, 132.95, 209.1, 285.25, 361.4};
    for (int k = 0; k < 8; ++k) {
        const double x = slotX[k / 2], y = k % 2 == 0 ? 981 : 1055.5;
        s.put("atlas_gamescene", "BarKesabaranBG", x, y);
        std::snprintf(buf, sizeof buf, "Character%d_%04d", k % 10 + 1, k % 4 + 1);
        s.put("atlas_gamescene", buf, x, y);
    }
    auto [ax, ay] = centre(4, 4);
    s.put("atlas_gamescene", "angry sign0002", ax + 30 * ms, ay - 50 * ms, 0.6 * ms, 0.5, 0.5);
    s.put("atlas_gameleaf", winter ? "daun1_salju" : "daun1_semi", 800, 268, 1, 0.5, 0.5);
    s.put("atlas_gameleaf", winter ? "daun5_salju" : "daun5_semi", -50, 690, 1, 0.5, 0.5);
}

void titleScreen(Stage& s) {
    s.put("", "bgtitlescreenback_01", 0, 0);
    s.put("atlas_titlescene", "BGTITLESCREENBACK_02", 0, 1022);
    s.put("atlas_titlescene", "Leaf1", 961, 395, 1, 275.0 / 340, 295.0 / 380);
    s.put("atlas_titlescene", "Leaf2", -180, 295, 1, 130.0 / 440, 155.0 / 320);
    s.put("atlas_titlescene", "Toolbar-Gold", 710, 100);
    s.put("atlas_titlescene", "Toolbar-Silver", 496, 235);
    s.put("atlas_titlescene", "Toolbar-Bronze", 710, 370);
    s.put("atlas_titlescene", "AnimasiCowokRun_0002", 250, 860, 1, 0.5, 1);
    s.put("atlas_titlescene", "AnimasiCewek_0001", 550, 860, 1, 0.5, 1);
    s.put("atlas_titlescene", "play_up", 400, 960, 1, 0.5, 0.5);
    s.put("atlas_titlescene", "btn_moregames", 400, 1080, 1, 0.5, 0.5);
    s.put("atlas_titlescene", "setting0001", 20, 1110);
}

}  // namespace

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
    }
    return s.image();
}

}  // namespace assetgen
