// Checks the generated builtin/ and assets/ folders of the build tree: every atlas, sub-texture,
// clip, picture, font and sound the game loads by name must be there and well formed.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Inventory.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/GpuScene.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Harness.h"
#include "platform/texture/Atf.h"
#include "shell/Assets.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = VELMORA_BUILD_ROOT;
const fs::path kBuiltin = kRoot / "builtin";
const fs::path kAssets = kRoot / "assets";
// The longest side, in pixels, that loadAtlas accepts for a texture.
constexpr int kMaxSide = 2048;

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// A size of 0 x 0 stands for a picture that could not be read, so callers notice it through their
// size checks.
struct Size2 {
    int w = 0, h = 0;
};

// A file that cannot be opened gives an empty vector and no exception, which leaves the decoder to
// reject it.
std::vector<std::uint8_t> readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The size of a picture or compressed texture, or {0, 0} when it cannot be read.
Size2 textureSize(const fs::path& p) {
    // Compressed textures go through the platform's own decoder, the remaining formats through
    // SDL_image. The error text is dropped, because the caller reports the path.
    if (p.extension() == ".atf") {
        const auto bytes = readBytes(p);
        std::string error;
        const auto img = platform::decodeAtf(bytes, &error);
        return img ? Size2{img->width, img->height} : Size2{};
    }
    SDL_Surface* s = IMG_Load(p.c_str());
    if (!s) {
        return {};
    }
    Size2 size{s->w, s->h};
    SDL_FreeSurface(s);
    return size;
}

// A clip is every sub-texture starting with the prefix, ordered by lower-cased name.
std::vector<std::string> clipFrames(const std::map<std::string, Rect>& subs,
                                    const std::string& prefix) {
    std::vector<std::string> frames;
    for (const auto& [name, rect] : subs) {
        // The prefix may also match longer names: "Leaf" would pick up "Leaf2" as well. Callers
        // therefore ask for at least the expected number of frames, or check the leading ones by
        // name.
        if (name.compare(0, prefix.size(), prefix) == 0) {
            frames.push_back(name);
        }
    }
    // The character is taken as unsigned because std::tolower is undefined for negative values,
    // which a plain char can hold.
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    // Names that differ only in case keep the order of the map, so the result is the same on every
    // run.
    std::stable_sort(frames.begin(), frames.end(), [&](const std::string& a, const std::string& b) {
        return lower(a) < lower(b);
    });
    return frames;
}

struct LoadedAtlas {
    Size2 texture;
    std::map<std::string, Rect> subs;
};

// Reads one atlas description from builtin/ and checks it against its texture. The checks are
// EXPECTs, so a bad atlas is reported in full and the caller still gets what could be read.
LoadedAtlas loadAtlas(const std::string& xmlName, const fs::path& texturePath,
                      const std::string& imagePath) {
    LoadedAtlas out;
    pugi::xml_document doc;
    const auto parsed = doc.load_file((kBuiltin / (xmlName + ".xml")).c_str());
    EXPECT_TRUE(parsed) << xmlName << ": " << parsed.description();
    const pugi::xml_node root = doc.child("TextureAtlas");
    EXPECT_EQ(root.attribute("imagePath").as_string(), imagePath) << xmlName;
    out.texture = textureSize(texturePath);
    // An unreadable texture fails here, and then each of its sub-textures fails the bounds check
    // below as well.
    EXPECT_GT(out.texture.w, 0) << texturePath;
    EXPECT_LE(out.texture.w, kMaxSide) << texturePath;
    EXPECT_LE(out.texture.h, kMaxSide) << texturePath;
    for (pugi::xml_node sub : root.children("SubTexture")) {
        const std::string name = sub.attribute("name").as_string();
        Rect r{sub.attribute("x").as_int(), sub.attribute("y").as_int(),
               sub.attribute("width").as_int(), sub.attribute("height").as_int()};
        // emplace refuses a name that is already there, so a duplicate is reported and the first
        // rectangle is kept.
        EXPECT_TRUE(out.subs.emplace(name, r).second) << xmlName << ": duplicate " << name;
        // A rectangle may end exactly at the border: in a texture 2048 wide, x 2000 with width 48
        // passes and width 49 does not.
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= out.texture.w &&
                    r.y + r.h <= out.texture.h)
            << xmlName << ": " << name << " lies outside the texture";
    }
    // Pictures packed on top of each other would show parts of one another.
    for (auto a = out.subs.begin(); a != out.subs.end(); ++a) {
        // Starting after a compares each pair once and no rectangle with itself.
        for (auto b = std::next(a); b != out.subs.end(); ++b) {
            const Rect& p = a->second;
            const Rect& q = b->second;
            // Two rectangles are apart when one ends at or before the start of the other on either
            // axis. Shared edges are allowed: one at x 0 with width 64 and one at x 64 do not
            // overlap.
            const bool apart =
                p.x + p.w <= q.x || q.x + q.w <= p.x || p.y + p.h <= q.y || q.y + q.h <= p.y;
            EXPECT_TRUE(apart) << xmlName << ": " << a->first << " overlaps " << b->first;
        }
    }
    return out;
}

