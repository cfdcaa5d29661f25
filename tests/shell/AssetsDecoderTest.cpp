/*
 * Checks the decoder that turns a texture file into an image on a worker. Each round goes through
 * start, busy and collect, and a decoder can be started again once its result is collected.
 * Failure comes back as an error text in the result, and cancelling leaves nothing to collect.
 */
#include <gtest/gtest.h>

#include "platform/runtime/ImageCodec.h"
#include "platform/texture/Atf.h"
#include "shell/AssetsDecoder.h"

namespace velmora {
namespace {

platform::Image grey(int width, int height) {
    return platform::Image{width, height,
                           std::vector<std::uint8_t>(std::size_t(width) * height * 4, 90)};
}

TEST(AssetsDecoderTest, DecodesEachKindOnItsWorker) {
    struct Case {
        const char* label;
        TextureFile file;
        bool decodes;
        bool mipmaps;
    };
    // The last encodeAtf argument sets the mipmap levels: 3 gives a file with mipmaps, 1 gives one
    // without.
    const Case cases[] = {
        {"picture",
         {TextureFile::Kind::Picture, platform::ImageCodec::encodePng(grey(12, 6))},
         true,
         false},
        {"compressed with mipmaps",
         {TextureFile::Kind::Compressed,
          platform::encodeAtf(grey(8, 8), platform::AtfFormat::Bc3, 3)},
         true,
         true},
        {"compressed without",
         {TextureFile::Kind::Compressed,
          platform::encodeAtf(grey(8, 4), platform::AtfFormat::Bc3, 1)},
         true,
         false},
        {"damaged", {TextureFile::Kind::Picture, {1, 2, 3}}, false, false},
    };
    AssetsDecoder decoder;
    for (const Case& c : cases) {
        decoder.start(c.file);
        EXPECT_TRUE(decoder.busy()) << c.label;
        // Passing true waits for the worker, so a result is there however long decoding takes.
        auto result = decoder.collect(true);
        ASSERT_TRUE(result.has_value()) << c.label;
        EXPECT_FALSE(decoder.busy());
        EXPECT_EQ(result->image.has_value(), c.decodes) << c.label;
        EXPECT_EQ(result->error.empty(), c.decodes) << c.label << ": " << result->error;
        if (c.decodes) {
            EXPECT_EQ(result->mipmaps, c.mipmaps) << c.label;
        }
    }
}

TEST(AssetsDecoderTest, NothingToCollectWhenIdleOrCancelled) {
    AssetsDecoder decoder;
    // With nothing started, even the waiting form has to return at once.
    EXPECT_FALSE(decoder.collect(true).has_value());
    decoder.start({TextureFile::Kind::Picture, platform::ImageCodec::encodePng(grey(4, 4))});
    decoder.cancel();
    EXPECT_FALSE(decoder.busy());
    EXPECT_FALSE(decoder.collect(true).has_value());
}

}  // namespace
}  // namespace velmora
