#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <utility>

#include "SceneFixture.h"
#include "platform/display/GpuScene.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TurnedBlit.h"
#include "platform/runtime/Log.h"

namespace platform::display {
namespace {

using testing_display::solidImage;
using testing_display::twoColourImage;

constexpr std::uint32_t kLeft = 0xFF0000, kRight = 0x0000FF;

class ImageTest : public ::testing::Test, protected testing_display::CanvasScene {
  protected:
    ImageTest() : CanvasScene(64, 64) {
        picture = scene.context().createTexture(twoColourImage(16, 8, kLeft, kRight));
    }
    // Sets the drawn rectangle and matching coordinates, as the clipped image does.
    static void clip(Image& image, float l, float t, float r, float b, float w, float h,
                     float offsetX = 0) {
        const float xs[4] = {l, r, l, r}, ys[4] = {t, t, b, b};
        for (int i = 0; i < 4; ++i) {
            image.setVertexPosition(i, xs[i], ys[i]);
            image.setTexCoords(i, (offsetX + xs[i]) / w, ys[i] / h);
        }
    }

    std::shared_ptr<Texture> picture;
};

TEST_F(ImageTest, TakesItsTexturesSizeAndTintsIt) {
    auto* image = root().addChild(std::make_unique<Image>(picture));
    EXPECT_FLOAT_EQ(image->width(), 16);
    EXPECT_FLOAT_EQ(image->height(), 8);
    image->setColor(0x00FF00);  // red times green is black; blue times green too
    auto* white = root().addChild(
        std::make_unique<Image>(scene.context().createTexture(solidImage(4, 4, 0xFFFFFF))));
    white->setPosition(30, 30);
    white->setColor(0x00FF00);
    draw();
    EXPECT_EQ(canvas.rgb(2, 2), 0u);
    EXPECT_EQ(canvas.rgb(31, 31), 0x00FF00u);
}

TEST_F(ImageTest, AClippedImageDrawsPartOfItsTextureUnstretched) {
    auto* image = root().addChild(std::make_unique<Image>(picture));
    clip(*image, 0, 0, 8, 8, 16, 8);  // the left half
    draw();
    EXPECT_EQ(canvas.rgb(1, 4), kLeft);
    EXPECT_EQ(canvas.rgb(7, 4), kLeft);
    EXPECT_EQ(canvas.rgb(9, 4), 0u);

    clip(*image, 0, 0, 0, 8, 16, 8);  // right edge at 0
    draw();
    EXPECT_EQ(canvas.rgb(1, 4), 0u);

    clip(*image, 0, 4, 16, 8, 16, 8);  // top edge moved down: lower rows only, in place
    draw();
    EXPECT_EQ(canvas.rgb(12, 2), 0u);
    EXPECT_EQ(canvas.rgb(12, 6), kRight);

    image->readjustSize();
    draw();
    EXPECT_EQ(canvas.rgb(12, 2), kRight);
}

TEST_F(ImageTest, ARepeatingSubTextureWrapsWithinItsOwnRegion) {
    // Sub-texture: the middle 8 columns of the picture (4 red, then 4 blue).
    auto sub = Texture::sub(picture, {4, 0, 8, 8});
    sub->setRepeat(true);
    auto* image = root().addChild(std::make_unique<Image>(sub));
    clip(*image, 0, 0, 8, 8, 8, 8, 4);  // shifted by half the region: blue first, then red
    draw();
    EXPECT_EQ(canvas.rgb(1, 4), kRight);
    EXPECT_EQ(canvas.rgb(6, 4), kLeft);

    sub->setRepeat(false);
    draw();
    EXPECT_NE(canvas.rgb(6, 4), kLeft) << "without repeat nothing wraps";
}

TEST_F(ImageTest, RepeatsFarBeyondTheTextureAreDrawnUnwrappedWithOneLogLine) {
    // The quad is cut once per repeat: from 2^24 on, adding 1 to a float changes nothing and
    // the cutting never ends; a million repeats by a thousand would stall the frame.
    struct Case {
        float u0, u1, v1;
    };
    const Case cases[] = {{16777216.0f, 16777220.0f, 1}, {0, 1e6f, 1e3f}};
    for (const Case& c : cases) {
        auto sub = Texture::sub(picture, {4, 0, 8, 8});
        sub->setRepeat(true);
        auto* image = root().addChild(std::make_unique<Image>(sub));
        const float us[4] = {c.u0, c.u1, c.u0, c.u1}, vs[4] = {0, 0, c.v1, c.v1};
        for (int i = 0; i < 4; ++i) {
            image->setTexCoords(i, us[i], vs[i]);
        }
        LogCapture log;
        draw();
        draw();
        EXPECT_EQ(log.countStartingWith("Image: texture coordinates too far out"), 1) << c.u0;
        image->removeFromParent(true);
    }
}

TEST_F(ImageTest, OpaqueBlendingReplacesWhatIsBelow) {
    auto clear = scene.context().createTexture(solidImage(8, 8, 0x00FF00, 0));
    root().addChild(std::make_unique<Quad>(20, 20, 0xFFFFFF));
    auto* normal = root().addChild(std::make_unique<Image>(clear));
    auto* opaque = root().addChild(std::make_unique<Image>(clear));
    opaque->setX(10);
    opaque->setBlendMode(BlendMode::None);
    (void)normal;
    draw();
    EXPECT_EQ(canvas.rgb(2, 2), 0xFFFFFFu);
    EXPECT_EQ(canvas.rgb(12, 2), 0x00FF00u);
}

TEST_F(ImageTest, WithoutSmoothingAScaledPictureKeepsHardEdges) {
    auto* image = root().addChild(std::make_unique<Image>(picture));
    image->setScale(4);
    image->setSmoothing(false);
    draw();
    // Nothing blended at the seam: every pixel is one colour or the other.
    EXPECT_EQ(canvas.rgb(28, 10), kLeft);
    EXPECT_EQ(canvas.rgb(36, 10), kRight);
    for (int x = 0; x < 64; ++x) {
        std::uint32_t c = canvas.rgb(x, 10);
        EXPECT_TRUE(c == kLeft || c == kRight) << x;
    }
}

// However a picture comes to be turned, it shows turned: blitted from a turned copy of its texels
// where it can be (two copies of the whole texture cannot both be kept: each gives way to the
// other), else as triangles (part of a texel shown, texels that do not run along the sides).
TEST_F(ImageTest, PicturesTurnedInOtherWaysShowTurned) {
    constexpr float kQuarter = std::numbers::pi_v<float> / 2;
    struct Placed {
        float left;  // each covers left .. left + 8 across, 0 .. 16 down
        std::function<void(Image&)> place;
        std::uint32_t top, bottom;
    };
    auto setTexCoords = [](Image& image, const float(&us)[4], const float(&vs)[4]) {
        for (int k = 0; k < 4; ++k) {
            image.setTexCoords(k, us[k], vs[k]);
        }
    };
    const Placed placed[] = {
        {8, [](Image& i) { i.setPosition(16, 0), i.setRotation(kQuarter); }, kLeft, kRight},
        {20, [](Image& i) { i.setPosition(20, 16), i.setRotation(-kQuarter); }, kRight, kLeft},
        {32,
         [&](Image& i) {
             i.setPosition(40, 0);
             i.setRotation(kQuarter);
             setTexCoords(i, {0.02f, 0.98f, 0.02f, 0.98f}, {0, 0, 1, 1});
         },
         kLeft, kRight},
        {44,
         [&](Image& i) {
             // Upright corners, the texels turned within them.
             i.setX(44);
             const float xs[4] = {0, 8, 0, 8}, ys[4] = {0, 0, 16, 16};
             for (int k = 0; k < 4; ++k) {
                 i.setVertexPosition(k, xs[k], ys[k]);
             }
             setTexCoords(i, {0, 0, 1, 1}, {1, 0, 1, 0});
         },
         kLeft, kRight},
        {52,
         [&](Image& i) {
             // u runs down the screen, v slants.
             i.setPosition(60, 0);
             i.setRotation(kQuarter);
             setTexCoords(i, {0, 1, 0, 1}, {0.5f, 1, 0, 0.5f});
         },
         kLeft, kRight},
    };
    for (const Placed& p : placed) {
        p.place(*root().addChild(std::make_unique<Image>(picture)));
    }
    draw();
    for (const Placed& p : placed) {
        for (int x : {int(p.left) + 1, int(p.left) + 6}) {
            EXPECT_EQ(canvas.rgb(x, 1), p.top) << p.left << " " << x;
            EXPECT_EQ(canvas.rgb(x, 14), p.bottom) << p.left << " " << x;
        }
    }
}

}  // namespace
}  // namespace platform::display

