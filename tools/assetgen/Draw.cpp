/*
 * Builds paths, fills them and sets text on a cairo context that the caller owns. The shape
 * functions only add to the current path, so several can be combined before one fill or stroke.
 * Some painters keep the path for a following stroke and others consume it, which decides whether
 * the next shape starts afresh. Text goes through layoutText(), which leaves the chosen font set
 * on the context for the steps after it.
 */
#include "Draw.h"

#include <algorithm>
#include <cmath>

#include "Canvas.h"

namespace assetgen {

// Takes 0xRRGGBB: 0xF08A24 gives 240/255, 138/255 and 36/255, about 0.94, 0.54 and 0.14.
Rgb hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0};
}

// t = 0 gives a and t = 1 gives b; values outside that range are not clamped and extrapolate.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb lighter(Rgb c, double t) {
    return mix(c, {1, 1, 1}, t);
}
Rgb darker(Rgb c, double t) {
    return mix(c, {0, 0, 0}, t);
}

void setColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Caps the radius so opposite corners cannot overlap: a 100 by 20 box asked for 16 gets 10.
    r = std::min(r, std::min(w, h) / 2);
    // Without a new sub-path, cairo would draw a line from the previous point to the first arc.
    // Between the arcs that same joining line is wanted, as it forms the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // The unit circle is stretched only while the path is built. Restoring before any stroke keeps
    // the pen width even all round. Neither radius may be zero, since cairo rejects a scale that
    // cannot be inverted.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Runs from the bottom tip up the left side to the notch, then mirrors down the right. With w =
// 100 centred on 0, the tip is at y = 45, the notch at -22.5 and the sides reach x = -50 and 50.
void heartPath(cairo_t* cr, double cx, double cy, double w) {
    const double s = w / 2;
    const double top = cy - s * 0.75;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 0.35, cy + s * 0.55, cx - s, cy + s * 0.15, cx - s, top + s * 0.45);
    cairo_curve_to(cr, cx - s, top - s * 0.05, cx - s * 0.45, top - s * 0.2, cx, top + s * 0.3);
    cairo_curve_to(cr, cx + s * 0.45, top - s * 0.2, cx + s, top - s * 0.05, cx + s,
                   top + s * 0.45);
    cairo_curve_to(cr, cx + s, cy + s * 0.15, cx + s * 0.35, cy + s * 0.55, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up and alternates outer and inner corners; five points give ten corners,
        // 36 degrees apart.
        const double a = -M_PI / 2 + i * M_PI / points;
        const double r = i % 2 == 0 ? outer : inner;
        if (i == 0) {
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        } else {
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

// Outside y0 to y1 the end colours simply continue. With preserve the path stays for a later
// stroke; otherwise it is consumed.
void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    if (preserve) {
        cairo_fill_preserve(cr);
    } else {
        cairo_fill(cr);
    }
    cairo_pattern_destroy(p);
}

void fillFlat(cairo_t* cr, Rgb c, double alpha) {
    setColour(cr, c, alpha);
    cairo_fill_preserve(cr);
}

// Keeps the path as well, so start a new one before drawing an unrelated shape.
void strokeFlat(cairo_t* cr, Rgb c, double width, double alpha) {
    setColour(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
}

void softPanel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb body,
               double shadow) {
    // The shadow reaches below the panel by its own offset, so allow h + shadow in height.
    if (shadow > 0) {
        roundedRect(cr, x, y + shadow, w, h, r);
        setColour(cr, darker(body, 0.55), 0.35);
        cairo_fill(cr);
    }
    roundedRect(cr, x, y, w, h, r);
    fillVertical(cr, y, y + h, lighter(body, 0.18), darker(body, 0.08), true);
    // Drops the kept body outline, or the sheen's fill would cover the whole panel too.
    cairo_new_path(cr);
    // Sheen on the upper half.
    roundedRect(cr, x + r * 0.35 + 2, y + 3, w - r * 0.7 - 4, std::min(h * 0.42, 48.0), r * 0.7);
    setColour(cr, {1, 1, 1}, 0.22);
    cairo_fill(cr);
    // Inset by half the 3-unit line, so the rim's outer edge falls on the panel's bounds.
    roundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, r - 1.5);
    setColour(cr, darker(body, 0.3), 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

namespace {

void layoutText(cairo_t* cr, const std::string& s, double size, bool bold, double maxWidth,
                cairo_text_extents_t* ext) {
    cairo_set_font_face(cr, displayFont(bold));
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, s.c_str(), ext);
    // Scales the size by the overshoot: size 40 with an advance of 200 and a limit of 150 becomes
    // 30. It measures again because callers centre on the new advance. A limit of 0 means none.
    if (maxWidth > 0 && ext->x_advance > maxWidth) {
        cairo_set_font_size(cr, size * maxWidth / ext->x_advance);
        cairo_text_extents(cr, s.c_str(), ext);
    }
}

void textPathCentred(cairo_t* cr, const std::string& s, double cx, double cy, double size,
                     double maxWidth) {
    cairo_text_extents_t ext;
    layoutText(cr, s, size, true, maxWidth, &ext);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    // Centre on the cap height so labels with and without descenders line up.
    cairo_text_extents_t caps;
    cairo_text_extents(cr, "H", &caps);
    // y_bearing is negative above the baseline: at -28 the baseline lies 14 below cy and capitals
    // span 14 either way.
    cairo_move_to(cr, cx - ext.x_advance / 2, cy - caps.y_bearing / 2);
    cairo_text_path(cr, s.c_str());
}

}  // namespace

void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fill,
          double maxWidth, bool) {
    cairo_new_path(cr);
    textPathCentred(cr, s, cx, cy, size, maxWidth);
    setColour(cr, fill);
    cairo_fill(cr);
}

void outlinedText(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fill,
                  Rgb rim, double rimWidth, double maxWidth) {
    cairo_new_path(cr);
    textPathCentred(cr, s, cx, cy, size, maxWidth);
    setColour(cr, rim);
    // The stroke straddles the outline and the fill then hides its inner half, so doubling leaves
    // rimWidth visible outside.
    cairo_set_line_width(cr, rimWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColour(cr, fill);
    cairo_fill(cr);
}

void textAt(cairo_t* cr, const std::string& s, double x, double y, double size, Rgb fill,
            bool bold) {
    cairo_new_path(cr);
    cairo_set_font_face(cr, displayFont(bold));
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, s.c_str());
    setColour(cr, fill);
    cairo_fill(cr);
}

// Measures without a width limit, and changes the font set on the context as a side effect.
double textWidth(cairo_t* cr, const std::string& s, double size, bool bold) {
    cairo_text_extents_t ext;
    layoutText(cr, s, size, bold, 0, &ext);
    return ext.x_advance;
}

// Xorshift steps, so equal seeds repeat the same sequence. A zero state would never change, and
// the constructor's + 1 avoids it for seed 0. The low 24 bits are divided by 2^24, so 1 is never
// returned.
double Rng::next() {
    mState ^= mState << 13;
    mState ^= mState >> 17;
    mState ^= mState << 5;
    return (mState & 0xFFFFFF) / double(0x1000000);
}

}  // namespace assetgen
