#pragma once

#include <cairo.h>

#include <string>

#include "platform/texture/Image.h"

// A cairo drawing surface of a fixed size that hands back its pixels as a straight-alpha Image.

namespace assetgen {

class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return mCr; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }

    platform::Image toImage() const;
    // Draws an image (straight alpha) with its top-left corner at (x, y) at the given scale.
    void drawImage(const platform::Image& image, double x, double y, double scale = 1.0) const;

  private:
    int mWidth;
    int mHeight;
    cairo_surface_t* mSurface;
    cairo_t* mCr;
};

// The display font, loaded once per thread (cairo font faces are not shared between threads).
// setFontFile must be called before any text is drawn.
void setFontFile(const std::string& regular, const std::string& bold);
cairo_font_face_t* displayFont(bool bold = true);

}  // namespace assetgen
