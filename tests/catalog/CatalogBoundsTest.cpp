// The catalogue against servers that answer at once but send heavy content: the loading ends
// within its 20 seconds of the machine's time, keeps its icons within their bound and leaves the
// cache whole.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "CatalogFixture.h"
#include "catalog/IconCache.h"
#include "catalog/ProductList.h"
#include "platform/classic/Stage.h"
#include "platform/runtime/AtomicFile.h"
#include "platform/runtime/FrameLoop.h"

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;
using platform::FrameLoop;

constexpr double kCounterSeconds = 20;

// A list in the shortest form the server may send, for lists of tens of thousands.
std::string compactList(const std::string& prefix, int count) {
    std::string xml = "<catalog><productList>";
    for (int i = 0; i < count; ++i) {
        const std::string id = prefix + std::to_string(i);
        xml += "<product><iconId>" + id + "</iconId><iconLink>" + id +
               ".png</iconLink><productNews>0</productNews></product>";
    }
    return xml + "</productList></catalog>";
}

class CatalogBoundsTest : public CatalogFixture {
  protected:
    // One frame as a window's frame loop sees it: the machine's time moves on by the frame's
    // step, or by as long as the frame ran when that was longer. The frames' own work is the
    // time that passes; nothing sleeps. Returns the runtime clock's reading during the frame.
    double machineFrame() {
        const double during = harness.clock().now() + FrameLoop::kStep;
        const auto begun = std::chrono::steady_clock::now();
        harness.stepFrames(1);
        const double ran =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        if (ran > FrameLoop::kStep) {
            harness.clock().advance(ran - FrameLoop::kStep);
        }
        return during;
    }

    struct Run {
        // Machine time from init to the end of the frame in which the loading ended.
        double seconds = 0;
        int frames = 0;
    };
    // Runs frames on the machine's time from a start until the loading ends. Every frame that
    // begins when the 20 seconds since init are up must end with the loading ended.
    Run runOnMachineTime(int maxFrames = 20000) {
        const double began = harness.clock().now();
        Run run;
        std::optional<double> ranOn;
        while (!CatalogModule::finishProgress() && run.frames < maxFrames) {
            const double during = machineFrame();
            ++run.frames;
            if (during + 1e-9 >= began + kCounterSeconds && !CatalogModule::finishProgress() &&
                !ranOn) {
                ranOn = during - began;
            }
        }
        run.seconds = harness.clock().now() - began;
        EXPECT_FALSE(ranOn) << "the loading ran on in a frame at " << *ranOn << " s";
        EXPECT_TRUE(CatalogModule::finishProgress());
        return run;
    }

    // Whatever the loading was doing when it ended, the cache holds only whole files: no write
    // half done, a list that reads back, icons that decode within the icon bound.
    void expectCacheWhole() {
        // A write given up is cleared away between frames.
        harness.stepFrames(2);
        for (const auto& [name, bytes] : files()) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(name.starts_with(platform::AtomicFile::kTempPrefix));
            if (name == kCachedList) {
                std::string error;
                EXPECT_TRUE(ProductList::read(bytes, error)) << error;
            } else if (name.ends_with(".png") || name.ends_with(".jpg")) {
                platform::Image icon;
                std::string error;
                const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
                ASSERT_TRUE(platform::ImageCodec::decode(data, 4096, icon, error)) << error;
                EXPECT_LE(icon.width, IconCache::kMaxSide);
                EXPECT_LE(icon.height, IconCache::kMaxSide);
            }
        }
    }

    std::vector<Row> allRows() const {
        std::vector<Row> rows = newsRows();
        const auto more = moreRows();
        rows.insert(rows.end(), more.begin(), more.end());
        return rows;
    }
};

TEST_F(CatalogBoundsTest, AFrameThatRunsLongBringsTheCounterNearer) {
    serveList({{"one", "one.png"}});
    start();
    // The list's request stalls; one frame then runs 19.5 s.
    ASSERT_TRUE(stepUntil([] { return CatalogModule::progress().loadPhase == 11; }));
    harness.runtime().network().setHeld(true);
    harness.clock().advance(19.5);
    const auto frame = harness.runtime().frameLoop().frameCount();
    runToEnd(60);
    // The frames counted are far fewer than 20 seconds' worth: the machine's time counts.
    EXPECT_LT(harness.runtime().frameLoop().frameCount() - frame, 40u);
    EXPECT_EQ(countLog("Langsung Potong Prosesnya"), 1);
    harness.runtime().network().setHeld(false);
}

TEST_F(CatalogBoundsTest, ThirtyTwoIconsOf4096PixelsEndWithinTheBoundAndAreKeptAt1024) {
    const std::vector<std::uint8_t> heavy = bandedPng(4096, 4096);
    ASSERT_LT(heavy.size(), 200u * 1024);
    std::vector<Product> list;
    for (int i = 0; i < 32; ++i) {
        const std::string id = "big" + std::to_string(i);
        list.push_back({id, id + ".png", i % 2 ? "1" : "0"});
        serveIcon(id + ".png", heavy);
    }
    serveList(list);
    start();
    const Run run = runOnMachineTime();
    EXPECT_LT(run.seconds, kCounterSeconds + 5) << run.frames << " frames";
    for (const Row& row : allRows()) {
        if (row.icon != kNoNews.icon && row.icon != kNoGames.icon) {
            EXPECT_EQ(row.icon, "1024x1024");
        }
    }
    expectCacheWhole();
}

