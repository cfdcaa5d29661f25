/*
 * Paints the landscapes, full-screen pictures, leaf sprigs, credits and tutorial pages with cairo,
 * straight into the caller's context. Small helpers add one layer each, the two landscape
 * functions stack them from back to front, and the paint functions put headings, people or a board
 * on top. Later painting covers earlier painting, so the order of calls is part of the picture.
 * The context's current path is shared state: cairo adds new shapes to whatever path is left,
 * hence the many cairo_new_path calls. Random placement uses fixed seeds, so an added or removed
 * draw shifts what follows it.
 */
#include <cmath>
#include <string>

#include "ArtParts.h"
#include "Palette.h"

namespace assetgen {

namespace {

// Several positions below are plain numbers that don't follow these constants: the 800 in hill,
// the 616 in paintCover (half of 1232) and the strip in gameGround. Change them together.
constexpr double kW = 800, kH = 1232;

// (x, y) is the centre of the left puff, not of the whole cloud. The four shapes go into one path
// and are filled once, so a translucent cloud doesn't get denser where they overlap.
void cloud(cairo_t* cr, double x, double y, double s, double alpha) {
    cairo_new_path(cr);
    circle(cr, x, y, 26 * s);
    circle(cr, x + 30 * s, y - 14 * s, 32 * s);
    circle(cr, x + 64 * s, y - 4 * s, 26 * s);
    roundedRect(cr, x - 10 * s, y - 6 * s, 100 * s, 32 * s, 16 * s);
    setColour(cr, {1, 1, 1}, alpha);
    cairo_fill(cr);
}

// The ridge is the sum of two sine waves, sampled every 20 pixels, and stays within 1.4 * amp of
// baseY. With baseY 560, amp 50 and phase 0.4, the left edge is at 560 - 50 sin 0.4 - 20 sin 0.8,
// about 526. The shape is closed along the bottom of the screen, so a hill covers everything
// painted earlier below its ridge, not just a band.
void hill(cairo_t* cr, double baseY, double amp, double phase, Rgb top, Rgb bottom) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, kH);
    for (int x = 0; x <= 800; x += 20) {
        const double y = baseY - amp * std::sin(x / 800.0 * M_PI * 1.6 + phase) -
                         amp * 0.4 * std::sin(x / 800.0 * M_PI * 3.3 + phase * 2);
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, kW, kH);
    cairo_close_path(cr);
    fillVertical(cr, baseY - amp, kH, top, bottom);
}

// (x, y) is the foot of the trunk, which reaches 5 * s below y. The trunk goes first so that the
// crown hides its top end.
void blossomTree(cairo_t* cr, double x, double y, double s, Rng& rng) {
    cairo_new_path(cr);
    roundedRect(cr, x - 9 * s, y - 80 * s, 18 * s, 85 * s, 8 * s);
    fillFlat(cr, kWood);
    cairo_new_path(cr);
    const double crown[5][3] = {
        {0, -120, 52}, {-40, -95, 40}, {40, -95, 40}, {-20, -150, 38}, {24, -146, 36}};
    for (const auto& c : crown) {
        circle(cr, x + c[0] * s, y + c[1] * s, c[2] * s);
    }
    // The gradient's ends follow from the crown table: the highest puff tops out at -150 - 38 =
    // -188 and the lowest ends at -95 + 40 = -55. Moving a puff outside that span calls for new
    // ends here.
    fillVertical(cr, y - 190 * s, y - 55 * s, hex(0xFFD1E3), hex(0xF4A3C4));
    // Each blossom takes three values from the caller's generator: angle, distance and colour. The
    // factor 0.7 flattens the scatter into an oval, wider than it is high.
    for (int i = 0; i < 18; ++i) {
        const double a = rng.range(0, 2 * M_PI), r = rng.range(0, 60) * s;
        circle(cr, x + std::cos(a) * r, y - 118 * s + std::sin(a) * r * 0.7, 5 * s);
        setColour(cr, rng.next() < 0.5 ? hex(0xFFFFFF) : hex(0xE76F9A), 0.9);
        cairo_fill(cr);
    }
}