namespace platform::display {
namespace {

// SDL's software rasteriser overflows (and reads outside the texture) on large textured
// triangles; the backend cuts them up. A full-screen picture at the design size used to crash.
// Upright it is blitted; turned, it is drawn as triangles.
TEST(LargeImage, AFullScreenPictureAtTheDesignSizeDrawsUprightAndTurned) {
    for (bool turned : {false, true}) {
        testing_display::CanvasScene fixture(800, 1232);
        auto* image = fixture.root().addChild(std::make_unique<Image>(
            fixture.scene.context().createTexture(twoColourImage(800, 1232, kLeft, kRight))));
        if (turned) {
            image->setPivot(400, 616);
            image->setPosition(400, 616);
            image->setRotation(std::numbers::pi_v<float>);
        }
        fixture.draw();
        std::uint32_t left = turned ? kRight : kLeft, right = turned ? kLeft : kRight;
        EXPECT_EQ(fixture.canvas.rgb(0, 0), left) << turned;
        EXPECT_EQ(fixture.canvas.rgb(398, 1231), left) << turned;
        EXPECT_EQ(fixture.canvas.rgb(401, 616), right) << turned;
        EXPECT_EQ(fixture.canvas.rgb(799, 1231), right) << turned;
    }
}

}  // namespace
}  // namespace platform::display