TEST_F(CatalogBoundsTest, ThreeThousandProductsSharingOneIconFillThePanelsInAFewFrames) {
    std::vector<Product> list;
    for (int i = 0; i < 3000; ++i) {
        list.push_back({"shared", "shared.png", i % 2 ? "1" : "0"});
    }
    serveIcon("shared.png", pngOf(20));
    serveList(list);
    start();
    const Run run = runOnMachineTime();
    EXPECT_LT(run.frames, 300);
    EXPECT_EQ(iconRequests(), 1u);
    EXPECT_EQ(newsRows().size(), 15u);
    EXPECT_EQ(moreRows().size(), 15u);
    // The rows' icons and the tip's: the pass stops once the panels are full.
    EXPECT_EQ(countLog("FINISH LOAD IMAGE FROM DIRECTORY = "), 31);
    EXPECT_EQ(tips->tipIcon, "20x20");
    expectCacheWhole();
}

TEST_F(CatalogBoundsTest, ThreeThousandRefusedProductsCostNoFrameEachAndOneLogLine) {
    std::vector<Product> list;
    for (int i = 0; i < 3000; ++i) {
        list.push_back({"bad id " + std::to_string(i), "ok.png", i % 2 ? "1" : "0"});
    }
    serveIcon("ok.png", pngOf(20));
    serveList(list);
    start();
    const Run run = runOnMachineTime();
    EXPECT_LT(run.frames, 100);
    EXPECT_EQ(countLog("3000 catalogue products are skipped, their icon names being refused; "
                       "the first, product 0: iconId \"bad id 0\""),
              1);
    EXPECT_EQ(countLog("catalogue product"), 0);
    EXPECT_EQ(iconRequests(), 0u);
    EXPECT_EQ(newsRows(), std::vector<Row>{kNoNews});
    EXPECT_EQ(moreRows(), std::vector<Row>{kNoGames});
    expectCacheWhole();
}

TEST_F(CatalogBoundsTest, FortyThousandCachedProductsReplacedByFortyThousandOthersEndInTime) {
    putFile(kCachedList, compactList("old", 40000));
    server.route(kListPath, Reply::text(compactList("new", 40000)));
    start();
    runOnMachineTime();
    // None of the old icons was there to delete.
    EXPECT_EQ(countLog("ERROR DELETE IMAGE :: "), 40000);
    expectCacheWhole();
    std::string error;
    const auto cached = ProductList::read(files().at(kCachedList), error);
    ASSERT_TRUE(cached) << error;
    ASSERT_EQ(cached->products().size(), 40000u);
    EXPECT_EQ(cached->products().front().iconId, "new0");
}

TEST_F(CatalogBoundsTest, IconsLargerThanTheBoundAreScaledDownOnceBeforeTheyAreKept) {
    serveList({{"square", "square.png", "1"},
               {"wide", "wide.jpg", "0"},
               {"small", "small.png", "0"},
               {"huge", "huge.png", "0"}});
    serveIcon("square.png", bandedPng(4096, 4096));
    // A PNG on the wire, cached as the ending says.
    serveIcon("wide.jpg", bandedPng(4096, 2048));
    serveIcon("small.png", pngOf(300));
    // Above what is decoded at all: refused before anything of it is kept.
    serveIcon("huge.png", bandedPng(5000, 16));
    start();
    runToEnd();
    EXPECT_EQ(
        newsRows(),
        (std::vector<Row>{{"1024x1024", "R|Another game", "", "", "https://example.com/game"}}));
    EXPECT_EQ(moreRows(), (std::vector<Row>{moreRow("1024x512", "https://example.com/game"),
                                            moreRow("300x300", "https://example.com/game")}));
    const auto cache = files();
    const auto sizeOf = [&](const std::string& name) {
        const std::string& bytes = cache.at(name);
        const auto size =
            platform::ImageCodec::peekSize(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        return size ? std::to_string(size->width) + "x" + std::to_string(size->height)
                    : std::string("no picture");
    };
    EXPECT_EQ(sizeOf("square.png"), "1024x1024");
    EXPECT_EQ(sizeOf("wide.jpg"), "1024x512");
    EXPECT_EQ(static_cast<unsigned char>(cache.at("wide.jpg")[0]), 0xFF);
    EXPECT_EQ(sizeOf("small.png"), "300x300");
    EXPECT_FALSE(stored("huge.png"));
    CatalogModule::dispose();

    // The next start finds them cached at that size and fetches nothing but the refused one.
    const std::size_t fetched = iconRequests();
    start();
    runToEnd();
    EXPECT_EQ(iconRequests() - fetched, 1u);
    EXPECT_EQ(newsRows().front().icon, "1024x1024");
}

TEST_F(CatalogBoundsTest, AShownIconKeepsNoCopyOfItsPixelsAndIsReadAgainAfterALoss) {
    serveList({{"square", "square.png", "1"}});
    serveIcon("square.png", bandedPng(2048, 2048));
    start();
    runToEnd();
    ASSERT_EQ(news->icons.size(), 1u);
    const auto texture = news->icons.front()->texture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 1024);

    stage.context().loseTextures();
    stage.context().restoreTextures();
    EXPECT_NE(texture->root().handle(), nullptr);

    // Only the cached file holds the pixels: without it the texture stays empty.
    fs::remove(storageRoot() / "square.png");
    harness.log().clear();
    stage.context().loseTextures();
    stage.context().restoreTextures();
    EXPECT_EQ(texture->root().handle(), nullptr);
    EXPECT_EQ(countLog("Texture not restored"), 1);
}

}  // namespace
}  // namespace velmora::testing
