#include "platform/display/TurnedBlit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "Canvas.h"
#include "platform/display/PixelBlend.h"

namespace platform::display {
namespace {

// Pixels of a picture or a frame, RGBA bytes without padding.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    Picture(int w, int h) : width(w), height(h), rgba(std::size_t(w) * h * 4) {}
    std::uint8_t* at(int x, int y) { return &rgba[(std::size_t(y) * width + x) * 4]; }
    const std::uint8_t* at(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
};

constexpr std::uint8_t kCodeBlue = 77;

// A picture whose every texel `fill(x, y, texel)` sets.
template <class Fill>
Picture filledPicture(int width, int height, Fill fill) {
    Picture p(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            fill(x, y, p.at(x, y));
        }
    }
    return p;
}

// Every texel opaque and telling where it lies: red its column, green its row.
Picture codedPicture(int width, int height) {
    return filledPicture(width, height, [](int x, int y, std::uint8_t* t) {
        t[0] = std::uint8_t(x), t[1] = std::uint8_t(y), t[2] = kCodeBlue, t[3] = 255;
    });
}

// Texels of every kind: clear, opaque and translucent, in runs and alone.
Picture mixedPicture(int width, int height) {
    return filledPicture(width, height, [](int x, int y, std::uint8_t* t) {
        t[0] = std::uint8_t(x * 9 + y), t[1] = std::uint8_t(y * 7), t[2] = std::uint8_t(x * y);
        const int band = (x + 2 * y) / 5 % 4;
        t[3] = band == 0 ? 0 : band == 1 ? 255 : band == 2 ? std::uint8_t(40 + x * y % 200) : 255;
        if ((x * 31 + y * 17) % 23 == 0) {
            t[3] = std::uint8_t(x * 13 % 256);
        }
    });
}

// A frame of colours and opacities that vary from pixel to pixel.
Picture background(int width, int height) {
    return filledPicture(width, height, [](int x, int y, std::uint8_t* q) {
        q[0] = std::uint8_t(200 + x % 7), q[1] = std::uint8_t(150 + y % 5), q[2] = 200,
        q[3] = std::uint8_t(255 - (x + y) % 3 * 60);
    });
}

// `picture` drawn by blitTurned over `frame`, cut to `area` (the whole frame when empty).
Picture drawnTurned(const Picture& picture, SDL_Rect src, SDL_Rect dst, double degrees,
                    Picture frame, SDL_Rect area = {}, OpaqueTexels* runs = nullptr) {
    if (area.w == 0 && area.h == 0) {
        area = {0, 0, frame.width, frame.height};
    }
    blitTurned({picture.rgba.data(), picture.width * 4, src, dst, degrees, runs},
               {frame.rgba.data(), frame.width * 4, area});
    return frame;
}

// What SDL's software renderer draws over `frame`; `draw` is given the renderer and the
// picture's texture, blended normally with the nearest texel.
template <typename Draw>
Picture drawnBySdl(const Picture& picture, Picture frame, Draw draw) {
    testing_display::Canvas canvas(frame.width, frame.height);
    SDL_Renderer* r = canvas.renderer();
    SDL_Texture* below = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           frame.width, frame.height);
    SDL_UpdateTexture(below, nullptr, frame.rgba.data(), frame.width * 4);
    SDL_SetTextureBlendMode(below, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r, below, nullptr, nullptr);
    SDL_Texture* texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             picture.width, picture.height);
    SDL_UpdateTexture(texture, nullptr, picture.rgba.data(), picture.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    draw(r, texture);
    frame.rgba = canvas.pixels();
    SDL_DestroyTexture(texture);
    SDL_DestroyTexture(below);
    return frame;
}

