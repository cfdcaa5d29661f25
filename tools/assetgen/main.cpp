// assetgen: draws every picture, atlas, font and sound the game loads by name.
//
//   assetgen OUT [--preview DIR]   writes OUT/builtin, OUT/assets and the sample catalogue's
//                                  icons in OUT/sample-catalog/Images (and contact sheets)
//   assetgen --preview DIR         writes only the contact sheets
//
// Options --font-regular FILE and --font-bold FILE choose the display font.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Art.h"
#include "Atlas.h"
#include "BitmapFont.h"
#include "Canvas.h"
#include "Files.h"
#include "Inventory.h"
#include "Mockup.h"
#include "Preview.h"
#include "Synth.h"
#include "platform/texture/Atf.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// An unset path means that kind of output is not wanted. After main has checked the arguments at
// least one is set.
struct Options {
    std::optional<fs::path> out;
    std::optional<fs::path> preview;
};

// Gives one image per frame, entry by entry with the frames in order.
std::vector<NamedImage> drawEntries(const std::vector<Entry>& entries) {
    std::vector<NamedImage> images;
    for (const Entry& e : entries) {
        for (int f = 0; f < e.frames; ++f) {
            images.push_back({e.frameName(f), drawFrame(e, f)});
        }
    }
    return images;
}

// Draws and packs the atlas even when only previews are wanted. The XML goes to builtin for every
// kind; only the texture's folder and format depend on the kind.
void writeAtlas(const AtlasSpec& spec, const Options& opt) {
    const std::vector<NamedImage> images = drawEntries(spec.entries);
    const BuiltAtlas atlas = buildAtlas(spec.textureFile(), images);
    if (opt.out) {
        const fs::path builtin = *opt.out / "builtin";
        writeText(builtin / (spec.name + "_XML.xml"), atlas.xml);
        switch (spec.kind) {
            case TextureKind::BuiltinPng:
                writePng(builtin / spec.textureFile(), atlas.texture);
                break;
            case TextureKind::AssetPng:
                writePng(*opt.out / "assets" / spec.textureFile(), atlas.texture);
                break;
            case TextureKind::AssetAtf:
                writeBytes(*opt.out / "assets" / spec.textureFile(),
                           platform::encodeAtf(atlas.texture, platform::AtfFormat::Bc3, 1));
                break;
        }
    }
    if (opt.preview) {
        writePng(*opt.preview / (spec.name + ".png"), contactSheet(spec.name, images));
    }
}

// Draws frame 0 only. The image is handed back through previews instead of getting a sheet of its
// own, since main puts all the pictures on one; null means no preview is wanted.
void writePicture(const Entry& e, const Options& opt, std::vector<NamedImage>* previews) {
    platform::Image img = drawFrame(e, 0);
    if (opt.out) {
        writePng(*opt.out / "builtin" / (e.name + ".png"), img);
    }
    // Comes after the file is written, because the image is moved away here.
    if (previews) {
        *previews = {{e.name, std::move(img)}};
    }
}

// Describes the clip and its child as two XML elements that buildAtlas receives along with the
// images. Each prefix is the entry's name plus an underscore, and names are escaped because they
// end up inside quoted attributes.
std::string classicClipXml(const ClassicClipSpec& c) {
    auto attr = [](const char* k, int v) {
        return std::string(" ") + k + "=\"" + std::to_string(v) + "\"";
    };
    return "  <Clip name=\"" + xmlEscape(c.name) + "\" prefix=\"" + xmlEscape(c.frames.name) +
           "_\"" + attr("originX", c.originX) + attr("originY", c.originY) + "/>\n" +
           "  <Child name=\"" + xmlEscape(c.child.name) + "\" prefix=\"" + xmlEscape(c.child.name) +
           "_\"" + attr("x", c.childX) + attr("y", c.childY) + "/>\n";
}

// The clip's frames and its child's share one atlas, which is why both entries are drawn into a
// single list.
void writeClassicClip(const ClassicClipSpec& c, const Options& opt) {
    std::vector<NamedImage> images = drawEntries({c.frames, c.child});
    const BuiltAtlas atlas = buildAtlas(c.name + ".png", images, classicClipXml(c));
    if (opt.out) {
        writePng(*opt.out / "builtin" / (c.name + ".png"), atlas.texture);
        writeText(*opt.out / "builtin" / (c.name + "_XML.xml"), atlas.xml);
    }
    if (opt.preview) {
        writePng(*opt.preview / (c.name + ".png"), contactSheet(c.name, images));
    }
}

// The preview shows the whole font texture as one picture, labelled with the face.
void writeFont(const FontSpec& f, const Options& opt) {
    const BuiltFont font = buildFont(f);
    if (opt.out) {
        writePng(*opt.out / "builtin" / (f.file + ".png"), font.texture);
        writeText(*opt.out / "builtin" / (f.file + "_XML.xml"), font.xml);
    }
    if (opt.preview) {
        writePng(*opt.preview / (f.file + ".png"),
                 contactSheet(f.file + " " + f.face, {{f.face, font.texture}}));
    }
}

// Runs every job once on up to 8 threads and returns when all are done. Jobs run at the same time
// and in no fixed finishing order, so each must write only to its own files or its own slot. An
// exception that leaves a job ends the program.
void runAll(const std::vector<std::function<void()>>& jobs) {
    std::atomic<std::size_t> next{0};
    // hardware_concurrency may return 0 when the count is unknown, and the clamp then still gives
    // one thread.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; ++i) {
        pool.emplace_back([&] {
            // The atomic increment hands each index to exactly one thread, so a thread with a
            // short job simply takes the next one and no work is divided up beforehand.
            for (std::size_t j = next++; j < jobs.size(); j = next++) {
                jobs[j]();
            }
        });
    }
    for (std::thread& t : pool) {
        t.join();
    }
}

