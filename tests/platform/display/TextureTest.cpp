/*
 * Follows textures from creation to loss: looked up by name in an atlas, cut into regions, decoded
 * from compressed bytes, disposed of, and rebuilt after the context is lost. Lifetimes are checked
 * by the context's count of live textures, and the visible outcome by single pixels of a 64 x 64
 * canvas. Where a description or compressed data is bad, the tests expect a null result together
 * with an error text.
 */
#include <gtest/gtest.h>

#include <string>

#include "SceneFixture.h"
#include "platform/display/GpuScene.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextureAtlas.h"
#include "platform/runtime/Log.h"
#include "platform/texture/Atf.h"

namespace platform::display {
namespace {

using testing_display::solidImage;

class TextureTest : public ::testing::Test, protected testing_display::CanvasScene {
  protected:
    TextureTest() : CanvasScene(64, 64) {}
};

// The names are listed out of order and in mixed case so that sorting and prefix matching show.
// The last entry is trimmed: its 6 x 5 texels belong in a 10 x 8 frame, and the negative frame
// offsets mean that they start 2 right and 1 down in it.
constexpr const char* kAtlasXml = R"(<TextureAtlas imagePath="atlas_gamescene.png">
  <SubTexture name="LineEmpty" x="0" y="0" width="4" height="4"/>
  <SubTexture name="Line_010" x="4" y="0" width="4" height="4"/>
  <SubTexture name="Line_002" x="8" y="0" width="4" height="4"/>
  <SubTexture name="LineHint_001" x="12" y="0" width="4" height="4"/>
  <SubTexture name="line_lower" x="0" y="4" width="4" height="4"/>
  <SubTexture name="Tile" x="4" y="4" width="6" height="5" frameX="-2" frameY="-1" frameWidth="10" frameHeight="8"/>
</TextureAtlas>)";

TEST_F(TextureTest, AtlasLooksUpExactNamesAndSortedPrefixes) {
    auto texture = scene.context().createTexture(solidImage(16, 16, 0xFFFFFF));
    std::string error;
    auto atlas = TextureAtlas::fromXml(texture, kAtlasXml, &error);
    ASSERT_NE(atlas, nullptr) << error;

    EXPECT_NE(atlas->getTexture("Line_010"), nullptr);
    // A beginning of an existing name is not enough here, unlike in getNames().
    EXPECT_EQ(atlas->getTexture("Line_01"), nullptr);
    // Case counts in the prefix; order is by lower-cased name, so "_" sorts before letters.
    EXPECT_EQ(atlas->getNames("Line"),
              (std::vector<std::string>{"Line_002", "Line_010", "LineEmpty", "LineHint_001"}));
    EXPECT_EQ(atlas->getNames("line"), (std::vector<std::string>{"line_lower"}));
    EXPECT_TRUE(atlas->getNames("Nothing").empty());
    EXPECT_EQ(atlas->getTextures("Line").size(), 4u);

    auto tile = atlas->getTexture("Tile");
    // The size seen from outside is the frame's, while region() keeps the place and size of the
    // texels in the atlas.
    EXPECT_FLOAT_EQ(tile->width(), 10);
    EXPECT_FLOAT_EQ(tile->height(), 8);
    EXPECT_FLOAT_EQ(tile->region().x, 4);
    EXPECT_FLOAT_EQ(tile->region().width, 6);
}

TEST_F(TextureTest, ABadAtlasDescriptionGivesAReason) {
    auto texture = scene.context().createTexture(solidImage(4, 4, 0xFFFFFF));
    // Broken markup, well-formed markup with another root element, and no text at all.
    const char* bad[] = {"<TextureAtlas><SubTexture name=", "<Other/>", ""};
    for (const char* xml : bad) {
        std::string error;
        EXPECT_EQ(TextureAtlas::fromXml(texture, xml, &error), nullptr) << xml;
        EXPECT_FALSE(error.empty()) << xml;
    }
}

TEST_F(TextureTest, ATrimmedSubTextureDrawsInsideItsFrame) {
    // The whole page is green, so the edges of what is drawn come from the region alone and not
    // from the picture.
    auto texture = scene.context().createTexture(solidImage(16, 16, 0x00FF00));
    auto atlas = TextureAtlas::fromXml(texture, kAtlasXml, nullptr);
    auto* image = root().addChild(std::make_unique<Image>(atlas->getTexture("Tile")));
    image->setPosition(10, 10);
    EXPECT_FLOAT_EQ(image->width(), 10);
    scene.render();
    // The region (6 x 5) sits 2 right and 1 down in its 10 x 8 frame.
    EXPECT_EQ(canvas.rgb(11, 12), 0u);
    // The image is at (10, 10), so the texels fill x from 12 to 17 and y from 11 to 15. These two
    // points are the first and last pixel of that area; the black ones lie just outside it.
    EXPECT_EQ(canvas.rgb(12, 11), 0x00FF00u);
    EXPECT_EQ(canvas.rgb(17, 15), 0x00FF00u);
    EXPECT_EQ(canvas.rgb(18, 15), 0u);
    EXPECT_EQ(canvas.rgb(15, 16), 0u);
}

TEST_F(TextureTest, DisposalFreesTheMemoryOnceAndImagesThenDrawNothing) {
    // Counts are compared with this starting value, so textures that the context may already hold
    // do not matter.
    int before = scene.context().liveTextureCount();
    auto texture = scene.context().createTexture(solidImage(8, 8, 0xFF0000));
    auto sub = Texture::sub(texture, {0, 0, 4, 4});
    EXPECT_EQ(scene.context().liveTextureCount(), before + 1);
    root().addChild(std::make_unique<Image>(sub));
    sub->dispose();  // a region does not own the memory
    EXPECT_EQ(scene.context().liveTextureCount(), before + 1);
    texture->dispose();
    // Disposing again must do nothing: a second release would bring the count below the starting
    // value.
    texture->dispose();
    EXPECT_EQ(scene.context().liveTextureCount(), before);
    // The image stays in the tree with a region whose memory is gone, and drawing it must leave
    // the canvas black.
    scene.render();
    EXPECT_EQ(canvas.rgb(1, 1), 0u);
}

TEST_F(TextureTest, CompressedTexturesAreDecodedAndKeepTheirMipmapFlag) {
    auto bytes = encodeAtf(solidImage(8, 8, 0x0000FF), AtfFormat::Bc3, 2);
    std::string error;
    auto texture = scene.context().createTextureFromAtf(bytes, {}, &error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_TRUE(texture->root().mipmaps());
    root().addChild(std::make_unique<Image>(texture));
    scene.render();
    // An exact comparison works although BC3 is lossy: pure blue can be stored without loss in its
    // 5:6:5 colour endpoints.
    EXPECT_EQ(canvas.rgb(4, 4), 0x0000FFu);

    // Ten bytes are too few for the texture, so the same call must now give null and a reason.
    bytes.resize(10);
    EXPECT_EQ(scene.context().createTextureFromAtf(bytes, {}, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST_F(TextureTest, TexturesAreRebuiltFromTheirSourcesAfterALostContext) {
    int rebuilt = 0;
    // The third argument is called to supply the picture again after a loss; it counts its runs in
    // a local, which has to outlive the texture's use of it.
    auto withSource = scene.context().createTexture(solidImage(8, 8, 0xFF0000), {}, [&] {
        ++rebuilt;
        return std::optional<platform::Image>(solidImage(8, 8, 0xFF0000));
    });
    auto withoutSource = scene.context().createTexture(solidImage(8, 8, 0x00FF00));
    auto* a = root().addChild(std::make_unique<Image>(withSource));
    auto* b = root().addChild(std::make_unique<Image>(withoutSource));
    b->setX(20);
    (void)a;
    scene.render();
    ASSERT_EQ(canvas.rgb(4, 4), 0xFF0000u);
    ASSERT_EQ(canvas.rgb(24, 4), 0x00FF00u);

    int before = scene.context().liveTextureCount();
    scene.context().loseTextures();
    // Both textures are gone at this point, with or without a source; rebuilding starts with
    // handleContextLoss().
    EXPECT_EQ(scene.context().liveTextureCount(), before - 2);
    // Cleared so that the pixels of the frame before the loss cannot pass for new ones.
    canvas.clear();
    scene.render();
    EXPECT_EQ(canvas.rgb(4, 4), 0u) << "a lost texture draws nothing";

    LogCapture log;
    scene.handleContextLoss();
    EXPECT_EQ(rebuilt, 1);
    // The texture without a source cannot come back: it is reported once, and its image draws
    // nothing from then on.
    EXPECT_EQ(log.countStartingWith("Texture not restored"), 1);
    canvas.clear();
    scene.render();
    EXPECT_EQ(canvas.rgb(4, 4), 0xFF0000u);
    EXPECT_EQ(canvas.rgb(24, 4), 0u);
}

}  // namespace
}  // namespace platform::display
