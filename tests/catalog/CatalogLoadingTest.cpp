// The catalogue's loading against the loopback server: the list, the cache and the icons.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CatalogFixture.h"
#include "catalog/ProductLink.h"
#include "catalog/ProductList.h"
#include "platform/net/Browser.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/AtomicFile.h"

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;

// One news product followed by two games, the last with a JPEG icon so that both picture formats
// are covered. The order matters: several tests break the second icon and expect the first row to
// survive.
const std::vector<Product> kThree = {
    {"news1", "news1.png", "1", "2024-05-01", "B|Big news", "R|Second line", "R|Third",
     "https://example.com/news1"},
    {"game2", "game2.png", "0", "2024-05-01", "R|Game two", "", "", "https://example.com/game2"},
    {"game3", "game3.jpg", "0", "2024-05-01", "R|Game three", "", "", "https://example.com/game3"},
};

const std::vector<int> kThreeProductPercentages = {0, 10, 20, 31, 42, 53, 64, 75, 86, 97, 100};
// With every icon cached the icon pass takes one frame.
const std::vector<int> kThreeCachedPercentages = {0, 10, 20, 53, 64, 75, 86, 97, 100};

const Row kNews1{"12x12", "B|Big news", "R|Second line", "R|Third", "https://example.com/news1"};
const Row kGame2 = moreRow("14x14", "https://example.com/game2");
const Row kGame3 = moreRow("16x16", "https://example.com/game3");

// "... = <seconds> s", the seconds in their shortest decimal form.
bool isTimingLine(const std::string& line) {
    // The last " = " is taken, so an earlier one in the text before it does no harm.
    const std::size_t eq = line.rfind(" = ");
    if (eq == std::string::npos || !line.ends_with(" s")) {
        return false;
    }
    // The 5 is the length of " = " and " s" together: for "X = 0.25 s" that is 10 - 1 - 5 = 4
    // characters, "0.25". For "X = s" the subtraction wraps round, the rest of the line is taken,
    // and "s" fails the digit test.
    const std::string number = line.substr(eq + 3, line.size() - eq - 5);
    const std::size_t dot = number.find('.');
    // The second search begins behind the first point, so "1.2.3" is refused while "12" and "1.2"
    // pass.
    const bool digits =
        !number.empty() && number.find_first_not_of("0123456789.") == std::string::npos &&
        number.find('.', dot == std::string::npos ? 0 : dot + 1) == std::string::npos;
    // `digits` comes first because `front` and `back` need a string that is not empty. ".5", "5."
    // and "0.50" are refused; "10" passes, as its zero does not follow a point.
    return digits && number.front() != '.' && number.back() != '.' &&
           (dot == std::string::npos || number.back() != '0');
}

class CatalogLoadingTest : public CatalogFixture {
  protected:
    // The three sizes 12, 14 and 16 are the ones named in the expected rows above.
    void serveThreeIcons() {
        serveIcon("news1.png", pngOf(12));
        serveIcon("game2.png", pngOf(14));
        server.route(
            std::string(kImagePath) + "game3.jpg",
            Reply::bytes(platform::ImageCodec::encodeJpeg(solid(16, 16, 90), 90), "image/jpeg"));
    }
    // A first start that leaves the three products and their icons in the cache.
    void cacheThree() {
        serveList(kThree);
        serveThreeIcons();
        start();
        runToEnd();
        // A failed assertion returns only from this helper, not from the test that called it.
        ASSERT_EQ(newsRows(), std::vector<Row>{kNews1});
        CatalogModule::dispose();
    }
    // Files whose name marks them as a write not yet in place.
    int temporaryFiles() {
        int n = 0;
        for (const auto& e : fs::directory_iterator(storageRoot())) {
            // The comparison adds 1 or 0 to the count.
            n += e.path().filename().string().starts_with(platform::AtomicFile::kTempPrefix);
        }
        return n;
    }
};

