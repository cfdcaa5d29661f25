/*
 * Tests the text and picture loaders over real loopback HTTP, with a server in the same process
 * that can answer, redirect, hold a reply or pause inside a body. A Journal attached to a loader
 * turns its callbacks into an ordered list of strings, which the tests compare with the expected
 * sequence. The first fixture runs on the harness's virtual clock, where one stepped frame carries
 * a load to its end unless the client is held. The second runs on the machine's clock, where a
 * frame delivers only what has arrived, so its tests repeat frames until a condition holds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ClosedPort.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpImageLoader.h"
#include "platform/net/HttpTextLoader.h"
#include "platform/net/server/LoopbackServer.h"
#include "platform/runtime/Harness.h"
#include "platform/runtime/ImageCodec.h"

namespace platform::net {
namespace {

using Reply = LoopbackServer::Reply;

// Builds a picture whose pixels differ enough to show swapped channels, rows or columns. Red grows
// along a row and green down the rows: at 24 by 16 the last column has red 23 * 255 / 24 = 244 and
// the last row green 15 * 255 / 16 = 239. Alpha cycles from 255 down to 249, so a codec that drops
// or flattens it is noticed as well.
Image gradient(int w, int h) {
    Image image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (int i = 0; i < w * h; ++i) {
        image.rgba[i * 4 + 0] = static_cast<std::uint8_t>(i % w * 255 / w);
        image.rgba[i * 4 + 1] = static_cast<std::uint8_t>(i / w * 255 / h);
        image.rgba[i * 4 + 2] = 90;
        image.rgba[i * 4 + 3] = static_cast<std::uint8_t>(255 - i % 7);
    }
    return image;
}

// Every report a loader gives, in order, as text.
struct Journal {
    std::vector<std::string> entries;
    // The handlers keep a pointer to this journal, so it must not be moved or copied from once it
    // is watching.
    void watch(HttpLoader& loader) {
        loader.onProgress = [this](std::uint64_t loaded, std::uint64_t total) {
            entries.push_back("progress " + std::to_string(loaded) + "/" + std::to_string(total));
        };
        loader.onComplete = [this] { entries.push_back("complete"); };
        loader.onError = [this](const std::string& e) { entries.push_back("error " + e); };
    }
    // Searching backwards from position 0 can match only at the start, so this is a prefix test. A
    // load has ended when its latest entry is a completion or an error; an empty journal has not
    // ended.
    bool ended() const { return !entries.empty() && entries.back().rfind("progress", 0) != 0; }
};

// The total limit is far below the connect limit, so a server that accepts and then stays silent
// runs into the total one.
HttpOptions quick() {
    HttpOptions o;
    o.connectTimeout = 5.0;
    o.totalTimeout = 0.5;
    return o;
}

class HttpLoaderTest : public ::testing::Test {
  protected:
    HttpClient& client() { return harness.runtime().network(); }

    Harness harness;
    // Made after the runtime, so it goes first: held replies are let go at teardown.
    LoopbackServer server;
};

TEST_F(HttpLoaderTest, TextAndPicturesArriveInTheFrameAfterTheLoad) {
    const Image picture = gradient(24, 16);
    const auto png = ImageCodec::encodePng(picture);
    server.route("/list.txt", Reply::text("<productList/>"));
    server.route("/icon.png", Reply::bytes(png, "image/png"));
    server.route("/photo.jpg", Reply::bytes(ImageCodec::encodeJpeg(picture, 50), "image/jpeg"));

    HttpTextLoader text(client());
    Journal textJournal;
    textJournal.watch(text);
    // The query takes no part in finding the route, yet it must arrive at the server unchanged, as
    // the recorded target is checked for below.
    text.load(server.url("/list.txt?v=2"));
    EXPECT_TRUE(text.busy());
    EXPECT_TRUE(textJournal.entries.empty());  // never inside load()
    harness.stepFrames(1);
    EXPECT_EQ(textJournal.entries, (std::vector<std::string>{"progress 14/14", "complete"}));
    EXPECT_EQ(text.text(), "<productList/>");
    EXPECT_EQ(text.status(), 200);
    EXPECT_FALSE(text.busy());

    HttpImageLoader image(client());
    Journal imageJournal;
    imageJournal.watch(image);
    image.load(server.url("/icon.png"));
    harness.stepFrames(1);
    const std::string size = std::to_string(png.size());
    EXPECT_EQ(imageJournal.entries,
              (std::vector<std::string>{"progress " + size + "/" + size, "complete"}));
    EXPECT_EQ(image.image().width, 24);
    // PNG is lossless, so each byte must come back. JPEG is not, so for the photo below only the
    // height is compared.
    EXPECT_EQ(image.image().rgba, picture.rgba);

    image.load(server.url("/photo.jpg"));
    harness.stepFrames(1);
    EXPECT_EQ(imageJournal.entries.back(), "complete");
    EXPECT_EQ(image.image().height, 16);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/list.txt?v=2");
    // Three loads took one frame each: waiting for the network adds no frames of its own.
    EXPECT_EQ(harness.runtime().frameLoop().frameCount(), 3u);
}

TEST_F(HttpLoaderTest, FailuresAreErrorsWithTheirReason) {
    server.route("/missing", Reply::text("no such page", 404));
    server.route("/broken", Reply::text("it broke", 500));
    server.route("/big.txt", Reply::text(std::string(2000, 'x')));
    server.route("/wide.png", Reply::bytes(ImageCodec::encodePng(gradient(64, 2)), "image/png"));
    server.route("/page.png", Reply::text("<html>not a picture</html>"));
    server.route("/to-file", Reply::redirect("file:///etc/passwd"));
    server.route("/loop", Reply::redirect("/loop"));
    server.route("/created", Reply::text("", 201));
    server.route("/moved", Reply::text("", 304));
    // Must live until the loop ends, as it is what keeps its port refusing connections.
    ClosedPort nobody;
    const std::string nowhere = "http://127.0.0.1:" + std::to_string(nobody.port()) + "/";

    struct Case {
        std::string url;
        bool picture;
        std::size_t maxBody;
        const char* errorPart;  // null: the load completes
        int status;
    };
    // The body limit is inclusive: 2000 bytes pass a limit of 2000 and fail one of 1000. Only a
    // status from 200 to 299 counts as success, so 201 with an empty body completes while 304 is
    // an error. A status of 0 means that no answer came, either because the address was refused or
    // because nothing listened. A failure after the headers, such as a body too large or a picture
    // that cannot be decoded, keeps the 200 it was sent with.
    const Case cases[] = {
        {server.url("/missing"), false, 1000, "HTTP status 404", 404},
        {server.url("/broken"), true, 1000, "HTTP status 500", 500},
        {server.url("/moved"), false, 1000, "HTTP status 304", 304},
        {server.url("/big.txt"), false, 1000, "larger than the limit of 1000 bytes", 200},
        {server.url("/big.txt"), false, 2000, nullptr, 200},
        {server.url("/created"), false, 1000, nullptr, 201},
        {server.url("/big.txt"), true, 100, "larger than the limit of 100 bytes", 200},
        {server.url("/wide.png"), true, 100000, "above the limit of 32", 200},
        {server.url("/page.png"), true, 100000, "not a PNG or JPEG picture", 200},
        {server.url("/to-file"), false, 1000, "file", 302},
        {server.url("/loop"), false, 1000, "redirect", 302},
        {nowhere, false, 1000, "connect", 0},
        {"file:///etc/passwd", false, 1000, "only http and https", 0},
        {"javascript:alert(1)", true, 1000, "only http and https", 0},
        {"", false, 1000, "empty address", 0},
        {server.url("/missing\r\nX-Injected: 1"), false, 1000, "control character", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        HttpOptions options;
        options.maxBodyBytes = c.maxBody;
        std::unique_ptr<HttpLoader> loader;
        if (c.picture) {
            // The last argument limits the picture's size in pixels. The wide picture measures 64
            // by 2, so its width alone exceeds 32.
            loader = std::make_unique<HttpImageLoader>(client(), options, 32);
        } else {
            loader = std::make_unique<HttpTextLoader>(client(), options);
        }
        Journal journal;
        journal.watch(*loader);
        loader->load(c.url);
        // Holds for refused addresses too: even a failure known at once waits for the next frame,
        // so a caller is never called back from inside load().
        EXPECT_TRUE(journal.entries.empty());
        harness.stepFrames(1);
        ASSERT_TRUE(journal.ended());
        EXPECT_FALSE(loader->busy());
        EXPECT_EQ(loader->status(), c.status);
        if (!c.errorPart) {
            EXPECT_EQ(journal.entries.back(), "complete");
            continue;
        }
        const std::string& last = journal.entries.back();
        EXPECT_NE(last.find(c.errorPart), std::string::npos) << last;
        // One address in the table contains a line break, which must not be carried into the
        // message.
        EXPECT_EQ(last.find('\n'), std::string::npos) << last;
        // Failures with a 2xx status are left out, because part of a good body may have been
        // reported before the limit or the decoder ended the load.
        if (c.status < 200 || c.status > 299) {
            EXPECT_EQ(journal.entries.size(), 1u) << "an error page is never reported as progress";
        }
    }
    // The refused addresses and the redirect to a file never reached a second request.
    EXPECT_EQ(server.count("/to-file"), 1u);
    // Only the plain address was requested. The one with a line break behind the same path was
    // refused before it reached the server.
    EXPECT_EQ(server.count("/missing"), 1u);
    EXPECT_GE(server.count("/loop"), 2u);
}

// A server that takes the request and never answers ends at the transfer's own time-out, in
// the frame after the load: virtual time does not run on while the transfer waits.
TEST_F(HttpLoaderTest, ASilentServerEndsAtTheTotalTimeOut) {
    Reply silent;
    silent.held = true;
    server.route("/silent", silent);
    Reply stalled = Reply::text(std::string(5000, 's'));
    // The headers and 1000 of the 5000 bytes arrive and then nothing more, so the time-out must
    // cover the body as well as the wait for an answer.
    stalled.pauseAfter = 1000;
    server.route("/stalled", stalled);

    for (const char* path : {"/silent", "/stalled"}) {
        SCOPED_TRACE(path);
        HttpTextLoader loader(client(), quick());
        Journal journal;
        journal.watch(loader);
        const double before = harness.clock().now();
        loader.load(server.url(path));
        harness.stepFrames(1);
        EXPECT_DOUBLE_EQ(harness.clock().now() - before, FrameLoop::kStep);
        ASSERT_TRUE(journal.ended());
        EXPECT_NE(journal.entries.back().find("timed out"), std::string::npos)
            << journal.entries.back();
    }
}

// Stopping, restarting or destroying a loader at any point leaves nothing of the old load to
// report.
TEST_F(HttpLoaderTest, ACancelledTransferReportsNothingAfterwards) {
    server.route("/a", Reply::text("first"));
    server.route("/b", Reply::text("second"));

    struct Case {
        const char* name;
        // Runs straight after load(), before any frame has been stepped.
        std::function<void(std::unique_ptr<HttpTextLoader>&)> atLoad;
        // Runs inside the loader's own progress callback, the hardest moment to stop or destroy
        // it.
        std::function<void(std::unique_ptr<HttpTextLoader>&)> atProgress;
        std::vector<std::string> expected;
    };
    auto stop = [](std::unique_ptr<HttpTextLoader>& l) { l->stop(); };
    auto destroy = [](std::unique_ptr<HttpTextLoader>& l) { l.reset(); };
    const Case cases[] = {
        {"stopped after load", stop, nullptr, {}},
        {"destroyed after load", destroy, nullptr, {}},
        {"stopped at progress", nullptr, stop, {"progress 5/5"}},
        {"destroyed at progress", nullptr, destroy, {"progress 5/5"}},
        {"loaded again at progress",
         nullptr,
         [&](std::unique_ptr<HttpTextLoader>& l) { l->load(server.url("/b")); },
         {"progress 5/5", "progress 6/6", "complete"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto loader = std::make_unique<HttpTextLoader>(client());
        Journal journal;
        journal.watch(*loader);
        if (c.atProgress) {
            // Replaces the handler set by watch(), so it has to be assigned after it. The action
            // is copied into the handler.
            loader->onProgress = [&, at = c.atProgress](std::uint64_t loaded, std::uint64_t total) {
                journal.entries.push_back("progress " + std::to_string(loaded) + "/" +
                                          std::to_string(total));
                // Acts on the first report only. In the case that loads again, the second load
                // reports 6/6 as entry two; without this check it would start /b once more at each
                // progress and never complete.
                if (journal.entries.size() == 1) {
                    // May destroy the loader that owns this handler, so nothing follows it here.
                    at(loader);
                }
            };
        }
        loader->load(server.url("/a"));
        if (c.atLoad) {
            c.atLoad(loader);
        }
        // One frame would do for a plain load. The others leave room for the second load and for a
        // late report that should not come.
        harness.stepFrames(3);
        EXPECT_EQ(journal.entries, c.expected);
        // The cases that destroy the loader leave this pointer null.
        if (loader) {
            EXPECT_EQ(loader->busy(), false);
        }
        EXPECT_EQ(client().inFlight(), 0u);
    }
}

// A held client lets virtual time pass over a transfer in flight, as a stalled network would.
TEST_F(HttpLoaderTest, AHeldClientLetsVirtualTimePass) {
    server.route("/list", Reply::text("list"));
    HttpTextLoader loader(client());
    Journal journal;
    journal.watch(loader);
    // While the client is held, stepping frames does not wait for the transfer, so 120 frames go
    // by with it still in flight. Once released, a single frame brings the result.
    client().setHeld(true);
    loader.load(server.url("/list"));
    harness.stepFrames(120);
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_TRUE(loader.busy());
    EXPECT_EQ(client().inFlight(), 1u);
    client().setHeld(false);
    harness.stepFrames(1);
    EXPECT_EQ(journal.entries.back(), "complete");
    EXPECT_EQ(loader.text(), "list");
}

TEST_F(HttpLoaderTest, AClientGoneTakesItsTransfersWithIt) {
    server.route("/list", Reply::text("list"));
    // A client of its own, so that it can be destroyed while the runtime and both loaders live on.
    auto own = std::make_unique<HttpClient>(harness.runtime().events(), harness.clock());
    HttpTextLoader loader(*own);
    HttpImageLoader picture(*own);
    Journal journal;
    journal.watch(loader);
    journal.watch(picture);
    loader.load(server.url("/list"));
    picture.load(server.url("/list"));
    // The loaders now outlive their client. Both must drop their transfer, stop being busy and
    // stay silent, and their destructors later run without a client.
    own.reset();
    harness.stepFrames(2);
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_FALSE(loader.busy());
    EXPECT_FALSE(picture.busy());
}

// On the machine's clock a frame takes what the network has and never waits for it.
class HttpOnTheMachinesClock : public ::testing::Test {
  protected:
    // Delivers frames until done() holds; generous, as only the network's real time counts here.
    bool deliverUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            queue.deliver();
            std::this_thread::yield();
        }
        return true;
    }

    // The order of these members matters: the client refers to the queue and the clock, so it is
    // made after them and destroyed before them. The server goes first of all.
    EventQueue queue;
    MonotonicClock machine;
    HttpClient client{queue, machine};
    LoopbackServer server;
};

TEST_F(HttpOnTheMachinesClock, FramesGoOnWhileTheServerWaits) {
    Reply held = Reply::text("at last");
    held.held = true;
    server.route("/held", held);
    HttpTextLoader loader(client);
    Journal journal;
    journal.watch(loader);
    loader.load(server.url("/held"));
    // Waits until the request has reached the server. Otherwise the ten frames below might pass
    // before the transfer had begun and would prove nothing.
    ASSERT_TRUE(deliverUntil([&] { return server.count("/held") == 1; }));
    // The server holds its answer, so each of these frames returned without it.
    for (int frame = 0; frame < 10; ++frame) {
        queue.deliver();
    }
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_TRUE(loader.busy());
    server.release();
    ASSERT_TRUE(deliverUntil([&] { return journal.ended(); }));
    EXPECT_EQ(journal.entries.back(), "complete");
    EXPECT_EQ(loader.text(), "at last");
}

TEST_F(HttpOnTheMachinesClock, ACancelDuringTheBodyReportsNothingAfterwards) {
    Reply slow = Reply::text(std::string(5000, 'b'));
    // The pause makes the first report predictable: 1000 of 5000 bytes, with the rest held back
    // until release().
    slow.pauseAfter = 1000;
    server.route("/slow", slow);
    server.route("/icon.png", Reply::bytes(ImageCodec::encodePng(gradient(512, 512)), "image/png"));
    HttpTextLoader loader(client);
    Journal journal;
    journal.watch(loader);
    loader.load(server.url("/slow"));
    ASSERT_TRUE(deliverUntil([&] { return !journal.entries.empty(); }));
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"progress 1000/5000"}));
    loader.stop();
    server.release();
    // Lets the server finish its side, so that leftover bytes of the stopped load have had their
    // chance to cause a report before the journal is checked.
    ASSERT_TRUE(deliverUntil([&] { return server.finished() >= 1; }));

    // A picture dropped once its body is in, while it may still be decoding, is not waited for.
    HttpImageLoader picture(client);
    Journal pictureJournal;
    pictureJournal.watch(picture);
    // Replaces the journal's progress handler and stops the picture from inside it. The single
    // entry expected below is therefore this one, with no completion or error after it.
    picture.onProgress = [&](std::uint64_t loaded, std::uint64_t) {
        pictureJournal.entries.push_back("progress " + std::to_string(loaded));
        picture.stop();
    };
    picture.load(server.url("/icon.png"));
    ASSERT_TRUE(deliverUntil([&] { return queue.pending() == 0; }));
    EXPECT_EQ(journal.entries.size(), 1u);
    EXPECT_EQ(pictureJournal.entries.size(), 1u);
    EXPECT_EQ(pictureJournal.entries[0].rfind("progress", 0), 0u);
    EXPECT_EQ(client.inFlight(), 0u);
}

}  // namespace
}  // namespace platform::net
