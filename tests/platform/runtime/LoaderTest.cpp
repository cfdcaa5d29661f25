/*
 * Fills a temporary folder with sound, damaged and oversized assets, then loads them through the
 * image, binary and ATF loaders. A load is started by load() and reported later through the event
 * queue, so the fixture's tests start it, step the harness and only then look at the handlers'
 * results. One test swaps the harness's queue and clock for its own and delivers events in a loop
 * until none is pending. The last test needs no folder and reads picture sizes straight from
 * encoded bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "TempFolder.h"
#include "platform/runtime/AtfLoader.h"
#include "platform/runtime/BinaryLoader.h"
#include "platform/runtime/Harness.h"
#include "platform/runtime/ImageCodec.h"
#include "platform/runtime/ImageLoader.h"
#include "platform/texture/Atf.h"

namespace platform {
namespace {

// Opaque red and half-clear blue squares in turn, so a decoder that drops or alters alpha shows up
// in the comparison. The index runs row by row: with w = 8, i = 9 is column 1 of row 1, the sum 2
// is even and the pixel is red.
Image checker(int w, int h) {
    Image image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (int i = 0; i < w * h; ++i) {
        const bool on = ((i % w) + (i / w)) % 2 == 0;
        image.rgba[i * 4 + 0] = on ? 255 : 0;
        image.rgba[i * 4 + 1] = 0;
        image.rgba[i * 4 + 2] = on ? 0 : 255;
        image.rgba[i * 4 + 3] = on ? 255 : 128;
    }
    return image;
}

// The stream is a temporary, so it is closed, and its bytes written out, by the end of the
// statement and before any loader opens the file.
void put(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Every test gets a fresh folder and harness. The loaders in the tests are locals built on the
// harness's queue and clock, so they are gone before TearDown() drops the harness.
class LoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        put(dir / "atlas.png", ImageCodec::encodePng(checker(8, 4)));
        put(dir / "photo.jpg", ImageCodec::encodeJpeg(checker(16, 16), 50));
        put(dir / "data.bin", {1, 2, 3});
        put(dir / "notes.txt", {'h', 'i'});
        put(dir / "huge.png", ImageCodec::encodePng(checker(64, 2)));
        // Cutting the file in half keeps the front of the PNG, where its size stands, and loses
        // pixel data. The load therefore gets past the header and fails only while decoding.
        auto cut = ImageCodec::encodePng(checker(32, 32));
        cut.resize(cut.size() / 2);
        put(dir / "cut.png", cut);
        // The two ATF files differ in the last argument, 3 against 1. That is what makes mipmaps()
        // answer true for the first and false for the second.
        put(dir / "levels.atf", encodeAtf(checker(8, 8), AtfFormat::Bc3, 3));
        put(dir / "flat.atf", encodeAtf(checker(8, 4), AtfFormat::Rgba8, 1));
        put(dir / "broken.atf", {'V', 'A', 'T', 'F', 1});
        HarnessOptions options;
        options.assetsDir = dir.string();
        harness = std::make_unique<Harness>(options);
    }
    void TearDown() override { harness.reset(); }
    EventQueue& events() { return harness->runtime().events(); }
    const Clock& clock() { return harness->runtime().clock(); }
    const Folder& assets() { return harness->runtime().assets(); }

    testing_support::TempFolder temp{"velmora-assets"};
    // Refers into temp, so temp must stay declared above it: members are built in the order of
    // their declaration.
    const std::filesystem::path& dir = temp.path();
    std::unique_ptr<Harness> harness;
};

TEST_F(LoaderTest, ImagesDecodeBetweenFrames) {
    ImageLoader loader(events(), clock());
    int done = 0;
    loader.onComplete = [&] { ++done; };
    loader.load(assets(), "atlas.png");
    EXPECT_TRUE(loader.busy());
    EXPECT_EQ(done, 0);  // never inside load()
    harness->stepFrames(1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(loader.busy());
    const Image& image = loader.image();
    ASSERT_EQ(image.width, 8);
    ASSERT_EQ(image.height, 4);
    EXPECT_EQ(checker(8, 4).rgba, image.rgba);  // PNG is lossless, alpha included

    // The same loader is used again after its first report. JPEG is lossy, so only the size and an
    // alpha value are checked, not the colours.
    loader.load(assets(), "photo.jpg");
    harness->stepFrames(1);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(loader.image().width, 16);
    EXPECT_EQ(loader.image().rgba[3], 255);  // JPEG carries no alpha
}

TEST_F(LoaderTest, FailuresAreErrorEvents) {
    struct Case {
        const char* name;
        int maxSide;
        const char* errorPart;
    };
    const Case cases[] = {
        {"missing.png", 4096, "missing.png"},
        {"notes.txt", 4096, "not a PNG or JPEG"},
        {"huge.png", 32, "above the limit"},
        // Fails inside the decoder on the worker, which then gives back SDL's error text.
        {"cut.png", 4096, "cannot decode"},
        {"../atlas.png", 4096, "refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The largest side allowed belongs to the loader, so each case builds its own. The picture
        // of 64 by 2 fails against 32 because of its width alone.
        ImageLoader loader(events(), clock(), c.maxSide);
        std::string error;
        loader.onComplete = [] { FAIL(); };
        loader.onError = [&](const std::string& e) { error = e; };
        loader.load(assets(), c.name);
        // Even a missing file or a refused path is not reported from inside load(); the error
        // arrives with the next frame.
        EXPECT_EQ(error, "");
        harness->stepFrames(1);
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        EXPECT_FALSE(loader.busy());
    }
}

TEST_F(LoaderTest, BinaryLoaderStopAndDestruction) {
    BinaryLoader loader(events(), clock());
    int done = 0;
    loader.onComplete = [&] { ++done; };
    loader.load(assets(), "data.bin");
    // Stopped while the load is still unreported: neither of the next two frames may bring a
    // completion.
    loader.stop();
    harness->stepFrames(2);
    EXPECT_EQ(done, 0);

    // A second load drops the first one's report.
    loader.load(assets(), "missing.bin");
    // Only data.bin may report. If the first load's failure ended this one, done would stay at 0.
    loader.load(assets(), "data.bin");
    harness->stepFrames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(loader.data(), (std::vector<std::uint8_t>{1, 2, 3}));

    auto owned = std::make_unique<BinaryLoader>(events(), clock());
    // The handler destroys the loader that is calling it, so the loader must not touch its own
    // members once the handler has returned. The empty pointer below shows that the handler ran.
    owned->onComplete = [&] { owned.reset(); };
    owned->load(assets(), "data.bin");
    harness->stepFrames(1);
    EXPECT_FALSE(owned);

    owned = std::make_unique<BinaryLoader>(events(), clock());
    owned->load(assets(), "data.bin");
    // Destroyed with a load under way. The frame that follows must cope with a report whose loader
    // is gone; finishing without a crash is the whole check.
    owned.reset();
    harness->stepFrames(1);
}

TEST_F(LoaderTest, CompressedDataDecodesWithTheMipmapsItCarries) {
    struct Case {
        const char* name;
        int width, height;
        bool mipmaps;
        const char* errorPart;  // null when the file loads
    };
    const Case cases[] = {
        {"levels.atf", 8, 8, true, nullptr},         {"flat.atf", 8, 4, false, nullptr},
        {"broken.atf", 0, 0, false, "broken.atf: "}, {"atlas.png", 0, 0, false, "atlas.png: "},
        {"missing.atf", 0, 0, false, "missing.atf"},
    };
    // One loader serves all the cases, so a failed load must leave it fit for the next. The
    // handlers refer to locals of one turn of the loop and are therefore set anew before each
    // load.
    AtfLoader loader(events(), clock());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int done = 0;
        std::string error;
        loader.onComplete = [&] { ++done; };
        loader.onError = [&](const std::string& e) { error = e; };
        loader.load(assets(), c.name);
        harness->stepFrames(1);
        EXPECT_FALSE(loader.busy());
        if (c.errorPart) {
            EXPECT_EQ(done, 0);
            // For the files that exist but do not decode, the expected part includes the colon, so
            // the message must name the file and then go on to a reason.
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
            continue;
        }
        ASSERT_EQ(done, 1) << error;
        // The picture is taken out of the loader first; mipmaps() must still answer for that load
        // afterwards.
        Image image = loader.takeImage();
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        EXPECT_EQ(loader.mipmaps(), c.mipmaps);
        // Pixels are compared for the raw file only, since BC3 is a lossy block format.
        if (std::string(c.name) == "flat.atf") {
            EXPECT_EQ(image.rgba, checker(8, 4).rgba);  // raw RGBA is lossless
        }
    }
}

// On the machine's clock no frame waits for a worker: reports come once their work is done, and
// the reports of dropped loads run out without a handler being called.
TEST_F(LoaderTest, OnTheMachinesClockFramesNeverWait) {
    EventQueue queue;
    MonotonicClock machine;
    ImageLoader loader(queue, machine);
    int done = 0;
    std::string error;
    loader.onComplete = [&] { ++done; };
    loader.onError = [&](const std::string& e) { error = e; };
    loader.load(assets(), "photo.jpg");
    // Replaces the load of photo.jpg before it has reported. One completion and a width of 8
    // rather than 16 show that only the second load came through.
    loader.load(assets(), "atlas.png");
    auto dropped = std::make_unique<ImageLoader>(queue, machine);
    dropped->onComplete = [] { FAIL(); };
    dropped->load(assets(), "photo.jpg");
    dropped.reset();

    // Reports of dropped loads count as pending too, so the loop runs until they are used up. The
    // bound on the turns makes a report that never comes fail the check below instead of hanging
    // the test.
    for (int frame = 0; frame < 1000000 && queue.pending() > 0; ++frame) {
        queue.deliver();
        std::this_thread::yield();
    }
    EXPECT_EQ(queue.pending(), 0u);
    EXPECT_EQ(done, 1) << error;
    EXPECT_FALSE(loader.busy());
    EXPECT_EQ(loader.image().width, 8);
    EXPECT_EQ(loader.image().rgba, checker(8, 4).rgba);
}

TEST(ImageCodec, HeaderSizes) {
    EXPECT_EQ(ImageCodec::peekSize(ImageCodec::encodePng(checker(5, 3)))->width, 5);
    auto jpeg = ImageCodec::peekSize(ImageCodec::encodeJpeg(checker(7, 9), 50));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->width, 7);
    EXPECT_EQ(jpeg->height, 9);
    // A JPEG's opening bytes with no frame header after them hold no size, so the answer is empty,
    // as it is for no bytes at all.
    EXPECT_FALSE(ImageCodec::peekSize(std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF}));
    EXPECT_FALSE(ImageCodec::peekSize(std::vector<std::uint8_t>{}));
}

}  // namespace
}  // namespace platform