void pine(cairo_t* cr, double x, double y, double s) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 7 * s, y - 24 * s, 14 * s, 26 * s);
    fillFlat(cr, kWood);
    for (int i = 0; i < 3; ++i) {
        // The tiers rise from bottom to top, each 36 * s higher and 12 * s narrower on either
        // side: half widths 52, 40 and 28. Each tier's tip is 40 * s above top and its foot 46 * s
        // below, so the lowest foot is at y - 24 * s, exactly where the trunk begins, and each
        // later tier overlaps the one under it.
        const double top = y - 70 * s - i * 36 * s, half = (52 - i * 12) * s;
        cairo_new_path(cr);
        cairo_move_to(cr, x, top - 40 * s);
        cairo_curve_to(cr, x + half * 0.4, top, x + half, top + 40 * s, x + half, top + 46 * s);
        cairo_line_to(cr, x - half, top + 46 * s);
        cairo_curve_to(cr, x - half, top + 40 * s, x - half * 0.4, top, x, top - 40 * s);
        cairo_close_path(cr);
        fillFlat(cr, hex(0x2F7D6D));
        cairo_new_path(cr);
        // Snow on the branches.
        cairo_move_to(cr, x, top - 40 * s);
        // The snow cap shares the tier's tip but reaches only 0.55 of its half width, so green
        // shows around it.
        cairo_curve_to(cr, x + half * 0.3, top - 8 * s, x + half * 0.5, top + 6 * s,
                       x + half * 0.55, top + 12 * s);
        cairo_curve_to(cr, x + half * 0.2, top + 4 * s, x - half * 0.2, top + 10 * s,
                       x - half * 0.55, top + 12 * s);
        cairo_curve_to(cr, x - half * 0.5, top + 6 * s, x - half * 0.3, top - 8 * s, x,
                       top - 40 * s);
        cairo_close_path(cr);
        fillFlat(cr, {1, 1, 1}, 0.95);
    }
    cairo_new_path(cr);
}

void flowers(cairo_t* cr, double y0, double y1, int count, Rng& rng) {
    static const std::uint32_t petals[4] = {0xFFFFFF, 0xFFB3D1, 0xFFE27A, 0xC9B3FF};
    for (int i = 0; i < count; ++i) {
        const double x = rng.range(0, kW), y = rng.range(y0, y1), r = rng.range(3, 6);
        // The remainder keeps the index within 0 to 3 even if next() were to return exactly 1,
        // where int(4) % 4 gives 0.
        const Rgb c = hex(petals[int(rng.next() * 4) % 4]);
        cairo_new_path(cr);
        for (int p = 0; p < 5; ++p) {
            const double a = p * 2 * M_PI / 5;
            circle(cr, x + std::cos(a) * r, y + std::sin(a) * r, r * 0.75);
        }
        setColour(cr, c, 0.95);
        cairo_fill(cr);
        circle(cr, x, y, r * 0.5);
        setColour(cr, hex(0xF7B32B));
        cairo_fill(cr);
    }
}

void snowflakes(cairo_t* cr, double y0, double y1, int count, Rng& rng) {
    for (int i = 0; i < count; ++i) {
        circle(cr, rng.range(0, kW), rng.range(y0, y1), rng.range(2, 5));
        setColour(cr, {1, 1, 1}, rng.range(0.5, 0.95));
        cairo_fill(cr);
    }
}

// The trees and the flowers draw from the same generator. With trees on, two trees take 2 * 18 * 3
// = 108 values first, so the same seed gives other flower positions when trees is false.
void springLandscape(cairo_t* cr, std::uint32_t seed, bool trees) {
    Rng rng(seed);
    cairo_rectangle(cr, 0, 0, kW, kH);
    fillVertical(cr, 0, 700, hex(0x9ED8F5), hex(0xE8F7F2));
    circle(cr, 660, 120, 60);
    setColour(cr, hex(0xFFF3B0), 0.9);
    cairo_fill(cr);
    cloud(cr, 80, 150, 1.1, 0.9);
    cloud(cr, 470, 90, 0.8, 0.8);
    cloud(cr, 300, 260, 0.7, 0.7);
    hill(cr, 560, 50, 0.4, hex(0xB9E08A), hex(0x9CCF6B));
    hill(cr, 700, 40, 2.2, hex(0x9CD36A), hex(0x78B84E));
    if (trees) {
        blossomTree(cr, 70, 640, 1.0, rng);
        blossomTree(cr, 730, 610, 0.85, rng);
    }
    hill(cr, 860, 30, 4.0, hex(0x86C75A), hex(0x5FA83E));
    flowers(cr, 600, 1232, 70, rng);
}