// Only the texture's folder depends on its kind; the XML description is read from builtin/ in
// either case.
fs::path texturePath(const assetgen::AtlasSpec& a) {
    return (a.kind == assetgen::TextureKind::BuiltinPng ? kBuiltin : kAssets) / a.textureFile();
}

}  // namespace

TEST(GeneratedAssets, EveryAtlasHasEveryNameAndClip) {
    for (const assetgen::AtlasSpec& a : assetgen::atlases()) {
        SCOPED_TRACE(a.name);
        const LoadedAtlas atlas = loadAtlas(a.name + "_XML", texturePath(a), a.textureFile());
        for (const assetgen::Entry& e : a.entries) {
            if (!e.isClip()) {
                const auto it = atlas.subs.find(e.name);
                if (it == atlas.subs.end()) {
                    ADD_FAILURE() << "missing " << e.name;
                    // Skips the size checks, since the iterator points at no entry.
                    continue;
                }
                EXPECT_EQ(it->second.w, e.width) << e.name;
                EXPECT_EQ(it->second.h, e.height) << e.name;
                continue;
            }
            const auto frames = clipFrames(atlas.subs, e.name);
            // More frames than expected are accepted, because the prefix can match other names
            // too. Fewer end the check of this clip, as the loop below indexes up to e.frames.
            if (int(frames.size()) < e.frames) {
                ADD_FAILURE() << "clip " << e.name << " has " << frames.size() << " frames";
                continue;
            }
            // The clip's own frames come first, in frame order, and share one size.
            const Rect first = atlas.subs.at(frames[0]);
            for (int f = 0; f < e.frames; ++f) {
                EXPECT_EQ(frames[f], e.frameName(f)) << "clip " << e.name << " frame " << f;
                const Rect r = atlas.subs.at(frames[f]);
                EXPECT_TRUE(r.w == first.w && r.h == first.h) << frames[f];
            }
        }
    }
}

TEST(GeneratedAssets, AssetFolderHoldsExactlyTheThirtySixFiles) {
    // The total is made up of these 4 files, 2 seasons with 6 board sizes each, and 2 sets of 10
    // character atlases: 4 + 12 + 20 = 36.
    std::set<std::string> expected = {"atlas_gamescene.png", "atlas_firework.atf",
                                      "atlas_gameleaf.atf", "BG_02.atf"};
    for (const char* season : {"BGSEMI", "BGSALJU"}) {
        for (int n = 5; n <= 10; ++n) {
            expected.insert(std::string(season) + std::to_string(n) + "x" + std::to_string(n) +
                            ".atf");
        }
    }
    for (int set = 1; set <= 2; ++set) {
        for (int t = 1; t <= 10; ++t) {
            char name[40];
            // Numbers are padded to two digits, giving atlas1_character01.png up to
            // atlas2_character10.png.
            std::snprintf(name, sizeof name, "atlas%d_character%02d.png", set, t);
            expected.insert(name);
        }
    }
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(kAssets)) {
        found.insert(entry.path().filename().string());
    }
    // Comparing whole sets catches a stray file in the folder as well as an absent one.
    EXPECT_EQ(found, expected);
    for (const std::string& f : expected) {
        // The description lies in the other folder under the file's name without its extension:
        // BG_02.atf needs BG_02_XML.xml in builtin/.
        EXPECT_TRUE(fs::exists(kBuiltin / (fs::path(f).stem().string() + "_XML.xml"))) << f;
    }
}