TEST_F(CatalogLoadingTest, ThreeStartsOverOneListFetchOnceAndNotifyOnAChangedDate) {
    serveThreeIcons();
    std::vector<Product> changed = kThree;
    changed[2].productDate = "2024-06-01";
    struct Case {
        const char* name;
        std::vector<Product> list;
        std::size_t iconsFetched;
        bool notification;
    };
    const Case starts[] = {
        {"first start: everything is fetched", kThree, 3, true},
        {"same list: nothing is fetched", kThree, 0, false},
        {"a changed date: the notification plays", changed, 0, true},
    };
    for (const Case& c : starts) {
        SCOPED_TRACE(c.name);
        harness.log().clear();
        serveList(c.list);
        const std::size_t before = iconRequests();
        start();
        std::vector<int> seen{CatalogModule::percentage()};
        bool iconBeforeList = false;
        while (!CatalogModule::finishProgress() && seen.size() < 100) {
            harness.stepFrames(1);
            iconBeforeList |= iconRequests() > before && !stored(kCachedList);
            if (CatalogModule::percentage() != seen.back()) {
                seen.push_back(CatalogModule::percentage());
            }
        }
        EXPECT_EQ(seen, c.iconsFetched ? kThreeProductPercentages : kThreeCachedPercentages);
        EXPECT_FALSE(iconBeforeList) << "an icon was asked for before the list was saved";
        EXPECT_EQ(iconRequests() - before, c.iconsFetched);
        EXPECT_EQ(countLog("COMPLETE DOWNLOAD IMAGE - "), static_cast<int>(c.iconsFetched));
        EXPECT_EQ(countLog("COMPLETE ENCODE & SAVE IMAGE - "), static_cast<int>(c.iconsFetched));
        EXPECT_EQ(journal, (std::vector<std::string>{
                               "news.addList 12x12 https://example.com/news1",
                               "more.addList 14x14 https://example.com/game2",
                               "more.addList 16x16 https://example.com/game3",
                               "tips.setMoreGamesLink 14x14 https://example.com/game2",
                               std::string("news.PlayNotif ") + (c.notification ? "true" : "false"),
                           }));
        EXPECT_EQ(newsRows(), std::vector<Row>{kNews1});
        EXPECT_EQ(moreRows(), (std::vector<Row>{kGame2, kGame3}));
        EXPECT_EQ(countLog("COMPLETE GET XML TIME = "), 1);
        EXPECT_EQ(countLog("COMPLETE LOAD OLD XML TIME = "), c.iconsFetched ? 0 : 1);
        EXPECT_EQ(countLog("COMPLETE SAVE NEW XML TIME = "), 1);
        EXPECT_EQ(countLog("FINISH LOAD IMAGE FROM DIRECTORY = "), 4);
        for (const std::string& line : harness.log().lines()) {
            if (line.starts_with("COMPLETE") || line.starts_with("FINISH")) {
                EXPECT_TRUE(isTimingLine(line)) << line;
            }
        }
        EXPECT_TRUE(CatalogModule::showTipsOftheDay());

        const auto cache = files();
        EXPECT_EQ(cache.size(), 4u);
        EXPECT_EQ(cache.at("news1.png"), text(pngOf(12)));
        EXPECT_EQ(cache.at("game2.png"), text(pngOf(14)));
        EXPECT_TRUE(cache.at("game3.jpg").starts_with("\xFF\xD8\xFF"));
        // The cached list is the list served, read back to the same products.
        const std::string& cached = cache.at(kCachedList);
        EXPECT_FALSE(cached.starts_with("<?xml"));
        std::string error;
        auto list = ProductList::read(cached, error);
        ASSERT_TRUE(list) << error;
        ASSERT_EQ(list->products().size(), 3u);
        EXPECT_EQ(list->products()[2].productDate, c.list[2].productDate);
        CatalogModule::dispose();
    }
}