// Unlike the blossom trees, pines use no random values, so the trees flag leaves the snowflakes
// where they are. The flakes come last and over the full height, so they fall in front of hills
// and trees alike.
void winterLandscape(cairo_t* cr, std::uint32_t seed, bool trees) {
    Rng rng(seed);
    cairo_rectangle(cr, 0, 0, kW, kH);
    fillVertical(cr, 0, 700, hex(0xBFD9EE), hex(0xF1F6FB));
    cloud(cr, 90, 140, 1.1, 0.8);
    cloud(cr, 500, 80, 0.8, 0.7);
    hill(cr, 560, 50, 0.4, hex(0xE9F1F9), hex(0xD6E4F2));
    if (trees) {
        pine(cr, 80, 640, 1.2);
        pine(cr, 150, 680, 0.8);
        pine(cr, 720, 630, 1.1);
    }
    hill(cr, 700, 40, 2.2, hex(0xF7FAFD), hex(0xDCE8F4));
    hill(cr, 860, 30, 4.0, hex(0xFFFFFF), hex(0xE2ECF6));
    snowflakes(cr, 0, kH, 90, rng);
}

// Writes the text twice: a dark copy 4 pixels lower with a thicker rim (0.14 of the size against
// 0.1) serves as a shadow under the white one. Both calls need the same size and the same width
// limit, or the two copies would no longer line up.
void heading(cairo_t* cr, const std::string& s, double y, double size = 60) {
    outlinedText(cr, s, kW / 2, y + 4, size, darker(hex(0xE26A9A), 0.4), darker(hex(0xE26A9A), 0.4),
                 size * 0.14, kW - 80);
    outlinedText(cr, s, kW / 2, y, size, {1, 1, 1}, hex(0xE26A9A), size * 0.1, kW - 80);
}

// Fills the whole screen, so it has to come before any heading or text of the scene.
void softPattern(cairo_t* cr, Rgb base, std::uint32_t seed) {
    Rng rng(seed);
    cairo_rectangle(cr, 0, 0, kW, kH);
    fillVertical(cr, 0, kH, lighter(base, 0.4), base);
    for (int i = 0; i < 40; ++i) {
        heartPath(cr, rng.range(0, kW), rng.range(0, kH), rng.range(16, 40));
        setColour(cr, {1, 1, 1}, 0.22);
        cairo_fill(cr);
    }
}

// The strip below the board where the patience bars stand.
void gameGround(cairo_t* cr, int season) {
    // A season other than kSpring gets the winter colour.
    const Rgb c = season == kSpring ? hex(0xB07A4F) : hex(0x8FAFCF);
    cairo_new_path(cr);
    roundedRect(cr, 30, 968, 740, 176, 30);
    setColour(cr, darker(c, 0.5), 0.25);
    cairo_fill(cr);
    // The same shape, 6 pixels above its shadow. Its top edge, 962, is also the bottom of the tray
    // in paintBoardBackground (238 + 724), so the strip starts where the tray ends.
    roundedRect(cr, 30, 962, 740, 176, 30);
    // The last argument has to leave the outline current, since strokeFlat is given no shape of
    // its own.
    fillVertical(cr, 962, 1138, lighter(c, 0.35), c, true);
    strokeFlat(cr, darker(c, 0.35), 3);
    cairo_new_path(cr);
}

}  // namespace