// Sizes the screens depend on, each with the reason it matters.
TEST(GeneratedAssets, SizesTheLayoutReliesOn) {
    struct Case {
        const char* atlas;
        const char* name;
        // Bounds are inclusive. Equal minimum and maximum demand an exact size, while 1 and 2048
        // leave that side open.
        int minW, maxW, minH, maxH;
    };
    const Case cases[] = {
        {"atlas_setting", "bar0002", 420, 2048, 1, 2048},   // sampled across 420 units
        {"atlas_titlescene", "Leaf2", 311, 2048, 1, 2048},  // left edge sits at x -310
        {"atlas_titlescene", "BGTITLESCREENBACK_02", 800, 800, 210, 210},
        {"atlas_setting", "BGReset_02", 800, 800, 210, 210},
        {"BG_02", "BGSEMI_02", 800, 800, 212, 212},  // band at y 1020
        {"BG_02", "BGSALJU_02", 800, 800, 212, 212},
        {"atlas_loading_2", "BGLoading_02", 800, 800, 212, 212},
        {"BGSEMI7x7", "BGSEMI7x7_01", 800, 800, 1022, 1022},
        {"atlas_titlescene", "Toolbar-Gold", 1, 2048, 1, 135},  // tabs are 135 apart
        {"atlas_gamescene", "CharWin1", 1, 80, 1, 80},          // slots 64 apart at 0.8
        {"atlas_gamescene", "Tile_000", 140, 140, 140, 140},    // drawn for 140-unit cells
    };
    // Each atlas is loaded once up front, since several cases look into the same one.
    std::map<std::string, LoadedAtlas> loaded;
    for (const assetgen::AtlasSpec& a : assetgen::atlases()) {
        loaded.emplace(a.name, loadAtlas(a.name + "_XML", texturePath(a), a.textureFile()));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.atlas) + " " + c.name);
        // Without this stop, the at() below would throw on an unknown atlas.
        ASSERT_TRUE(loaded.count(c.atlas));
        const auto& subs = loaded.at(c.atlas).subs;
        ASSERT_TRUE(subs.count(c.name));
        const Rect r = subs.at(c.name);
        EXPECT_TRUE(r.w >= c.minW && r.w <= c.maxW && r.h >= c.minH && r.h <= c.maxH)
            << r.w << "x" << r.h;
    }
    const auto& bar = loaded.at("atlas_loadingbar").subs;
    // The bar and its mask have to cover each other exactly, so they are compared with one another
    // and not with a fixed size.
    EXPECT_EQ(bar.at("BarLoading").w, bar.at("BarLoadingMask").w);
    EXPECT_EQ(bar.at("BarLoading").h, bar.at("BarLoadingMask").h);
    // Every frame of a character atlas shares the size its pivot was computed from.
    for (const assetgen::AtlasSpec& a : assetgen::atlases()) {
        // rfind with position 0 can only match at the start of the name, so this skips every atlas
        // that is not a character atlas.
        if (a.name.rfind("atlas1_character", 0) != 0 && a.name.rfind("atlas2_character", 0) != 0) {
            continue;
        }
        const auto& subs = loaded.at(a.name).subs;
        // This standing frame is the yardstick for its atlas, so a character atlas without it
        // fails the test through the exception from at().
        const Rect stand = subs.at("MALE_STAND_0001");
        for (const auto& [name, r] : subs) {
            EXPECT_TRUE(r.w == stand.w && r.h == stand.h) << a.name << " " << name;
        }
    }
}

TEST(GeneratedAssets, BuiltInPicturesAndCatalogueClips) {
    for (const assetgen::Entry& p : assetgen::pictures()) {
        const Size2 s = textureSize(kBuiltin / (p.name + ".png"));
        // An unreadable picture comes back as 0 x 0 and so fails here, with its name in the
        // message.
        EXPECT_EQ(s.w, p.width) << p.name;
        EXPECT_EQ(s.h, p.height) << p.name;
    }
    for (const assetgen::ClassicClipSpec& c : assetgen::classicClips()) {
        SCOPED_TRACE(c.name);
        const LoadedAtlas atlas =
            loadAtlas(c.name + "_XML", kBuiltin / (c.name + ".png"), c.name + ".png");
        // The underscore closes the clip's name, so a clip called "tips" would not count frames of
        // one called "tips2".
        EXPECT_GE(int(clipFrames(atlas.subs, c.frames.name + "_").size()), c.frames.frames);
        EXPECT_GE(int(clipFrames(atlas.subs, c.child.name + "_").size()), c.child.frames);
        // loadAtlas returns only the SubTexture entries, so the file is parsed again to look for
        // the Child element that names the nested clip.
        pugi::xml_document doc;
        doc.load_file((kBuiltin / (c.name + "_XML.xml")).c_str());
        EXPECT_TRUE(doc.child("TextureAtlas")
                        .find_child_by_attribute("Child", "name", c.child.name.c_str()));
    }
}

