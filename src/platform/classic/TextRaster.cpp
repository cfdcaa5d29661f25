/*
 * Rasterizes formatted lines into one RGBA picture of the scaled box. rasterizeText works down
 * from the top: for each line a first pass measures the runs for the total width and the greatest
 * ascent and descent, and a second draws them from the aligned start on a shared baseline. compose
 * blends each run in and drops the pixels outside the picture, so a run may start beyond its
 * edges.
 */
#include "platform/classic/TextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/classic/DeviceFonts.h"

namespace platform::classic {

namespace {

int pixelSize(const TextFormat& format, float scale) {
    return std::max(1, int(std::lround(format.size * scale)));
}

// The bytes of the first `count` characters of UTF-8 text.
std::size_t bytesOf(const std::string& text, int count) {
    std::size_t i = 0;
    for (int n = 0; n < count && i < text.size(); ++n) {
        ++i;
        // Bytes of the form 10xxxxxx continue a character and go with its first byte: a count of 1
        // on a three-byte character gives 3.
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
            ++i;
        }
    }
    return i;
}

// Lays `surface` (RGBA in memory order) over the picture at (x, y), straight alpha.
void compose(Image& image, const SDL_Surface& surface, int x, int y) {
    for (int row = 0; row < surface.h; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= image.height) {
            continue;
        }
        const auto* src = static_cast<const std::uint8_t*>(surface.pixels) + row * surface.pitch;
        for (int col = 0; col < surface.w; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= image.width) {
                continue;
            }
            const std::uint8_t* s = src + col * 4;
            const float sa = s[3] / 255.0f;
            // Skipping clear pixels also keeps outA above 0 for the division below.
            if (sa <= 0) {
                continue;
            }
            std::uint8_t* d = &image.rgba[(std::size_t(ty) * image.width + tx) * 4];
            const float da = d[3] / 255.0f;
            // Colours are weighted by their alpha and divided by the combined one. White at alpha
            // 128 over opaque black gives outA 1 and a colour of 128.
            const float outA = sa + da * (1 - sa);
            for (int c = 0; c < 3; ++c) {
                d[c] = std::uint8_t(std::lround((s[c] * sa + d[c] * da * (1 - sa)) / outA));
            }
            d[3] = std::uint8_t(std::lround(outA * 255));
        }
    }
}

struct PlacedRun {
    const TextRun* run;
    int width;
};

}  // namespace

std::optional<Image> rasterizeText(DeviceFonts& fonts, const std::vector<TextLine>& lines,
                                   const TextFormat& empty, float boxWidth, float boxHeight,
                                   float scale) {
    // Written as negated comparisons so that NaN is turned away too.
    if (!(scale > 0) || !(boxWidth > 0) || !(boxHeight > 0)) {
        return std::nullopt;
    }
    const bool anyText = std::any_of(lines.begin(), lines.end(), [](const TextLine& line) {
        return std::any_of(line.begin(), line.end(),
                           [](const TextRun& run) { return !run.text.empty(); });
    });
    if (!anyText) {
        return std::nullopt;
    }
    Image image;
    image.width = std::clamp(int(std::ceil(boxWidth * scale)), 1, kMaxTextPixels);
    image.height = std::clamp(int(std::ceil(boxHeight * scale)), 1, kMaxTextPixels);
    image.rgba.assign(std::size_t(image.width) * image.height * 4, 0);

    const int gutter = int(std::lround(kTextGutter * scale));
    const int available = image.width - 2 * gutter;
    int top = gutter;
    for (const TextLine& line : lines) {
        if (top >= image.height) {
            break;
        }
        std::vector<PlacedRun> placed;
        int ascent = 0, descent = 0, lineWidth = 0;
        auto measureFont = [&](TTF_Font* font) {
            ascent = std::max(ascent, TTF_FontAscent(font));
            // SDL_ttf reports the descent as a negative number below the baseline, hence the sign
            // change.
            descent = std::max(descent, -TTF_FontDescent(font));
        };
        for (const TextRun& run : line) {
            TTF_Font* font = fonts.font(run.format, pixelSize(run.format, scale));
            if (!font || run.text.empty()) {
                continue;
            }
            int w = 0, h = 0;
            TTF_SizeUTF8(font, run.text.c_str(), &w, &h);
            measureFont(font);
            placed.push_back({&run, w});
            lineWidth += w;
        }
        // Also reached when no run of the line has a font; the line still takes up height.
        if (placed.empty()) {
            if (TTF_Font* font = fonts.font(empty, pixelSize(empty, scale))) {
                measureFont(font);
            }
            top += ascent + descent;
            continue;
        }
        const TextAlign align = line.front().format.align;
        int x = gutter;
        // A line wider than the space gives a negative difference and starts further left: with a
        // gutter of 2, 100 available and a width of 140, centred text starts at -18 and
        // right-aligned text at -38.
        if (align == TextAlign::Center) {
            x += (available - lineWidth) / 2;
        } else if (align == TextAlign::Right) {
            x += available - lineWidth;
        }
        const int baseline = top + ascent;
        for (const PlacedRun& p : placed) {
            if (x >= image.width) {
                break;
            }
            // Fetched again: runs of one face share its style setting, and fonts may have been
            // closed while the line was measured.
            TTF_Font* font = fonts.font(p.run->format, pixelSize(p.run->format, scale));
            if (!font) {
                continue;
            }
            // Only what can show is drawn: the characters that fit, and the one cut by the edge.
            int extent = 0, count = 0;
            // With x negative the limit exceeds the picture's width, which covers the part hidden
            // on the left. If the whole run fits, count + 1 passes its end and bytesOf stops at
            // the last byte.
            TTF_MeasureUTF8(font, p.run->text.c_str(), std::max(0, image.width - x), &extent,
                            &count);
            const std::string shown = p.run->text.substr(0, bytesOf(p.run->text, count + 1));
            const std::uint32_t rgb = p.run->format.color;
            const SDL_Color color{std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8),
                                  std::uint8_t(rgb), 255};
            if (SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, shown.c_str(), color)) {
                // compose reads four bytes per pixel in the order R, G, B, A, so the surface is
                // converted first.
                if (SDL_Surface* rgba =
                        SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0)) {
                    // Smaller fonts start lower to share the baseline: with top 2 and ascents 20
                    // and 12, the runs start at rows 2 and 10.
                    compose(image, *rgba, x, baseline - TTF_FontAscent(font));
                    SDL_FreeSurface(rgba);
                }
                SDL_FreeSurface(drawn);
            }
            x += p.width;
        }
        top += ascent + descent;
    }
    return image;
}

}  // namespace platform::classic