// The picture turned clockwise by `quarters` quarter turns and enlarged `scale` times, texel
// for texel.
Picture turnedTexels(const Picture& p, int quarters, int scale) {
    const bool across = quarters % 2 == 0;
    Picture turned((across ? p.width : p.height) * scale, (across ? p.height : p.width) * scale);
    for (int y = 0; y < turned.height; ++y) {
        for (int x = 0; x < turned.width; ++x) {
            const int tx = x / scale, ty = y / scale;
            int sx = tx, sy = ty;
            switch (quarters % 4) {
                case 1:
                    sx = ty, sy = p.height - 1 - tx;
                    break;
                case 2:
                    sx = p.width - 1 - tx, sy = p.height - 1 - ty;
                    break;
                case 3:
                    sx = p.width - 1 - ty, sy = tx;
                    break;
                default:
                    break;
            }
            std::memcpy(turned.at(x, y), p.at(sx, sy), 4);
        }
    }
    return turned;
}

std::size_t differingPixels(const Picture& a, const Picture& b) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        n += std::memcmp(&a.rgba[i], &b.rgba[i], 4) != 0;
    }
    return n;
}

// Where a pixel's centre lies in the turned rectangle `dst`, in its pixels: (0, 0) its top-left
// corner before the turn.
struct Local {
    double x, y;
};
Local localOf(int px, int py, const SDL_Rect& dst, double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    const double dx = px + 0.5 - (dst.x + dst.w / 2.0), dy = py + 0.5 - (dst.y + dst.h / 2.0);
    return {dst.w / 2.0 + std::cos(a) * dx + std::sin(a) * dy,
            dst.h / 2.0 - std::sin(a) * dx + std::cos(a) * dy};
}

// How far a point lies from the rectangle's border, inside or out.
double fromBorder(Local p, const SDL_Rect& dst) {
    const double inside = std::min({p.x, dst.w - p.x, p.y, dst.h - p.y});
    if (inside >= 0) {
        return inside;
    }
    const double outX = std::max({-p.x, p.x - dst.w, 0.0}),
                 outY = std::max({-p.y, p.y - dst.h, 0.0});
    return std::hypot(outX, outY);
}

// Unturned, or turned by quarter turns onto whole pixels, a picture shows exactly what SDL's
// upright blit of its texels (turned, and enlarged texel for texel) shows: every texel in its
// place, clear ones leaving the pixel, translucent ones blended; texel by texel and by runs.
TEST(TurnedBlit, UnturnedOrByQuarterTurnsGivesAnUprightBlitsPixels) {
    const Picture atlas = mixedPicture(24, 16);
    const SDL_Rect src{3, 2, 10, 6};
    Picture picture(src.w, src.h);
    for (int y = 0; y < src.h; ++y) {
        std::memcpy(picture.at(0, y), atlas.at(src.x, src.y + y), std::size_t(src.w) * 4);
    }
    struct Case {
        double degrees;
        int quarters;
        int scale;
    };
    for (const Case& c : {Case{0, 0, 1}, Case{90, 1, 1}, Case{180, 2, 1}, Case{270, 3, 1},
                          Case{-90, 3, 1}, Case{360, 0, 1}, Case{0, 0, 2}, Case{90, 1, 2}}) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, scaled by " << c.scale);
        const int w = src.w * c.scale, h = src.h * c.scale;
        const SDL_Rect dst{20 - w / 2, 16 - h / 2, w, h};
        const Picture turned = turnedTexels(picture, c.quarters, c.scale);
        const SDL_Rect upright{20 - turned.width / 2, 16 - turned.height / 2, turned.width,
                               turned.height};
        const Picture want = drawnBySdl(
            turned, background(40, 32),
            [&](SDL_Renderer* r, SDL_Texture* t) { SDL_RenderCopy(r, t, nullptr, &upright); });
        EXPECT_EQ(
            differingPixels(drawnTurned(atlas, src, dst, c.degrees, background(40, 32)), want), 0u);
        OpaqueTexels runs(atlas.width, atlas.height);
        EXPECT_EQ(differingPixels(
                      drawnTurned(atlas, src, dst, c.degrees, background(40, 32), {}, &runs), want),
                  0u)
            << "by runs";
    }
}

