// The sample catalogue as the build lays it out, served as the serving program serves it, read
// by the game's catalogue from start to end.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../catalog/CatalogFixture.h"
#include "CatalogFolder.h"
#include "catalog/IconCache.h"
#include "catalog/ProductList.h"

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kSample = catalogserve::sampleFolder(VELMORA_BUILD_ROOT);

TEST(SampleCatalog, EveryProductOfTheListHasItsIconInTheFolder) {
    std::ifstream in(kSample / catalogserve::kListFile, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    std::string error;
    auto list = ProductList::read(text, error);
    ASSERT_TRUE(list) << error;
    ASSERT_EQ(list->products().size(), 6u);
    for (const CatalogProduct& p : list->products()) {
        SCOPED_TRACE(p.iconId);
        auto place = IconCache::place(p, error);
        ASSERT_TRUE(place) << error;
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(platform::readWholeFile(kSample / "Images" / p.iconLink, bytes, error));
        platform::Image image;
        EXPECT_TRUE(platform::ImageCodec::decode(bytes, 4096, image, error)) << error;
    }
}

class SampleCatalogServed : public CatalogFixture {};

TEST_F(SampleCatalogServed, TheGameShowsEveryProductOfTheSample) {
    std::size_t icons = 0;
    std::string error;
    ASSERT_TRUE(catalogserve::serveCatalogFolder(server, kSample, icons, error)) << error;
    EXPECT_EQ(icons, 6u);
    start();
    runToEnd();
    EXPECT_EQ(countLog("ERROR"), 0);
    EXPECT_EQ(countLog("COMPLETE DOWNLOAD IMAGE - "), 6);
    ASSERT_EQ(newsRows().size(), 2u);
    EXPECT_EQ(newsRows()[0].line1, "B|Winter has come");
    EXPECT_EQ(newsRows()[1].link, "https://example.com/velmora/hints");
    // The game's own entry is left out of its more-games list.
    EXPECT_EQ(moreRows(),
              (std::vector<Row>{moreRow("565x150", "https://example.com/lantern-garden"),
                                moreRow("565x150", "https://example.com/tidepool-trails")}));
    // The first product that may be the tip is the first of the other games.
    EXPECT_EQ(tips->tipLink, "https://example.com/lantern-garden");
    EXPECT_TRUE(news->playNotif);
    EXPECT_TRUE(CatalogModule::showTipsOftheDay());
}

}  // namespace
}  // namespace velmora::testing
