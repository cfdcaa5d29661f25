/*
 * Writes tiny PNG, ATF and atlas XML files into a temporary folder and gives each test a started
 * scene over them. The folder helper makes the content, and its two paths go into the harness
 * options, so both directories exist, still empty, when the harness is built. The fixture then
 * starts the scene and hands its context to the asset store. Tests write their files afterwards,
 * in the test body, before asking the store for them. The store and the activation flag are static
 * state shared between tests, so the fixture sets both on the way in and again on the way out.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/display/GpuScene.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Harness.h"
#include "platform/runtime/ImageCodec.h"
#include "platform/texture/Atf.h"
#include "shell/Assets.h"
#include "shell/Constant.h"

// Small built-in and asset folders written by the test, a headless runtime over them and a
// running GPU scene whose render context the asset store makes its textures in.

namespace velmora::testing_assets {

struct Region {
    std::string name;
    int x, y, width, height;
};

class AssetFolders {
  public:
    AssetFolders() {
        std::filesystem::create_directories(builtin());
        std::filesystem::create_directories(assets());
    }
    AssetFolders(const AssetFolders&) = delete;
    AssetFolders& operator=(const AssetFolders&) = delete;

    std::filesystem::path builtin() const { return mRoot.path() / "builtin"; }
    std::filesystem::path assets() const { return mRoot.path() / "assets"; }

    // Every byte is 200, alpha included, at four bytes a pixel: the default 8 by 8 picture takes
    // 256 bytes. The cast on the first factor makes the whole product std::size_t rather than int.
    static platform::Image picture(int width, int height) {
        platform::Image image{width, height,
                              std::vector<std::uint8_t>(std::size_t(width) * height * 4, 200)};
        return image;
    }
    // Names go into the attributes unescaped, so they must not hold quotes, ampersands or angle
    // brackets. Regions are not checked against the picture's size.
    static std::string description(const std::string& imagePath,
                                   const std::vector<Region>& regions) {
        std::string xml = "<TextureAtlas imagePath=\"" + imagePath + "\">";
        for (const Region& r : regions) {
            xml += "<SubTexture name=\"" + r.name + "\" x=\"" + std::to_string(r.x) + "\" y=\"" +
                   std::to_string(r.y) + "\" width=\"" + std::to_string(r.width) + "\" height=\"" +
                   std::to_string(r.height) + "\"/>";
        }
        return xml + "</TextureAtlas>";
    }

    static void write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are flushed
        // before a test reads the file. Writing the same path again replaces its content.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    static void write(const std::filesystem::path& path, const std::string& text) {
        write(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    }

    // A built-in picture NAME.png.
    void builtinPicture(const std::string& name, int width = 8, int height = 8) const {
        write(builtin() / (name + ".png"), platform::ImageCodec::encodePng(picture(width, height)));
    }
    // A built-in description NAME_XML.xml for the atlas NAME.
    void builtinDescription(const std::string& atlas, const std::vector<Region>& regions) const {
        write(builtin() / (atlas + "_XML.xml"), description(atlas + ".png", regions));
    }
    // A whole built-in atlas: texture and description.
    void builtinAtlas(const std::string& atlas, const std::vector<Region>& regions, int width = 16,
                      int height = 16) const {
        builtinPicture(atlas, width, height);
        builtinDescription(atlas, regions);
    }
    // A file of the asset folder: a PNG or our compressed container, by the file's ending.
    void assetFile(const std::string& file, int width = 16, int height = 16) const {
        const platform::Image image = picture(width, height);
        // The match is case-sensitive, and any other ending gets PNG bytes.
        if (file.ends_with(".atf")) {
            write(assets() / file, platform::encodeAtf(image, platform::AtfFormat::Bc3, 2));
        } else {
            write(assets() / file, platform::ImageCodec::encodePng(image));
        }
    }
    // An asset-folder atlas: the file and the built-in description of the atlas it names.
    void externalAtlas(const std::string& file, const std::vector<Region>& regions) const {
        assetFile(file);
        // Drops a four-character ending: "hero.atf" goes to the asset folder and its description
        // to the built-in folder as hero_XML.xml, whose imagePath still says hero.png.
        builtinDescription(file.substr(0, file.size() - 4), regions);
    }

  private:
    testing_support::TempFolder mRoot{"velmora-store"};
};

inline platform::HarnessOptions harnessOptions(const AssetFolders& folders) {
    platform::HarnessOptions options;
    options.width = 80;
    options.height = 124;
    options.builtinDir = folders.builtin().string();
    options.assetsDir = folders.assets().string();
    return options;
}

class AssetsTestBase : public ::testing::Test {
  protected:
    AssetsTestBase()
        : harness(harnessOptions(folders)),
          scene(
              harness.runtime().renderer(),
              [](platform::display::GpuScene&) {
                  return std::make_unique<platform::display::Sprite>();
              },
              platform::display::Rectangle{0, 0, 80, 124}),
          hooks(platform::display::attachToFrameLoop(scene, harness.runtime().frameLoop())) {
        scene.start();
        Constant::ISACTIVATE = true;
        Assets::attach(&scene.context());
    }
    ~AssetsTestBase() override {
        // This body runs before any member is destroyed, so the store lets go of the context while
        // the scene still exists.
        Assets::attach(nullptr);
        Constant::ISACTIVATE = true;
    }

    platform::display::Sprite& root() {
        // The unchecked cast holds because the scene's factory in the constructor makes a Sprite;
        // change the two together.
        return static_cast<platform::display::Sprite&>(*scene.root());
    }
    const std::vector<std::string>& logLines() const { return harness.log().lines(); }
    void clearLog() { harness.log().clear(); }
    static std::string url(const std::string& file) {
        return std::string(Constant::ASSET_BASE) + file;
    }

    // Declaration order matters: each member is built from those above it, and destruction runs
    // backwards, so the hooks go before the scene, the scene before the runtime and the folders
    // last.
    AssetFolders folders;
    platform::Harness harness;
    platform::display::GpuScene scene;
    platform::display::SceneFrameHooks hooks;
};

}  // namespace velmora::testing_assets