// Each case uses its own seed, so that scenes built on the same landscape differ in their scatter.
// A value without a case paints nothing and only clears the path.
void paintScene(cairo_t* cr, int scene) {
    switch (scene) {
        case kSceneTitle:
            springLandscape(cr, 11, true);
            heading(cr, "Velmora", 330, 120);
            text(cr, "a puzzle of paths and hearts", kW / 2, 420, 30, hex(0x7A4A6A));
            heartPath(cr, 400, 230, 60);
            fillFlat(cr, hex(0xF48FB1));
            break;
        case kSceneMoreGames:
            springLandscape(cr, 12, false);
            heading(cr, "More games", 110);
            break;
        case kSceneMenuSelect:
            springLandscape(cr, 13, true);
            heading(cr, "Choose a board", 130);
            break;
        case kSceneSpringLevels:
            springLandscape(cr, 14, true);
            break;
        case kSceneWinterLevels:
            winterLandscape(cr, 15, true);
            break;
        case kSceneSetting:
            softPattern(cr, hex(0xF7C59F), 16);
            heading(cr, "Settings", 230);
            break;
        case kSceneReset:
            softPattern(cr, hex(0xF4A6A6), 17);
            heading(cr, "Reset progress?", 300, 56);
            text(cr, "Hold Yes until the bar is full.", kW / 2, 400, 30, kInk);
            text(cr, "All levels and medals will be cleared.", kW / 2, 450, 26, kInk);
            break;
        case kSceneLoading:
            springLandscape(cr, 18, true);
            heading(cr, "Loading", 1000, 54);
            break;
        case kSceneSpringGame: {
            // Landscape trees are left out here because the next hill, which fills down to the
            // bottom edge, would cover them. It also covers the landscape's own hills and flowers,
            // so mainly sky, sun and clouds remain of it.
            springLandscape(cr, 19, false);
            // Above the board only the top strip shows: a far hill line with small trees.
            hill(cr, 215, 18, 1.0, hex(0xC9E8A0), hex(0xB0DC84));
            // The generator inside springLandscape is local to it, so these two trees need one of
            // their own. They are painted after the far hill in order to stand in front of it.
            Rng rng(119);
            blossomTree(cr, 40, 236, 0.55, rng);
            blossomTree(cr, 770, 228, 0.5, rng);
            gameGround(cr, kSpring);
            break;
        }
        case kSceneWinterGame:
            winterLandscape(cr, 20, false);
            // As in the spring scene, this hill covers what lies below its ridge, including the
            // snowflakes already painted there.
            hill(cr, 215, 18, 1.0, hex(0xF4F8FC), hex(0xE4EEF7));
            pine(cr, 30, 236, 0.6);
            pine(cr, 775, 232, 0.55);
            pine(cr, 735, 240, 0.4);
            gameGround(cr, kWinter);
            break;
        case kSceneCatalog:
            softPattern(cr, hex(0xA8D8F0), 21);
            heading(cr, "Velmora", 500, 100);
            break;
        case kSceneCredit:
            softPattern(cr, hex(0xF7C59F), 22);
            break;
        case kSceneSplash:
            springLandscape(cr, 23, true);
            heading(cr, "Velmora", 560, 120);
            break;
    }
    cairo_new_path(cr);
}

void paintBoardBackground(cairo_t* cr, int season, int n) {
    paintScene(cr, season == kSpring ? kSceneSpringGame : kSceneWinterGame);
    // The cells always fill a 700 pixel square, whatever their number: a board of 5 has cells of
    // 140, one of 7 has cells of 100. A size of 0 would make the cell infinite.
    const double cell = 700.0 / n;
    // The board itself: a soft rounded tray, then the empty cells from (50, 245).
    cairo_new_path(cr);
    // The tray is 724 wide and starts at 38, which leaves 12 pixels on either side of the cells
    // (50 to 750). Vertically it leaves 7 above them and 17 below.
    roundedRect(cr, 38, 238, 724, 724, 30);
    setColour(cr, {0, 0, 0}, 0.15);
    cairo_fill(cr);
    paintCells(cr, 50, 245, n, cell, season);
}

