/*
 * Lets a test script what the catalogue server holds, run the loading frame by frame and read back
 * what came of it. Tests route a list and pictures, or put files into the storage folder, then
 * call start() and step frames with runToEnd() or stepUntil(). Results are read from the recording
 * panels' rows, the stored files, the server's requests and the log. CatalogModule and Module are
 * driven through static calls, so the constructor sets them up and the destructor undoes it for
 * the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include <zlib.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "RecordingPanels.h"
#include "catalog/CatalogModule.h"
#include "platform/classic/Stage.h"
#include "platform/net/ReachabilityMonitor.h"
#include "platform/net/server/LoopbackServer.h"
#include "platform/runtime/Harness.h"
#include "platform/runtime/ImageCodec.h"
#include "shell/Module.h"

// The catalogue against the loopback server: a fresh storage folder and a fresh server per test,
// the virtual clock, recording panels, and helpers to write product lists and pictures.

namespace velmora::testing {

using platform::net::LoopbackServer;
using Reply = platform::net::LoopbackServer::Reply;

// start() appends this path to the server address and serveList() routes the same one, so both
// sides must keep using this constant.
inline constexpr const char* kListPath = "/pageDbMobile/v.2.1/productsEngPlayStore.txt";
// Ends in a slash because links are appended as they are: "one.png" is served at
// "/pageDbMobile/Images/one.png".
inline constexpr const char* kImagePath = "/pageDbMobile/Images/";
inline constexpr const char* kCachedList = "currentcatalog.xml";

// One product of a list; the fields left empty are left out of the XML.
struct Product {
    // The defaults give a complete product for the "more games" panel; passing "1" as news puts it
    // in the news panel instead. The flag is text, like the other fields, so a test can write any
    // value into the XML.
    Product(std::string id, std::string link, std::string news = "0",
            std::string date = "2024-05-01", std::string line1 = "R|Another game",
            std::string line2 = "", std::string line3 = "",
            std::string url = "https://example.com/game")
        : iconId(std::move(id)),
          iconLink(std::move(link)),
          productNews(std::move(news)),
          productDate(std::move(date)),
          textField01(std::move(line1)),
          textField02(std::move(line2)),
          textField03(std::move(line3)),
          productLink(std::move(url)) {}

    std::string iconId;
    std::string iconLink;
    std::string productNews;
    std::string productDate;
    std::string textField01;
    std::string textField02;
    std::string textField03;
    std::string productLink;
};

// An empty field yields no element at all, not an empty one. Product("a", "a.png") leaves
// textField02 and textField03 empty, so its product element has six children.
inline std::string listXml(const std::vector<Product>& products) {
    pugi::xml_document doc;
    auto declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    auto list = doc.append_child("catalog").append_child("productList");
    for (const Product& p : products) {
        auto product = list.append_child("product");
        const std::pair<const char*, const std::string*> fields[] = {
            {"iconId", &p.iconId},           {"iconLink", &p.iconLink},
            {"productDate", &p.productDate}, {"productNews", &p.productNews},
            {"productLink", &p.productLink}, {"textField01", &p.textField01},
            {"textField02", &p.textField02}, {"textField03", &p.textField03},
        };
        for (const auto& [name, value] : fields) {
            if (!value->empty()) {
                product.append_child(name).text() = value->c_str();
            }
        }
    }
    std::ostringstream out;
    doc.save(out, "  ");
    return out.str();
}

// A picture of one colour; its size tells icons apart.
inline platform::Image solid(int width, int height, std::uint8_t shade) {
    // Every pixel is opaque with full blue; shade sets red and its complement green, so shade 40
    // gives (40, 215, 255, 255).
    platform::Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 255);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = shade;
        image.rgba[i + 1] = static_cast<std::uint8_t>(255 - shade);
    }
    return image;
}

inline std::vector<std::uint8_t> pngOf(int side, std::uint8_t shade = 40) {
    return platform::ImageCodec::encodePng(solid(side, side, shade));
}

// A PNG of width x height whose rows each hold one colour: large as a picture, a few hundred
// bytes a row on the wire, as a server's oversized icon may be.
inline std::vector<std::uint8_t> bandedPng(int width, int height, std::uint8_t shade = 40) {
    std::vector<std::uint8_t> rows;
    // Each row takes one filter byte and four bytes a pixel: 4096 x 4096 needs (16384 + 1) * 4096
    // = 67,112,960 bytes. The widening to size_t comes before the multiplication, so the product
    // is not computed in int.
    rows.reserve((static_cast<std::size_t>(width) * 4 + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // PNG puts a filter type before each row; 0 means the row's bytes are stored unfiltered.
        rows.push_back(0);
        // Red rises by one every 64 rows and blue changes with each row, wrapping at 256: row 37
        // has 37 * 7 = 259, stored as 3. Equal pixels along a row are what lets a huge picture
        // pack small.
        const std::uint8_t pixel[4] = {static_cast<std::uint8_t>(shade + y / 64),
                                       static_cast<std::uint8_t>(255 - shade),
                                       static_cast<std::uint8_t>(y * 7), 255};
        for (int x = 0; x < width; ++x) {
            rows.insert(rows.end(), pixel, pixel + 4);
        }
    }
    // Goes into compress2 as the room available and comes out as the bytes written, which is why
    // the buffer is cut to it afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<std::uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), 6);
    packed.resize(packedSize);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // PNG stores its integers with the highest byte first: 4096 becomes 00 00 10 00.
    const auto be32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            png.push_back(static_cast<std::uint8_t>(v >> shift));
        }
    };
    // The length counts the data alone, while the checksum covers type and data but not the
    // length. So the start is noted after the length has been written.
    const auto chunk = [&](const char* type, const std::vector<std::uint8_t>& data) {
        be32(static_cast<std::uint32_t>(data.size()));
        const std::size_t from = png.size();
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), data.begin(), data.end());
        be32(static_cast<std::uint32_t>(
            crc32(0, png.data() + from, static_cast<uInt>(png.size() - from))));
    };
    std::vector<std::uint8_t> header;
    for (const std::uint32_t v :
         {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            header.push_back(static_cast<std::uint8_t>(v >> shift));
        }
    }
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    chunk("IHDR", header);
    chunk("IDAT", packed);
    chunk("IEND", {});
    return png;
}

inline std::string text(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

class CatalogFixture : public ::testing::Test {
  public:
    // Without useServer the game is given the options' catalogue server, none by default.
    explicit CatalogFixture(platform::HarnessOptions options = {}, bool useServer = true)
        : harness(withServer(options, server, useServer)), stage(harness.runtime().renderer()) {
        CatalogModule::configure(setup());
        // The tip is the first product that may be one.
        Module::setRandomSource([](int lo, int) { return lo; });
    }
    // The module is disposed of first, while the harness, the stage and the journal still exist.
    // The panel factories capture this fixture, so the setup holding them is then replaced by an
    // empty one.
    ~CatalogFixture() override {
        CatalogModule::dispose();
        CatalogModule::configure({});
        Module::setRandomSource(nullptr);
    }

    // Static because it runs in the constructor's initialiser list, before the harness it prepares
    // the options for exists.
    static platform::HarnessOptions withServer(platform::HarnessOptions options,
                                               const LoopbackServer& server, bool useServer) {
        if (useServer) {
            options.catalogUrl = server.url();
        }
        return options;
    }

    // Each factory hands the panel's ownership to its caller and keeps only a plain pointer for
    // the test to look through. That pointer is good only while the panel lives; a later start
    // replaces it when the factory runs again.
    CatalogSetup setup() {
        CatalogSetup s;
        s.panels.news = [this] {
            auto panel = std::make_unique<RecordingNewsPanel>(journal);
            news = panel.get();
            return panel;
        };
        s.panels.moreGames = [this] {
            auto panel = std::make_unique<RecordingMoreGamesPanel>(journal);
            more = panel.get();
            return panel;
        };
        s.panels.tips = [this](std::function<void()> onClose) {
            auto panel = std::make_unique<RecordingTipsPanel>(journal, std::move(onClose));
            tips = panel.get();
            return panel;
        };
        return s;
    }

    // A start of the game: the catalogue begins afresh on what the storage folder holds.
    void start(double x = 0, double y = 0, double scale = 1) {
        // Entries of an earlier start in the same test must not mix with this one's.
        journal.clear();
        CatalogModule::init(
            &stage, "Velmora", CatalogModule::serverAddress() + kListPath,
            [this] {
                // Counted before the test's own callback runs, so that callback already sees this
                // closing in the count.
                ++tipsClosedCalls;
                if (onTipsClosed) {
                    onTipsClosed();
                }
            },
            x, y, scale, scale);
    }

    // Steps frames until the loading ends; the percentages read after init and after each
    // frame, without repeats.
    std::vector<int> runToEnd(int maxFrames = 1500) {
        // Only neighbouring repeats are dropped: readings of 0, 0, 5, 5, 10 give 0, 5, 10, and a
        // fall back to an earlier value would show up again.
        std::vector<int> seen{CatalogModule::percentage()};
        for (int i = 0; i < maxFrames && !CatalogModule::finishProgress(); ++i) {
            harness.stepFrames(1);
            if (CatalogModule::percentage() != seen.back()) {
                seen.push_back(CatalogModule::percentage());
            }
        }
        // Running out of frames fails the test here, but the percentages seen so far are still
        // returned.
        EXPECT_TRUE(CatalogModule::finishProgress()) << "the loading did not end";
        return seen;
    }

    // Steps frames until `done` holds; false when it never did.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 1500) {
        // The condition is tested before each step, so one that already holds costs no frame; the
        // test after the loop covers the last frame stepped.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) {
                return true;
            }
            harness.stepFrames(1);
        }
        return done();
    }

    void serveList(const std::vector<Product>& products) {
        server.route(kListPath, Reply::text(listXml(products)));
    }
    // The link must be written as it appears in the request's path. The reply is typed image/png
    // whatever the link's ending.
    void serveIcon(const std::string& encodedLink, const std::vector<std::uint8_t>& bytes) {
        server.route(kImagePath + encodedLink, Reply::bytes(bytes, "image/png"));
    }
    // Counts over the server's whole life, repeats included, so a test with two starts subtracts
    // the earlier count. The list's path has another prefix and is not counted.
    std::size_t iconRequests() const {
        std::size_t n = 0;
        for (const auto& r : server.requests()) {
            n += r.target.starts_with(kImagePath) ? 1 : 0;
        }
        return n;
    }

    std::filesystem::path storageRoot() { return harness.runtime().storage().root(); }
    // Every file of the storage folder with its bytes.
    std::map<std::string, std::string> files() {
        // A snapshot of the folder's top level, keyed by bare file name. Binary mode and the
        // stream buffer iterators keep the bytes exact, white space and line ends included.
        std::map<std::string, std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(storageRoot())) {
            std::ifstream in(entry.path(), std::ios::binary);
            out[entry.path().filename().string()] =
                std::string(std::istreambuf_iterator<char>(in), {});
        }
        return out;
    }
    void putFile(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the file is written out
        // before the caller goes on. An existing file of that name is replaced.
        std::ofstream(storageRoot() / name, std::ios::binary) << bytes;
    }
    bool stored(const std::string& name) { return harness.runtime().storage().exists(name); }

    // Empty until the news factory has run, which differs from a panel that shows the single
    // kNoNews row.
    std::vector<Row> newsRows() const { return news ? news->rows : std::vector<Row>{}; }
    std::vector<Row> moreRows() const { return more ? more->rows : std::vector<Row>{}; }
    // Matches the start of a line only: "catalogue product" does not count a line that begins
    // "3000 catalogue products".
    int countLog(const std::string& prefix) const {
        return harness.log().countStartingWith(prefix);
    }

    // The order of these three members matters: the harness takes its options from the server's
    // address and the stage takes the harness's renderer. They are destroyed in reverse, the
    // server last.
    LoopbackServer server;
    platform::Harness harness;
    platform::classic::Stage stage;
    // One journal is given to all three recording panels.
    std::vector<std::string> journal;
    RecordingNewsPanel* news = nullptr;
    RecordingMoreGamesPanel* more = nullptr;
    RecordingTipsPanel* tips = nullptr;
    int tipsClosedCalls = 0;
    // Run by the callback the catalogue is started with.
    std::function<void()> onTipsClosed;
};

// Rows as the recording panels keep them.
inline Row newsRow(const std::string& icon, const std::string& line1, const std::string& link) {
    return {icon, line1, "", "", link};
}
inline Row moreRow(const std::string& icon, const std::string& link) {
    return {icon, "", "", "", link};
}
// The row expected alone in a panel that got no product, for instance when the whole list is
// refused. Tests also compare icon names with these two rows to pass over them when checking real
// icons.
inline const Row kNoNews{"default icon", "B|Failed to load content", "", "", ""};
inline const Row kNoGames{"no connection", "", "", "", ""};

}  // namespace velmora::testing