// Each pixel whose centre lies inside the turned rectangle shows the texel its centre falls on,
// turned either way, by any angle, scaled, from part of a larger picture, of odd sizes; only
// centres within a hair of a texel's side may tip either way.
TEST(TurnedBlit, EachPixelShowsTheTexelUnderItsCentre) {
    const Picture atlas = codedPicture(90, 60);
    struct Case {
        double degrees;
        SDL_Rect src, dst;
    };
    for (const Case& c :
         {Case{1.8, {0, 0, 90, 60}, {15, 30, 90, 60}},
          Case{-1.85, {4, 6, 61, 41}, {30, 40, 61, 41}},
          Case{0.01, {4, 6, 60, 40}, {30, 40, 60, 40}}, Case{10, {10, 4, 64, 48}, {28, 36, 64, 48}},
          Case{33, {4, 6, 60, 40}, {30, 40, 60, 40}}, Case{135, {0, 0, 90, 60}, {15, 30, 90, 60}},
          Case{-100, {10, 4, 64, 48}, {28, 36, 64, 48}},
          Case{-20, {4, 6, 60, 40}, {20, 35, 81, 53}},
          Case{1.8, {4, 6, 60, 40}, {40, 45, 37, 29}}}) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, " << c.src.w << "x" << c.src.h
                                        << " to " << c.dst.w << "x" << c.dst.h);
        const Picture below = background(120, 120);
        const Picture drawn = drawnTurned(atlas, c.src, c.dst, c.degrees, below);
        const double scaleX = double(c.src.w) / c.dst.w, scaleY = double(c.src.h) / c.dst.h;
        int shown = 0, wrong = 0;
        for (int y = 0; y < below.height; ++y) {
            for (int x = 0; x < below.width; ++x) {
                const Local l = localOf(x, y, c.dst, c.degrees);
                const double u = l.x * scaleX, v = l.y * scaleY;
                auto nearSide = [](double t) { return std::fabs(t - std::round(t)) < 1e-6; };
                if (nearSide(u) || nearSide(v)) {
                    continue;
                }
                const bool inside = u > 0 && v > 0 && u < c.src.w && v < c.src.h;
                const std::uint8_t* p = drawn.at(x, y);
                if (!inside) {
                    wrong += std::memcmp(p, below.at(x, y), 4) != 0;
                    continue;
                }
                ++shown;
                wrong += p[0] != c.src.x + int(u) || p[1] != c.src.y + int(v) || p[2] != kCodeBlue;
            }
        }
        EXPECT_GT(shown, c.dst.w * c.dst.h * 9 / 10);
        EXPECT_EQ(wrong, 0);
    }
}

// SDL's own turned copy samples its own way, about half a pixel off the pixels' centres: most
// pixels show a texel beside the one here, but none further off, and the two cover the same
// pixels but for some along the picture's edges.
TEST(TurnedBlit, StaysWithinATexelOfSdlsTurnedCopy) {
    const Picture atlas = codedPicture(90, 60);
    struct Case {
        double degrees;
        SDL_Rect src;
    };
    for (const Case& c :
         {Case{1.8, {0, 0, 90, 60}}, Case{-1.8, {4, 6, 60, 40}}, Case{1.85, {10, 4, 64, 48}},
          Case{10, {0, 0, 90, 60}}, Case{33, {4, 6, 60, 40}}, Case{135, {0, 0, 90, 60}},
          Case{-100, {10, 4, 64, 48}}}) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, " << c.src.w << "x" << c.src.h);
        const SDL_Rect dst{60 - c.src.w / 2, 60 - c.src.h / 2, c.src.w, c.src.h};
        const Picture below = background(120, 120);
        const Picture ours = drawnTurned(atlas, c.src, dst, c.degrees, below);
        const Picture sdl = drawnBySdl(atlas, below, [&](SDL_Renderer* r, SDL_Texture* t) {
            const SDL_Point centre{dst.w / 2, dst.h / 2};
            SDL_RenderCopyEx(r, t, &c.src, &dst, c.degrees, &centre, SDL_FLIP_NONE);
        });
        int coveredByUs = 0, coveredBySdl = 0, apart = 0, offEdge = 0;
        for (int y = 0; y < below.height; ++y) {
            for (int x = 0; x < below.width; ++x) {
                const std::uint8_t* p = ours.at(x, y);
                const std::uint8_t* q = sdl.at(x, y);
                const bool byUs = p[2] == kCodeBlue, bySdl = q[2] == kCodeBlue;
                coveredByUs += byUs;
                coveredBySdl += bySdl;
                if (byUs && bySdl) {
                    apart += std::abs(p[0] - q[0]) > 1 || std::abs(p[1] - q[1]) > 1;
                } else if (byUs != bySdl) {
                    offEdge += fromBorder(localOf(x, y, dst, c.degrees), dst) > 1.0;
                }
            }
        }
        EXPECT_EQ(apart, 0);
        EXPECT_EQ(offEdge, 0);
        EXPECT_NEAR(coveredByUs, c.src.w * c.src.h, c.src.w + c.src.h);
        EXPECT_NEAR(coveredBySdl, coveredByUs, (c.src.w + c.src.h) / 2);
    }
}