void paintSlide(cairo_t* cr, int slide) {
    Rng rng(40 + slide);
    springLandscape(cr, 30 + slide, slide != 2);
    PersonPose pose;
    const int type = kTitleCoupleType;
    // Places a figure by its feet: the point (64, 150) of the 128 x 160 box lands on (x, y). The
    // translation comes before the scaling because its offsets are already multiplied by s. For
    // (200, 1080) at 2.2 the box starts at (59.2, 750).
    auto person = [&](bool male, double x, double y, double s, PersonPose p) {
        cairo_save(cr);
        cairo_translate(cr, x - 64 * s, y - 150 * s);
        cairo_scale(cr, s, s);
        paintPerson(cr, type, male, p);
        cairo_restore(cr);
    };
    switch (slide) {
        // Each half must hold its own figure and caption, because paintCover hides the halves
        // separately, split at 616. At scale 2 his box spans 220 to 540 and hers 800 to 1120, so
        // neither crosses the split.
        case 1: {  // he in the upper half, she in the lower, each alone
            pose.mood = 1;
            person(true, 250, 520, 2.0, pose);
            person(false, 560, 1100, 2.0, pose);
            text(cr, "Far apart...", 560, 300, 44, hex(0x7A4A6A));
            text(cr, "...and waiting.", 250, 880, 44, hex(0x7A4A6A));
            break;
        }
        case 2: {
            // A winding path of stepping stones runs from him, across the meadow, to her.
            for (int i = 0; i <= 14; ++i) {
                // t runs from 0 at his end to 1 at hers. The stones go from (130, 1150) through
                // (400, 905) at the middle to (670, 900), and shrink from 22 x 11 to 14 x 7 to
                // suggest distance. The figures' scales, 2.2 and 1.9, follow the same idea.
                const double t = i / 14.0;
                const double x = 130 + 540 * t + std::sin(t * M_PI * 2) * 60;
                const double y = 1150 - 250 * t - std::sin(t * M_PI) * 120;
                ellipse(cr, x, y, 22 - 8 * t, 11 - 4 * t);
                fillFlat(cr, hex(0xF3E2C7));
                strokeFlat(cr, hex(0xC9A77C), 2);
                cairo_new_path(cr);
            }
            PersonPose walk;
            walk.facing = PersonPose::Right;
            walk.legPhase = 1;
            person(true, 200, 1080, 2.2, walk);
            walk.facing = PersonPose::Left;
            person(false, 640, 900, 1.9, walk);
            text(cr, "A path leads the way", kW / 2, 300, 44, hex(0x7A4A6A));
            break;
        }
        case 3: {
            pose.mood = 3;
            // The two boxes overlap, so the order decides who stands in front: he is painted
            // second.
            person(false, 340, 900, 2.4, pose);
            person(true, 460, 900, 2.4, pose);
            heartPath(cr, 400, 420, 140);
            fillFlat(cr, hex(0xFF5C8A));
            strokeFlat(cr, {1, 1, 1}, 6);
            text(cr, "Together at last", kW / 2, 260, 48, hex(0x7A4A6A));
            break;
        }
    }
    cairo_new_path(cr);
}

void paintCover(cairo_t* cr, int cover) {
    // Covers hide parts of the slides: 1 the upper half, 2 the lower half, 3 all of slide 2.
    const Rgb c = hex(0x10141C);
    cairo_new_path(cr);
    if (cover == 1) {
        cairo_rectangle(cr, 0, 0, kW, 616);
    } else if (cover == 2) {
        cairo_rectangle(cr, 0, 616, kW, 616);
    } else {
        // Any value other than 1 or 2 ends up here.
        cairo_rectangle(cr, 0, 0, kW, kH);
    }
    setColour(cr, c);
    cairo_fill(cr);
}

void paintRepeater(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    // The lower colour equals the top of the sky in springLandscape. Keep the two the same if this
    // picture is to join such a sky from above without a visible edge.
    fillVertical(cr, 0, h, hex(0x8CCB5E), hex(0x9ED8F5));
    Rng rng(50);
    for (int i = 0; i < 24; ++i) {
        heartPath(cr, rng.range(0, w), rng.range(0, h), rng.range(14, 30));
        setColour(cr, {1, 1, 1}, 0.25);
        cairo_fill(cr);
    }
}