// The tip popup lays the tip product's icon over its card at (-218, 50) from the card's origin,
// scaled 0.74; a tip's text drawn into that band would be hidden behind the icon. The band is
// as large as the sample catalogue's largest banner makes it, and no dark (text) pixel may lie in
// it.
TEST(GeneratedAssets, TipTextStaysClearOfTheProductIcon) {
    const assetgen::ClassicClipSpec* tips = nullptr;
    for (const assetgen::ClassicClipSpec& c : assetgen::classicClips()) {
        if (c.name == "tipsAnime") {
            tips = &c;
        }
    }
    ASSERT_NE(tips, nullptr);
    int iconW = 0, iconH = 0;
    for (const assetgen::Entry& icon : assetgen::sampleCatalogIcons()) {
        // Only icons wider than they are tall count as banners. Width and height are raised
        // separately, so the box can be larger than any single icon, which errs on the strict
        // side.
        if (icon.width > icon.height) {
            iconW = std::max(iconW, icon.width);
            iconH = std::max(iconH, icon.height);
        }
    }
    constexpr double kIconScale = 0.74;
    // originX and originY place the card's origin inside the frame, so adding the icon's offset
    // gives pixel positions counted from the frame's top left corner.
    const int left = tips->originX - 218, top = tips->originY + 50;
    // The scaled size is cut to whole pixels: an icon 300 wide would cover 300 * 0.74 = 222
    // columns.
    const int right = left + int(iconW * kIconScale), bottom = top + int(iconH * kIconScale);
    // The pixel loop does no range check of its own, so a band running past the left, right or
    // bottom edge of the frame has to end the test here.
    ASSERT_GE(left, 0);
    ASSERT_LE(right, tips->frames.width);
    ASSERT_LE(bottom, tips->frames.height);

    const LoadedAtlas atlas =
        loadAtlas("tipsAnime_XML", kBuiltin / "tipsAnime.png", "tipsAnime.png");
    SDL_Surface* loaded = IMG_Load((kBuiltin / "tipsAnime.png").c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // After this conversion each pixel is four bytes in the order red, green, blue, alpha,
    // whatever format the file was loaded in. The loop below relies on that.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    for (int f = 0; f < tips->frames.frames; ++f) {
        const std::string name = tips->frames.frameName(f);
        ASSERT_TRUE(atlas.subs.count(name)) << name;
        const Rect r = atlas.subs.at(name);
        int dark = 0;
        for (int y = top; y < bottom; ++y) {
            // pitch is the length of a row in bytes and may include padding, so rows are stepped
            // by it and not by width * 4. r.x and r.y move from the atlas to the current frame.
            const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) +
                              std::size_t(r.y + y) * rgba->pitch + std::size_t(r.x) * 4;
            for (int x = left; x < right; ++x) {
                const std::uint8_t* p = row + x * 4;
                const double luma = (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 255;
                // A pixel counts as text when it is more than half opaque and dark. An opaque grey
                // of 100 has a luma of 0.39 and counts; a grey of 128 has 0.50 and does not.
                dark += p[3] > 128 && luma < 0.45;
            }
        }
        EXPECT_EQ(dark, 0) << name << ": text under the product icon";
    }
    SDL_FreeSurface(rgba);
}

TEST(GeneratedAssets, FontsCarryTheGlyphsTheGameShows) {
    std::set<std::string> faces;
    for (const assetgen::FontSpec& f : assetgen::fonts()) {
        SCOPED_TRACE(f.file);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((kBuiltin / (f.file + "_XML.xml")).c_str()));
        const pugi::xml_node font = doc.child("font");
        faces.insert(font.child("info").attribute("face").as_string());
        // The texture is found through the page name in the font description, so a wrong name
        // there shows up as a size mismatch.
        const std::string page = font.child("pages").child("page").attribute("file").as_string();
        const Size2 tex = textureSize(kBuiltin / page);
        // Glyph positions are given relative to scaleW and scaleH. If these differed from the real
        // texture, the glyphs would be cut from the wrong places.
        EXPECT_EQ(tex.w, font.child("common").attribute("scaleW").as_int());
        EXPECT_EQ(tex.h, font.child("common").attribute("scaleH").as_int());
        std::set<int> ids;
        for (pugi::xml_node ch : font.child("chars").children("char")) {
            ids.insert(ch.attribute("id").as_int());
            EXPECT_LE(ch.attribute("x").as_int() + ch.attribute("width").as_int(), tex.w);
            EXPECT_LE(ch.attribute("y").as_int() + ch.attribute("height").as_int(), tex.h);
        }
        // These are the characters that numbers such as "360,000" and "100%" are made of.
        for (char c : std::string("0123456789,%")) {
            EXPECT_TRUE(ids.count(c)) << "glyph " << c;
        }
    }
    // An exact comparison, so a renamed face fails as well as an absent one: text fields ask for a
    // font by its face and not by its file.
    EXPECT_EQ(faces, (std::set<std::string>{"Dimbo_w", "Dimbo_f"}));
}

