/*
 * Draws the game's people as layered vector shapes, coloured by the theme of their couple type.
 * The frame painters at the end turn a pose and a frame number into a PersonPose and a scale;
 * paintPerson then builds the body in fixed coordinates, with its middle at x 64 and the ground at
 * y 150, and paintHead draws a front view of the head for bodies and portraits alike. Later shapes
 * cover earlier ones, so the order of drawing is what puts hair behind a face and a hat above it.
 * The cairo context carries the current path from one step to the next, which is why new paths are
 * started so often between shapes.
 */
#include <cmath>

#include "ArtParts.h"
#include "Palette.h"

namespace assetgen {

namespace {

// The head in the coordinates of paintPerson. It reaches from y 23 to y 85 and so overlaps the
// body, which starts at 82; no neck has to be drawn.
constexpr double kHeadX = 64, kHeadY = 54, kHeadR = 31;

// Strokes whatever path is current, so it has to follow the fill of the same shape before a new
// path is begun. The width does not grow with the head radius: small portraits get relatively
// heavier lines.
void outline(cairo_t* cr, double width = 2.2) {
    strokeFlat(cr, kInk, width, 0.85);
}

// The couple's shared accessory, drawn over the head. Each type has its own silhouette.
void accessory(cairo_t* cr, int type, bool male, double cx, double cy, double r, bool back) {
    const Theme& t = theme(type);
    cairo_new_path(cr);
    // Only the shape repeats after ten types: type 13 takes case 3, while its colours still come
    // from theme(13).
    switch (type % 10) {
        case 0:  // bunny ears
            for (int side : {-1, 1}) {
                // The ear turns about its foot, so the origin is moved there first. The side
                // factor mirrors the angle and tilts both ears outward, 0.18 radians for him and
                // 0.32 for her. Without the save and restore the second ear would be placed from
                // the first one's turned axes.
                cairo_save(cr);
                cairo_translate(cr, cx + side * r * 0.45, cy - r * 0.8);
                cairo_rotate(cr, side * (male ? 0.18 : 0.32));
                ellipse(cr, 0, -r * 0.55, r * 0.26, r * 0.7);
                fillFlat(cr, {1, 1, 1});
                outline(cr);
                cairo_new_path(cr);
                ellipse(cr, 0, -r * 0.5, r * 0.12, r * 0.5);
                fillFlat(cr, t.main);
                cairo_new_path(cr);
                cairo_restore(cr);
            }
            break;
        case 1:  // cat ears
            for (int side : {-1, 1}) {
                // Multiplying just the x offsets by side mirrors the triangle about the middle of
                // the head. The smaller inner triangle must come second, or the outer one would
                // hide it.
                cairo_move_to(cr, cx + side * r * 0.85, cy - r * 0.35);
                cairo_line_to(cr, cx + side * r * 0.72, cy - r * 1.25);
                cairo_line_to(cr, cx + side * r * 0.2, cy - r * 0.85);
                cairo_close_path(cr);
                fillFlat(cr, t.main);
                outline(cr);
                cairo_new_path(cr);
                cairo_move_to(cr, cx + side * r * 0.7, cy - r * 0.55);
                cairo_line_to(cr, cx + side * r * 0.66, cy - r * 1.0);
                cairo_line_to(cr, cx + side * r * 0.38, cy - r * 0.8);
                cairo_close_path(cr);
                fillFlat(cr, t.second);
                cairo_new_path(cr);
            }
            break;
        case 2:  // bear ears
            for (int side : {-1, 1}) {
                circle(cr, cx + side * r * 0.72, cy - r * 0.78, r * 0.34);
                fillFlat(cr, t.main);
                outline(cr);
                cairo_new_path(cr);
                circle(cr, cx + side * r * 0.72, cy - r * 0.78, r * 0.17);
                fillFlat(cr, t.second);
                cairo_new_path(cr);
            }
            break;
        case 3:
            if (male) {  // top hat
                roundedRect(cr, cx - r * 0.95, cy - r * 0.82, r * 1.9, r * 0.24, r * 0.1);
                fillFlat(cr, t.main);
                outline(cr);
                cairo_new_path(cr);
                // The crown ends at 0.75 r above the centre and the brim starts at 0.82 r, so the
                // two overlap and no gap shows between them. The band drawn next lies just above
                // the brim.
                roundedRect(cr, cx - r * 0.6, cy - r * 1.75, r * 1.2, r * 1.0, r * 0.12);
                fillFlat(cr, t.main);
                outline(cr);
                cairo_new_path(cr);
                cairo_rectangle(cr, cx - r * 0.6, cy - r * 1.05, r * 1.2, r * 0.2);
                fillFlat(cr, t.second);
            } else {  // wide sun hat with a flower
                ellipse(cr, cx, cy - r * 0.7, r * 1.35, r * 0.3);
                fillFlat(cr, t.main);
                outline(cr);
                cairo_new_path(cr);
                ellipse(cr, cx, cy - r * 0.95, r * 0.7, r * 0.42);
                fillFlat(cr, t.main);
                outline(cr);
                cairo_new_path(cr);
                // The flower sits on the front of the hat, so it is left out when the head is seen
                // from behind.
                if (!back) {
                    circle(cr, cx + r * 0.55, cy - r * 0.85, r * 0.2);
                    fillFlat(cr, t.second);
                    cairo_new_path(cr);
                    circle(cr, cx + r * 0.55, cy - r * 0.85, r * 0.08);
                    fillFlat(cr, hex(0xFFD166));
                }
            }
            break;
        case 4:  // crown (king) or tiara (queen)
        {
            // King and queen share one zigzag outline and differ in h and w alone. For a head
            // radius of 31 the middle point rises 21.7 above the base for him and about 14 for
            // her.
            const double h = male ? r * 0.7 : r * 0.45;
            const double w = male ? r * 0.75 : r * 0.6;
            const double base = cy - r * 0.72;
            cairo_move_to(cr, cx - w, base);
            cairo_line_to(cr, cx - w, base - h * 0.6);
            cairo_line_to(cr, cx - w * 0.5, base - h * 0.25);
            cairo_line_to(cr, cx, base - h);
            cairo_line_to(cr, cx + w * 0.5, base - h * 0.25);
            cairo_line_to(cr, cx + w, base - h * 0.6);
            cairo_line_to(cr, cx + w, base);
            cairo_close_path(cr);
            fillFlat(cr, t.second);
            outline(cr);
            cairo_new_path(cr);
            circle(cr, cx, base - h * 0.3, r * 0.1);
            fillFlat(cr, hex(0xE74C3C));
            break;
        }
        case 5:  // chef's toque
            roundedRect(cr, cx - r * 0.62, cy - r * 1.05, r * 1.24, r * 0.4, r * 0.08);
            fillFlat(cr, {1, 1, 1});
            outline(cr);
            cairo_new_path(cr);
            for (int i = -1; i <= 1; ++i) {
                // The three puffs gather in one path and are filled before the outline is stroked,
                // so the arcs inside the overlaps stay visible as folds of the cloth.
                circle(cr, cx + i * r * 0.42, cy - r * (male ? 1.45 : 1.3),
                       r * (male ? 0.42 : 0.34));
            }
            fillFlat(cr, {1, 1, 1});
            outline(cr);
            cairo_new_path(cr);
            if (!male && !back) {
                circle(cr, cx + r * 0.5, cy - r * 0.9, r * 0.14);
                fillFlat(cr, t.second);
            }
            break;
        case 6:  // pointed hat with a star
        {
            // The tip lies 2 r above the head's centre for him, the highest point of his hat. With
            // the head at y 54 and r 31 that is y -8, above the frame, which is one reason why
            // paintCharacterFrame shrinks the figure.
            const double tip = male ? r * 2.0 : r * 1.75;
            ellipse(cr, cx, cy - r * 0.7, r * 1.15, r * 0.25);
            fillFlat(cr, t.main);
            outline(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, cx - r * 0.72, cy - r * 0.72);
            cairo_curve_to(cr, cx - r * 0.3, cy - r * 1.2, cx - r * 0.1, cy - tip, cx + r * 0.35,
                           cy - tip);
            cairo_curve_to(cr, cx + r * 0.2, cy - r * 1.3, cx + r * 0.5, cy - r * 1.0,
                           cx + r * 0.72, cy - r * 0.72);
            cairo_close_path(cr);
            fillFlat(cr, t.main);
            outline(cr);
            cairo_new_path(cr);
            starPath(cr, cx, cy - r * 1.1, r * 0.22, r * 0.1, 5);
            fillFlat(cr, t.second);
            break;
        }
        case 7:  // sprout on top, pointed ears
            cairo_move_to(cr, cx, cy - r * 0.95);
            cairo_curve_to(cr, cx - r * 0.05, cy - r * 1.2, cx, cy - r * 1.3, cx + r * 0.05,
                           cy - r * 1.4);
            setColour(cr, darker(t.main, 0.3));
            cairo_set_line_width(cr, r * 0.09);
            cairo_stroke(cr);
            for (int side : {-1, 1}) {
                cairo_save(cr);
                // Both leaves turn about a point near the end of the stalk, one to the left and
                // one to the right by 0.9 radians. The stalk is stroked before them, so they cover
                // its end.
                cairo_translate(cr, cx + r * 0.03, cy - r * 1.35);
                cairo_rotate(cr, side * 0.9);
                ellipse(cr, 0, -r * 0.3, r * 0.16, r * (male ? 0.34 : 0.3));
                fillFlat(cr, t.main);
                outline(cr, 1.8);
                cairo_new_path(cr);
                cairo_restore(cr);
            }
            if (!male && !back) {
                circle(cr, cx - r * 0.55, cy - r * 0.8, r * 0.16);
                fillFlat(cr, hex(0xFFB3D1));
            }
            break;
        case 8:  // knitted beanie with a pompom
            // The dome ends at 0.3 r above the centre, in the middle of the band drawn next (0.48
            // r to 0.18 r), which hides its straight lower edge. The curve peaks at about 1.13 r,
            // so his pompom, at 1.18 r, sits on the top.
            cairo_move_to(cr, cx - r * 0.98, cy - r * 0.3);
            cairo_curve_to(cr, cx - r * 1.0, cy - r * 1.4, cx + r * 1.0, cy - r * 1.4,
                           cx + r * 0.98, cy - r * 0.3);
            cairo_close_path(cr);
            fillFlat(cr, t.main);
            outline(cr);
            cairo_new_path(cr);
            roundedRect(cr, cx - r * 1.02, cy - r * 0.48, r * 2.04, r * 0.3, r * 0.14);
            fillFlat(cr, t.second);
            outline(cr, 1.8);
            cairo_new_path(cr);
            circle(cr, cx + (male ? 0 : r * 0.5), cy - r * 1.18, r * 0.24);
            fillFlat(cr, t.second);
            outline(cr, 1.8);
            break;
        case 9:  // sailor cap
            ellipse(cr, cx, cy - r * 0.82, r * (male ? 0.95 : 0.8), r * 0.3);
            fillFlat(cr, {1, 1, 1});
            outline(cr);
            cairo_new_path(cr);
            roundedRect(cr, cx - r * 0.7, cy - r * 0.85, r * 1.4, r * 0.22, r * 0.08);
            fillFlat(cr, t.main);
            cairo_new_path(cr);
            if (!male) {
                cairo_move_to(cr, cx + r * 0.6, cy - r * 0.75);
                cairo_line_to(cr, cx + r * 0.95, cy - r * 0.3);
                cairo_line_to(cr, cx + r * 0.75, cy - r * 0.28);
                cairo_close_path(cr);
                fillFlat(cr, t.main);
            }
            break;
    }
    cairo_new_path(cr);
}

// Draws eyes, cheeks and mouth for a mood. Mood 0 is open eyes and a smile, 1 a nearly straight
// mouth, 2 brows with the corners of the mouth down and redder cheeks, 3 heart eyes, 4 closed eyes
// with an open mouth, 5 closed eyes with a smile; other values look like 0. look slides the
// features sideways, the cheeks a little less than the eyes and mouth, and is 0 for a head seen
// straight on.
void eyes(cairo_t* cr, double cx, double cy, double r, int mood, double look) {
    const double ex = r * 0.36, ey = cy + r * 0.05;
    cairo_new_path(cr);
    for (int side : {-1, 1}) {
        const double x = cx + side * ex + look * r * 0.25;
        if (mood == 3) {
            heartPath(cr, x, ey, r * 0.32);
            fillFlat(cr, hex(0xE8446A));
            cairo_new_path(cr);
        } else if (mood == 5 || mood == 4) {
            // The control points lie below the ends, so the lid sags and reads as closed.
            // Animations use mood 5 for a single frame to make a blink.
            cairo_move_to(cr, x - r * 0.12, ey);
            cairo_curve_to(cr, x - r * 0.05, ey + r * 0.08, x + r * 0.05, ey + r * 0.08,
                           x + r * 0.12, ey);
            setColour(cr, kInk);
            cairo_set_line_width(cr, r * 0.07);
            cairo_stroke(cr);
        } else {
            ellipse(cr, x, ey, r * 0.09, r * 0.13);
            fillFlat(cr, kInk);
            cairo_new_path(cr);
            // The glint is not mirrored by side: it sits up and to the right in both eyes, as from
            // one light.
            circle(cr, x + r * 0.03, ey - r * 0.05, r * 0.035);
            fillFlat(cr, {1, 1, 1});
            cairo_new_path(cr);
            if (mood == 2) {  // frowning brows
                // The side factor keeps the higher end of the brow towards the nose on both eyes.
                cairo_move_to(cr, x - side * r * 0.14, ey - r * 0.3);
                cairo_line_to(cr, x + side * r * 0.1, ey - r * 0.2);
                setColour(cr, kInk);
                cairo_set_line_width(cr, r * 0.06);
                cairo_stroke(cr);
            }
        }
    }
    // Cheeks.
    for (int side : {-1, 1}) {
        ellipse(cr, cx + side * r * 0.58 + look * r * 0.2, cy + r * 0.32, r * 0.13, r * 0.08);
        setColour(cr, hex(0xFF7F7F), mood == 2 ? 0.7 : 0.4);
        cairo_fill(cr);
    }
    // Mouth.
    const double mx = cx + look * r * 0.25, my = cy + r * 0.42;
    cairo_new_path(cr);
    switch (mood) {
        case 1:
            cairo_move_to(cr, mx - r * 0.13, my + r * 0.02);
            cairo_line_to(cr, mx + r * 0.13, my - r * 0.02);
            break;
        case 2:
            cairo_move_to(cr, mx - r * 0.15, my + r * 0.08);
            cairo_curve_to(cr, mx - r * 0.05, my - r * 0.05, mx + r * 0.05, my - r * 0.05,
                           mx + r * 0.15, my + r * 0.08);
            break;
        case 4:
            // This mouth is a filled shape, while the other cases leave an open line for the
            // stroke after the switch. It therefore clears its path and returns early; falling
            // through would set the stroke to work on an empty path.
            ellipse(cr, mx, my + r * 0.03, r * 0.08, r * 0.1);
            fillFlat(cr, darker(hex(0xE8446A), 0.3));
            cairo_new_path(cr);
            return;
        default:
            cairo_move_to(cr, mx - r * 0.15, my - r * 0.03);
            cairo_curve_to(cr, mx - r * 0.07, my + r * 0.1, mx + r * 0.07, my + r * 0.1,
                           mx + r * 0.15, my - r * 0.03);
            break;
    }
    setColour(cr, kInk);
    cairo_set_line_width(cr, r * 0.065);
    cairo_stroke(cr);
}

}  // namespace

// Paints the front view from back to front: long hair, face, fringe, features, accessory. Sizes
// and offsets are multiples of r, which lets the same code serve a full figure and a small
// portrait. The type picks the theme, and male picks the skin and hair within it.
void paintHead(cairo_t* cr, int type, bool male, double cx, double cy, double r, int mood) {
    const Theme& t = theme(type);
    const Rgb skin = male ? t.skinMale : t.skinFemale;
    const Rgb hair = male ? t.hairMale : t.hairFemale;
    cairo_new_path(cr);
    if (!male) {  // long hair behind the head
        roundedRect(cr, cx - r * 1.05, cy - r * 0.6, r * 2.1, r * 1.75, r * 0.8);
        fillFlat(cr, hair);
        outline(cr);
        cairo_new_path(cr);
    }
    circle(cr, cx, cy, r);
    fillFlat(cr, skin);
    outline(cr);
    cairo_new_path(cr);
    // Fringe.
    cairo_move_to(cr, cx - r * 0.98, cy - r * 0.05);
    // The first curve passes over the top of the head from left to right. The next two come back
    // along the forehead, meet at a point left of the middle and end where the path began, which
    // gives the fringe its uneven edge.
    cairo_curve_to(cr, cx - r * 1.0, cy - r * 1.25, cx + r * 1.0, cy - r * 1.25, cx + r * 0.98,
                   cy - r * 0.05);
    cairo_curve_to(cr, cx + r * 0.6, cy - r * 0.5, cx + r * 0.1, cy - r * 0.35, cx - r * 0.2,
                   cy - r * 0.6);
    cairo_curve_to(cr, cx - r * 0.4, cy - r * 0.3, cx - r * 0.7, cy - r * 0.35, cx - r * 0.98,
                   cy - r * 0.05);
    cairo_close_path(cr);
    fillFlat(cr, hair);
    outline(cr, 1.8);
    cairo_new_path(cr);
    eyes(cr, cx, cy, r, mood, 0);
    // Comes last so that a hat covers the fringe and the top of the hair.
    accessory(cr, type, male, cx, cy, r, false);
}

namespace {

// Draws an arm or leg as two strokes along one line: dark and 4.4 wider first, then the colour on
// top. A limb of width 9 thus lies on a band of 13.4 and keeps 2.2 of ink on either side. The
// first stroke has to preserve the path for the second. The rounded ends come from the line cap
// set in drawFrame.
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColour(cr, kInk, 0.85);
    cairo_set_line_width(cr, width + 4.4);
    cairo_stroke_preserve(cr);
    setColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

}  // namespace

// Draws a whole figure in the pose p, from back to front: shadow, legs, shoes, raised arms, body,
// lowered arms, head. The context is restored at the end, so a caller may draw further figures or
// effects in its own coordinates. The mood shows just when the figure faces front; the back has no
// face and the side view has a fixed one.
void paintPerson(cairo_t* cr, int type, bool male, const PersonPose& p) {
    const Theme& t = theme(type);
    const Rgb skin = male ? t.skinMale : t.skinFemale;
    const Rgb hair = male ? t.hairMale : t.hairFemale;
    const bool side = p.facing == PersonPose::Left || p.facing == PersonPose::Right;
    // Left gives -1 and the other three facings give 1; the value is used for side views, where it
    // points the shoes, the arm swing and the head.
    const double dir = p.facing == PersonPose::Left ? -1 : 1;
    const Rgb trousers = darker(t.main, 0.45);
    const Rgb shirt = male ? t.main : lighter(t.main, 0.15);

    // Ground shadow stays on the ground while the body bobs.
    cairo_new_path(cr);
    ellipse(cr, 64, 151, 30, 6);
    setColour(cr, {0, 0, 0}, 0.18);
    cairo_fill(cr);

    cairo_save(cr);
    // Cairo applies the last of these transforms to a point first: bob, then lean, then squash,
    // the last two about the ground point (64, 150). The feet therefore stay in place while the
    // head moves. With squashY 0.92 and no bob or lean, the head's centre goes from y 54 to about
    // 61.7, and y 150 stays where it is. A negative bob lifts the figure.
    cairo_translate(cr, 64, 150);
    cairo_scale(cr, p.squashX, p.squashY);
    cairo_rotate(cr, p.lean);
    cairo_translate(cr, -64, -150 + p.bob);

    // Legs.
    const double stride = p.legPhase * (side ? 10 : 5);
    const Rgb legColour = male ? trousers : skin;
    // From the side the feet swing apart: with legPhase 1 the stride is 10, and they stand at x 70
    // and 58. From the front or back a step shows as a lifted foot instead, and the stride is 5.
    // The max with 0 lifts one leg for a positive phase and the other for a negative one, and
    // keeps the standing foot from sinking into the ground.
    if (side) {
        limb(cr, 60, 122, 60 + stride, 145, 9, legColour);
        limb(cr, 68, 122, 68 - stride, 145, 9, legColour);
    } else {
        limb(cr, 55, 122, 54, 145 - std::max(0.0, stride), 9, legColour);
        limb(cr, 73, 122, 74, 145 - std::max(0.0, -stride), 9, legColour);
    }
    // Shoes.
    for (int i = 0; i < 2; ++i) {
        // Shoes repeat the offsets of their legs, so a change to the stride must be made in both
        // places. In side view the toe is pushed 3 units towards the facing direction.
        double fx = side ? (i == 0 ? 60 + stride : 68 - stride) + dir * 3 : (i == 0 ? 53 : 75);
        double fy = side ? 147 : 147 - std::max(0.0, i == 0 ? stride : -stride);
        cairo_new_path(cr);
        ellipse(cr, fx, fy, side ? 8 : 7, 4.5);
        fillFlat(cr, darker(t.main, 0.6));
    }

    // Arms behind the body when raised.
    auto arms = [&](bool front) {
        const double swing = p.armSwing * 9;
        // The lambda runs once before the body and once after it, and one of the two passes draws
        // nothing. Raised arms belong to the first pass, where the body covers the shoulders;
        // lowered arms belong to the second and lie over the clothes.
        if (p.armsUp) {
            if (!front) {
                limb(cr, 46, 92, 30, 70, 8, shirt);
                limb(cr, 82, 92, 98, 70, 8, shirt);
                circle(cr, 30, 68, 5);
                fillFlat(cr, skin);
                circle(cr, 98, 68, 5);
                fillFlat(cr, skin);
            }
            return;
        }
        if (!front) {
            return;
        }
        if (side) {
            // One arm is enough from the side. A positive swing carries the hand forward,
            // whichever way the figure faces.
            limb(cr, 64, 92, 64 + swing * dir, 116, 8, shirt);
            circle(cr, 64 + swing * dir, 118, 5);
            fillFlat(cr, skin);
        } else {
            // Seen from the front, a swing moves both hands slightly outwards while one drops and
            // the other rises: for armSwing 1 the shift is 2.7 units.
            limb(cr, 45, 92, 40 - swing * 0.3, 114 + swing * 0.3, 8, shirt);
            limb(cr, 83, 92, 88 + swing * 0.3, 114 - swing * 0.3, 8, shirt);
            circle(cr, 40 - swing * 0.3, 116 + swing * 0.3, 5);
            fillFlat(cr, skin);
            circle(cr, 88 + swing * 0.3, 116 - swing * 0.3, 5);
            fillFlat(cr, skin);
        }
    };
    arms(false);

    // Body.
    cairo_new_path(cr);
    if (male) {
        // The side view is narrower, 28 instead of 40, but both boxes are centred on x 64. The
        // lower edge at 126 covers the tops of the legs, which start at 122.
        roundedRect(cr, side ? 50 : 44, 82, side ? 28 : 40, 44, 12);
        fillVertical(cr, 82, 126, lighter(shirt, 0.1), darker(shirt, 0.1), true);
        outline(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, side ? 51 : 45, 114, side ? 26 : 38, 6);
        setColour(cr, trousers);
        cairo_fill(cr);
    } else {
        // The dress is symmetrical about x 64 in both views, so a change to a left value needs the
        // matching one on the right. The hem runs from 32 to 96 in front and from 38 to 90 from
        // the side.
        cairo_move_to(cr, side ? 54 : 50, 82);
        cairo_line_to(cr, side ? 74 : 78, 82);
        cairo_curve_to(cr, side ? 82 : 86, 100, side ? 88 : 94, 118, side ? 90 : 96, 128);
        cairo_curve_to(cr, 80, 132, 48, 132, side ? 38 : 32, 128);
        cairo_curve_to(cr, side ? 40 : 34, 118, side ? 46 : 42, 100, side ? 54 : 50, 82);
        cairo_close_path(cr);
        fillVertical(cr, 82, 130, lighter(shirt, 0.1), darker(shirt, 0.05), true);
        outline(cr);
        cairo_new_path(cr);
        // Hem trim.
        cairo_move_to(cr, side ? 40 : 34, 124);
        cairo_curve_to(cr, 50, 128, 78, 128, side ? 88 : 94, 124);
        setColour(cr, t.second, 0.9);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    // Collar detail in the trim colour.
    if (p.facing != PersonPose::Back) {
        cairo_new_path(cr);
        cairo_move_to(cr, 56, 84);
        cairo_line_to(cr, 64, 94);
        cairo_line_to(cr, 72, 84);
        setColour(cr, t.second);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    arms(true);

    // Head.
    cairo_new_path(cr);
    if (p.facing == PersonPose::Back) {
        if (!male) {
            // These are the proportions of the long hair in paintHead, so her outline stays the
            // same when she turns round.
            roundedRect(cr, kHeadX - kHeadR * 1.05, kHeadY - kHeadR * 0.6, kHeadR * 2.1,
                        kHeadR * 1.75, kHeadR * 0.8);
            fillFlat(cr, hair);
            outline(cr);
            cairo_new_path(cr);
        }
        circle(cr, kHeadX, kHeadY, kHeadR);
        fillFlat(cr, hair);
        outline(cr);
        cairo_new_path(cr);
        accessory(cr, type, male, kHeadX, kHeadY, kHeadR, true);
    } else if (side) {
        // Drawn facing right; facing left is its mirror image.
        const double r = kHeadR;
        cairo_save(cr);
        // The side head is drawn around its own centre so that a scale of -1 in x can flip it in
        // place. The eye at 0.5 r lands at x 79.5 when he looks right and at 48.5 when he looks
        // left.
        cairo_translate(cr, kHeadX, kHeadY);
        cairo_scale(cr, dir, 1);
        if (!male) {  // long hair falls behind
            roundedRect(cr, -r * 1.08, -r * 0.6, r * 1.5, r * 1.7, r * 0.7);
            fillFlat(cr, hair);
            outline(cr);
            cairo_new_path(cr);
        }
        circle(cr, 0, 0, r);
        fillFlat(cr, skin);
        outline(cr);
        cairo_new_path(cr);
        // A cap of hair over the top and the back of the head.
        cairo_arc_negative(cr, 0, 0, r, -M_PI * 0.22, -M_PI * 1.3);
        // The arc has run from the forehead over the top and down to the nape, at about (-0.59 r,
        // 0.81 r). From here the edge goes up the back of the head, then forward past the temple
        // to the brow, close to where the arc began.
        cairo_line_to(cr, -r * 0.92, r * 0.35);
        cairo_curve_to(cr, -r * 0.45, r * 0.25, -r * 0.3, -r * 0.3, r * 0.05, -r * 0.42);
        cairo_curve_to(cr, r * 0.35, -r * 0.5, r * 0.6, -r * 0.5, r * 0.8, -r * 0.62);
        cairo_close_path(cr);
        fillFlat(cr, hair);
        outline(cr, 1.8);
        cairo_new_path(cr);
        // One eye looking ahead, a cheek and a smile.
        ellipse(cr, r * 0.5, r * 0.05, r * 0.09, r * 0.13);
        fillFlat(cr, kInk);
        cairo_new_path(cr);
        ellipse(cr, r * 0.4, r * 0.38, r * 0.13, r * 0.08);
        setColour(cr, hex(0xFF7F7F), 0.45);
        cairo_fill(cr);
        cairo_move_to(cr, r * 0.5, r * 0.5);
        cairo_curve_to(cr, r * 0.6, r * 0.6, r * 0.72, r * 0.56, r * 0.8, r * 0.44);
        setColour(cr, kInk);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_restore(cr);
        // Needs the figure's own coordinates again, hence the restore before it. The accessory is
        // not mirrored with the head: the tip of the pointed hat bends to the right in both side
        // views.
        accessory(cr, type, male, kHeadX, kHeadY, kHeadR, false);
    } else {
        paintHead(cr, type, male, kHeadX, kHeadY, kHeadR, p.mood);
    }
    cairo_restore(cr);
}

// Draws one animation frame of a type in a pose, stretched to w by h. The switch turns pose and
// frame into a PersonPose; a pose without a case leaves the picture empty. The joined, entering
// and leaving poses ignore frame and look the same in each one.
void paintCharacterFrame(cairo_t* cr, int type, int pose, int frame, double w, double h) {
    cairo_save(cr);
    cairo_scale(cr, w / kCharacterW1, h / kCharacterH1);
    // Shrunk about the feet so that tall hats and ears stay inside the frame.
    cairo_translate(cr, 64, 152);
    // For the male's pointed hat, with its tip at y -8, this gives 152 - 160 * 0.86, or 14.4,
    // which is inside the frame and leaves some room for the bob.
    cairo_scale(cr, 0.86, 0.86);
    cairo_translate(cr, -64, -152);
    PersonPose p;
    // One walking cycle of four frames: a stride, legs together, the opposite stride, legs
    // together. The body rises by 3 when the legs pass each other. The modulo below repeats the
    // cycle, so frame 5 looks like frame 1; frame must not be negative.
    const double phase[4] = {1, 0, -1, 0};
    const double bob[4] = {0, -3, 0, -3};
    switch (pose) {
        case kStand:
            // Gives -0.5, -2, -0.5 and 1 for frames 0 to 3, a slow breath. The eyes close on the
            // last frame, when the body is lowest.
            p.bob = -std::sin(frame * M_PI / 2) * 1.5 - 0.5;
            p.mood = frame == 3 ? 5 : 0;
            paintPerson(cr, type, true, p);
            break;
        case kWalkUp:
        case kWalkDown:
        case kWalkLeft:
        case kWalkRight:
            p.facing = pose == kWalkUp     ? PersonPose::Back
                       : pose == kWalkDown ? PersonPose::Front
                       : pose == kWalkLeft ? PersonPose::Left
                                           : PersonPose::Right;
            p.legPhase = phase[frame % 4];
            // The opposite sign makes the arms swing against the legs.
            p.armSwing = -phase[frame % 4];
            p.bob = bob[frame % 4];
            paintPerson(cr, type, true, p);
            break;
        case kFly: {
            p.armsUp = true;
            // The body hovers 6 units up and moves through -6, -3, -6 and -9. The shadow is drawn
            // outside the pose's transform and stays on the ground, which makes the height
            // visible.
            p.bob = -6 + std::sin(frame * M_PI / 2) * 3;
            p.lean = std::sin(frame * M_PI / 2) * 0.12;
            p.legPhase = 0.4;
            paintPerson(cr, type, true, p);
            // Little wind strokes below.
            cairo_new_path(cr);
            for (int i = 0; i < 3; ++i) {
                // The strokes climb 3 units a frame and start again at 150 after the fourth. The
                // added i staggers them: frame 0 has them at 150, 147 and 144, frame 3 at 141, 150
                // and 147.
                const double x = 44 + i * 20, y = 150 - (frame + i) % 4 * 3;
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x, y + 8);
            }
            setColour(cr, {1, 1, 1}, 0.8);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            break;
        }
        case kJoined: {
            // Both partners, hand in hand, a little smaller so they fit the male's frame.
            PersonPose m;
            m.mood = 3;
            cairo_save(cr);
            // With x scaled by 0.78 her middle lands at x 48, and his, shifted by 30 instead of
            // -2, at 80. Their ground lines both come to y 146. He is drawn second and covers her
            // where they touch.
            cairo_translate(cr, -2, 20);
            cairo_scale(cr, 0.78, 0.84);
            paintPerson(cr, type, false, m);
            cairo_restore(cr);
            cairo_save(cr);
            cairo_translate(cr, 30, 20);
            cairo_scale(cr, 0.78, 0.84);
            paintPerson(cr, type, true, m);
            cairo_restore(cr);
            // Back in the coordinates of the whole frame, so the joined arm keeps its full width
            // and bridges the space between the two bodies.
            limb(cr, 68, 116, 78, 116, 6, theme(type).skinMale);
            heartPath(cr, 64, 18, 26);
            fillFlat(cr, hex(0xFF5C8A));
            strokeFlat(cr, {1, 1, 1}, 2);
            break;
        }
        case kInUp:
        case kInDown:
        case kInLeft:
        case kInRight:
        case kOutUp:
        case kOutDown:
        case kOutLeft:
        case kOutRight: {
            // Relies on the order of the pose constants: the four In poses come before the four
            // Out poses, and both groups run up, down, left, right. The distance from the first of
            // a group then gives the direction.
            const bool in = pose <= kInRight;
            const int d = (pose - (in ? kInUp : kOutUp));
            p.facing = d == 0   ? PersonPose::Back
                       : d == 1 ? PersonPose::Front
                       : d == 2 ? PersonPose::Left
                                : PersonPose::Right;
            if (in) {  // squeezed as he slips inside
                p.squashX = 0.82;
                p.squashY = 1.08;
                // Negative angles tip the head to the left, so he leans the way he is going; up
                // and down have no lean.
                p.lean = d == 2 ? -0.15 : d == 3 ? 0.15 : 0;
            } else {  // stretched as he pops out
                p.squashX = 1.1;
                p.squashY = 0.92;
                p.armsUp = true;
            }
            paintPerson(cr, type, true, p);
            cairo_new_path(cr);
            for (int i = 0; i < 4; ++i) {
                // Four stars stand a quarter turn apart on a circle of radius 52 around the body.
                // On entering the ring is turned by 0.4 radians, so the two effects differ.
                const double a = i * M_PI / 2 + (in ? 0.4 : 0);
                starPath(cr, 64 + std::cos(a) * 52, 90 + std::sin(a) * 52, 7, 3, 4);
            }
            setColour(cr, hex(0xFFE27A));
            cairo_fill(cr);
            break;
        }
        case kFemale:
            p.lean = std::sin(frame * M_PI / 2) * 0.04;
            // She blinks on frame 2 and the standing male on frame 3, so a couple at the same
            // frame number does not blink together.
            p.mood = frame == 2 ? 5 : 0;
            p.bob = frame % 2 == 0 ? 0 : -1;
            paintPerson(cr, type, false, p);
            break;
    }
    cairo_restore(cr);
}

// Unlike paintCharacterFrame, keeps the figure's proportions: the smaller of the two scales is
// used, the spare width is split between both sides and the feet go to the bottom. In a frame
// twice as wide as the figure needs, s comes from the height and half a figure's width stays free
// on either side.
void paintTitleCharacter(cairo_t* cr, int titlePose, int frame, double w, double h) {
    cairo_save(cr);
    const double s = std::min(w / kCharacterW1, h / kCharacterH1);
    cairo_translate(cr, (w - kCharacterW1 * s) / 2, h - kCharacterH1 * s);
    cairo_scale(cr, s, s);
    PersonPose p;
    const int type = kTitleCoupleType;
    switch (titlePose) {
        case kTitleRun: {
            p.facing = PersonPose::Right;
            // Six frames make one full turn of 60 degrees each. On frames 0 and 3 the sine is 0
            // and the body is lowest; on the others it is about 0.87 either way, which lifts the
            // body by about 5.2 and swings the legs by about 14.
            const double a = frame * 2 * M_PI / 6;
            p.legPhase = std::sin(a) * 1.6;
            p.armSwing = -std::sin(a) * 1.4;
            p.bob = -std::abs(std::sin(a)) * 6;
            p.lean = 0.12;
            paintPerson(cr, type, true, p);
            break;
        }
        case kTitleTired: {
            p.lean = 0.18;
            p.mood = 4;
            // A positive bob sinks the body, and squashY presses it down further about the feet,
            // which gives the slumped, panting look.
            p.bob = 4 + std::sin(frame * M_PI / 2) * 1.5;
            p.squashY = 0.95 + std::sin(frame * M_PI / 2) * 0.02;
            paintPerson(cr, type, true, p);
            cairo_new_path(cr);
            // Drawn after paintPerson has restored the context, so the drop falls straight down, 2
            // units a frame, whatever the body does.
            ellipse(cr, 98, 40 + frame * 2, 4, 6);  // a drop of sweat
            setColour(cr, hex(0x7EC8F0));
            cairo_fill(cr);
            break;
        }
        case kTitleFemale:
            p.mood = frame == 3 ? 5 : 3;
            p.lean = std::sin(frame * M_PI / 2) * 0.05;
            paintPerson(cr, type, false, p);
            break;
        case kTitleFly:
            // Passing the base size makes the inner scale 1, so the fit worked out above still
            // holds. The shrink to 0.86 does apply, which makes the flying figure smaller than in
            // the other title poses.
            paintCharacterFrame(cr, type, kFly, frame, kCharacterW1, kCharacterH1);
            break;
    }
    cairo_restore(cr);
}

// Paints her portrait on a white disc. drawFrame passes the frame number as mood, so the order of
// the frames is the order of the moods in eyes.
void paintFace(cairo_t* cr, int type, int mood, double w, double h) {
    // The face sits on the left of the patience slot; the bar fills the right part.
    const double r = std::min(w * 0.3, h * 0.36);
    cairo_new_path(cr);
    // The disc's left edge stays 2 units from the frame for any size. With w 100 and h 50, r is 18
    // and the disc runs from x 2 to x 40. The head is a little smaller and sits 6 units lower,
    // which leaves room for the accessory.
    circle(cr, r + 3, h / 2 + 2, r + 1);
    setColour(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
    paintHead(cr, type, false, r + 3, h / 2 + 8, r * 0.84, mood);
}

void paintCharWin(cairo_t* cr, int type, double w, double h) {
    cairo_new_path(cr);
    circle(cr, w / 2, h / 2, std::min(w, h) / 2 - 1);
    fillFlat(cr, {1, 1, 1}, 0.9);
    strokeFlat(cr, hex(0xF2A65A), 2.5);
    cairo_new_path(cr);
    const double r = h * 0.2;
    // The heads stand 0.16 w to either side of the middle. In a square of 100 the centres are 32
    // apart and the radii are 20, so the faces overlap by 8 and his, drawn second, lies in front.
    // Mood 3 gives both heart eyes.
    paintHead(cr, type, false, w * 0.34, h * 0.58, r, 3);
    paintHead(cr, type, true, w * 0.66, h * 0.58, r, 3);
    heartPath(cr, w / 2, h * 0.2, w * 0.2);
    fillFlat(cr, hex(0xFF5C8A));
}

}  // namespace assetgen