TEST_F(CatalogLoadingTest, PercentagesFollowTheShareOfEachProduct) {
    struct Case {
        int products;
        std::vector<int> percentages;
    };
    const Case cases[] = {
        // No products: nothing to share, and no division by their number.
        {0, {0, 10, 20, 100}},
        {1, {0, 10, 20, 55, 90, 100}},
        {2, {0, 10, 20, 37, 54, 71, 88, 100}},
        {4, {0, 10, 20, 28, 36, 44, 52, 60, 68, 76, 84, 92, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.products);
        std::vector<Product> list;
        for (int i = 0; i < c.products; ++i) {
            // New to the cache, so that every product of the icon pass takes its frames.
            const std::string id = "g" + std::to_string(c.products) + "_" + std::to_string(i);
            list.push_back({id, id + ".png"});
            serveIcon(id + ".png", pngOf(8 + i));
        }
        serveList(list);
        start();
        EXPECT_EQ(runToEnd(), c.percentages);
        EXPECT_EQ(moreRows().size(), c.products ? std::size_t(c.products) : 1u);
        CatalogModule::dispose();
    }
}

TEST_F(CatalogLoadingTest, AProductDroppedFromTheListLosesItsIcon) {
    cacheThree();
    struct Case {
        const char* name;
        bool iconMissing;
    };
    const Case cases[] = {{"its icon is there", false}, {"its icon was lost", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness.log().clear();
        // The full list is loaded again in each case because the case before has dropped the
        // second product from the cache.
        serveList(kThree);
        start();
        runToEnd();
        CatalogModule::dispose();
        if (c.iconMissing) {
            // The file goes while the cached list still names it, so the next start tries to
            // delete something that is not there and must log that without stopping.
            fs::remove(storageRoot() / "game2.png");
        }
        // Taken after the icon is removed, to compare the two remaining icons byte for byte.
        const auto before = files();
        serveList({kThree[0], kThree[2]});
        start();
        runToEnd();
        EXPECT_FALSE(stored("game2.png"));
        EXPECT_EQ(files().at("news1.png"), before.at("news1.png"));
        EXPECT_EQ(files().at("game3.jpg"), before.at("game3.jpg"));
        EXPECT_EQ(countLog("ERROR DELETE IMAGE :: "), c.iconMissing ? 1 : 0);
        EXPECT_EQ(newsRows(), std::vector<Row>{kNews1});
        EXPECT_EQ(moreRows(), std::vector<Row>{kGame3});
        // Leaving the list is no news.
        EXPECT_FALSE(news->playNotif);
        CatalogModule::dispose();
    }
}

TEST_F(CatalogLoadingTest, AServerThatIsDownEndsAtTheNextFrameAndLeavesTheCacheAlone) {
    cacheThree();
    const auto before = files();
    server.stop();
    start();
    harness.stepFrames(1);
    // One frame is enough: the loading does not wait for its 20 seconds when the server cannot be
    // reached.
    EXPECT_TRUE(CatalogModule::finishProgress());
    EXPECT_EQ(files(), before);
    EXPECT_EQ(newsRows(), std::vector<Row>{kNoNews});
    EXPECT_EQ(moreRows(), std::vector<Row>{kNoGames});
    // Unlike a bad reply from a server that answers, an unreachable server switches the tip off.
    EXPECT_FALSE(CatalogModule::showTipsOftheDay());
    // More frames, to show that nothing left over from the loading touches the files afterwards.
    harness.stepFrames(30);
    EXPECT_EQ(files(), before);
}

TEST_F(CatalogLoadingTest, AReplyThatIsNotAProductListLeavesTheCacheAndItsIconsAlone) {
    cacheThree();
    const auto before = files();
    struct Case {
        const char* name;
        Reply reply;
    };
    // Each reply must be refused as a whole. Taking one for an empty list would delete the three
    // cached icons, which is why the 500 reply carries a valid empty list: its status alone has to
    // rule it out.
    const Case cases[] = {
        {"not found", Reply::text("no such list", 404)},
        {"server error", Reply::text("<catalog><productList/></catalog>", 500)},
        {"empty", Reply::text("")},
        {"plain text", Reply::text("Service temporarily unavailable")},
        {"an HTML page", Reply::text("<!DOCTYPE html><html><body><h1>Welcome</h1></body></html>")},
        {"XML without productList", Reply::text("<catalog><news/></catalog>")},
        {"malformed XML", Reply::text("<catalog><productList><product><iconId>x</iconId>")},
        {"a list cut off", Reply::text(listXml(kThree).substr(0, 200))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.route(kListPath, c.reply);
        start();
        runToEnd();
        EXPECT_EQ(files(), before);
        // All three come from `cacheThree`; no case may ask for an icon.
        EXPECT_EQ(iconRequests(), 3u);
        EXPECT_EQ(newsRows(), std::vector<Row>{kNoNews});
        EXPECT_EQ(moreRows(), std::vector<Row>{kNoGames});
        EXPECT_FALSE(news->playNotif);
        EXPECT_FALSE(CatalogModule::progress().timedOut);
        // A failure that is no time-out leaves the tip on, without a product.
        EXPECT_TRUE(CatalogModule::showTipsOftheDay());
        EXPECT_EQ(tips->tipLink, "");
        CatalogModule::dispose();
    }

    // A list of no products is a list: the cache follows it.
    server.route(kListPath, Reply::text("<catalog><productList/></catalog>"));
    start();
    EXPECT_EQ(runToEnd(), (std::vector<int>{0, 10, 20, 100}));
    // The three icons are deleted and only the list is left. Compare the refused replies above,
    // after which all four files stay.
    EXPECT_EQ(files().size(), 1u);
    EXPECT_EQ(files().at(kCachedList), "<catalog><productList/></catalog>");
    EXPECT_EQ(countLog("ERROR DELETE IMAGE :: "), 0);
    EXPECT_FALSE(news->playNotif);
    EXPECT_TRUE(CatalogModule::showTipsOftheDay());
}

TEST_F(CatalogLoadingTest, AListDelayedPast20SecondsIsStoppedAndTheLoadingCut) {
    cacheThree();
    const auto before = files();
    serveList(kThree);
    start();
    // The monitor's first report moves the loading on; the list's request then stalls.
    ASSERT_TRUE(stepUntil([] { return CatalogModule::progress().loadPhase == 11; }));
    // Phase 11 is where the loading waits for the list. From here no transfer moves, but the
    // frames and the clock do.
    harness.runtime().network().setHeld(true);
    // 20 seconds are 1200 frames. The few frames up to phase 11 and these 1100 stay below that, so
    // the loading must still be running; the next 200 take it past the limit.
    harness.stepFrames(1100);
    EXPECT_FALSE(CatalogModule::finishProgress());
    runToEnd(200);
    // This line marks the cut by the 20 second counter. The other one is not expected here, since
    // no icon was under way when the time ran out.
    EXPECT_EQ(countLog("Langsung Potong Prosesnya"), 1);
    EXPECT_EQ(countLog("Unload dan Stop"), 0);
    EXPECT_TRUE(CatalogModule::progress().timedOut);
    // The tip is taken down first, then both panels are told of the failure, and the notification
    // is still called, with false.
    EXPECT_EQ(journal, (std::vector<std::string>{"tips.dispose", "news.setNoInternet",
                                                 "more.setNoInternet", "news.PlayNotif false"}));
    EXPECT_FALSE(CatalogModule::showTipsOftheDay());
    // Lets anything still in transit through, to show that a list arriving after the cut is not
    // stored.
    harness.runtime().network().setHeld(false);
    harness.stepFrames(5);
    EXPECT_EQ(files(), before);
    EXPECT_EQ(countLog("COMPLETE GET XML TIME"), 1);  // only the first start's
}

TEST_F(CatalogLoadingTest, ASlowSecondIconIsStoppedAtTheCounterWhichEndsTheLoadingThere) {
    serveList(kThree);
    serveThreeIcons();
    start();
    ASSERT_TRUE(stepUntil([&] { return stored("news1.png"); }));
    // The second icon's request is under way now; the network stalls over it.
    harness.runtime().network().setHeld(true);
    runToEnd();
    EXPECT_EQ(countLog("Langsung Potong Prosesnya"), 1);
    EXPECT_EQ(countLog("Unload dan Stop"), 1);
    harness.runtime().network().setHeld(false);
    harness.stepFrames(5);
    EXPECT_FALSE(stored("game2.png"));
    EXPECT_EQ(temporaryFiles(), 0);
    // No icon is fetched after the counter, and no row is added: the start-up goes on.
    EXPECT_FALSE(stored("game3.jpg"));
    EXPECT_EQ(newsRows(), std::vector<Row>{kNoNews});
    EXPECT_EQ(moreRows(), std::vector<Row>{kNoGames});
    EXPECT_FALSE(CatalogModule::showTipsOftheDay());
}

TEST_F(CatalogLoadingTest, AnIconWriteCutShortByTheCounterLeavesNoPartOfTheIcon) {
    // A picture that does not compress, so that its write takes many frames; within the icon
    // bound, so that it is written at that size.
    platform::Image noise;
    noise.width = 1000;
    noise.height = 1000;
    noise.rgba.resize(std::size_t(noise.width) * noise.height * 4);
    std::uint32_t seed = 12345;
    for (auto& byte : noise.rgba) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(seed >> 24);
    }
    serveList({{"big", "big.png"}});
    serveIcon("big.png", platform::ImageCodec::encodePng(noise));
    start();
    ASSERT_TRUE(stepUntil([] { return CatalogModule::progress().loadPhase == 13; }));
    // Held until the picture arrives just before the 20 seconds are up.
    harness.runtime().network().setHeld(true);
    harness.stepFrames(1190 - static_cast<int>(harness.runtime().frameLoop().frameCount()));
    harness.runtime().network().setHeld(false);
    bool writing = false;
    while (!CatalogModule::finishProgress() && harness.runtime().frameLoop().frameCount() < 1300) {
        harness.stepFrames(1);
        writing |= temporaryFiles() > 0 && countLog("Langsung Potong Prosesnya") == 0;
    }
    ASSERT_TRUE(writing) << "the counter did not meet the icon's write";
    EXPECT_EQ(countLog("Langsung Potong Prosesnya"), 1);
    EXPECT_EQ(countLog("Unload dan Stop"), 1);
    EXPECT_EQ(countLog("COMPLETE ENCODE & SAVE IMAGE - "), 0);
    harness.stepFrames(60);
    EXPECT_FALSE(stored("big.png"));
    EXPECT_EQ(temporaryFiles(), 0);
    EXPECT_EQ(files().size(), 1u);
}

TEST_F(CatalogLoadingTest, ADamagedCacheIsReplacedAndADamagedIconFetchedAgain) {
    struct Case {
        const char* name;
        std::string cachedList;
    };
    // The length of 10 is passed because the text begins with a zero byte, at which a plain C
    // string would end.
    const Case cases[] = {
        {"garbage", std::string("\x00\xFF\x13garbage", 10)},
        {"cut off", listXml(kThree).substr(0, 150)},
        {"empty", ""},
        {"no productList", "<catalog/>"},
    };
    serveList(kThree);
    serveThreeIcons();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness.log().clear();
        // Every case begins with an empty folder, so the damaged list is the only thing cached and
        // all three icons are fetched again.
        fs::remove_all(storageRoot());
        fs::create_directories(storageRoot());
        putFile(kCachedList, c.cachedList);
        start();
        EXPECT_EQ(runToEnd(), kThreeProductPercentages);
        EXPECT_EQ(countLog("the cached product list currentcatalog.xml is damaged"), 1);
        // A list that cannot be read names no products, so there are no stale icons to delete.
        EXPECT_EQ(countLog("ERROR DELETE IMAGE :: "), 0);
        // Read as no cached list: the notification plays and the list is written anew.
        EXPECT_TRUE(news->playNotif);
        EXPECT_EQ(moreRows(), (std::vector<Row>{kGame2, kGame3}));
        std::string error;
        EXPECT_TRUE(ProductList::read(files().at(kCachedList), error)) << error;
        CatalogModule::dispose();
    }

    // An icon that is cached but does not load ends the loading there and leaves the cache, so
    // that the next start fetches it again.
    putFile("game2.png", "not a picture at all");
    // The last case of the loop has left a complete cache, so any later icon request is due to the
    // damaged file alone.
    const std::size_t fetched = iconRequests();
    start();
    runToEnd();
    EXPECT_EQ(newsRows(), std::vector<Row>{kNews1});
    EXPECT_EQ(moreRows(), std::vector<Row>{kNoGames});
    // The broken file has to go: the icon pass fetches only what is not stored, and would
    // otherwise skip it at every start.
    EXPECT_FALSE(stored("game2.png"));
    EXPECT_EQ(countLog("the cached catalogue icon game2.png does not load and is removed"), 1);
    CatalogModule::dispose();
    start();
    runToEnd();
    // One request, for the removed icon; the other two are still served from the cache.
    EXPECT_EQ(iconRequests() - fetched, 1u);
    EXPECT_EQ(moreRows(), (std::vector<Row>{kGame2, kGame3}));
}

TEST_F(CatalogLoadingTest, ABrokenIconIsSkippedAndTheLoadPassEndsAtIt) {
    std::vector<std::uint8_t> truncated = pngOf(14);
    // Half the file keeps the PNG signature but not the whole picture, so looking at the first
    // bytes would not be enough to refuse it.
    truncated.resize(truncated.size() / 2);
    struct Case {
        const char* name;
        Reply reply;
    };
    // Only the first reply has an error status. The other three arrive as successful transfers and
    // have to be refused for their content.
    const Case cases[] = {
        {"not found", Reply::text("missing", 404)},
        {"garbage", Reply::bytes({0x13, 0x37, 0x00, 0xFF, 0x42}, "image/png")},
        {"truncated PNG", Reply::bytes(truncated, "image/png")},
        {"an HTML page", Reply::text("<html><body>Moved</body></html>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness.log().clear();
        fs::remove_all(storageRoot());
        fs::create_directories(storageRoot());
        serveList(kThree);
        serveThreeIcons();
        // Has to follow `serveThreeIcons`, which sets the good reply for the same path in every
        // case.
        server.route(std::string(kImagePath) + "game2.png", c.reply);
        start();
        runToEnd();
        // The icon pass went on past it.
        EXPECT_TRUE(stored("news1.png"));
        EXPECT_FALSE(stored("game2.png"));
        EXPECT_TRUE(stored("game3.jpg"));
        // A reply that is no picture does not count as a completed download, whatever its status.
        EXPECT_EQ(countLog("COMPLETE DOWNLOAD IMAGE - "), 2);
        EXPECT_EQ(countLog("ERROR"), 0);
        // The products before it keep their rows; the popup has no product.
        EXPECT_EQ(newsRows(), std::vector<Row>{kNews1});
        // The third icon is stored, yet its game has no row: the load pass goes in list order and
        // stops at the second product.
        EXPECT_EQ(moreRows(), std::vector<Row>{kNoGames});
        EXPECT_TRUE(CatalogModule::showTipsOftheDay());
        EXPECT_EQ(tips->tipLink, "");
        CatalogModule::dispose();
    }
}

TEST_F(CatalogLoadingTest, TwentyNewsProductsGiveFifteenRowsAndOnlyTheirIconsAreLoaded) {
    std::vector<Product> list;
    for (int i = 0; i < 20; ++i) {
        const std::string id = "n" + std::to_string(i);
        list.push_back({id, id + ".png", "1", "d", "R|News " + std::to_string(i), "", "",
                        "https://example.com/" + id});
        serveIcon(id + ".png", pngOf(20 + i));
    }
    // The game's own more-games entry is left out; a news row of the same name is not.
    list.push_back({"self", "self.png", "0", "d", "Velmora"});
    list.push_back({"other", "other.png", "0", "d", "Velmora 2"});
    list.push_back({"neither", "neither.png", "2", "d", "R|Neither"});
    for (const char* id : {"self", "other", "neither"}) {
        serveIcon(std::string(id) + ".png", pngOf(9));
    }
    list[3].textField01 = "Velmora";
    serveList(list);
    start();
    const auto seen = runToEnd(2000);
    // 23 products share 35 as 1 each.
    EXPECT_EQ(seen.back(), 100);
    EXPECT_EQ(seen[seen.size() - 2], 20 + 47);
    ASSERT_EQ(newsRows().size(), 15u);
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(newsRows()[i].icon, std::to_string(20 + i) + "x" + std::to_string(20 + i));
    }
    EXPECT_EQ(newsRows()[3].line1, "Velmora");
    EXPECT_EQ(moreRows(), std::vector<Row>{moreRow("9x9", "https://example.com/game")});
    // The fifteen rows, the other game's and the tip's: the products that give no row, those
    // past a full panel and the game's own, load nothing.
    EXPECT_EQ(countLog("FINISH LOAD IMAGE FROM DIRECTORY = "), 15 + 1 + 1);
    // The tip is drawn among the products that are no news: the game's own one comes first.
    EXPECT_EQ(tips->tipIcon, "9x9");
}

TEST_F(CatalogLoadingTest, IconFilesFollowTheirCacheNames) {
    serveIcon("shared.png", pngOf(21));
    serveIcon("shared.jpg", pngOf(22));
    // Two products of one identity and ending share one file, fetched once.
    serveList({{"same", "shared.png", "0", "d", "R|One", "", "", "https://example.com/1"},
               {"same", "shared.png", "0", "d", "R|Two", "", "", "https://example.com/2"}});
    start();
    runToEnd();
    // The file is named after the identity with the ending of the link, here same.png, so the
    // second product finds it already stored.
    EXPECT_EQ(iconRequests(), 1u);
    EXPECT_EQ(moreRows(), (std::vector<Row>{moreRow("21x21", "https://example.com/1"),
                                            moreRow("21x21", "https://example.com/2")}));
    CatalogModule::dispose();

    // A new ending is a new file; the old one stays, as its product is still listed.
    serveList({{"same", "shared.jpg", "0", "d", "R|One", "", "", "https://example.com/1"}});
    start();
    runToEnd();
    // One request from before and one for the new ending: same.jpg was not in the cache, although
    // same.png was.
    EXPECT_EQ(iconRequests(), 2u);
    EXPECT_TRUE(stored("same.png"));
    EXPECT_TRUE(stored("same.jpg"));
    EXPECT_EQ(moreRows(), std::vector<Row>{moreRow("22x22", "https://example.com/1")});
}

TEST_F(CatalogLoadingTest, ACounterDuringTheLoadPassEndsTheLoadingThereAndKeepsItsRows) {
    std::vector<Product> list;
    for (int i = 0; i < 20; ++i) {
        const std::string id = "g" + std::to_string(i);
        list.push_back({id, id + ".png"});
        serveIcon(id + ".png", pngOf(10 + i));
    }
    serveList(list);
    start();
    runToEnd();
    ASSERT_EQ(moreRows().size(), 15u);
    CatalogModule::dispose();
    const int firstLoads = countLog("FINISH LOAD IMAGE FROM DIRECTORY = ");

    // The list arrives 30 frames before the 20 seconds are up, too late for fifteen rows at two
    // frames each.
    const auto frames = [this] { return harness.runtime().frameLoop().frameCount(); };
    const auto started = frames();
    start();
    ASSERT_TRUE(stepUntil([] { return CatalogModule::progress().loadPhase == 11; }));
    harness.runtime().network().setHeld(true);
    harness.stepFrames(static_cast<int>(started + 1170 - frames()));
    harness.runtime().network().setHeld(false);
    runToEnd(200);
    // Ended in the frame in which the 20 seconds were up.
    EXPECT_EQ(frames() - started, 1200u);
    EXPECT_EQ(countLog("Langsung Potong Prosesnya"), 1);
    ASSERT_GT(moreRows().size(), 0u);
    EXPECT_LT(moreRows().size(), 15u);
    // A loaded icon whose row was still to come when the counter ended the loading is dropped.
    const auto loads =
        static_cast<std::size_t>(countLog("FINISH LOAD IMAGE FROM DIRECTORY = ") - firstLoads);
    EXPECT_GE(loads, moreRows().size());
    EXPECT_LE(loads, moreRows().size() + 1);
    EXPECT_EQ(tips->tipIcon, "");
    EXPECT_FALSE(CatalogModule::showTipsOftheDay());
    harness.stepFrames(5);
    EXPECT_EQ(temporaryFiles(), 0);
    std::string error;
    EXPECT_TRUE(ProductList::read(files().at(kCachedList), error)) << error;
}

TEST_F(CatalogLoadingTest, ATipIsOnlyDrawnAmongProductsThatMayBeOne) {
    struct Case {
        const char* name;
        std::vector<Product> list;
        int draw;
        std::string tip;
    };
    std::vector<Product> allNews;
    for (int i = 0; i < 3; ++i) {
        allNews.push_back({"n" + std::to_string(i), "n" + std::to_string(i) + ".png", "1"});
    }
    // `draw` is how far above the lowest index the random source answers. In `kThree` the
    // candidates are the second and third products, so 1 picks the third. In the next case the
    // link that climbs out of its folder is no candidate, so 0 already picks the third.
    const Case cases[] = {
        {"every product is news: no tip", allNews, 0, ""},
        {"the last draw", kThree, 1, "16x16"},
        {"a product without a usable icon is never drawn",
         {kThree[0], {"bad", "../bad.png", "0"}, kThree[2]},
         0,
         "16x16"},
        {"an empty list", {}, 0, ""},
    };
    serveThreeIcons();
    for (int i = 0; i < 3; ++i) {
        serveIcon("n" + std::to_string(i) + ".png", pngOf(30 + i));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int draws = 0;
        // The source refers to locals of this turn of the loop, so each case installs its own
        // before starting.
        Module::setRandomSource([&](int lo, int hi) {
            ++draws;
            EXPECT_LE(lo, hi);
            // Kept within the range asked for, so that no case can return an index past the last
            // candidate.
            return std::min(hi, lo + c.draw);
        });
        serveList(c.list);
        start();
        runToEnd();
        EXPECT_EQ(tips->tipIcon, c.tip);
        // Without candidates the source must not be asked at all, as there would be no valid range
        // to give it.
        EXPECT_EQ(draws, c.tip.empty() ? 0 : 1);
        EXPECT_TRUE(CatalogModule::showTipsOftheDay());
        CatalogModule::dispose();
    }
}

// Separates the two ways of losing the server: holding the harness's network stalls only the
// catalogue's transfers, while stopping the server is what the monitor notices.
class CatalogOutageTest : public CatalogLoadingTest {
  protected:
    // The monitor probes through `probes`, which goes first.
    ~CatalogOutageTest() override { CatalogModule::dispose(); }
    CatalogOutageTest() {
        // The monitor probes on a network of its own, every quarter second, so that it sees
        // the server come and go while the catalogue's own transfers stall.
        CatalogSetup s = setup();
        // Only the monitor is replaced; the recording panels stay because the setup is built by
        // the fixture's own `setup`.
        s.monitor = [this](const std::string& address) {
            platform::net::ReachabilityMonitor::Options o;
            // A quarter second is 15 frames, short enough for the server's return to be seen
            // within the 60 frames the test allows.
            o.interval = 0.25;
            return std::make_unique<platform::net::ReachabilityMonitor>(
                probes, harness.runtime().timers(), address, o);
        };
        // Takes the place of the setup the base constructor has installed, and must come before
        // the first start.
        CatalogModule::configure(std::move(s));
    }
    // Belongs to this class and is destroyed before the base fixture's destructor runs, so the
    // module, whose monitor uses it, has to be disposed of in this class's own destructor.
    platform::net::HttpClient probes{harness.runtime().events(), harness.runtime().clock()};
};

TEST_F(CatalogOutageTest, OutagesOfFourAndSixRetryTicksAddUpToTheRetryLimit) {
    serveList(kThree);
    serveThreeIcons();
    start();
    ASSERT_TRUE(stepUntil([] { return CatalogModule::progress().loadPhase == 13; }));
    // Phase 13 means an icon is being downloaded. The stall keeps that download open until an
    // outage ends it.
    harness.runtime().network().setHeld(true);

    // First outage, during the first icon's download: four ticks, then the server is back.
    server.stop();
    ASSERT_TRUE(stepUntil([] { return CatalogModule::progress().retryTicks == 4; }, 600));
    server.start();
    ASSERT_TRUE(stepUntil([] { return !CatalogModule::progress().retryRunning; }, 60));
    // The ticks stop when the server is back but are not set to zero, so the next outage counts on
    // from 4.
    EXPECT_EQ(CatalogModule::progress().retryTicks, 4);
    EXPECT_FALSE(CatalogModule::progress().timedOut);
    // The stalled download was given up and the next product's is under way.
    ASSERT_TRUE(stepUntil([] { return CatalogModule::progress().loadPhase == 13; }, 10));
    EXPECT_EQ(countLog("Unload dan Stop"), 0);

    // Second outage: the tenth tick in all is the limit.
    server.stop();
    ASSERT_TRUE(stepUntil([] { return CatalogModule::progress().timedOut; }, 600));
    // Four ticks from the first outage and six from the second; neither alone would reach the
    // limit of 10.
    EXPECT_EQ(CatalogModule::progress().retryTicks, 10);
    EXPECT_EQ(countLog("Unload dan Stop"), 1);
    runToEnd();
    // The loading ended by the retry limit, not by the 20 second counter.
    EXPECT_EQ(countLog("Langsung Potong Prosesnya"), 0);
    EXPECT_EQ(CatalogModule::progress().retryTicks, 10);
    // No icon was cached, so the load pass ends at the first product.
    EXPECT_EQ(newsRows(), std::vector<Row>{kNoNews});
    EXPECT_FALSE(CatalogModule::showTipsOftheDay());
    server.start();
    // With server and network both back, nothing that was given up may still arrive and be
    // written.
    harness.runtime().network().setHeld(false);
    harness.stepFrames(30);
    EXPECT_EQ(files().size(), 1u);
    EXPECT_EQ(temporaryFiles(), 0);
}

TEST_F(CatalogLoadingTest, ADottedIdAndAnEscapedLinkOfARealServerAreFetchedAndCached) {
    serveIcon("My%20Game.png", pngOf(17));
    serveList({{"com.studio.game", "My%20Game.png", "0", "d", "R|Game", "", "",
                "https://example.com/studio"}});
    start();
    runToEnd();
    EXPECT_EQ(server.count(std::string(kImagePath) + "My%20Game.png"), 1u);
    EXPECT_TRUE(stored("com.studio.game.png"));
    EXPECT_EQ(moreRows(), std::vector<Row>{moreRow("17x17", "https://example.com/studio")});
    EXPECT_EQ(countLog("catalogue product"), 0);
}

TEST_F(CatalogLoadingTest, HostileProductsWriteNothingOutsideTheFolderAndSpareTheSaveFile) {
    const std::string save = "the player's progress";
    putFile("tmp0021.xjs", save);
    const fs::path outside = storageRoot().parent_path();
    const auto outsideBefore = std::distance(fs::directory_iterator(outside), {});

    const std::vector<Product> hostile = {
        {"../escape", "x.png"},
        {"tmp0021", "a.xjs"},
        {"scheme", "javascript:alert(1).png"},
        {"fileLink", "file:///etc/passwd.png"},
        {"climb", "../../up.png"},
        {"query", "a?b.png", "0", "d", "R|Query", "", "", "javascript:alert(1)"},
        {"space", "my icon.png", "0", "d", "R|Space", "", "", "file:///etc/passwd"},
        {"crlf", "a\r\nHost: evil.png"},
        {"good", "good.png"},
    };
    serveIcon("a%3Fb.png", pngOf(11));
    serveIcon("my%20icon.png", pngOf(13));
    serveIcon("good.png", pngOf(15));
    serveList(hostile);
    start();
    runToEnd();
    // One line for all six.
    EXPECT_EQ(countLog("6 catalogue products are skipped, their icon names being refused; the "
                       "first, product 0: iconId \"../escape\""),
              1);
    EXPECT_EQ(moreRows(), (std::vector<Row>{moreRow("11x11", "javascript:alert(1)"),
                                            moreRow("13x13", "file:///etc/passwd"),
                                            moreRow("15x15", "https://example.com/game")}));
    std::vector<std::string> asked;
    for (const auto& r : server.requests()) {
        if (r.target.starts_with(kImagePath)) {
            asked.push_back(r.target.substr(std::string(kImagePath).size()));
        }
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"a%3Fb.png", "my%20icon.png", "good.png"}));
    // The links reach the panels as they are; the browser refuses them.
    EXPECT_FALSE(openProductLink(moreRows()[0].link));
    EXPECT_FALSE(openProductLink(moreRows()[1].link));
    CatalogModule::dispose();

    // Every hostile product leaves the list: nothing but the cache's own files is deleted.
    serveList({hostile.back()});
    start();
    runToEnd();
    // Names the cache could not have written are never tried; the others were never there.
    EXPECT_EQ(countLog("a stale catalogue icon is not deleted: "), 2);
    EXPECT_EQ(countLog("ERROR DELETE IMAGE :: "), 4);
    EXPECT_FALSE(stored("query.png"));
    EXPECT_FALSE(stored("space.png"));
    const auto cache = files();
    EXPECT_EQ(cache.at("tmp0021.xjs"), save);
    EXPECT_EQ(cache.size(), 3u);  // the save, the list and good.png
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), {}), outsideBefore);
}

}  // namespace
}  // namespace velmora::testing