// Every text the game writes in a field of fixed size, at its longest, through the game's own
// font loading and text fields: a line taller than its field would not be drawn at all.
TEST(GeneratedAssets, TheFontsShowEveryFixedFieldsTextWhole) {
    platform::HarnessOptions options;
    options.builtinDir = kBuiltin.string();
    platform::Harness harness(options);
    platform::display::GpuScene scene(
        harness.runtime().renderer(),
        [](platform::display::GpuScene&) { return std::make_unique<platform::display::Sprite>(); },
        {0, 0, 800, 1232});
    // The context is attached before the fonts are loaded, since Assets works through the scene it
    // was given.
    velmora::Assets::attach(&scene.context());
    velmora::Assets::loadFont();
    struct Field {
        const char* where;
        const char* face;
        float size, width, height;
        const char* text;
    };
    const Field fields[] = {
        {"hint counter", "Dimbo_w", 35, 67, 45, "99"},
        {"coverage", "Dimbo_f", 35, 200, 100, "100%"},
        {"total love", "Dimbo_f", 35, 130, 50, "360,000"},
        {"victory score", "Dimbo_f", 40, 110, 57, "1000"},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.where);
        platform::display::TextField field(f.width, f.height, f.text, f.face, f.size);
        // Whole: as it is drawn in a field with room to spare, on one line.
        platform::display::TextField roomy(1000, 1000, f.text, f.face, f.size);
        // Text that was dropped, wrapped or shrunk to fit its field would have other bounds than
        // the same text in the roomy one.
        const platform::display::Rectangle drawn = field.textBounds();
        const platform::display::Rectangle whole = roomy.textBounds();
        // If neither field drew anything, the two comparisons below would agree on 0, so the roomy
        // text has to be there first.
        EXPECT_GT(whole.width, 0);
        EXPECT_NEAR(drawn.width, whole.width, 0.01);
        EXPECT_NEAR(drawn.height, whole.height, 0.01);
    }
    // Fonts are registered by face outside this scene, so they are removed here to keep later
    // tests from finding them.
    for (const char* face : {"Dimbo_w", "Dimbo_f"}) {
        platform::display::BitmapFont::unregisterFont(face);
    }
    // The scene is destroyed when the test returns, so Assets must let go of its context first.
    velmora::Assets::attach(nullptr);
}

TEST(GeneratedAssets, EverySoundDecodes) {
    std::vector<std::string> names = {"BGM_game",           "BGM_menu",         "BGM_victory",
                                      "BGM_excellent",      "BGM_good",         "SFX_click",
                                      "SFX_couple_arrived", "SFX_couple_fling", "SFX_love_score",
                                      "SFX_passedby_shop",  "SFX_swipe"};
    for (int i = 1; i <= 3; ++i) {
        names.push_back("SFX_firework_explode" + std::to_string(i));
    }
    for (int i = 1; i <= 5; ++i) {
        names.push_back("SFX_link_cling" + std::to_string(i));
    }
    // The 11 names above plus 3 explosions and 5 link sounds make 19. A sound added to the
    // inventory but not listed here fails at this line.
    ASSERT_EQ(names.size(), assetgen::sounds().size());
    for (const std::string& n : names) {
        SDL_AudioSpec spec;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        const fs::path p = kBuiltin / (n + ".wav");
        // SDL_LoadWAV returns null on failure, and stopping here keeps the length check from
        // running without data.
        ASSERT_NE(SDL_LoadWAV(p.c_str(), &spec, &buffer, &length), nullptr)
            << n << ": " << SDL_GetError();
        // The length is in bytes of sample data, so a file with a valid header and next to no
        // sound fails.
        EXPECT_GT(length, 1000u) << n;
        // SDL allocated the buffer, so it has to be given back through SDL and not with delete or
        // free.
        SDL_FreeWAV(buffer);
    }
}
