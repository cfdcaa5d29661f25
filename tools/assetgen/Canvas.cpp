/*
 * Converts between cairo's premultiplied 32-bit pixels and the straight-alpha RGBA bytes of an
 * Image, and supplies the font faces for text. drawImage() multiplies alpha in before cairo
 * composites a picture, and toImage() divides it out again. The font file names are shared by the
 * whole process, while the opened faces belong to one thread and are loaded on its first call to
 * displayFont().
 */
#include "Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace assetgen {

Canvas::Canvas(int width, int height)
    : mWidth(width),
      mHeight(height),
      mSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      mCr(cairo_create(mSurface)) {}

Canvas::~Canvas() {
    cairo_destroy(mCr);
    cairo_surface_destroy(mSurface);
}

platform::Image Canvas::toImage() const {
    // Cairo may hold back drawing, so it must be flushed before the pixels are read directly.
    cairo_surface_flush(mSurface);
    platform::Image img;
    img.width = mWidth;
    img.height = mHeight;
    img.rgba.resize(std::size_t(mWidth) * mHeight * 4);
    const unsigned char* data = cairo_image_surface_get_data(mSurface);
    const int stride = cairo_image_surface_get_stride(mSurface);
    for (int y = 0; y < mHeight; ++y) {
        // Rows are stepped by cairo's stride in bytes, which may exceed width * 4; the output rows
        // are packed tightly.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        std::uint8_t* out = &img.rgba[std::size_t(y) * mWidth * 4];
        for (int x = 0; x < mWidth; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            unsigned r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            // Undoes the premultiplication with rounding: alpha 128 and red 64 give (64 * 255 +
            // 64) / 128 = 128. Alpha 0 is left out to avoid dividing by zero, and at 255 the
            // values are already straight.
            if (a != 0 && a != 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            // A component larger than its alpha would come out above 255 and wrap round in the
            // cast, hence the cap.
            out[x * 4 + 0] = std::uint8_t(r > 255 ? 255 : r);
            out[x * 4 + 1] = std::uint8_t(g > 255 ? 255 : g);
            out[x * 4 + 2] = std::uint8_t(b > 255 ? 255 : b);
            out[x * 4 + 3] = std::uint8_t(a);
        }
    }
    return img;
}

void Canvas::drawImage(const platform::Image& image, double x, double y, double scale) const {
    cairo_surface_t* src =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    unsigned char* data = cairo_image_surface_get_data(src);
    const int stride = cairo_image_surface_get_stride(src);
    for (int py = 0; py < image.height; ++py) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(py) * stride);
        const std::uint8_t* in = &image.rgba[std::size_t(py) * image.width * 4];
        for (int px = 0; px < image.width; ++px) {
            const unsigned a = in[px * 4 + 3];
            // Rounding down keeps each component no larger than alpha, as premultiplied pixels
            // require: 200 at alpha 128 becomes 100.
            const unsigned r = in[px * 4] * a / 255, g = in[px * 4 + 1] * a / 255,
                           b = in[px * 4 + 2] * a / 255;
            row[px] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // Tells cairo that the pixels were written without its knowledge, so that it does not use
    // stale contents.
    cairo_surface_mark_dirty(src);
    // Save and restore protect the caller's transform and source. The current path is not part of
    // that state, so a path left pending by the caller would be filled along with the rectangle.
    cairo_save(mCr);
    cairo_translate(mCr, x, y);
    cairo_scale(mCr, scale, scale);
    cairo_set_source_surface(mCr, src, 0, 0);
    // Edge pixels repeat outwards, as they do in an atlas, so scaled pictures keep crisp edges.
    cairo_pattern_set_extend(cairo_get_source(mCr), CAIRO_EXTEND_PAD);
    cairo_rectangle(mCr, 0, 0, image.width, image.height);
    cairo_fill(mCr);
    cairo_restore(mCr);
    cairo_surface_destroy(src);
}

namespace {

// Read when a thread first asks for a face; changing the names later does not affect faces that
// thread has already loaded. There is no lock, so set them before other threads draw.
std::string gRegularFile;
std::string gBoldFile;

// One FreeType library and its faces per thread, released with the thread.
class ThreadFonts {
  public:
    ThreadFonts() {
        if (FT_Init_FreeType(&mLibrary) != 0) {
            std::fprintf(stderr, "assetgen: FreeType did not start\n");
            std::exit(1);
        }
        mRegular = load(gRegularFile);
        mBold = load(gBoldFile);
    }
    ~ThreadFonts() {
        cairo_font_face_destroy(mRegular);
        cairo_font_face_destroy(mBold);
        // The faces may still be referenced by cairo's font cache; FreeType goes with the process.
    }
    cairo_font_face_t* face(bool bold) const { return bold ? mBold : mRegular; }

  private:
    cairo_font_face_t* load(const std::string& file) {
        FT_Face face = nullptr;
        if (FT_New_Face(mLibrary, file.c_str(), 0, &face) != 0) {
            std::fprintf(stderr, "assetgen: cannot open font %s\n", file.c_str());
            std::exit(1);
        }
        cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
        static const cairo_user_data_key_t key{};
        // Ties the FreeType face to the cairo face: it is closed only when cairo drops its last
        // reference, which can be after the destructor above has run. The key is identified by its
        // address and so must be static.
        cairo_font_face_set_user_data(cf, &key, face,
                                      [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
        return cf;
    }

    FT_Library mLibrary = nullptr;
    cairo_font_face_t* mRegular = nullptr;
    cairo_font_face_t* mBold = nullptr;
};

}  // namespace

void setFontFile(const std::string& regular, const std::string& bold) {
    gRegularFile = regular;
    gBoldFile = bold;
}

// The returned face is borrowed from the thread's ThreadFonts; callers must not destroy it.
cairo_font_face_t* displayFont(bool bold) {
    thread_local ThreadFonts fonts;
    return fonts.face(bold);
}

}  // namespace assetgen