// Cut to its area, a picture writes nothing outside it: not where it hangs over the area's sides
// nor past the frame's edges, and inside it the same pixels as uncut; texel by texel and by runs.
TEST(TurnedBlit, WritesNothingOutsideItsArea) {
    const Picture picture = mixedPicture(40, 30);
    // The frame is the middle of a larger picture, whose border shows stray writes.
    constexpr int kBorder = 8, kWidth = 64, kHeight = 48;
    struct Case {
        const char* name;
        SDL_Rect dst;
        SDL_Rect area;
    };
    for (const Case& c :
         {Case{"OverTheAreasSides", {12, 9, 40, 30}, {20, 14, 20, 16}},
          Case{"OverTheFramesTopLeft", {-15, -10, 40, 30}, {0, 0, kWidth, kHeight}},
          Case{"OverTheFramesBottomRight", {40, 30, 40, 30}, {0, 0, kWidth, kHeight}},
          Case{"LargerThanTheArea", {-20, -20, 120, 90}, {10, 10, 30, 20}},
          Case{"BesideTheArea", {0, 0, 40, 30}, {50, 36, 14, 12}},
          Case{"EmptyArea", {12, 9, 40, 30}, {20, 14, 0, 16}}}) {
        for (double degrees : {1.85, -20.0}) {
            for (bool byRuns : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << c.name << " " << degrees << (byRuns ? " by runs" : ""));
                const Picture whole = background(kWidth + 2 * kBorder, kHeight + 2 * kBorder);
                OpaqueTexels runs(picture.width, picture.height);
                const SDL_Rect src{0, 0, picture.width, picture.height};
                const SDL_Rect inWhole{c.dst.x + kBorder, c.dst.y + kBorder, c.dst.w, c.dst.h};
                const Picture uncut = drawnTurned(picture, src, inWhole, degrees, whole);
                Picture cut = whole;
                blitTurned({picture.rgba.data(), picture.width * 4, src, c.dst, degrees,
                            byRuns ? &runs : nullptr},
                           {cut.at(kBorder, kBorder), cut.width * 4, c.area});
                int stray = 0, wrong = 0, drawn = 0;
                for (int y = 0; y < whole.height; ++y) {
                    for (int x = 0; x < whole.width; ++x) {
                        const int fx = x - kBorder, fy = y - kBorder;
                        const bool inside = fx >= c.area.x && fx < c.area.x + c.area.w &&
                                            fy >= c.area.y && fy < c.area.y + c.area.h;
                        const std::uint8_t* want = inside ? uncut.at(x, y) : whole.at(x, y);
                        const bool same = std::memcmp(cut.at(x, y), want, 4) == 0;
                        (inside ? wrong : stray) += !same;
                        drawn += inside && std::memcmp(want, whole.at(x, y), 4) != 0;
                    }
                }
                EXPECT_EQ(stray, 0);
                EXPECT_EQ(wrong, 0);
                if (std::string(c.name) != "BesideTheArea" && std::string(c.name) != "EmptyArea") {
                    EXPECT_GT(drawn, 0) << "something must show in the area";
                }
            }
        }
    }
}