void paintCredits(cairo_t* cr, int part, double w, double h) {
    struct Line {
        const char* text;
        int size;
    };
    // The size of an entry sets both its lettering and the space after it; an empty text is only a
    // gap of that size. Sizes from 36 up are written as titles, so enlarging a plain line to 36
    // also changes its style.
    static const Line roll[] = {
        {"Velmora", 72},
        {"", 40},
        {"Game design", 36},
        {"The Velmora team", 28},
        {"", 30},
        {"Programming", 36},
        {"The Velmora team", 28},
        {"", 30},
        {"Art and animation", 36},
        {"Drawn in code with cairo", 28},
        {"", 30},
        {"Music and sound", 36},
        {"Synthesised by our asset generator", 26},
        {"", 30},
        {"Level design", 36},
        {"Generated and checked by our solver", 26},
        {"", 60},
        {"Built with free software", 36},
        {"", 20},
        {"SDL2, SDL_image, SDL_mixer, SDL_ttf", 26},
        {"zlib licence", 22},
        {"", 16},
        {"cairo", 26},
        {"LGPL 2.1 / MPL 1.1", 22},
        {"", 16},
        {"FreeType", 26},
        {"FreeType licence", 22},
        {"", 16},
        {"libsquish", 26},
        {"MIT licence", 22},
        {"", 16},
        {"pugixml", 26},
        {"MIT licence", 22},
        {"", 16},
        {"stb_image_write", 26},
        {"public domain / MIT", 22},
        {"", 16},
        {"libcurl", 26},
        {"curl licence", 22},
        {"", 40},
        {"Fonts", 36},
        {"Comfortaa", 26},
        {"SIL Open Font Licence 1.1", 22},
        {"DejaVu Sans", 26},
        {"Bitstream Vera licence", 22},
    };
    cairo_new_path(cr);
    if (part == 1) {
        double y = 80;
        for (const Line& l : roll) {
            // Gaps must be caught before the title test, since some of them have sizes of 40 or
            // 60.
            if (l.text[0] != '\0') {
                const bool title = l.size >= 36;
                if (title) {
                    outlinedText(cr, l.text, w / 2, y, l.size, hex(0xE26A2C), {1, 1, 1}, 3, w - 20);
                } else {
                    text(cr, l.text, w / 2, y, l.size, kInk, w - 20);
                }
            }
            // "Velmora" at 80 with size 72 moves the next entry to 184.4, and the gap of 40 puts
            // "Game design" at 242.4. The last entry lands near 1887. The height h plays no part
            // in this, so a longer roll needs a taller picture from the caller.
            y += l.size * 1.45;
        }
        (void)h;
        return;
    }
    // Any part other than 1 gets this closing panel, the only place where h is used.
    softPanel(cr, 10, 10, w - 20, h - 30, 40, hex(0xFFF4DC), 6);
    heartPath(cr, w / 2, 130, 120);
    fillFlat(cr, hex(0xFF5C8A));
    outlinedText(cr, "Thank you", w / 2, 290, 56, hex(0xE26A2C), {1, 1, 1}, 4, w - 60);
    text(cr, "for playing!", w / 2, 370, 40, kInk);
}