// Returns the exit code, so that main can print the help and leave in one statement.
int usage() {
    std::fprintf(stderr,
                 "usage: assetgen OUT [--preview DIR] [--font-regular FILE] [--font-bold FILE]\n"
                 "       assetgen --preview DIR\n");
    return 2;
}

}  // namespace

// Reads the options, sets the font and creates the folders, then collects all the work as jobs,
// runs them in parallel and finally writes the sheets that need finished results.
int main(int argc, char** argv) {
    Options opt;
    std::string regular = ASSETGEN_FONT_REGULAR;
    std::string bold = ASSETGEN_FONT_BOLD;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        // An option given last, without its value, fails these tests and, as it starts with a
        // dash, ends in the usage text. So does a second output folder.
        if (a == "--preview" && hasValue) {
            opt.preview = argv[++i];
        } else if (a == "--font-regular" && hasValue) {
            regular = argv[++i];
        } else if (a == "--font-bold" && hasValue) {
            bold = argv[++i];
        } else if (!a.empty() && a[0] != '-' && !opt.out) {
            opt.out = a;
        } else {
            return usage();
        }
    }
    if (!opt.out && !opt.preview) {
        return usage();
    }
    // Has to come before the jobs, which draw text from several threads.
    setFontFile(regular, bold);
    if (opt.out) {
        fs::create_directories(*opt.out / "builtin");
        fs::create_directories(*opt.out / "assets");
        fs::create_directories(*opt.out / "sample-catalog" / "Images");
    }
    if (opt.preview) {
        fs::create_directories(*opt.preview);
    }

    std::vector<std::function<void()>> jobs;
    // The big atlases first so that the threads finish together.
    std::vector<const AtlasSpec*> order;
    // The pointers and references taken from the inventory lists are used later by the jobs, so
    // those lists must stay in place until runAll returns.
    for (const AtlasSpec& a : atlases()) {
        order.push_back(&a);
    }
    std::stable_sort(order.begin(), order.end(), [](const AtlasSpec* a, const AtlasSpec* b) {
        auto area = [](const AtlasSpec* s) {
            long sum = 0;
            for (const Entry& e : s->entries) {
                // Counts the pixels to draw as a measure of the work: 10 frames of 100x50 weigh
                // 50000. The cast makes the whole product long.
                sum += long(e.width) * e.height * e.frames;
            }
            return sum;
        };
        return area(a) > area(b);
    });
    for (const AtlasSpec* a : order) {
        // The pointer is copied, as the loop variable changes with each turn; opt can be a
        // reference because it outlives the threads.
        jobs.push_back([a, &opt] { writeAtlas(*a, opt); });
    }
    const auto& pics = pictures();
    // Sized in full before any job starts, so each job fills its own slot without a lock and the
    // vector never moves. It also keeps the sheet in inventory order, whichever job ends first.
    std::vector<std::vector<NamedImage>> picturePreviews(pics.size());
    for (std::size_t i = 0; i < pics.size(); ++i) {
        jobs.push_back([i, &pics, &opt, &picturePreviews] {
            writePicture(pics[i], opt, opt.preview ? &picturePreviews[i] : nullptr);
        });
    }
    for (const ClassicClipSpec& c : classicClips()) {
        jobs.push_back([&c, &opt] { writeClassicClip(c, opt); });
    }
    for (const FontSpec& f : fonts()) {
        jobs.push_back([&f, &opt] { writeFont(f, opt); });
    }
    // Icons and sounds have no preview, so they are queued only when there is an output folder.
    if (opt.out) {
        for (const Entry& icon : sampleCatalogIcons()) {
            jobs.push_back([&icon, &opt] {
                const fs::path file = *opt.out / "sample-catalog" / "Images" / icon.name;
                const platform::Image image = drawFrame(icon, 0);
                // These names already carry their extension, which picks the encoder.
                if (file.extension() == ".jpg") {
                    writeJpeg(file, image, 90);
                } else {
                    writePng(file, image);
                }
            });
        }
        for (const SoundSpec& s : sounds()) {
            jobs.push_back([&s, &opt] {
                writeBytes(*opt.out / "builtin" / (s.name + ".wav"), encodeWav(synthesise(s)));
            });
        }
    }
    // Everything below may read the preview slots without a lock, because all threads have been
    // joined by then.
    runAll(jobs);

    if (opt.preview) {
        std::vector<NamedImage> all;
        // Joins the slots into one list, moving the images instead of copying their pixels.
        for (auto& p : picturePreviews) {
            for (auto& n : p) {
                all.push_back(std::move(n));
            }
        }
        writePng(*opt.preview / "pictures.png", contactSheet("built-in pictures", all));
        writePng(*opt.preview / "screen_game_spring.png", mockup(MockupScreen::SpringGame));
        writePng(*opt.preview / "screen_game_winter.png", mockup(MockupScreen::WinterGame));
        writePng(*opt.preview / "screen_title.png", mockup(MockupScreen::Title));
        writePng(*opt.preview / "screen_levels.png", mockup(MockupScreen::Levels));
        writePng(*opt.preview / "screen_settings.png", mockup(MockupScreen::Settings));
        writePng(*opt.preview / "screen_packs.png", mockup(MockupScreen::Packs));
        writePng(*opt.preview / "screen_victory.png", mockup(MockupScreen::Victory));
        writePng(*opt.preview / "screen_moregames.png", mockup(MockupScreen::MoreGames));
        writePng(*opt.preview / "screen_tip.png", mockup(MockupScreen::Tip));
    }
    return 0;
}
