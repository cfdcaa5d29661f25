/*
 * Checks hand-written pixel blending and blitting against a reference, demanding equal bytes and
 * not merely similar colours. The row functions are first held against their single-texel forms,
 * then against SDL drawing the same texels on a canvas. The blit tests then go up a level, from
 * blitTexels writing into a plain byte buffer to whole quads sent through SdlRenderBackend. Each
 * comparison gives both sides the same starting pixels, since blending depends on what is already
 * there. The source pictures are computed or come from a fixed seed, so a failure repeats.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

#include "Canvas.h"
#include "platform/display/DirectBlit.h"
#include "platform/display/PixelBlend.h"
#include "platform/display/SdlRenderBackend.h"

namespace platform::display {
namespace {

// Every translucent alpha over a spread of colours: eight or four at a time as one at a time.
// Rows of other lengths leave texels for the four-at-a-time and one-at-a-time tails.
TEST(PixelBlend, TranslucentRowsBlendAsSingleTexels) {
    // The lengths reach the different tails: 13 is 8 + 4 + 1, 7 is 4 + 3, and 3 never fills a
    // group of four. At 254 texels one row holds each alpha from 1 to 254 once.
    for (int length : {1, 3, 4, 7, 8, 13, 254}) {
        std::vector<std::uint8_t> texels(std::size_t(length) * 4), pixels(texels.size());
        for (int shift = 0; shift < 256; shift += 5) {
            for (int i = 0; i < length; ++i) {
                for (int c = 0; c < 4; ++c) {
                    // The casts wrap modulo 256 on purpose of the pattern: the step per texel
                    // differs by channel, 5 to 8 here and 11 down to 8 for the pixels, so swapped
                    // channels or texels would change the result.
                    texels[i * 4 + c] = std::uint8_t(i * (c + 5) + shift * 3 + c * 71);
                    pixels[i * 4 + c] = std::uint8_t(i * (11 - c) + shift * 7 + c * 13);
                }
                // Alpha stays within 1 to 254, because this row function is tested for translucent
                // texels alone. With shift 0, texel 253 gets 254; with shift 255, texel 0 gets 1 +
                // 255 % 254 = 2.
                texels[i * 4 + 3] = std::uint8_t(1 + (i + shift) % 254);
            }
            // The expected row is copied before blending, as both blendOver and
            // blendTranslucentRow change their destination in place.
            std::vector<std::uint8_t> want = pixels;
            for (int i = 0; i < length; ++i) {
                blendOver(&texels[i * 4], &want[i * 4]);
            }
            blendTranslucentRow(texels.data(), pixels.data(), length);
            ASSERT_EQ(pixels, want) << length << " texels, shift " << shift;
        }
    }
}

// Tinted texels and one colour, eight or four at a time, blend as single texels do; rows of
// other lengths leave texels for the four-at-a-time and one-at-a-time tails.
TEST(PixelBlend, TintedRowsAndColourRowsBlendAsSingleTexels) {
    for (int length : {1, 3, 4, 7, 8, 13, 254}) {
        std::vector<std::uint8_t> texels(std::size_t(length) * 4), pixels(texels.size());
        // Steps of 15 land exactly on 255, so the tint's opacity runs from 0 to 255 with both ends
        // included, while its red runs the other way.
        for (int shift = 0; shift < 256; shift += 15) {
            for (int i = 0; i < length * 4; ++i) {
                // Here i counts bytes, not texels, so alpha follows the same pattern as the
                // colours and is not kept off 0 or 255.
                texels[i] = std::uint8_t(i * 29 + shift * 3);
                pixels[i] = std::uint8_t(i * 13 + shift * 7 + 5);
            }
            const Tint tint{std::uint8_t(255 - shift), 255, std::uint8_t(shift),
                            std::uint8_t(shift)};
            // Two copies are taken and pixels itself stays untouched, because the one-colour half
            // below starts again from the same background.
            std::vector<std::uint8_t> want = pixels, got = pixels;
            for (int i = 0; i < length; ++i) {
                // The single-texel path has two steps, tinting the texel and then blending the
                // premultiplied result; blendTintedRow must round as these two do together.
                blendPremultiplied(tinted(&texels[i * 4], tint), &want[i * 4]);
            }
            blendTintedRow(texels.data(), tint, got.data(), length);
            ASSERT_EQ(got, want) << length << " tinted texels, shift " << shift;

            // A fill has the same colour at each pixel, so its premultiplied form is worked out
            // once and then shared by the single-pixel loop and the row function.
            const TintedTexel colour = fillColour(tint);
            want = pixels;
            got = pixels;
            for (int i = 0; i < length; ++i) {
                blendPremultiplied(colour, &want[i * 4]);
            }
            blendColourRow(colour, got.data(), length);
            ASSERT_EQ(got, want) << length << " pixels of one colour, shift " << shift;
        }
    }
}

// Every texel opacity over every destination value, each channel, for tints of several colours
// and opacities: tinted blits drawn normally or added, and filled rectangles, as SDL draws them.
TEST(PixelBlend, TintedBlitsAddedBlitsAndFillsFollowSdlsRules) {
    // The square gives texel opacity one column per value, 0 to 255, and lets the rows vary the
    // colours, so one picture covers all pairs of opacity and destination value.
    constexpr int kSide = 256;
    std::vector<std::uint8_t> texels(kSide * kSide * 4), pixels(texels.size());
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            std::uint8_t* t = &texels[(y * kSide + x) * 4];
            std::uint8_t* p = &pixels[(y * kSide + x) * 4];
            for (int c = 0; c < 3; ++c) {
                // The channels sit 85 apart, so a row tests three different values: row 200 gives
                // 200, 29 and 114 after wrapping.
                t[c] = std::uint8_t(y + 85 * c);
                // Within a column x is fixed, and as 7 is odd, y * 7 takes each byte value exactly
                // once over 256 rows. Every opacity therefore meets every destination value in
                // each channel.
                p[c] = std::uint8_t(y * 7 + x + 40 * c);
            }
            t[3] = std::uint8_t(x);
            p[3] = std::uint8_t(y);
        }
    }
    // The tints include opacity at its near ends, 1 and 254, full opacity with a colour change, a
    // channel tinted to 0, and white that merely fades.
    for (const Tint tint : {Tint{255, 255, 255, 153}, Tint{128, 255, 64, 153}, Tint{0, 9, 250, 1},
                            Tint{255, 255, 255, 254}, Tint{77, 200, 13, 255}}) {
        for (SDL_BlendMode mode : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD}) {
            for (bool fill : {false, true}) {
                // blendColourRow takes no blend mode, so an added fill has nothing here to be
                // compared with.
                if (fill && mode == SDL_BLENDMODE_ADD) {
                    continue;
                }
                SCOPED_TRACE(testing::Message()
                             << "tint " << int(tint.r) << " " << int(tint.g) << " " << int(tint.b)
                             << " " << int(tint.a) << (fill ? " fill" : "")
                             << (mode == SDL_BLENDMODE_ADD ? " added" : ""));
                testing_display::Canvas sdl(kSide, kSide);
                SDL_Renderer* r = sdl.renderer();
                SDL_Texture* texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32,
                                                         SDL_TEXTUREACCESS_STATIC, kSide, kSide);
                SDL_UpdateTexture(texture, nullptr, pixels.data(), kSide * 4);
                // Blending is off for this first copy, so the background arrives on the canvas
                // with its own alpha and colours unchanged. With blending on, SDL's starting
                // pixels would no longer equal the bytes in want.
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
                SDL_RenderCopy(r, texture, nullptr, nullptr);
                // The same texture now takes the texels to be drawn. The background is already
                // drawn by the copy before, and SDL carries out queued copies of a texture before
                // it updates it.
                SDL_UpdateTexture(texture, nullptr, texels.data(), kSide * 4);
                std::vector<std::uint8_t> want = pixels;
                if (fill) {
                    SDL_SetRenderDrawBlendMode(r, mode);
                    SDL_SetRenderDrawColor(r, tint.r, tint.g, tint.b, tint.a);
                    SDL_RenderFillRect(r, nullptr);
                    // The rows lie in the buffer without padding, so the whole square can be
                    // passed as a single row of 65536 pixels.
                    blendColourRow(fillColour(tint), want.data(), kSide * kSide);
                } else {
                    SDL_SetTextureBlendMode(texture, mode);
                    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
                    SDL_SetTextureAlphaMod(texture, tint.a);
                    SDL_RenderCopy(r, texture, nullptr, nullptr);
                    // Tint and opacity are set on the texture in both modes; the mode alone
                    // decides which row function SDL's result is held against.
                    if (mode == SDL_BLENDMODE_ADD) {
                        addTintedRow(texels.data(), tint, want.data(), kSide * kSide);
                    } else {
                        blendTintedRow(texels.data(), tint, want.data(), kSide * kSide);
                    }
                }
                SDL_DestroyTexture(texture);
                EXPECT_EQ(testing_display::differingBytes(sdl.pixels(), want), 0u);
            }
        }
    }
}

// The byte-for-byte comparisons in these tests rest on the canvas having a software renderer. A
// null renderer must be answered with false.
TEST(PixelBlend, OnlyASoftwareRendererBlendsAsItsOwnRule) {
    testing_display::Canvas canvas(4, 4);
    EXPECT_TRUE(blendsLikeSoftwareRenderer(canvas.renderer()));
    EXPECT_FALSE(blendsLikeSoftwareRenderer(nullptr));
}

// A 40 x 30 picture of clear, opaque and translucent runs of random lengths.
std::vector<std::uint8_t> patchyTexels(int width, int height) {
    // The standard fixes the numbers mt19937 gives for a seed, and they are reduced with % and
    // casts instead of a distribution, whose results may differ between libraries. The picture is
    // thus the same wherever the test runs.
    std::mt19937 random(7);
    std::vector<std::uint8_t> texels(std::size_t(width) * height * 4);
    for (std::size_t i = 0; i < texels.size();) {
        // Kind 0 is clear, 1 opaque and 2 translucent, in runs of 1 to 9 texels. Neighbouring runs
        // may be of the same kind and so join into a longer one.
        const int kind = int(random() % 3), run = 1 + int(random() % 9);
        // n counts texels while i counts bytes. A run may carry on into the next row, and the
        // second condition cuts the last run at the end of the picture.
        for (int n = 0; n < run && i < texels.size(); ++n, i += 4) {
            for (int c = 0; c < 3; ++c) {
                // Clear texels get random colours too, so blending that lets any of a clear
                // texel's colour through shows up, and a plain copy has to carry that colour over.
                texels[i + c] = std::uint8_t(random());
            }
            texels[i + 3] = kind == 0 ? 0 : kind == 1 ? 255 : std::uint8_t(1 + random() % 254);
        }
    }
    return texels;
}

// Blits drawn into the pixels directly match SDL's own blits of the same texels byte for byte:
// blended or copied, from a part of the picture, reaching beyond the frame on each side, and
// cut to a clip.
TEST(DirectBlit, DrawsWhatSdlsBlitDraws) {
    constexpr int kWidth = 40, kHeight = 30, kFrame = 64;
    const std::vector<std::uint8_t> texels = patchyTexels(kWidth, kHeight);
    struct Case {
        const char* name;
        SDL_Rect src;
        SDL_Point at;
        SDL_Rect clip;  // empty: none
    };
    // A clip of zero width stands for no clip; the test on c.clip.w below relies on it.
    const SDL_Rect none{0, 0, 0, 0};
    for (bool blend : {true, false}) {
        // At (-13, -8) the 40 x 30 picture keeps its last 27 columns and 22 rows; at (50, 45) a 30
        // x 25 part keeps its first 14 and 19. The clip at (17, 12) leaves 9 x 28 pixels, starting
        // from texel (7, 2). In the last case the clip ends at 5 and the picture begins at 10, so
        // the frame must stay as it was.
        for (const Case& c :
             {Case{"Whole", {0, 0, kWidth, kHeight}, {5, 9}, none},
              Case{"Part", {7, 4, 21, 17}, {30, 2}, none},
              Case{"BeyondTheTopLeft", {0, 0, kWidth, kHeight}, {-13, -8}, none},
              Case{"BeyondTheBottomRight", {3, 2, 30, 25}, {50, 45}, none},
              Case{"Clipped", {0, 0, kWidth, kHeight}, {10, 10}, {17, 12, 9, 30}},
              Case{"ClippedAway", {0, 0, kWidth, kHeight}, {10, 10}, {0, 0, 5, 5}}}) {
            SCOPED_TRACE(testing::Message() << c.name << (blend ? " blended" : " copied"));
            testing_display::Canvas sdl(kFrame, kFrame);
            // The background is itself translucent, so the alpha a blit leaves in the frame is
            // compared along with the colours.
            SDL_SetRenderDrawColor(sdl.renderer(), 90, 60, 200, 120);
            SDL_RenderClear(sdl.renderer());
            // The cleared frame is read back before SDL draws on it, which gives the direct blit
            // the very bytes SDL starts from.
            std::vector<std::uint8_t> pixels = sdl.pixels();

            SDL_Texture* texture = SDL_CreateTexture(sdl.renderer(), SDL_PIXELFORMAT_RGBA32,
                                                     SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
            SDL_UpdateTexture(texture, nullptr, texels.data(), kWidth * 4);
            SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            const SDL_Rect dst{c.at.x, c.at.y, c.src.w, c.src.h};
            SDL_Rect area{0, 0, kFrame, kFrame};
            // SDL keeps the clip as renderer state, while blitTexels takes it as the area it may
            // write to; without a clip that area is the whole frame.
            if (c.clip.w > 0) {
                SDL_RenderSetClipRect(sdl.renderer(), &c.clip);
                area = c.clip;
            }
            SDL_RenderCopy(sdl.renderer(), texture, &c.src, &dst);
            SDL_DestroyTexture(texture);

            // The object is built for the picture's size and handed over by pointer, so it has to
            // outlive the call. A new one for each case keeps the cases independent of their
            // order.
            OpaqueTexels runs(kWidth, kHeight);
            // Row lengths are given in bytes: 160 for the picture and 256 for the frame.
            blitTexels({texels.data(), kWidth * 4, &runs}, c.src, {pixels.data(), kFrame * 4, area},
                       dst, blend);
            EXPECT_EQ(testing_display::differingBytes(pixels, sdl.pixels()), 0u);
        }
    }
}

// Quads drawn through the backend into a frame it draws into directly show what SDL's own blits
// and fills show of them, byte for byte: tinted pictures drawn normally or added, as they are,
// from a part of the texture, reaching beyond the frame, cut by a clip, and enlarged or shrunk
// taking the nearest texel; a single-coloured part enlarged, smoothed or not, also where it is
// cut; added untinted pictures; and filled rectangles, translucent, opaque and plain. Those that
// the backend leaves to SDL (scaled and cut, scaled and smoothed) must look the same as well.
TEST(DirectBlit, TintedAddedScaledAndFilledQuadsShowWhatSdlDraws) {
    constexpr int kWidth = 40, kHeight = 30, kFrame = 64;
    std::vector<std::uint8_t> texels = patchyTexels(kWidth, kHeight);
    // A part of one colour and opacity, as a cover cut from an atlas is.
    const SDL_Rect one{30, 20, 6, 5};
    // This overwrites part of the random picture. Opacity 230 keeps the part translucent, so
    // enlarging it still has to blend with what lies below.
    for (int y = one.y; y < one.y + one.h; ++y) {
        for (int x = one.x; x < one.x + one.w; ++x) {
            std::uint8_t* t = &texels[(std::size_t(y) * kWidth + x) * 4];
            t[0] = 20, t[1] = 40, t[2] = 60, t[3] = 230;
        }
    }
    struct Case {
        const char* name;
        SDL_Rect src;  // empty: a fill
        SDL_Rect dst;
        Rgba8 colour;
        BlendMode blend = BlendMode::Normal;
        bool smoothing = false;
        SDL_Rect clip{0, 0, 0, 0};  // empty: none
    };
    // tint changes the channels unequally and has opacity 153 / 255 = 0.6; faded leaves the
    // colours alone and lowers the opacity to about 0.3.
    const Rgba8 tint{128, 255, 64, 153}, faded{255, 255, 255, 77}, white{};
    const SDL_Rect fill{0, 0, 0, 0};
    // The scaled cases avoid whole factors: 15 x 11 texels on 55 x 47 pixels is about 3.67 across
    // and 4.27 down. Texels then cover unequal numbers of pixels, and a sampling position that is
    // slightly off picks other texels.
    const Case cases[] = {
        {"Tinted", {0, 0, kWidth, kHeight}, {5, 9, kWidth, kHeight}, tint},
        {"FadedPart", {7, 4, 21, 17}, {30, 2, 21, 17}, faded},
        {"TintedBeyondTheTopLeft", {0, 0, kWidth, kHeight}, {-13, -8, kWidth, kHeight}, tint},
        {"TintedClipped",
         {0, 0, kWidth, kHeight},
         {10, 10, kWidth, kHeight},
         tint,
         BlendMode::Normal,
         false,
         {17, 12, 9, 30}},
        {"Added", {0, 0, kWidth, kHeight}, {30, 40, kWidth, kHeight}, white, BlendMode::Add},
        {"TintedAdded", {3, 2, 30, 25}, {5, 5, 30, 25}, tint, BlendMode::Add},
        {"TintedEnlarged", {3, 2, 15, 11}, {2, 3, 55, 47}, tint},
        {"TintedShrunk", {0, 0, kWidth, kHeight}, {9, 7, 23, 13}, faded},
        {"TintedEnlargedAndAdded", {3, 2, 15, 11}, {2, 3, 55, 47}, tint, BlendMode::Add},
        {"TintedEnlargedAndClipped",
         {3, 2, 15, 11},
         {2, 3, 55, 47},
         tint,
         BlendMode::Normal,
         false,
         {17, 12, 9, 30}},
        {"TintedEnlargedBeyondTheFrame", {3, 2, 15, 11}, {20, 30, 55, 47}, tint},
        {"TintedEnlargedSmoothly", {3, 2, 15, 11}, {2, 3, 55, 47}, tint, BlendMode::Normal, true},
        {"Enlarged", {3, 2, 15, 11}, {2, 3, 55, 47}, white},
        {"Shrunk", {0, 0, kWidth, kHeight}, {9, 7, 23, 13}, white},
        {"EnlargedSmoothly", {3, 2, 15, 11}, {2, 3, 55, 47}, white, BlendMode::Normal, true},
        {"ShrunkSmoothly", {0, 0, kWidth, kHeight}, {9, 7, 23, 13}, white, BlendMode::Normal, true},
        {"FadedShrunkSmoothly",
         {0, 0, kWidth, kHeight},
         {9, 7, 23, 13},
         faded,
         BlendMode::Normal,
         true},
        {"TintedEnlargedSmoothlyAndAdded",
         {3, 2, 15, 11},
         {2, 3, 55, 47},
         tint,
         BlendMode::Add,
         true},
        {"EnlargedSmoothlyAndClipped",
         {3, 2, 15, 11},
         {2, 3, 55, 47},
         white,
         BlendMode::Normal,
         true,
         {17, 12, 9, 30}},
        // Within the texture's own size, so that the second time draws from a scaled copy.
        {"EnlargedSmoothlyBeyondTheFrame",
         {3, 2, 15, 11},
         {-7, 50, 30, 22},
         white,
         BlendMode::Normal,
         true},
        {"TintedEnlargedSmoothlyBeyondTheFrameAndClipped",
         {3, 2, 15, 11},
         {40, -9, 30, 22},
         tint,
         BlendMode::Normal,
         true,
         {45, 0, 10, 10}},
        {"ShrunkSmoothlyBeyondTheFrameAndAdded",
         {0, 0, kWidth, kHeight},
         {50, 50, 23, 13},
         tint,
         BlendMode::Add,
         true},
        {"OneColourEnlarged", one, {0, 0, kFrame, kFrame}, faded},
        {"OneColourEnlargedAndClipped",
         one,
         {0, 0, kFrame, kFrame},
         tint,
         BlendMode::Normal,
         false,
         {3, 17, 41, 2}},
        {"OneColourEnlargedBeyondTheFrame", one, {-9, 20, kFrame, kFrame}, faded},
        {"OneColourEnlargedSmoothly", one, {0, 0, kFrame, kFrame}, faded, BlendMode::Normal, true},
        {"TranslucentFill", fill, {3, 4, 50, 40}, {200, 30, 90, 141}},
        {"OpaqueFill", fill, {-3, 4, 50, 90}, {200, 30, 90, 255}},
        {"PlainFill", fill, {8, 9, 20, 20}, {200, 30, 90, 141}, BlendMode::None},
        {"ClippedFill",
         fill,
         {3, 4, 50, 40},
         {10, 230, 90, 99},
         BlendMode::Normal,
         false,
         {17, 12, 9, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool isFill = c.src.w == 0;
        const SDL_BlendMode mode = c.blend == BlendMode::Add    ? SDL_BLENDMODE_ADD
                                   : c.blend == BlendMode::None ? SDL_BLENDMODE_NONE
                                                                : SDL_BLENDMODE_BLEND;
        // Clearing replaces the pixels whatever the blend mode or clip. Both canvases go through
        // this helper, so they start from the same translucent background.
        auto background = [](SDL_Renderer* r) {
            SDL_SetRenderDrawColor(r, 90, 60, 200, 120);
            SDL_RenderClear(r);
        };
        testing_display::Canvas sdl(kFrame, kFrame);
        background(sdl.renderer());
        if (c.clip.w > 0) {
            SDL_RenderSetClipRect(sdl.renderer(), &c.clip);
        }
        SDL_Texture* texture = SDL_CreateTexture(sdl.renderer(), SDL_PIXELFORMAT_RGBA32,
                                                 SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
        SDL_UpdateTexture(texture, nullptr, texels.data(), kWidth * 4);
        if (isFill) {
            // A fill takes its blend mode and colour from the renderer, whereas a picture takes
            // them from its texture, so the two branches set different state for the same case.
            SDL_SetRenderDrawBlendMode(sdl.renderer(), mode);
            SDL_SetRenderDrawColor(sdl.renderer(), c.colour.r, c.colour.g, c.colour.b, c.colour.a);
            SDL_RenderFillRect(sdl.renderer(), &c.dst);
        } else {
            SDL_SetTextureBlendMode(texture, mode);
            SDL_SetTextureScaleMode(texture,
                                    c.smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            SDL_SetTextureColorMod(texture, c.colour.r, c.colour.g, c.colour.b);
            SDL_SetTextureAlphaMod(texture, c.colour.a);
            SDL_RenderCopy(sdl.renderer(), texture, &c.src, &c.dst);
        }
        SDL_DestroyTexture(texture);

        // The backend draws on a canvas of its own. Locals are destroyed in reverse order, so the
        // picture goes before the backend, and the backend before the canvas whose renderer it
        // uses.
        testing_display::Canvas direct(kFrame, kFrame);
        SdlRenderBackend backend(direct.renderer());
        std::unique_ptr<BackendTexture> picture =
            backend.createTexture(platform::Image{kWidth, kHeight, texels});
        const float left = float(c.dst.x), top = float(c.dst.y);
        const float right = float(c.dst.x + c.dst.w), bottom = float(c.dst.y + c.dst.h);
        // Texture coordinates are fractions of the whole texture. For FadedPart, columns 7 to 28
        // of 40 become 0.175 to 0.7. A fill has an empty source, so its coordinates are all 0.
        const float u0 = float(c.src.x) / kWidth, v0 = float(c.src.y) / kHeight;
        const float u1 = float(c.src.x + c.src.w) / kWidth;
        const float v1 = float(c.src.y + c.src.h) / kHeight;
        // The corners run top left, top right, bottom left, bottom right, and the indices join
        // them into two triangles that share the diagonal from top right to bottom left.
        const Vertex quad[4] = {{left, top, c.colour, u0, v0},
                                {right, top, c.colour, u1, v0},
                                {left, bottom, c.colour, u0, v1},
                                {right, bottom, c.colour, u1, v1}};
        const int indices[6] = {0, 1, 2, 1, 3, 2};
        // Twice: a scaled picture may be drawn from a copy the second time.
        for (int time = 1; time <= 2; ++time) {
            // The frame is cleared before each of the two draws; otherwise the second would blend
            // over the first and could not match SDL's single draw.
            background(direct.renderer());
            if (c.clip.w > 0) {
                backend.pushClip(
                    {float(c.clip.x), float(c.clip.y), float(c.clip.w), float(c.clip.h)});
            }
            backend.drawTriangles({isFill ? nullptr : picture.get(), c.blend, c.smoothing, 0, {}},
                                  quad, indices);
            // Each push is matched by a pop within the same pass, so no clip is left behind for
            // the next one.
            if (c.clip.w > 0) {
                backend.popClip();
            }
            EXPECT_EQ(testing_display::differingBytes(direct.pixels(), sdl.pixels()), 0u)
                << "drawn " << time << " times";
        }
    }
}

// Under the opaque core of a picture drawn later, what the pictures and fills before it would
// draw is left out: the frame is what SDL draws of them all, its rim and clear corner showing
// what lies below. The later picture is drawn at its own size, and shrunk smoothly from a copy.
TEST(DirectBlit, WhatALaterOpaqueCoreCoversIsLeftOutWithTheSamePixels) {
    constexpr int kWidth = 40, kHeight = 30, kFrame = 64, kSide = 36;
    const std::vector<std::uint8_t> under = patchyTexels(kWidth, kHeight);
    // Opaque within a translucent rim four texels wide, with a clear corner.
    std::vector<std::uint8_t> cover(std::size_t(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            std::uint8_t* t = &cover[(std::size_t(y) * kSide + x) * 4];
            // This is the distance to the nearest side, 0 on the outermost texels.
            const int edge = std::min({x, y, kSide - 1 - x, kSide - 1 - y});
            t[0] = std::uint8_t(x * 7), t[1] = std::uint8_t(y * 5), t[2] = 99;
            // The rim's opacity rises inwards through 60, 100, 140 and 180, then 255 from distance
            // 4 on. Texel (5, 0) is clear, (6, 0) has 60 and (4, 4) has 255. Where x + y < 6 the
            // smaller of the two is at most 2, so the clear corner stays inside the rim and the
            // opaque block is 28 x 28.
            t[3] = x + y < 6 ? 0 : edge < 4 ? std::uint8_t(60 + edge * 40) : 255;
        }
    }
    struct Draw {
        bool fill;
        bool isCover;
        SDL_Rect src;
        SDL_Rect dst;
        Rgba8 colour;
        bool smoothing = false;
    };
    const Rgba8 white{}, tint{128, 255, 64, 153};
    // The first rectangle has the cover's own size and the second shrinks 36 x 36 to 32 x 30; the
    // width alone tells them apart below.
    for (const SDL_Rect coverAt : {SDL_Rect{10, 12, kSide, kSide}, SDL_Rect{12, 10, 32, 30}}) {
        const bool scaled = coverAt.w != kSide;
        SCOPED_TRACE(scaled ? "shrunk smoothly" : "at its own size");
        // The order is the painting order. The cover is entry 4, a number used again below for the
        // warm-up, the core and the cover's position, so an entry added before it shifts all of
        // these. The last picture is painted over the cover and must not be left out.
        const Draw draws[] = {
            {true, false, {}, {0, 0, kFrame, kFrame}, {200, 30, 90, 141}},
            {false, false, {0, 0, kWidth, kHeight}, {5, 9, kWidth, kHeight}, white},
            {false, false, {3, 2, 15, 11}, {2, 3, 55, 47}, tint},
            {false, false, {0, 0, kWidth, kHeight}, {9, 7, 23, 13}, white, true},
            {false, true, {0, 0, kSide, kSide}, coverAt, white, scaled},
            {false, false, {7, 4, 21, 17}, {20, 20, 21, 17}, white},
        };
        testing_display::Canvas sdl(kFrame, kFrame);
        SDL_Texture* underTexture = SDL_CreateTexture(sdl.renderer(), SDL_PIXELFORMAT_RGBA32,
                                                      SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
        SDL_UpdateTexture(underTexture, nullptr, under.data(), kWidth * 4);
        SDL_Texture* coverTexture = SDL_CreateTexture(sdl.renderer(), SDL_PIXELFORMAT_RGBA32,
                                                      SDL_TEXTUREACCESS_STATIC, kSide, kSide);
        SDL_UpdateTexture(coverTexture, nullptr, cover.data(), kSide * 4);
        // SDL draws the entire list with nothing left out, which is the frame the backend has to
        // reproduce.
        for (const Draw& d : draws) {
            if (d.fill) {
                SDL_SetRenderDrawBlendMode(sdl.renderer(), SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(sdl.renderer(), d.colour.r, d.colour.g, d.colour.b,
                                       d.colour.a);
                SDL_RenderFillRect(sdl.renderer(), &d.dst);
                continue;
            }
            SDL_Texture* t = d.isCover ? coverTexture : underTexture;
            // The texture's state is set afresh for each draw, because the same texture comes back
            // with another tint and sampling.
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, d.smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            SDL_SetTextureColorMod(t, d.colour.r, d.colour.g, d.colour.b);
            SDL_SetTextureAlphaMod(t, d.colour.a);
            SDL_RenderCopy(sdl.renderer(), t, &d.src, &d.dst);
        }
        SDL_DestroyTexture(underTexture);
        SDL_DestroyTexture(coverTexture);

        testing_display::Canvas direct(kFrame, kFrame);
        SdlRenderBackend backend(direct.renderer());
        std::unique_ptr<BackendTexture> underPicture =
            backend.createTexture(platform::Image{kWidth, kHeight, under});
        std::unique_ptr<BackendTexture> coverPicture =
            backend.createTexture(platform::Image{kSide, kSide, cover});
        // The cover and the picture under it differ in size, so the texture coordinates are
        // divided by the size of the one being drawn.
        const auto quadOf = [&](const Draw& d, Vertex(&quad)[4]) {
            const float w = d.isCover ? kSide : kWidth, h = d.isCover ? kSide : kHeight;
            const float left = float(d.dst.x), top = float(d.dst.y);
            const float right = float(d.dst.x + d.dst.w), bottom = float(d.dst.y + d.dst.h);
            const float u0 = float(d.src.x) / w, v0 = float(d.src.y) / h;
            const float u1 = float(d.src.x + d.src.w) / w, v1 = float(d.src.y + d.src.h) / h;
            quad[0] = {left, top, d.colour, u0, v0};
            quad[1] = {right, top, d.colour, u1, v0};
            quad[2] = {left, bottom, d.colour, u0, v1};
            quad[3] = {right, bottom, d.colour, u1, v1};
        };
        // A state made here has position 0 and no covers, which suits the warm-up and the question
        // for the core; the final loop fills in both.
        const auto stateOf = [&](const Draw& d) {
            return DrawState{d.fill      ? nullptr
                             : d.isCover ? coverPicture.get()
                                         : underPicture.get(),
                             BlendMode::Normal,
                             d.smoothing,
                             0,
                             {}};
        };
        const int indices[6] = {0, 1, 2, 1, 3, 2};
        Vertex quad[4];
        // A scaled copy of the cover is made once its size has been asked for twice.
        for (int time = 0; time < 2 && scaled; ++time) {
            quadOf(draws[4], quad);
            backend.drawTriangles(stateOf(draws[4]), quad, indices);
        }
        // The warm-up draws left the cover in the frame, so it is wiped before the draws that are
        // compared.
        direct.clear();
        quadOf(draws[4], quad);
        // The core is asked for after the warm-up, with the same state and quad the cover is later
        // drawn with. The assertion stops the test if there is none, since the value is
        // dereferenced next.
        const std::optional<PixelRect> core = backend.opaqueCore(stateOf(draws[4]), quad);
        ASSERT_TRUE(core);
        // A core as wide as the cover would take in the translucent rim, and what shows through
        // the rim would then be missing. At its own size, at most 28 of the 36 columns can be
        // opaque.
        EXPECT_LT(core->right - core->left, coverAt.w);
        // Positions count indices, six to a quad, so entry 4 stands at 24. The four draws before
        // it have positions 0, 6, 12 and 18 and may skip the pixels under the core; the cover at
        // 24 and the picture at 30 must be drawn in full.
        const LaterCover covers[] = {{4 * 6, *core}};
        for (std::size_t i = 0; i < std::size(draws); ++i) {
            quadOf(draws[i], quad);
            DrawState state = stateOf(draws[i]);
            state.position = i * 6;
            // Every draw is given the same list, the cover itself and the one after it included,
            // so it is the position that must tell the backend whether a cover comes later.
            state.covers = covers;
            backend.drawTriangles(state, quad, indices);
        }
        EXPECT_EQ(testing_display::differingBytes(direct.pixels(), sdl.pixels()), 0u);
    }
}

}  // namespace
}  // namespace platform::display
