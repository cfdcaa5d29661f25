#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

// Shared drawing vocabulary: colours, rounded shapes with soft shading, and text in the display
// font. Every picture is built from these so the screens share one look.

namespace assetgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb hex(std::uint32_t rgb);
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double t);  // towards white
Rgb darker(Rgb c, double t);   // towards black

void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A heart whose bounding box is centred at (cx, cy) with the given width.
void heartPath(cairo_t* cr, double cx, double cy, double w);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points);

// Fills the current path with a top-to-bottom gradient between two colours.
void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, bool preserve = false);
// Fills the current path flat and keeps it.
void fillFlat(cairo_t* cr, Rgb c, double alpha = 1.0);
void strokeFlat(cairo_t* cr, Rgb c, double width, double alpha = 1.0);

// A soft rounded panel: drop shadow, gradient body, a lighter top sheen and a darker rim.
void softPanel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb body,
               double shadow = 4.0);

// Text in the display font, centred on (cx, cy), shrunk to fit maxWidth when given.
void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fill,
          double maxWidth = 0, bool bold = true);
// The same with a soft outline around the letters.
void outlinedText(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fill,
                  Rgb rim, double rimWidth, double maxWidth = 0);
// Left-aligned text with its baseline at (x, y).
void textAt(cairo_t* cr, const std::string& s, double x, double y, double size, Rgb fill,
            bool bold = false);
double textWidth(cairo_t* cr, const std::string& s, double size, bool bold = true);

// A small deterministic random source for scattering decorations.
class Rng {
  public:
    explicit Rng(std::uint32_t seed) : mState(seed * 2654435761u + 1) {}
    double next();  // 0..1
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

  private:
    std::uint32_t mState;
};

}  // namespace assetgen