// Each texel is blended over the pixel below exactly as an upright blit blends it (see
// blendRowOver): a clear one leaves it, an opaque one replaces it, others are mixed as blendOver
// mixes them. The pixels outside the turned rectangle are left as they were.
TEST(TurnedBlit, BlendsEachTexelOverThePixelBelowAsBlendOverDoes) {
    for (std::uint8_t alpha : {0, 1, 127, 128, 254, 255}) {
        for (double degrees : {1.8, 33.0}) {
            for (bool byRuns : {false, true}) {
                SCOPED_TRACE(testing::Message() << int(alpha) << " over, " << degrees << " degrees"
                                                << (byRuns ? " by runs" : ""));
                Picture picture(16, 12);
                for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
                    picture.rgba[i] = 250, picture.rgba[i + 1] = 90, picture.rgba[i + 2] = 10;
                    picture.rgba[i + 3] = alpha;
                }
                OpaqueTexels runs(picture.width, picture.height);
                const SDL_Rect src{0, 0, 16, 12}, dst{8, 10, 16, 12};
                const Picture below = background(32, 32);
                const Picture drawn =
                    drawnTurned(picture, src, dst, degrees, below, {}, byRuns ? &runs : nullptr);
                int shown = 0, wrong = 0;
                for (int y = 0; y < 32; ++y) {
                    for (int x = 0; x < 32; ++x) {
                        const Local l = localOf(x, y, dst, degrees);
                        std::uint8_t want[4];
                        std::memcpy(want, below.at(x, y), 4);
                        // Clear of the edge, where the rounding of either way may tip it.
                        const double edge = fromBorder(l, dst);
                        if (edge < 1e-3) {
                            continue;
                        }
                        if (l.x > 0 && l.x < dst.w && l.y > 0 && l.y < dst.h) {
                            blendRowOver(picture.at(0, 0), want, 1);
                            ++shown;
                        }
                        wrong += std::memcmp(drawn.at(x, y), want, 4) != 0;
                    }
                }
                EXPECT_GT(shown, 150);
                EXPECT_EQ(wrong, 0);
            }
        }
    }
}

// Drawing by runs of texels (skipping clear ones, copying opaque ones) changes no pixel, turned
// either way, slightly scaled, from part of a larger picture.
TEST(TurnedBlit, DrawingByRunsOfTexelsGivesTheSamePixels) {
    const Picture atlas = mixedPicture(100, 70);
    struct Case {
        double degrees;
        SDL_Rect src, dst;
    };
    for (const Case& c :
         {Case{1.85, {0, 0, 100, 70}, {10, 12, 100, 70}},
          Case{-1.85, {7, 5, 60, 50}, {-9, 30, 60, 50}},
          Case{0.3, {7, 5, 60, 50}, {30, 20, 60, 50}},
          Case{-6.5, {0, 0, 100, 70}, {10, 12, 100, 70}}, Case{3, {7, 5, 60, 50}, {30, 20, 64, 52}},
          Case{-2, {7, 5, 60, 50}, {30, 20, 57, 48}}}) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, " << c.dst.w << "x" << c.dst.h);
        OpaqueTexels runs(atlas.width, atlas.height);
        const Picture below = background(120, 100);
        const Picture each = drawnTurned(atlas, c.src, c.dst, c.degrees, below);
        EXPECT_EQ(
            differingPixels(drawnTurned(atlas, c.src, c.dst, c.degrees, below, {}, &runs), each),
            0u);
        EXPECT_NE(differingPixels(each, below), 0u);
    }
}

}  // namespace
}  // namespace platform::display
