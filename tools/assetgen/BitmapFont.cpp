#include "BitmapFont.h"

#include <cmath>
#include <vector>

#include "Atlas.h"
#include "Canvas.h"
#include "Draw.h"
#include "Files.h"
#include "Palette.h"

namespace assetgen {

namespace {

constexpr double kNarrow = 0.86;
// A line's height as a share of the size. The game's fields of fixed size hold one line of 45
// units at size 35 (the hint counter) and of 57 at size 40 (the victory score), and a line that
// is taller than its field is not drawn; the figures and their rims fit in this share.
constexpr double kLineShare = 1.25;

struct Glyph {
    int code = 0;
    int xOffset = 0;
    int yOffset = 0;
    int advance = 0;
};

}  // namespace

BuiltFont buildFont(const FontSpec& spec) {
    const double size = spec.size;
    const double rim = size * 0.09;
    const int pad = int(std::ceil(rim)) + 2;
    // Font metrics, measured once on a scratch canvas.
    // Glyphs are narrowed a little so that seven-character scores fit the HUD's boxes.
    cairo_matrix_t narrow;
    cairo_matrix_init_scale(&narrow, size * kNarrow, size);
    Canvas scratch(8, 8);
    cairo_t* m = scratch.cr();
    cairo_set_font_face(m, displayFont(true));
    cairo_set_font_matrix(m, &narrow);
    cairo_font_extents_t fe;
    cairo_font_extents(m, &fe);
    const int base = int(std::ceil(fe.ascent)) + pad;
    const int lineHeight = int(std::lround(size * kLineShare));

    // Dimbo_w is white on a brown rim (over the yellow hint button); the other face is a warm
    // orange on a white rim, which reads on the cream frames of the HUD and the victory panel.
    const Rgb fill = spec.style == 0 ? Rgb{1, 1, 1} : hex(0xF08A24);
    const Rgb rimColour = spec.style == 0 ? hex(0x5A3A22) : hex(0xFFFFFF);
    const Rgb shade = spec.style == 0 ? hex(0xE8E0D6) : hex(0xC4501A);

    std::vector<NamedImage> images;
    std::vector<Glyph> glyphs;
    for (int code = kFontFirstChar; code <= kFontLastChar; ++code) {
        const std::string s(1, char(code));
        cairo_text_extents_t ext;
        cairo_text_extents(m, s.c_str(), &ext);
        Glyph g;
        g.code = code;
        g.advance = int(std::lround(ext.x_advance + rim * 0.6));
        const int w = code == ' ' ? 1 : int(std::ceil(ext.width)) + 2 * pad;
        const int h = code == ' ' ? 1 : int(std::ceil(ext.height)) + 2 * pad;
        g.xOffset = int(std::floor(ext.x_bearing)) - pad;
        g.yOffset = base + int(std::floor(ext.y_bearing)) - pad;
        Canvas c(w, h);
        if (code != ' ') {
            cairo_t* cr = c.cr();
            cairo_set_font_face(cr, displayFont(true));
            cairo_set_font_matrix(cr, &narrow);
            cairo_move_to(cr, pad - std::floor(ext.x_bearing), pad - std::floor(ext.y_bearing));
            cairo_text_path(cr, s.c_str());
            setColour(cr, rimColour);
            cairo_set_line_width(cr, rim * 2);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
            cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
            cairo_pattern_add_color_stop_rgb(p, 0.3, fill.r, fill.g, fill.b);
            cairo_pattern_add_color_stop_rgb(p, 1.0, shade.r, shade.g, shade.b);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
        images.push_back({s, c.toImage()});
        glyphs.push_back(g);
    }
    BuiltAtlas packed = buildAtlas(spec.file + ".png", images);
    BuiltFont out;
    out.texture = std::move(packed.texture);
    out.xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<font>\n";
    out.xml +=
        "  <info face=\"" + xmlEscape(spec.face) + "\" size=\"" + std::to_string(spec.size) +
        "\" bold=\"1\" italic=\"0\" charset=\"\" unicode=\"1\" stretchH=\"100\" smooth=\"1\" "
        "aa=\"1\" padding=\"0,0,0,0\" spacing=\"0,0\"/>\n";
    out.xml += "  <common lineHeight=\"" + std::to_string(lineHeight) + "\" base=\"" +
               std::to_string(base) + "\" scaleW=\"" + std::to_string(out.texture.width) +
               "\" scaleH=\"" + std::to_string(out.texture.height) +
               "\" pages=\"1\" packed=\"0\"/>\n";
    out.xml +=
        "  <pages>\n    <page id=\"0\" file=\"" + xmlEscape(spec.file) + ".png\"/>\n  </pages>\n";
    out.xml += "  <chars count=\"" + std::to_string(glyphs.size()) + "\">\n";
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        out.xml += "    <char id=\"" + std::to_string(g.code) + "\" x=\"" +
                   std::to_string(packed.positions[i].first) + "\" y=\"" +
                   std::to_string(packed.positions[i].second) + "\" width=\"" +
                   std::to_string(images[i].image.width) + "\" height=\"" +
                   std::to_string(images[i].image.height) + "\" xoffset=\"" +
                   std::to_string(g.xOffset) + "\" yoffset=\"" + std::to_string(g.yOffset) +
                   "\" xadvance=\"" + std::to_string(g.advance) + "\" page=\"0\" chnl=\"15\"/>\n";
    }
    out.xml += "  </chars>\n</font>\n";
    return out;
}

}  // namespace assetgen