namespace platform::display {
namespace {

// A picture whose every texel has its own colour: red counts columns, green counts rows.
platform::Image numberedImage(int width, int height) {
    platform::Image image{width, height,
                          std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &image.rgba[(std::size_t(y) * width + x) * 4];
            p[0] = std::uint8_t(20 + x * 20);
            p[1] = std::uint8_t(20 + y * 20);
            p[2] = 200;
            p[3] = 255;
        }
    }
    return image;
}

// What SDL itself draws of `picture` on a canvas cleared to the colour 0x5A3C1E: `draw` is given
// the renderer and the picture's texture, in the blend mode, the sampling and, `tinted`, the
// tint 0x80FF40 at 0.6 opacity that the tests give their images.
std::vector<std::uint8_t> drawnBySdl(int width, int height, const platform::Image& picture,
                                     SDL_BlendMode blend, SDL_ScaleMode sampling, bool tinted,
                                     const std::function<void(SDL_Renderer*, SDL_Texture*)>& draw) {
    testing_display::Canvas expected(width, height);
    SDL_Renderer* r = expected.renderer();
    SDL_Texture* raw = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         picture.width, picture.height);
    SDL_UpdateTexture(raw, nullptr, picture.rgba.data(), picture.width * 4);
    SDL_SetTextureBlendMode(raw, blend);
    SDL_SetTextureScaleMode(raw, sampling);
    if (tinted) {
        SDL_SetTextureColorMod(raw, 0x80, 0xFF, 0x40);
        SDL_SetTextureAlphaMod(raw, std::uint8_t(std::lround(0.6f * 255)));
    }
    SDL_SetRenderDrawColor(r, 90, 60, 30, 255);
    SDL_RenderClear(r);
    draw(r, raw);
    auto pixels = expected.pixels();
    SDL_DestroyTexture(raw);
    return pixels;
}

struct TurnCase {
    const char* name;
    float rotation;
    float scaleX, scaleY;
};
void PrintTo(const TurnCase& c, std::ostream* out) {
    *out << c.name;
}

class QuarterTurnTest : public ::testing::TestWithParam<TurnCase> {};

