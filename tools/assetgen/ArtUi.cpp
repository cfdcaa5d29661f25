/*
 * Paints the interface pictures with cairo: buttons, icons, medals, captions, panels, bars and
 * short animations. paintUi is the single entry point: it switches on e.art, scales most shapes by
 * e.width and e.height, and lets e.arg, e.state and frame pick the variant. The helpers above it
 * draw pieces that several pictures share, and paintUi calls itself on an altered copy of the
 * entry to place a padlock or an exit button inside another picture. Cairo's current path is
 * shared by all of them and cairo_save does not keep it, so shapes must be filled or stroked, and
 * the path dropped, before the next one starts.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "ArtParts.h"
#include "Palette.h"

namespace assetgen {

namespace {

// Wraps t around five colours, so 7 gives index 2. C++ keeps the sign of a remainder, so t must
// not be negative.
Rgb tone(int t) {
    static const Rgb tones[5] = {hex(0x6CC04A), hex(0xF5A23D), hex(0x4FA3E0), hex(0xE8685A),
                                 hex(0xB07A4F)};
    return tones[t % 5];
}

// Up pictures stand on a shadow; down pictures sit lower, darker and flatter.
void buttonBody(cairo_t* cr, double w, double h, Rgb c, bool down, double radius) {
    const double lift = down ? 0 : 5;
    // The face is h - 7 tall in both states: raised it spans 1 to h - 6, pressed it spans 5 to h -
    // 2. LabelButton, PackButton and LevelTile repeat the 5 and 1 to centre what they write on it,
    // so change the numbers together.
    const double y = down ? 5 : 1;
    const Rgb body = down ? darker(c, 0.15) : c;
    softPanel(cr, 2, y, w - 4, h - 7, radius, body, lift);
}

// Draws around (cx, cy) with every length a fraction of s, so one shape serves all sizes. The
// colour and line width set here hold for every kind, and both stay changed on return. A kind
// without a case draws nothing.
void icon(cairo_t* cr, int kind, double cx, double cy, double s, Rgb c) {
    cairo_new_path(cr);
    setColour(cr, c);
    cairo_set_line_width(cr, s * 0.16);
    switch (kind) {
        case kIconGear: {
            for (int i = 0; i < 8; ++i) {
                const double a = i * M_PI / 4;
                // Cairo transforms points as they are added, so each tooth keeps its rotated place
                // after the restore and all eight, 45 degrees apart, fill in one go. A tooth
                // reaches from 0.62s in to 0.32s from the centre, under the disc of radius 0.42s,
                // so no gap shows.
                cairo_save(cr);
                cairo_translate(cr, cx, cy);
                cairo_rotate(cr, a);
                roundedRect(cr, -s * 0.12, -s * 0.62, s * 0.24, s * 0.3, s * 0.05);
                cairo_restore(cr);
            }
            cairo_fill(cr);
            circle(cr, cx, cy, s * 0.42);
            cairo_fill(cr);
            circle(cr, cx, cy, s * 0.17);
            setColour(cr, {1, 1, 1}, 0.0);
            // CLEAR erases to transparent whatever the source colour is, so the hole goes through
            // everything already painted there, a button face included. The operator must return
            // to OVER, or all later drawing on this context would erase too.
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            break;
        }
        case kIconBack:
            cairo_move_to(cr, cx + s * 0.45, cy);
            cairo_line_to(cr, cx - s * 0.35, cy);
            cairo_move_to(cr, cx - s * 0.05, cy - s * 0.35);
            cairo_line_to(cr, cx - s * 0.4, cy);
            cairo_line_to(cr, cx - s * 0.05, cy + s * 0.35);
            cairo_stroke(cr);
            break;
        case kIconRetry:
            // Angles grow clockwise because y points down. The arc runs from -54 to 243 degrees,
            // leaving a 63 degree gap at the top, and the triangle below covers its starting end
            // at the upper right.
            cairo_arc(cr, cx, cy, s * 0.38, -M_PI * 0.3, M_PI * 1.35);
            cairo_stroke(cr);
            cairo_move_to(cr, cx + s * 0.45, cy - s * 0.52);
            cairo_line_to(cr, cx + s * 0.38, cy - s * 0.12);
            cairo_line_to(cr, cx - s * 0.02, cy - s * 0.22);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case kIconSound:
            cairo_move_to(cr, cx - s * 0.5, cy - s * 0.18);
            cairo_line_to(cr, cx - s * 0.25, cy - s * 0.18);
            cairo_line_to(cr, cx + s * 0.05, cy - s * 0.45);
            cairo_line_to(cr, cx + s * 0.05, cy + s * 0.45);
            cairo_line_to(cr, cx - s * 0.25, cy + s * 0.18);
            cairo_line_to(cr, cx - s * 0.5, cy + s * 0.18);
            cairo_close_path(cr);
            cairo_fill(cr);
            // The fill above emptied the path, so the arc begins without a line joining it to the
            // speaker. Each wave is stroked before the next for the same reason.
            cairo_arc(cr, cx + s * 0.1, cy, s * 0.25, -0.8, 0.8);
            cairo_stroke(cr);
            cairo_arc(cr, cx + s * 0.1, cy, s * 0.45, -0.8, 0.8);
            cairo_stroke(cr);
            break;
        case kIconMusic:
            ellipse(cr, cx - s * 0.25, cy + s * 0.32, s * 0.17, s * 0.13);
            ellipse(cr, cx + s * 0.3, cy + s * 0.22, s * 0.17, s * 0.13);
            cairo_fill(cr);
            // One open line makes both stems and the beam: up from the left note, across, and down
            // to the right one.
            cairo_move_to(cr, cx - s * 0.1, cy + s * 0.3);
            cairo_line_to(cr, cx - s * 0.1, cy - s * 0.4);
            cairo_line_to(cr, cx + s * 0.45, cy - s * 0.5);
            cairo_line_to(cr, cx + s * 0.45, cy + s * 0.2);
            cairo_stroke(cr);
            break;
        case kIconHint:
            // The bulb ends at cy + 0.22s and its base starts at cy + 0.2s, so the two overlap
            // slightly and read as one shape.
            circle(cr, cx, cy - s * 0.12, s * 0.34);
            cairo_fill(cr);
            roundedRect(cr, cx - s * 0.16, cy + s * 0.2, s * 0.32, s * 0.24, s * 0.06);
            cairo_fill(cr);
            break;
        case kIconExit:
            cairo_move_to(cr, cx - s * 0.32, cy - s * 0.32);
            cairo_line_to(cr, cx + s * 0.32, cy + s * 0.32);
            cairo_move_to(cr, cx + s * 0.32, cy - s * 0.32);
            cairo_line_to(cr, cx - s * 0.32, cy + s * 0.32);
            cairo_stroke(cr);
            break;
    }
    cairo_new_path(cr);
}

// Paints back to front: ribbon, disc, inner ring, heart. The ribbon rises 1.5r above cy, so the
// caller must leave that much room; Medal, for instance, puts the centre at 0.6h for this reason.
void medalBody(cairo_t* cr, int medal, double cx, double cy, double r) {
    // The order is gold, silver, bronze and must match the names in the MedalTab case, which uses
    // the same index.
    static const std::uint32_t faces[3] = {0xF5C542, 0xC9D1D9, 0xD08A4A};
    const Rgb c = hex(faces[medal % 3]);
    // Ribbon.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.55, cy - r * 1.5);
    cairo_line_to(cr, cx - r * 0.1, cy - r * 0.6);
    cairo_line_to(cr, cx + r * 0.1, cy - r * 0.6);
    cairo_line_to(cr, cx + r * 0.55, cy - r * 1.5);
    cairo_line_to(cr, cx + r * 0.2, cy - r * 1.5);
    cairo_line_to(cr, cx, cy - r * 1.05);
    cairo_line_to(cr, cx - r * 0.2, cy - r * 1.5);
    cairo_close_path(cr);
    fillFlat(cr, hex(0xE8446A));
    strokeFlat(cr, darker(hex(0xE8446A), 0.3), r * 0.04);
    // Each layer starts a new path so that the outline before it does not become part of the next
    // fill.
    cairo_new_path(cr);
    circle(cr, cx, cy, r);
    fillVertical(cr, cy - r, cy + r, lighter(c, 0.35), darker(c, 0.15), true);
    strokeFlat(cr, darker(c, 0.35), r * 0.06);
    cairo_new_path(cr);
    circle(cr, cx, cy, r * 0.72);
    strokeFlat(cr, darker(c, 0.2), r * 0.04);
    cairo_new_path(cr);
    heartPath(cr, cx, cy + r * 0.05, r * 0.75);
    fillFlat(cr, lighter(c, 0.55));
    strokeFlat(cr, darker(c, 0.3), r * 0.04);
    cairo_new_path(cr);
}

void captionPlate(cairo_t* cr, const Entry& e) {
    const double w = e.width, h = e.height;
    switch (e.arg) {
        case kCaptionRibbon:
            cairo_new_path(cr);
            // Both ends are notched 16 units deep, with the notch tips at 18 and w - 18. The text
            // is given w - 60, which leaves 30 units at each end, clear of the notches.
            cairo_move_to(cr, 2, 8);
            cairo_line_to(cr, w - 2, 8);
            cairo_line_to(cr, w - 18, h / 2);
            cairo_line_to(cr, w - 2, h - 8);
            cairo_line_to(cr, 2, h - 8);
            cairo_line_to(cr, 18, h / 2);
            cairo_close_path(cr);
            fillVertical(cr, 8, h - 8, hex(0xF48FB1), hex(0xE26A9A), true);
            strokeFlat(cr, hex(0xB04A78), 3);
            cairo_new_path(cr);
            outlinedText(cr, e.label, w / 2, h / 2, h * 0.42, {1, 1, 1}, hex(0xB04A78), 2.5,
                         w - 60);
            break;
        case kCaptionPlate:
            // The panel spans 2 to h - 6, so its middle is h / 2 - 2, where the label goes. State
            // 0 is green and any other state is blue.
            softPanel(cr, 2, 2, w - 4, h - 8, h * 0.4, e.state == 0 ? hex(0x8BCB5E) : hex(0x86BEE8),
                      4);
            outlinedText(cr, e.label, w / 2, h / 2 - 2, h * 0.5, {1, 1, 1}, kInk, 2, w - 30);
            break;
        default:
            // Any other e.arg gives bare outlined text with no plate behind it.
            outlinedText(cr, e.label, w / 2, h / 2, h * 0.6, kCream, kInk, 3, w - 8);
            break;
    }
}

// Draws a white mark centred on (cx, cy). A kind without its own case becomes a heart, so an
// unexpected value still gives a picture.
void pictogram(cairo_t* cr, int kind, double cx, double cy, double s) {
    const Rgb white = {1, 1, 1};
    cairo_new_path(cr);
    switch (kind) {
        case kPictogramSnow:
            for (int i = 0; i < 6; ++i) {
                // Each arm is laid down pointing up, with two side twigs, and turned by 60 degrees
                // per step. The six arms gather in one path and get a single stroke after the
                // loop, so the crossing at the centre is painted once.
                cairo_save(cr);
                cairo_translate(cr, cx, cy);
                cairo_rotate(cr, i * M_PI / 3);
                cairo_move_to(cr, 0, 0);
                cairo_line_to(cr, 0, -s * 0.5);
                for (int side : {-1, 1}) {
                    cairo_move_to(cr, 0, -s * 0.28);
                    cairo_line_to(cr, side * s * 0.14, -s * 0.42);
                }
                cairo_restore(cr);
            }
            setColour(cr, white);
            cairo_set_line_width(cr, s * 0.09);
            cairo_stroke(cr);
            break;
        case kPictogramBulb:
            // icon leaves the path empty, so the rays below start fresh, but it also leaves its
            // own line width, which is why the width is set again before the stroke.
            icon(cr, kIconHint, cx, cy + s * 0.06, s * 0.8, white);
            for (int i = -2; i <= 2; ++i) {
                // Five rays point at -162, -126, -90, -54 and -18 degrees, a fan over the upper
                // half. They spread from cy - 0.04s, close to the bulb's centre at cy + 0.06s -
                // 0.12 * 0.8s = cy - 0.036s. The bulb's radius is 0.272s and the rays start at
                // 0.42s, so a gap stays between them.
                const double a = -M_PI / 2 + i * M_PI / 5;
                cairo_move_to(cr, cx + std::cos(a) * s * 0.42,
                              cy - s * 0.04 + std::sin(a) * s * 0.42);
                cairo_line_to(cr, cx + std::cos(a) * s * 0.54,
                              cy - s * 0.04 + std::sin(a) * s * 0.54);
            }
            setColour(cr, white);
            cairo_set_line_width(cr, s * 0.07);
            cairo_stroke(cr);
            break;
        default:
            heartPath(cr, cx, cy, s);
            fillFlat(cr, white, 0.9);
            break;
    }
    cairo_new_path(cr);
}

// Opaque to the edges with square corners: a JPEG keeps no transparency, and one picture is
// shown on the more-games panel, on the tip card and in a news row, each of another colour.
void productIcon(cairo_t* cr, const Entry& e) {
    static const std::uint32_t kSchemes[][2] = {
        {0xB8D8F2, 0x4F7AA5}, {0xFFE08A, 0xE08A1E}, {0xC8E6A0, 0x4E8F3A},
        {0xA8E0E0, 0x2E7F8F}, {0xF8C8D8, 0xD0557A}, {0xE0D0F8, 0x7A5AB8},
    };
    // e.arg picks a light and a deep colour and wraps after six, so 8 uses the same pair as 2. It
    // must not be negative.
    const Rgb light = hex(kSchemes[e.arg % 6][0]), deep = hex(kSchemes[e.arg % 6][1]);
    const double w = e.width, h = e.height;
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, lighter(light, 0.25), lighter(deep, 0.2));
    // The generator is local and started from e.arg, so the scattered hearts do not depend on
    // which pictures were painted before.
    Rng rng(70 + e.arg);
    // A picture wider than it is tall gets ten hearts, any other three. Their centres may fall on
    // the edge, where the picture cuts them off.
    for (int i = 0; i < (w > h ? 10 : 3); ++i) {
        heartPath(cr, rng.range(0, w), rng.range(0, h), rng.range(h * 0.15, h * 0.35));
        setColour(cr, {1, 1, 1}, 0.16);
        cairo_fill(cr);
    }
    // A 4 unit stroke centred 2 units in covers 0 to 4, so the border reaches the very edge and
    // leaves no strip of background outside it.
    cairo_rectangle(cr, 2, 2, w - 4, h - 4);
    strokeFlat(cr, deep, 4);
    cairo_new_path(cr);
    // Square and upright pictures show the pictogram chosen by e.state and stop here; e.label is
    // used for banners alone.
    if (w <= h) {
        pictogram(cr, e.state, w / 2, h / 2, w * 0.62);
        return;
    }
    // A banner: the product's badge on the left, its name beside it.
    const double badge = h - 36;
    roundedRect(cr, 18, 18, badge, badge, badge * 0.22);
    fillFlat(cr, {1, 1, 1}, 0.9);
    strokeFlat(cr, deep, 3);
    cairo_new_path(cr);
    heartPath(cr, 18 + badge / 2, 18 + badge * 0.54, badge * 0.62);
    fillFlat(cr, deep);
    cairo_new_path(cr);
    // The name is centred in the space right of the badge. For a 320 x 100 banner the badge is 64,
    // left is 18 + 64 + 20 = 102 and right is 296, so the text sits at 199 with 194 units of
    // width.
    const double left = 18 + badge + 20, right = w - 24;
    text(cr, e.label, (left + right) / 2, h / 2, h * 0.25, darker(deep, 0.35), right - left);
}

// Paints one frame of a burst. frames must be above zero, and frame should run from 0 to frames -
// 1 so that t ends at exactly 1.
void paintFirework(cairo_t* cr, int colour, int frame, int frames, double w, double h) {
    static const std::uint32_t colours[4] = {0xA45CF0, 0x3FA9F5, 0x3CCB5A, 0xFF8C1A};
    const Rgb c = hex(colours[colour % 4]);
    const double t = (frame + 1.0) / frames;  // 0..1 over the burst
    const double cx = w / 2, cy = h / 2;
    // The square root makes the burst open fast and then slow down: at a quarter of the time it
    // already has half its radius. The 12 units held back leave room at the sides for the spark
    // dots, whose radius is at most 6.
    const double radius = (w / 2 - 12) * std::sqrt(t);
    // Full strength until t = 0.55, then a straight fall to 0.05 at t = 1. At t = 0.775 it is 1 -
    // 0.5 * 0.95 = 0.525.
    const double fade = t < 0.55 ? 1.0 : 1.0 - (t - 0.55) / 0.45 * 0.95;
    // The sparks sink with the square of time, as under gravity: 4 units at half time, 16 at the
    // end.
    const double fall = t * t * 16;
    // A soft glow at the heart of the burst, strongest early on.
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(12.0, radius));
    // The factor 1 - t takes the glow to nothing on the last frame. The outer stop has zero alpha,
    // and cairo extends it past the radius, so painting the whole surface adds nothing outside the
    // glow.
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.9 * (1 - t));
    cairo_pattern_add_color_stop_rgba(glow, 0.4, c.r, c.g, c.b, 0.35 * (1 - t));
    cairo_pattern_add_color_stop_rgba(glow, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so ours can be released now.
    cairo_pattern_destroy(glow);
    // The first frame is the flash alone, before any spark has left the centre.
    if (frame == 0) {
        return;
    }
    for (int ring = 0; ring < 2; ++ring) {
        const int sparks = ring == 0 ? 16 : 10;
        const double rr = radius * (ring == 0 ? 1.0 : 0.58);
        for (int i = 0; i < sparks; ++i) {
            // The inner ring's ten sparks are 36 degrees apart; 0.31 radians turns them by about
            // 18 degrees, half a step, so they do not line up with the outer ring's first spark.
            const double a = i * 2 * M_PI / sparks + ring * 0.31;
            const double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr + fall;
            cairo_new_path(cr);
            // The trail starts at 55 percent of the way out but with 60 percent of the fall, so it
            // slants with the sinking spark instead of pointing straight at the centre.
            cairo_move_to(cr, cx + std::cos(a) * rr * 0.55,
                          cy + std::sin(a) * rr * 0.55 + fall * 0.6);
            cairo_line_to(cr, x, y);
            setColour(cr, c, fade * 0.7);
            cairo_set_line_width(cr, ring == 0 ? 5 : 4);
            cairo_stroke(cr);
            circle(cr, x, y, ring == 0 ? 6 : 4.5);
            setColour(cr, ring == 0 ? c : lighter(c, 0.5), fade);
            cairo_fill(cr);
            circle(cr, x, y, ring == 0 ? 2.5 : 2);
            setColour(cr, {1, 1, 1}, fade);
            cairo_fill(cr);
        }
    }
}

}  // namespace

// Paints one frame of one entry into the area from (0, 0) to (e.width, e.height) in the current
// coordinates, so a caller moves or scales the context to place a nested picture. What e.arg and
// e.state mean depends on e.art. It drops the current path on entry and on exit, so anything
// pending must be painted before calling it.
void paintUi(cairo_t* cr, const Entry& e, int frame) {
    const double w = e.width, h = e.height;
    cairo_new_path(cr);
    switch (e.art) {
        case Art::LabelButton: {
            const bool down = e.state == 1;
            buttonBody(cr, w, h, tone(e.arg), down, h * 0.38);
            // The label sits at the middle of the face drawn by buttonBody: with h = 87 that is 41
            // when up and 45 when down, so it moves with the press.
            outlinedText(cr, e.label, w / 2, (down ? 5 : 1) + (h - 7) / 2, h * 0.42, {1, 1, 1},
                         darker(tone(e.arg), 0.45), h * 0.045, w - h * 0.5);
            break;
        }
        case Art::IconButton: {
            const bool down = e.state == 1;
            const Rgb c = e.arg == kIconHint ? hex(0xF7C948) : hex(0xF6E7C8);
            const double r = w / 2 - 4;
            // The dark disc shows as a rim 4 units below the raised face. When pressed, both discs
            // are centred at h / 2 + 2 and the face hides it.
            circle(cr, w / 2, h / 2 + (down ? 2 : 4), r);
            setColour(cr, darker(c, 0.5), 0.35);
            cairo_fill(cr);
            circle(cr, w / 2, h / 2 + (down ? 2 : 0), r);
            fillVertical(cr, 0, h, lighter(c, 0.2), darker(c, down ? 0.2 : 0.05), true);
            strokeFlat(cr, darker(c, 0.45), 3);
            cairo_new_path(cr);
            if (e.arg == kIconHint) {
                // The hint counter is written over the middle, so the bulb stays a soft mark.
                icon(cr, e.arg, w / 2, h * 0.46, w * 0.62, hex(0xFFF6D5));
                roundedRect(cr, w * 0.2, h * 0.36, w * 0.6, h * 0.3, h * 0.15);
                setColour(cr, darker(c, 0.35), 0.55);
                cairo_fill(cr);
            } else {
                icon(cr, e.arg, w / 2, h / 2 + (down ? 2 : 0), w * 0.5, hex(0x7A5334));
            }
            break;
        }
        case Art::IconMark:
            cairo_move_to(cr, w * 0.2, h * 0.2);
            cairo_line_to(cr, w * 0.8, h * 0.8);
            setColour(cr, {1, 1, 1});
            cairo_set_line_width(cr, w * 0.14);
            // Keeping the path lets the same line be stroked twice: the narrower red over the
            // white leaves a white edge 0.03w wide on each side.
            cairo_stroke_preserve(cr);
            setColour(cr, hex(0xD9453B));
            cairo_set_line_width(cr, w * 0.08);
            cairo_stroke(cr);
            break;
        case Art::MedalTab: {
            // The panel is wider than the picture, so its right end is cut off at the edge and the
            // tab looks as if it runs on past it.
            softPanel(cr, 2, 4, w + 40, h - 12, (h - 12) / 2, hex(0xF6E7C8), 4);
            medalBody(cr, e.arg, 46, h / 2 + 6, h * 0.26);
            static const char* names[3] = {"Gold", "Silver", "Bronze"};
            outlinedText(cr, names[e.arg % 3], 190, h / 2 - 2, h * 0.28, hex(0x7A5334), {1, 1, 1},
                         2, 180);
            break;
        }
        case Art::Medal:
            medalBody(cr, e.arg, w / 2, h * 0.6, w * 0.34);
            break;
        case Art::PackButton: {
            const int n = e.arg;
            const bool down = e.state == 1, locked = e.state == 2;
            static const std::uint32_t packTones[6] = {0x8BCB5E, 0x4FC3B0, 0x6FA8E8,
                                                       0xA98BE0, 0xF5A23D, 0xE8787A};
            // Sizes 5 to 10 map to the six colours in order, and 11 starts again. n must be at
            // least 5, or the index turns negative. Locked packs are grey whatever their size.
            const Rgb c = locked ? hex(0xB8B0A6) : hex(packTones[(n - 5) % 6]);
            buttonBody(cr, w, h, c, down, 28);
            const double top = down ? 5 : 1;
            // The pack's own board, n by n, on the left.
            const double board = h * 0.58;
            // The board keeps the same overall size for every pack and the cell shrinks instead:
            // at h = 120 the board is 69.6 units, so n = 6 gives cells of 11.6.
            paintCells(cr, 30, top + (h - 7 - board) / 2, n, board / n, kSpring);
            const std::string label = std::to_string(n) + " x " + std::to_string(n);
            outlinedText(cr, label, w * 0.68, top + h * 0.36, h * 0.22, {1, 1, 1}, darker(c, 0.5),
                         3, w * 0.4);
            for (int i = 0; i < 2; ++i) {
                // Both heads get the same index from n, for example 7 * 3 % 10 = 1, and differ in
                // the flag that is true for the first.
                paintHead(cr, (n * 3) % 10, i == 0, w * 0.6 + i * w * 0.16, top + h * 0.66,
                          h * 0.09, 3);
            }
            if (locked) {
                // The grey veil goes over the finished button and the padlock after it, so the
                // board, text and heads are dimmed but the lock is not. A locked button is never
                // pressed, so the veil uses the raised face's position.
                cairo_new_path(cr);
                roundedRect(cr, 2, 1, w - 4, h - 7, 28);
                setColour(cr, {0.3, 0.3, 0.3}, 0.4);
                cairo_fill(cr);
                Entry lock = e;
                cairo_save(cr);
                // At scale 1.5 the 52 x 60 padlock covers 78 x 90, so backing off by 39 and 45
                // centres it on the board.
                cairo_translate(cr, 30 + board / 2 - 39, top + (h - 7) / 2 - 45);
                cairo_scale(cr, 1.5, 1.5);
                lock.art = Art::Padlock;
                lock.width = 52;
                lock.height = 60;
                paintUi(cr, lock, 0);
                cairo_restore(cr);
            }
            break;
        }
        case Art::LevelTile: {
            // Here e.state is a variant rather than a plain pressed flag: 3 is the pressed tile, 4
            // is the pale tile without a star, and the rest look alike. e.arg is the number
            // written on it.
            const int variant = e.state;
            const bool down = variant == 3;
            const Rgb c = variant == 4 ? hex(0xE9DCC6) : hex(0xF7C36B);
            buttonBody(cr, w, h, c, down, 20);
            outlinedText(cr, std::to_string(e.arg), w / 2, (down ? 5 : 1) + (h - 7) / 2, h * 0.4,
                         {1, 1, 1}, darker(c, 0.5), 3);
            if (variant != 4) {
                starPath(cr, w * 0.78, h * 0.22, 11, 5, 5);
                fillFlat(cr, hex(0xFFE27A));
                strokeFlat(cr, darker(hex(0xFFE27A), 0.4), 1.5);
            }
            break;
        }
        case Art::Padlock:
            // With y pointing down, the arc from pi to 2 pi is the upper half of the ring. The
            // body is painted second and covers the shackle's ends at 0.4h.
            cairo_arc(cr, w / 2, h * 0.4, w * 0.26, M_PI, 2 * M_PI);
            setColour(cr, hex(0x8A8F98));
            cairo_set_line_width(cr, w * 0.12);
            cairo_stroke(cr);
            roundedRect(cr, w * 0.12, h * 0.4, w * 0.76, h * 0.56, 8);
            fillVertical(cr, h * 0.4, h, hex(0xF7C948), hex(0xDB9E2C), true);
            strokeFlat(cr, hex(0x8A5A1C), 2.5);
            cairo_new_path(cr);
            circle(cr, w / 2, h * 0.64, w * 0.08);
            fillFlat(cr, hex(0x6B4A1C));
            break;
        case Art::Heart:
            heartPath(cr, w / 2, h / 2, w - 6);
            fillVertical(cr, 0, h, hex(0xFF8AAE), hex(0xE8446A), true);
            strokeFlat(cr, {1, 1, 1}, 3);
            cairo_new_path(cr);
            ellipse(cr, w * 0.32, h * 0.32, w * 0.09, h * 0.06);
            fillFlat(cr, {1, 1, 1}, 0.6);
            break;
        case Art::Arrow: {
            const bool left = e.arg == 1, locked = e.state == 1;
            const Rgb c = locked ? hex(0xB8B0A6) : hex(0x6CC04A);
            cairo_save(cr);
            // The shape below points right. Mirroring maps x to w - x, so the tip at w - 6 lands
            // at 6 and one outline serves both directions.
            if (left) {
                cairo_translate(cr, w, 0);
                cairo_scale(cr, -1, 1);
            }
            cairo_move_to(cr, 10, h * 0.3);
            cairo_line_to(cr, w * 0.45, h * 0.3);
            cairo_line_to(cr, w * 0.45, 8);
            cairo_line_to(cr, w - 6, h / 2);
            cairo_line_to(cr, w * 0.45, h - 8);
            cairo_line_to(cr, w * 0.45, h * 0.7);
            cairo_line_to(cr, 10, h * 0.7);
            cairo_close_path(cr);
            fillVertical(cr, 0, h, lighter(c, 0.2), darker(c, 0.1), true);
            strokeFlat(cr, darker(c, 0.45), 3);
            cairo_restore(cr);
            // The padlock is painted after the restore, so it is not mirrored and sits in the same
            // place on left and right arrows.
            if (locked) {
                Entry lock = e;
                lock.art = Art::Padlock;
                lock.width = 36;
                lock.height = 42;
                cairo_save(cr);
                cairo_translate(cr, w * 0.25, h * 0.28);
                paintUi(cr, lock, 0);
                cairo_restore(cr);
            }
            break;
        }
        case Art::PageDot:
            circle(cr, w / 2, h / 2, w / 2 - 3);
            // Frame 0 is the solid pink dot; any other frame is the translucent white one.
            fillFlat(cr, frame == 0 ? hex(0xF48FB1) : hex(0xFFFFFF), frame == 0 ? 1 : 0.7);
            strokeFlat(cr, hex(0x8A6A55), 2);
            break;
        case Art::Caption:
            captionPlate(cr, e);
            break;
        case Art::Bar:
            softPanel(cr, 2, 2, w - 4, h - 6, (h - 6) / 2, hex(0xF6E7C8), 3);
            // The groove lies 6 units inside the panel on every side: the panel spans 2 to h - 4
            // and the groove 8 to h - 10.
            roundedRect(cr, 8, 8, w - 16, h - 18, (h - 18) / 2);
            fillFlat(cr, hex(0xC9B79C));
            break;
        case Art::BarFill: {
            // Fills the whole picture: it is shown clipped and sampled with wrap-around.
            const Rgb c = e.arg == kBarReset ? hex(0xE8685A) : hex(0x6CC04A);
            cairo_rectangle(cr, 0, 0, w, h);
            fillVertical(cr, 0, h, lighter(c, 0.25), darker(c, 0.1));
            // Each stripe climbs h units to the right, so starting at -h fills the lower left
            // corner as well. Stripes repeat every 24 units, so they meet across the wrap only
            // when w is a multiple of 24.
            for (double x = -h; x < w + h; x += 24) {
                cairo_move_to(cr, x, h);
                cairo_line_to(cr, x + h, 0);
            }
            setColour(cr, {1, 1, 1}, 0.18);
            cairo_set_line_width(cr, 8);
            cairo_stroke(cr);
            break;
        }
        case Art::Logo: {
            circle(cr, w / 2, h / 2, w * 0.42);
            fillVertical(cr, 0, h, hex(0xFFE7B3), hex(0xF7B267), true);
            strokeFlat(cr, hex(0xC9743A), 6);
            cairo_new_path(cr);
            heartPath(cr, w * 0.42, h * 0.42, w * 0.3);
            fillFlat(cr, hex(0xE8446A));
            cairo_new_path(cr);
            heartPath(cr, w * 0.58, h * 0.48, w * 0.24);
            fillFlat(cr, hex(0xF48FB1));
            cairo_new_path(cr);
            outlinedText(cr, "QUENDRIL", w / 2, h * 0.72, w * 0.09, {1, 1, 1}, hex(0xC9743A), 4);
            outlinedText(cr, "games", w / 2, h * 0.82, w * 0.06, hex(0xC9743A), {1, 1, 1}, 2);
            break;
        }
        case Art::Spinner: {
            const int dots = 12;
            for (int i = 0; i < dots; ++i) {
                const double a = i * 2 * M_PI / dots - M_PI / 2;
                // Age counts how many steps ago a dot was the leading one; adding dots keeps it
                // from going negative. At frame 3, dot 3 has age 0 and is opaque, dot 2 has age 1
                // and alpha 0.93, and dot 4 has age 11 and alpha 0.22. The cycle repeats after 12
                // frames.
                const int age = (frame - i + dots) % dots;
                circle(cr, w / 2 + std::cos(a) * w * 0.36, h / 2 + std::sin(a) * h * 0.36,
                       w * 0.07);
                setColour(cr, hex(0xF48FB1), 1.0 - age / double(dots) * 0.85);
                cairo_fill(cr);
            }
            break;
        }
        case Art::AngrySign: {
            // The sign rocks through six frames: 0, then about 0.104 radians twice, 0 again, and
            // -0.104 twice. A frame count that is a multiple of six loops without a jump.
            const double wob = std::sin(frame * M_PI / 3) * 0.12;
            cairo_save(cr);
            cairo_translate(cr, w / 2, h / 2);
            cairo_rotate(cr, wob);
            circle(cr, 0, 0, w * 0.42);
            fillFlat(cr, {1, 1, 1}, 0.95);
            strokeFlat(cr, hex(0xD9453B), 3);
            cairo_new_path(cr);
            // The cross-shaped "vein" mark.
            for (int i = 0; i < 4; ++i) {
                // The same curve is laid down at 45, 135, 225 and 315 degrees, and one stroke
                // after the loop paints all four. The inner restore returns to the tilted axes, so
                // every curve tilts with the sign.
                cairo_save(cr);
                cairo_rotate(cr, i * M_PI / 2 + M_PI / 4);
                cairo_move_to(cr, w * 0.08, -w * 0.1);
                cairo_curve_to(cr, w * 0.1, -w * 0.02, w * 0.2, -w * 0.02, w * 0.26, -w * 0.04);
                cairo_restore(cr);
            }
            setColour(cr, hex(0xD9453B));
            cairo_set_line_width(cr, w * 0.08);
            cairo_stroke(cr);
            cairo_restore(cr);
            break;
        }
        case Art::VictoryText: {
            const std::string s = frame == 0 ? "Excellent!" : "Good!";
            const Rgb c = frame == 0 ? hex(0xFFC93C) : hex(0x8BCB5E);
            // The word is drawn twice: a dark copy 4 units lower with a heavy outline gives the
            // shadow, and the bright copy over it gives the face. The order matters.
            outlinedText(cr, s, w / 2, h / 2 + 4, h * 0.5, darker(c, 0.6), darker(c, 0.6), 9,
                         w - 30);
            outlinedText(cr, s, w / 2, h / 2, h * 0.5, c, {1, 1, 1}, 5, w - 30);
            break;
        }
        case Art::Black:
            cairo_rectangle(cr, 0, 0, w, h);
            setColour(cr, hex(0x10141C));
            cairo_fill(cr);
            break;
        case Art::Warning:
            softPanel(cr, 6, 6, w - 12, h - 18, 36, hex(0xFFF4DC), 6);
            // The triangle and the lines of text sit at fixed heights, down to 250, while the
            // panel follows h. A change of picture height means moving them by hand.
            cairo_move_to(cr, w / 2, 30);
            cairo_line_to(cr, w / 2 + 42, 104);
            cairo_line_to(cr, w / 2 - 42, 104);
            cairo_close_path(cr);
            fillFlat(cr, hex(0xFFC93C));
            strokeFlat(cr, hex(0xB07A1C), 4);
            cairo_new_path(cr);
            text(cr, "!", w / 2, 78, 48, hex(0x7A4A1E));
            outlinedText(cr, "Cover every cell!", w / 2, 160, 40, hex(0xE26A2C), {1, 1, 1}, 3,
                         w - 60);
            text(cr, "Every square of the board", w / 2, 214, 26, kInk, w - 60);
            text(cr, "needs a path through it.", w / 2, 250, 26, kInk, w - 60);
            break;
        case Art::ClickAnywhere:
            roundedRect(cr, 4, 4, w - 8, h - 8, (h - 8) / 2);
            fillFlat(cr, {0, 0, 0}, 0.35);
            cairo_new_path(cr);
            outlinedText(cr, "Tap a character for a hint", w / 2, h / 2, h * 0.42, {1, 1, 1}, kInk,
                         2, w - 40);
            break;
        case Art::Ready:
            softPanel(cr, 8, 8, w - 16, h - 22, (h - 22) / 2, hex(0xFFC93C), 6);
            outlinedText(cr, "Ready?", w / 2, h / 2 - 6, h * 0.42, {1, 1, 1}, hex(0xB0701C), 5);
            break;
        case Art::TitleFrame:
            softPanel(cr, 4, 4, w - 8, h - 14, (h - 14) / 2, hex(0xFFF1DC), 5);
            roundedRect(cr, 14, 14, w - 28, h - 34, (h - 34) / 2);
            strokeFlat(cr, hex(0xE3B97C), 3);
            break;
        case Art::InfoFrame:
            softPanel(cr, 4, 4, w - 8, h - 14, 24, hex(0xFFF1DC), 5);
            break;
        case Art::Grass:
            for (int i = 0; i < 5; ++i) {
                // Blades start every 12 units from x = 8, and the fifth ends at 68, so the picture
                // must be at least that wide. i % 2 pulls every other tip back by 8, and i % 3
                // sets the tips at heights 6, 10 and 14 in turn, so the tuft looks uneven.
                const double x = 8 + i * 12;
                cairo_move_to(cr, x, h - 6);
                cairo_curve_to(cr, x + 2, h * 0.5, x + 6, h * 0.3, x + 10 - (i % 2) * 8,
                               6 + i % 3 * 4);
                cairo_curve_to(cr, x + 8, h * 0.4, x + 10, h * 0.6, x + 12, h - 6);
                cairo_close_path(cr);
            }
            fillVertical(cr, 0, h, hex(0x9BD35A), hex(0x4E9A2E), true);
            strokeFlat(cr, hex(0x3B7A22), 1.5);
            break;
        case Art::PatienceBg:
        case Art::PatienceOverlay: {
            // Bar on the right of the slot; the face clip covers the left.
            const double bx = w * 0.62, by = 6, bw = w * 0.3, bh = h - 12;
            if (e.art == Art::PatienceBg) {
                roundedRect(cr, bx - 2, by - 2, bw + 4, bh + 4, bw / 2 + 2);
                fillFlat(cr, {1, 1, 1}, 0.95);
                strokeFlat(cr, hex(0x8A6A55), 2);
                cairo_new_path(cr);
                roundedRect(cr, bx + 2, by + 2, bw - 4, bh - 4, bw / 2 - 2);
                fillVertical(cr, by, by + bh, hex(0x7FD66B), hex(0xF2C94C));
            } else {
                // This must stay the same rectangle as the gradient in PatienceBg, so that the
                // grey picture laid over the bar hides exactly the coloured part and leaves the
                // white rim.
                roundedRect(cr, bx + 2, by + 2, bw - 4, bh - 4, bw / 2 - 2);
                fillFlat(cr, hex(0xD7CCC8));
            }
            break;
        }
        case Art::VictoryPanel:
            softPanel(cr, 6, 6, w - 12, h - 18, 40, hex(0xFFF4DC), 8);
            roundedRect(cr, 22, 22, w - 44, h - 50, 28);
            strokeFlat(cr, hex(0xF2A65A), 4);
            cairo_new_path(cr);
            // A soft band behind the couples and a plate for the love score.
            roundedRect(cr, 40, 76, w - 80, 116, 24);
            fillFlat(cr, hex(0xFBE3C4));
            cairo_new_path(cr);
            // The plate starts at 176 while the band ends at 192, so it is painted later to lie
            // over the band's lower edge.
            roundedRect(cr, 120, 176, 190, 60, 28);
            fillFlat(cr, {1, 1, 1});
            strokeFlat(cr, hex(0xF2A65A), 3);
            cairo_new_path(cr);
            for (int i = 0; i < 5; ++i) {
                // Five hearts are spread evenly from 60 to w - 60: with w = 420 the step is 75,
                // giving 60, 135, 210, 285 and 360. They share one path, filled after the loop.
                heartPath(cr, 60 + i * (w - 120) / 4, 48, 18);
            }
            fillFlat(cr, hex(0xF48FB1));
            break;
        case Art::Firework:
            paintFirework(cr, e.arg, frame, e.frames, w, h);
            break;
        case Art::NewsPanel:
            // A tab hangs below the panel; it holds the news button while the panel is up.
            roundedRect(cr, 80, 250, 180, 126, 30);
            fillFlat(cr, hex(0xF6E7C8));
            strokeFlat(cr, hex(0xC9A77C), 3);
            cairo_new_path(cr);
            // Painted after the tab, the panel hides its top: the tab runs from 250 to 376 and the
            // panel's body ends at 292, so the lower 84 units hang free.
            softPanel(cr, 4, 0, w - 8, 292, 26, hex(0xFFF4DC), 6);
            roundedRect(cr, 12, 108, 316, 172, 14);
            fillFlat(cr, {1, 1, 1}, 0.7);
            cairo_new_path(cr);
            outlinedText(cr, "News", w / 2, 64, 34, hex(0xE26A2C), {1, 1, 1}, 2);
            break;
        case Art::NewsButton: {
            const double pulse = 1.0 + 0.06 * std::sin(frame * M_PI / 3);
            cairo_save(cr);
            // Moving the origin to the middle, scaling and moving back makes the button swell
            // around its centre. Frames 1 and 2 are about 5 percent larger, 4 and 5 about 5
            // percent smaller, and 3 is back at full size.
            cairo_translate(cr, w / 2, h / 2);
            cairo_scale(cr, frame == 0 ? 1 : pulse, frame == 0 ? 1 : pulse);
            cairo_translate(cr, -w / 2, -h / 2);
            softPanel(cr, 6, 2, w - 12, h - 12, (h - 12) / 2, hex(0xF5A23D), 4);
            outlinedText(cr, "News", w / 2, h / 2 - 4, h * 0.36, {1, 1, 1}, hex(0x9A5A14), 2);
            cairo_restore(cr);
            // Frame 0 is the resting button without a dot. On the other frames the dot is drawn
            // after the restore, so it stays still while the button pulses.
            if (frame > 0) {
                circle(cr, w - 16, 14, 10);
                fillFlat(cr, hex(0xE8446A));
                strokeFlat(cr, {1, 1, 1}, 2);
            }
            break;
        }
        case Art::IconHolder:
            roundedRect(cr, 2, 2, w - 4, h - 4, 12);
            fillFlat(cr, {1, 1, 1}, 0.85);
            strokeFlat(cr, hex(0xE3B97C), 2);
            cairo_new_path(cr);
            // A narrow frame around the row's 42 x 42 icon at (7, 12.5), with corners small
            // enough that a square icon stays inside them.
            roundedRect(cr, 5, 10, 46, 46, 4);
            fillFlat(cr, hex(0xF6E7C8));
            break;
        case Art::DefaultIcon:
            roundedRect(cr, 4, 4, w - 8, h - 8, 16);
            fillVertical(cr, 0, h, hex(0xB8D8F2), hex(0x7FA9D1), true);
            strokeFlat(cr, hex(0x4F7AA5), 3);
            cairo_new_path(cr);
            text(cr, "?", w / 2, h / 2, h * 0.5, {1, 1, 1});
            break;
        case Art::MoreGamesPanel:
            softPanel(cr, 6, 6, w - 12, h - 16, 36, hex(0xFFF4DC), 6);
            // The list area is fixed at 54 to 636 across and 114 to 762 down, whatever the
            // picture's size. Its side margins are equal only when w is 690.
            roundedRect(cr, 54, 114, 582, 648, 18);
            fillFlat(cr, {1, 1, 1}, 0.7);
            cairo_new_path(cr);
            // The view behind the panel carries the heading; the band above the list says what
            // a tap does.
            text(cr, "Tap a game to open its page", w / 2, 62, 28, hex(0x8A5A3C), w - 120);
            break;
        case Art::Timeout:
            softPanel(cr, 4, 4, w - 8, h - 14, 24, hex(0xFFFFFF), 4);
            text(cr, "No connection", w / 2, h * 0.38, 36, hex(0xE26A2C));
            text(cr, "Please try again later.", w / 2, h * 0.64, 24, kInk);
            break;
        case Art::TipCard: {
            // A heading and two lines each, all above the band from kTipIconTop down where the
            // tip's product icon is laid over the card.
            static const char* tips[5][3] = {
                {"Cover every cell", "A level is won when every couple",
                 "is joined and no cell is left empty."},
                {"Little shops",
                 "Paths may cross only at a shop:", "two couples can pass through it."},
                {"Changed your mind?", "A path you cut comes back if you",
                 "drag back before you lift your finger."},
                {"Don't keep them waiting", "Patience falls while a couple waits,",
                 "and what is left is your love score."},
                {"Stuck?", "A hint draws the path of", "one couple you choose."},
            };
            // Each frame is a different tip, wrapping after five, so frame 6 shows the second. A
            // new tip must raise both this 5 and the array's size.
            const auto& tip = tips[frame % 5];
            softPanel(cr, 6, 6, w - 12, h - 18, 36, hex(0xFFF4DC), 6);
            outlinedText(cr, "Tip of the day", w / 2, 50, 34, hex(0xE26A2C), {1, 1, 1}, 2, w - 180);
            text(cr, tip[0], w / 2, 102, 30, kInk, w - 80);
            text(cr, tip[1], w / 2, 142, 24, kInk, w - 80);
            text(cr, tip[2], w / 2, 174, 24, kInk, w - 80);
            // Shows only when no product icon covers the band.
            heartPath(cr, w / 2, kTipIconTop + 56, 44);
            fillFlat(cr, hex(0xF48FB1));
            break;
        }
        case Art::ProductIcon:
            productIcon(cr, e);
            break;
        case Art::TipExit: {
            // Only the art and the icon are replaced, so the size and state carry over and state 1
            // gives a pressed exit button. The entry's own arg has no effect.
            Entry b = e;
            b.art = Art::IconButton;
            b.arg = kIconExit;
            paintUi(cr, b, 0);
            break;
        }
        default:
            break;
    }
    cairo_new_path(cr);
}

}  // namespace assetgen
