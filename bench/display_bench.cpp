// Time per frame of a scene shaped like the game screen, drawn by the software renderer at the
// design size: a full background without blending, 100 board tiles with two line pieces each
// (turned by quarter turns), 20 animated characters sorted by depth, 10 patience bars and a text
// field. It runs side by side with the background, tile and bar layers flattened (the bar layer
// flattened again every frame, the background layer whenever its text changes, as the game does
// while playing) and with nothing flattened; and with the board pictures and characters drawn at
// their own size or, as on a 10 x 10 board, from art twice as large. Before timing, flattened and
// unflattened scenes are drawn for a few frames and must give the same pixels; the program fails
// otherwise.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapFont.h"
#include "platform/display/GpuScene.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/TextureAtlas.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SoftwareSurfaces.h"

namespace {

using namespace platform::display;

constexpr int kWidth = 800;
constexpr int kHeight = 1232;

platform::Image gradient(int w, int h, int seed) {
    platform::Image image{w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 4)};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &image.rgba[(std::size_t(y) * w + x) * 4];
            p[0] = std::uint8_t(x * 255 / w);
            p[1] = std::uint8_t(y * 255 / h);
            p[2] = std::uint8_t(seed * 40);
            // Soft edges on the atlas pictures, opaque background.
            p[3] = seed == 0 ? 255 : std::uint8_t((x % 64 < 2 || y % 64 < 2) ? 0 : 255);
        }
    }
    return image;
}

// `art` is the scale the board pictures and characters are drawn for: at 2 they are drawn at
// half size, as the game draws its 140-unit art on a 10 x 10 board.
std::string atlasXml(int art) {
    std::string xml = "<TextureAtlas imagePath=\"bench.png\">";
    auto add = [&](const std::string& name, int x, int y, int w, int h) {
        xml += "<SubTexture name=\"" + name + "\" x=\"" + std::to_string(x) + "\" y=\"" +
               std::to_string(y) + "\" width=\"" + std::to_string(w) + "\" height=\"" +
               std::to_string(h) + "\"/>";
    };
    add("Tile_0001", 0, 0, 70 * art, 70 * art);
    add("Line_0001", 80 * art, 0, 40 * art, 12 * art);
    for (int f = 0; f < 4; ++f) {
        add("MALE_STAND_000" + std::to_string(f + 1), f * 64 * art, 128 * art, 60 * art, 90 * art);
    }
    add("BarKesabaranBG", 0, 256 * art, 60, 70);
    add("BarKesabaran", 64, 256 * art, 60, 70);
    add("Character1_1", 128, 256 * art, 40, 40);
    add("glyphs", 0, 384 * art, 128, 32);
    return xml + "</TextureAtlas>";
}

std::string fontXml(int art) {
    std::string xml =
        "<font><info face=\"Dimbo_f\" size=\"32\"/><common lineHeight=\"34\"/><chars>";
    const std::string chars = "0123456789%";
    for (std::size_t i = 0; i < chars.size(); ++i) {
        xml += "<char id=\"" + std::to_string(int(chars[i])) + "\" x=\"" +
               std::to_string((i % 6) * 20) + "\" y=\"" + std::to_string(384 * art + (i / 6) * 16) +
               "\" width=\"18\" height=\"28\" xoffset=\"0\" yoffset=\"2\" xadvance=\"20\" " +
               "page=\"0\"/>";
    }
    return xml + "</chars></font>";
}

struct GameLikeScene {
    GameLikeScene(bool flatten, int art) : flattened(flatten) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        // As the runtime's headless frame is known, so that pictures may be drawn into it directly.
        platform::setSoftwareSurface(renderer, surface);
        scene = std::make_unique<GpuScene>(
            renderer, [](GpuScene&) { return std::make_unique<Sprite>(); },
            Rectangle{0, 0, float(kWidth), float(kHeight)});
        scene->start();
        auto& root = static_cast<Sprite&>(*scene->root());
        auto& context = scene->context();
        auto atlasTexture = context.createTexture(gradient(512 * art, 512 * art, 1));
        atlas = TextureAtlas::fromXml(atlasTexture, atlasXml(art), nullptr);
        BitmapFont::registerFont(BitmapFont::fromXml(atlasTexture, fontXml(art), nullptr));

        background = root.addChild(std::make_unique<Sprite>());
        auto* tiles = root.addChild(std::make_unique<Sprite>());
        objects = root.addChild(std::make_unique<Sprite>());
        bars = root.addChild(std::make_unique<Sprite>());

        auto* bg = background->addChild(
            std::make_unique<Image>(context.createTexture(gradient(kWidth, kHeight, 0))));
        bg->setBlendMode(BlendMode::None);
        coverage = background->addChild(std::make_unique<TextField>(200, 100, "0%", "Dimbo_f", 35));