// Turned by quarter turns or mirrored, a picture lands on whole pixels, and each pixel shows the
// texel under its centre: the picture is turned, not mirrored, stretched or shifted.
TEST_P(QuarterTurnTest, EveryPixelShowsTheTexelUnderItsCentre) {
    const TurnCase& c = GetParam();
    testing_display::CanvasScene fixture(32, 32);
    auto texture = fixture.scene.context().createTexture(numberedImage(9, 4));
    auto* image = fixture.root().addChild(std::make_unique<Image>(texture));
    image->setPivot(4, 2);
    image->setPosition(16, 16);
    image->setRotation(c.rotation);
    image->setScaleX(c.scaleX);
    image->setScaleY(c.scaleY);
    // Enlarged, each texel covers whole pixels only without smoothing.
    image->setSmoothing(false);
    fixture.draw();
    int mismatches = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            Point local = image->globalToLocal({x + 0.5f, y + 0.5f});
            std::uint32_t expected = 0;
            if (local.x >= 0 && local.y >= 0 && local.x < 9 && local.y < 4) {
                int tx = int(local.x), ty = int(local.y);
                expected =
                    (std::uint32_t(20 + tx * 20) << 16) | (std::uint32_t(20 + ty * 20) << 8) | 200u;
            }
            if (fixture.canvas.rgb(x, y) != expected) {
                ++mismatches;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

constexpr float kQuarter = std::numbers::pi_v<float> / 2;

INSTANTIATE_TEST_SUITE_P(Turns, QuarterTurnTest,
                         ::testing::Values(TurnCase{"Upright", 0, 1, 1},
                                           TurnCase{"QuarterTurn", kQuarter, 1, 1},
                                           TurnCase{"HalfTurn", 2 * kQuarter, 1, 1},
                                           TurnCase{"ThreeQuarterTurn", 3 * kQuarter, 1, 1},
                                           TurnCase{"MirroredAcross", 0, -1, 1},
                                           TurnCase{"MirroredDown", 0, 1, -1},
                                           TurnCase{"QuarterTurnMirrored", kQuarter, -1, 1},
                                           TurnCase{"QuarterTurnDoubled", kQuarter, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::display

namespace platform::display {
namespace {

// A smoothed picture drawn scaled shows exactly what SDL's own scaling of the texture gives, the
// first time (SDL scales it) and afterwards (a copy scaled once may be blitted), smaller and
// larger, in every blend mode, as it is (its texels are opaque) or tinted and half transparent.
TEST(ScaledImage, ShowsWhatSdlsScalingGives) {
    const platform::Image picture = numberedImage(12, 10);
    for (SDL_Rect dst : {SDL_Rect{3, 4, 9, 7}, SDL_Rect{3, 4, 31, 17}}) {
        for (auto [mode, tinted] : {std::pair{BlendMode::Normal, true},
                                    {BlendMode::Add, true},
                                    {BlendMode::None, true},
                                    {BlendMode::Normal, false}}) {
            SCOPED_TRACE(testing::Message() << dst.w << "x" << dst.h << " mode " << int(mode)
                                            << (tinted ? " tinted" : ""));
            auto want = drawnBySdl(
                48, 32, picture,
                mode == BlendMode::Add    ? SDL_BLENDMODE_ADD
                : mode == BlendMode::None ? SDL_BLENDMODE_NONE
                                          : SDL_BLENDMODE_BLEND,
                SDL_ScaleModeLinear, tinted,
                [&](SDL_Renderer* r, SDL_Texture* raw) { SDL_RenderCopy(r, raw, nullptr, &dst); });

            testing_display::CanvasScene fixture(48, 32);
            fixture.scene.stage().setColor(0x5A3C1E);
            auto* image = fixture.root().addChild(
                std::make_unique<Image>(fixture.scene.context().createTexture(picture)));
            image->setPosition(float(dst.x), float(dst.y));
            image->setWidth(float(dst.w));
            image->setHeight(float(dst.h));
            if (tinted) {
                image->setColor(0x80FF40);
                image->setAlpha(0.6f);
            }
            image->setBlendMode(mode);
            for (int frame = 0; frame < 3; ++frame) {
                EXPECT_EQ(testing_display::differingBytes(fixture.draw(), want), 0u) << frame;
            }
        }
    }
}

// A region of an atlas drawn normally shows exactly what SDL's blending of it gives: where its
// texels are all opaque (the backend then copies them), where it reaches transparent texels
// beside it or holds one translucent texel, at its own size and halved (from a scaled copy after
// the first frame).
TEST(AtlasRegion, ShowsWhatSdlsBlendingGives) {
    struct Case {
        const char* name;
        SDL_Rect src;
        bool translucentTexel;
        float scale;
    };
    for (const Case& c : {Case{"OpaqueBesideTransparentTexels", {0, 0, 12, 10}, false, 1},
                          Case{"ReachingTransparentTexels", {4, 0, 12, 10}, false, 1},
                          Case{"OneTranslucentTexel", {0, 0, 12, 10}, true, 1},
                          Case{"OpaqueHalved", {0, 0, 12, 10}, false, 0.5f},
                          Case{"OneTranslucentTexelHalved", {0, 0, 12, 10}, true, 0.5f}}) {
        SCOPED_TRACE(c.name);
        // Opaque texels on the left, transparent ones on the right.
        platform::Image atlas = numberedImage(20, 10);
        for (int y = 0; y < 10; ++y) {
            for (int x = 12; x < 20; ++x) {
                atlas.rgba[(std::size_t(y) * 20 + x) * 4 + 3] = 0;
            }
        }
        if (c.translucentTexel) {
            atlas.rgba[(std::size_t(5) * 20 + 5) * 4 + 3] = 128;
        }
        const SDL_Rect dst{5, 3, int(float(c.src.w) * c.scale), int(float(c.src.h) * c.scale)};

        auto want = drawnBySdl(
            40, 28, atlas, SDL_BLENDMODE_BLEND, SDL_ScaleModeLinear, false,
            [&](SDL_Renderer* r, SDL_Texture* raw) { SDL_RenderCopy(r, raw, &c.src, &dst); });

        testing_display::CanvasScene fixture(40, 28);
        fixture.scene.stage().setColor(0x5A3C1E);
        auto part =
            Texture::sub(fixture.scene.context().createTexture(atlas),
                         Rectangle{float(c.src.x), float(c.src.y), float(c.src.w), float(c.src.h)});
        auto* image = fixture.root().addChild(std::make_unique<Image>(part));
        image->setPosition(float(dst.x), float(dst.y));
        image->setScale(c.scale);
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_EQ(testing_display::differingBytes(fixture.draw(), want), 0u) << frame;
        }
    }
}

}  // namespace
}  // namespace platform::display

namespace platform::display {
namespace {

// Turned by an angle that is no quarter turn (the game's leaves swing by up to two degrees), a
// picture on the software renderer drawn normally as it is shows what blitTurned draws of it
// into the frame: each pixel the texel under its centre. Tinted and half transparent, or added,
// it shows exactly SDL's own turned copy of its texels about its centre, whole or an atlas's
// sub-rectangle (which SDL copies out before turning it, and the backend keeps copied out). Its
// texels are translucent in steps, where SDL's ways of blending differ. Slanted or mirrored quads
// are still drawn as triangles.
TEST(TurnedImage, ShowsWhatSdlsTurnedCopyOrTheDirectTurnGives) {
    platform::Image picture = numberedImage(12, 10);
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4) {
        picture.rgba[i] = std::uint8_t(i * 37 % 256);
    }
    struct Case {
        double degrees;
        SDL_Rect src;
        bool tinted;
        BlendMode blend = BlendMode::Normal;
    };
    for (const Case& c : {Case{2, {0, 0, 12, 10}, true}, Case{-0.35, {0, 0, 12, 10}, true},
                          Case{33, {2, 1, 8, 7}, true}, Case{1.9, {0, 0, 12, 10}, false},
                          Case{-1.9, {2, 1, 8, 7}, false}, Case{-1.85, {1, 0, 11, 10}, false},
                          Case{1.9, {2, 1, 8, 7}, false, BlendMode::Add}}) {
        SCOPED_TRACE(testing::Message() << c.degrees << (c.tinted ? " tinted" : "")
                                        << (c.blend == BlendMode::Add ? " added" : ""));
        const SDL_Rect dst{20 - c.src.w / 2, 16 - c.src.h / 2, c.src.w, c.src.h};
        const bool direct = !c.tinted && c.blend == BlendMode::Normal;
        auto want = drawnBySdl(
            40, 32, picture, c.blend == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND,
            SDL_ScaleModeNearest, c.tinted, [&](SDL_Renderer* r, SDL_Texture* raw) {
                const SDL_Point centre{c.src.w / 2, c.src.h / 2};
                if (!direct) {
                    SDL_RenderCopyEx(r, raw, &c.src, &dst, c.degrees, &centre, SDL_FLIP_NONE);
                }
            });
        if (direct) {
            blitTurned({picture.rgba.data(), picture.width * 4, c.src, dst, c.degrees},
                       {want.data(), 40 * 4, {0, 0, 40, 32}});
        }

        testing_display::CanvasScene fixture(40, 32);
        fixture.scene.stage().setColor(0x5A3C1E);
        auto texture = fixture.scene.context().createTexture(picture);
        auto part = Texture::sub(
            texture, Rectangle{float(c.src.x), float(c.src.y), float(c.src.w), float(c.src.h)});
        auto* image = fixture.root().addChild(std::make_unique<Image>(part));
        image->setPivot(float(c.src.w) / 2, float(c.src.h) / 2);
        image->setPosition(20, 16);
        image->setRotation(float(c.degrees * std::numbers::pi / 180));
        if (c.tinted) {
            image->setColor(0x80FF40);
            image->setAlpha(0.6f);
        }
        image->setBlendMode(c.blend);
        for (int frame = 0; frame < 2; ++frame) {
            EXPECT_EQ(testing_display::differingBytes(fixture.draw(), want), 0u) << frame;
        }
    }
}

}  // namespace
}  // namespace platform::display