void paintLeaf(cairo_t* cr, int variant, int season, double w, double h) {
    // A leafy sprig: a stem from the picture's attachment side with rounded leaves along it.
    const Rgb leaf = season == kSpring ? kLeafGreen : hex(0x3E8A78);
    const Rgb tip = season == kSpring ? hex(0xFFB3D1) : hex(0xFFFFFF);
    // The factor 7 keeps neighbouring variants on different seeds as long as the season values lie
    // less than 7 apart.
    Rng rng(60 + variant * 7 + season);
    // Title leaves hang in from the sides; Leaf1 attaches on the right, Leaf2 on the left.
    const bool fromRight = variant == 1 || variant == 10 || variant == 13;
    cairo_save(cr);
    if (fromRight) {
        // Mirrors the picture: x becomes w - x, so the stem that starts at 10 starts at w - 10
        // instead. Everything below can then be written for the left side only.
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    const double sx = 10, sy = h * 0.45, ex = w * 0.78, ey = h * 0.58;
    cairo_new_path(cr);
    cairo_move_to(cr, sx, sy);
    cairo_curve_to(cr, w * 0.35, h * 0.2, w * 0.6, h * 0.8, ex, ey);
    setColour(cr, darker(leaf, 0.35));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    for (int i = 1; i <= 7; ++i) {
        // Dividing by 8 keeps the seven leaves off both ends of the stem. Their places come from
        // this formula and not from the curve above, so moving the curve's control points doesn't
        // move them.
        const double t = i / 8.0;
        const double x = sx + (ex - sx) * t,
                     y = sy + (ey - sy) * t + std::sin(t * M_PI * 2) * h * 0.12;
        const double side = i % 2 == 0 ? 1 : -1;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, side * 0.9 + rng.range(-0.2, 0.2));
        // The leaf's centre is 0.11 * h from the turning point and its half length is 0.12 * h, so
        // its base just reaches past that point. Odd leaves go to one side and even ones to the
        // other. Without the save and restore around each leaf, the shifts and rotations would add
        // up.
        ellipse(cr, 0, side * -h * 0.11, w * 0.065, h * 0.12);
        fillVertical(cr, -h * 0.3, h * 0.3, lighter(leaf, 0.25), darker(leaf, 0.1), true);
        strokeFlat(cr, darker(leaf, 0.4), 2);
        cairo_new_path(cr);
        cairo_restore(cr);
    }
    for (int i = 0; i < 4; ++i) {
        circle(cr, rng.range(w * 0.3, w * 0.85), rng.range(h * 0.25, h * 0.75), rng.range(6, 10));
        setColour(cr, tip, 0.9);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// page indexes the two tables below without a check, so it must be 0 to 9. Entry 0 is blank, which
// lets pages count from 1.
void paintTutorial(cairo_t* cr, int page, const std::string& number, double w, double h) {
    softPanel(cr, 6, 6, w - 12, h - 18, 40, hex(0xFFF4DC), 6);
    static const char* titles[10] = {"",
                                     "Bring them together",
                                     "Drag a path",
                                     "One path each",
                                     "Cover every cell",
                                     "Paths never cross",
                                     "Cutting a path",
                                     "Patience",
                                     "Hints",
                                     "Little shops"};
    static const char* lines[10][2] = {
        {"", ""},
        {"Each boy wants to reach", "the girl of his couple."},
        {"Touch him and drag, cell by cell,", "to his partner."},
        {"A finished path joins the couple;", "then guide the next one."},
        {"The level is won when every", "cell of the board is covered."},
        {"A path may not run over", "another couple's path."},
        {"Drag across a path to cut it;", "its boy flies back home."},
        {"Waiting couples grow uneasy.", "Join them before they get upset."},
        {"Stuck? Tap the hint button", "and choose a character."},
        {"Paths may cross inside a shop;", "two couples can pass through."}};
    if (!number.empty()) {
        outlinedText(cr, number, w / 2, 60, 30, hex(0xB0701C), {1, 1, 1}, 2);
    }
    outlinedText(cr, titles[page], w / 2, 120, 48, hex(0xE26A2C), {1, 1, 1}, 3, w - 60);
    // A small drawn board showing the rule.
    const int n = page == 9 ? 4 : 5;
    const double cell = 100;
    const double bx = (w - n * cell) / 2, by = 200;
    paintCells(cr, bx, by, n, cell, kSpring);
    auto centre = [&](int c, int r) {
        return std::pair<double, double>{bx + (c + 0.5) * cell, by + (r + 0.5) * cell};
    };
    auto person = [&](int c, int r, int type, bool male) {
        auto [x, y] = centre(c, r);
        const double s = 0.72;
        cairo_save(cr);
        // Here the point (64, 96) of the box is put on the cell's centre, not the feet. At 0.72
        // the figure is about 92 wide and 115 high, so it fits the 100 pixel cell sideways and at
        // the bottom but rises about 19 above it.
        cairo_translate(cr, x - 64 * s, y - 96 * s);
        cairo_scale(cr, s, s);
        PersonPose p;
        // Only the girl on the patience page is upset; the others are happy.
        p.mood = page == 7 && !male ? 2 : 0;
        paintPerson(cr, type, male, p);
        cairo_restore(cr);
    };
    // Joins the cell centres in the order given, as one stroke, so a translucent path has no
    // darker spots at its corners. The colour is separate from the couple type of the figures:
    // page 3 pairs colour 4 with type 3. Pages call this before person so that figures stand on
    // top of their paths.
    auto path = [&](std::initializer_list<std::pair<int, int>> cells, int colour, double alpha) {
        cairo_new_path(cr);
        bool first = true;
        for (auto [c, r] : cells) {
            auto [x, y] = centre(c, r);
            if (first) {
                cairo_move_to(cr, x, y);
                first = false;
            } else {
                cairo_line_to(cr, x, y);
            }
        }
        setColour(cr, pathColour(colour), alpha);
        cairo_set_line_width(cr, cell * 0.3);
        cairo_stroke(cr);
    };
    switch (page) {
        case 1:
            person(0, 2, 0, true);
            person(4, 2, 0, false);
            heartPath(cr, bx + 2.5 * cell, by + 2.5 * cell, 60);
            fillFlat(cr, hex(0xFF5C8A));
            break;
        case 2:
            path({{0, 2}, {1, 2}, {2, 2}}, 0, 0.9);
            person(0, 2, 0, true);
            person(4, 2, 0, false);
            circle(cr, bx + 2.5 * cell, by + 2.7 * cell, 22);  // the finger
            fillFlat(cr, {1, 1, 1}, 0.8);
            strokeFlat(cr, kInk, 3);
            break;
        case 3:
            path({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 0, 0.9);
            path({{0, 4}, {1, 4}, {2, 4}}, 4, 0.9);
            person(0, 0, 0, true);
            person(4, 0, 0, false);
            person(0, 4, 3, true);
            person(4, 4, 3, false);
            break;
        case 4:
            // The two paths must cover the whole board to match the text: 10 cells in rows 0 and 1
            // and 15 in rows 2 to 4 make 25.
            path({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {3, 1}, {2, 1}, {1, 1}, {0, 1}},
                 0, 0.9);
            path({{0, 2},
                  {1, 2},
                  {2, 2},
                  {3, 2},
                  {4, 2},
                  {4, 3},
                  {4, 4},
                  {3, 4},
                  {3, 3},
                  {2, 3},
                  {1, 3},
                  {0, 3},
                  {0, 4},
                  {1, 4},
                  {2, 4}},
                 3, 0.9);
            person(0, 0, 0, true);
            person(0, 1, 0, false);
            person(0, 2, 3, true);
            person(2, 4, 3, false);
            break;
        case 5:
            path({{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}, 4, 0.9);
            // This path stops one cell short of the other couple's column, and the red cross then
            // marks the cell (2, 2) that it may not enter.
            path({{0, 2}, {1, 2}}, 0, 0.9);
            person(2, 0, 3, true);
            person(2, 4, 3, false);
            person(0, 2, 0, true);
            person(4, 2, 0, false);
            cairo_new_path(cr);
            cairo_move_to(cr, bx + 2.2 * cell, by + 2.2 * cell);
            cairo_line_to(cr, bx + 2.8 * cell, by + 2.8 * cell);
            cairo_move_to(cr, bx + 2.8 * cell, by + 2.2 * cell);
            cairo_line_to(cr, bx + 2.2 * cell, by + 2.8 * cell);
            setColour(cr, hex(0xD9453B));
            cairo_set_line_width(cr, 12);
            cairo_stroke(cr);
            break;
        case 6:
            // The low opacity shows the path as fading, and the dark vertical line through column
            // 2 is the cut.
            path({{0, 2}, {1, 2}, {2, 2}, {3, 2}}, 0, 0.35);
            person(0, 2, 0, true);
            person(4, 2, 0, false);
            cairo_new_path(cr);
            cairo_move_to(cr, bx + 2.5 * cell, by + 1.2 * cell);
            cairo_line_to(cr, bx + 2.5 * cell, by + 3.8 * cell);
            setColour(cr, kInk, 0.8);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
            break;
        case 7:
            person(1, 2, 0, true);
            person(3, 2, 0, false);
            break;
        case 8:
            // A full path at reduced opacity sets a hint apart from a path the player has drawn.
            path({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}, 5, 0.4);
            person(0, 1, 5, true);
            person(4, 1, 5, false);
            break;
        case 9: {
            path({{0, 1}, {1, 1}, {2, 1}, {3, 1}}, 0, 0.9);
            path({{1, 0}, {1, 1}, {1, 2}, {1, 3}}, 4, 0.9);
            auto [x, y] = centre(1, 1);
            cairo_save(cr);
            cairo_translate(cr, x - 50, y - 50);
            // The shop is painted after both paths so that it covers their crossing at (1, 1). Its
            // size of 100 and the shift of 50 repeat cell and half of cell, so they must change
            // along with it.
            paintShop(cr, 0, 2, 100);
            cairo_restore(cr);
            person(0, 1, 0, true);
            person(3, 1, 0, false);
            person(1, 0, 3, true);
            person(1, 3, 3, false);
            break;
        }
    }
    cairo_new_path(cr);
    // The text follows the board's height: its first line is at 790 below five rows and at 690
    // below the four of page 9.
    const double ty = by + n * cell + 90;
    text(cr, lines[page][0], w / 2, ty, 30, kInk, w - 60);
    text(cr, lines[page][1], w / 2, ty + 48, 30, kInk, w - 60);
}

}  // namespace assetgen