        const float cell = 70;
        for (int i = 0; i < 100; ++i) {
            auto tile = std::make_unique<Sprite>();
            tile->setPosition(50 + (i % 10 + 0.5f) * cell, 245 + (i / 10 + 0.5f) * cell);
            auto* fill = tile->addChild(std::make_unique<Image>(atlas->getTexture("Tile_0001")));
            fill->setPivot(35.0f * art, 35.0f * art);
            fill->setScale(1.0f / art);
            for (int k = 0; k < 2; ++k) {
                auto* line =
                    tile->addChild(std::make_unique<Image>(atlas->getTexture("Line_0001")));
                line->setPivot(6.0f * art, 6.0f * art);
                line->setScale(1.0f / art);
                line->setRotation(float(k + i % 4) * 1.5707963f);
            }
            tiles->addChild(std::move(tile));
        }
        auto frames = atlas->getTextures("MALE_STAND_");
        for (int i = 0; i < 20; ++i) {
            auto* clip = objects->addChild(std::make_unique<MovieClip>(frames, 12));
            clip->setPivot(30.0f * art, 54.0f * art);
            clip->setPosition(85 + (i * 137) % 700, 280 + (i * 211) % 700);
            clip->setScale(0.8f / art);
            scene->juggler().add(clip);
        }
        for (int k = 0; k < 10; ++k) {
            float x = 56.8f + (k / 2) * 76.15f, y = k % 2 == 0 ? 981 : 1055.5f;
            bars->addChild(std::make_unique<Image>(atlas->getTexture("BarKesabaranBG")))
                ->setPosition(x, y);
            auto* overlay =
                bars->addChild(std::make_unique<Image>(atlas->getTexture("BarKesabaran")));
            overlay->setPosition(x, y);
            overlays.push_back(overlay);
            bars->addChild(std::make_unique<Image>(atlas->getTexture("Character1_1")))
                ->setPosition(x, y);
        }
        if (flattened) {
            background->flatten();
            tiles->flatten();
            bars->flatten();
        }
    }

    ~GameLikeScene() {
        BitmapFont::unregisterFont("Dimbo_f");
        scene.reset();
        platform::setSoftwareSurface(renderer, nullptr);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // Out of line, so that a profiler can count the cost of one frame.
    [[gnu::noinline]] void frame() {
        ++frames;
        scene->advanceTime(1.0 / 60);
        // The bars move their top edges every frame.
        float top = float(frames % 70);
        for (Image* overlay : overlays) {
            overlay->setVertexPosition(0, 0, top);
            overlay->setVertexPosition(1, 60, top);
            overlay->setTexCoords(0, 0, top / 70);
            overlay->setTexCoords(1, 1, top / 70);
        }
        objects->sortChildren([](const DisplayObject& a, const DisplayObject& b) {
            return a.y() < b.y() ? -1 : (a.y() > b.y() ? 1 : 0);
        });
        coverage->setText(std::to_string(frames % 101) + "%");
        if (flattened) {
            background->flatten();
            bars->flatten();
        }
        scene->render();
        SDL_RenderFlush(renderer);
    }

    bool flattened;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<GpuScene> scene;
    std::unique_ptr<TextureAtlas> atlas;
    Sprite* background = nullptr;
    Sprite* objects = nullptr;
    Sprite* bars = nullptr;
    TextField* coverage = nullptr;
    std::vector<Image*> overlays;
    int frames = 0;

    std::vector<std::uint8_t> pixels() const {
        const auto* p = static_cast<const std::uint8_t*>(surface->pixels);
        return {p, p + std::size_t(surface->pitch) * surface->h};
    }
};

// Both forms of the scene draw the same frames, pixel for pixel. (One scene at a time: the
// font is registered by name.)
bool sameFrames(int art) {
    constexpr int kFrames = 3;
    std::vector<std::vector<std::uint8_t>> plain;
    {
        GameLikeScene scene(false, art);
        for (int i = 0; i < kFrames; ++i) {
            scene.frame();
            plain.push_back(scene.pixels());
        }
    }
    GameLikeScene scene(true, art);
    for (int i = 0; i < kFrames; ++i) {
        scene.frame();
        if (scene.pixels() != plain[i]) {
            std::fprintf(stderr, "art %d, frame %d: the flattened scene draws other pixels\n", art,
                         i + 1);
            return false;
        }
    }
    return true;
}

void BM_GameScreenFrame(benchmark::State& state) {
    GameLikeScene scene(state.range(0) != 0, int(state.range(1)));
    for (auto _ : state) {
        scene.frame();
    }
    state.counters["draw_calls"] = scene.scene->drawCalls();
}

BENCHMARK(BM_GameScreenFrame)
    ->ArgNames({"flattened", "art"})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 2})
    ->Args({0, 2})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    platform::Log::setStderr(false);
    benchmark::Initialize(&argc, argv);
    // A profiler counting frames leaves the check out, so that it counts timed frames only.
    bool check = !(argc > 1 && std::string(argv[1]) == "--no-pixel-check");
    if (check && (!sameFrames(1) || !sameFrames(2))) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
