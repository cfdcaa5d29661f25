/*
 * Pins down, table by table, how a product's id and link become the name of its cached icon and
 * the path asked of the server. Each table row pairs an input with the expected result, and an
 * empty optional means that the input must be refused. The two mappings are first tested apart,
 * then together through one product, where a refused link must refuse the whole placement.
 */
#include "catalog/IconCache.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velmora {
namespace {

TEST(IconCache, CacheNamesAreAnIdOfSafeCharactersAndAPictureEnding) {
    struct Case {
        // Held as std::string, not as a C string, so that a case can carry a null byte: the
        // explicit length 5 keeps the x after the null in the id.
        std::string iconId;
        std::string iconLink;
        std::optional<std::string> name;
    };
    // The ids of 64 and 65 characters stand on either side of the length limit. The endings are
    // matched by case, so .png passes and .PNG does not.
    const Case cases[] = {
        {"game_01", "icons/game.png", "game_01.png"},
        {"Z-9", "photo.jpg", "Z-9.jpg"},
        {std::string(64, 'a'), "a.png", std::string(64, 'a') + ".png"},
        // The link's ending names the file, whatever the link says before it.
        {"shared", "x?y.png", "shared.png"},
        {std::string(65, 'a'), "a.png", std::nullopt},
        {"", "a.png", std::nullopt},
        {"../escape", "x.png", std::nullopt},
        {"..", "x.png", std::nullopt},
        {"a/b", "x.png", std::nullopt},
        {"a\\b", "x.png", std::nullopt},
        // A reverse domain name, as real servers use.
        {"com.studio.game", "x.png", "com.studio.game.png"},
        {".hidden", "x.png", std::nullopt},
        {"a..b", "x.png", std::nullopt},
        {"end.", "x.png", std::nullopt},
        {"sp ace", "x.png", std::nullopt},
        {std::string("nul\0x", 5), "x.png", std::nullopt},
        {"caf\xC3\xA9", "x.png", std::nullopt},
        // The save file's name, and the cached list's, cannot be formed.
        {"tmp0021", "a.xjs", std::nullopt},
        {"currentcatalog", "list.xml", std::nullopt},
        {"icon", "a.PNG", std::nullopt},
        {"icon", "a.jpeg", std::nullopt},
        {"icon", "a.gif", std::nullopt},
        {"icon", "png", std::nullopt},
        {"icon", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iconId + " / " + c.iconLink);
        // Fresh for each case, so that a message left by an earlier refusal can't satisfy the
        // check below.
        std::string error;
        EXPECT_EQ(IconCache::cacheName(c.iconId, c.iconLink, error), c.name);
        // A message is set exactly when there is no name, so callers may rely on either sign of a
        // refusal.
        EXPECT_EQ(error.empty(), c.name.has_value());
    }
}

TEST(IconCache, RequestPathsArePlainRelativePathsPercentEncodedOnce) {
    struct Case {
        std::string iconLink;
        std::optional<std::string> path;
    };
    // A percent sign counts as an escape only with two hex digits after it. In "50%2.png" the 2 is
    // followed by a dot, so the sign itself becomes %25 and the result is "50%252.png".
    const Case cases[] = {
        {"game.png", "game.png"},
        {"icons/2024/game-1_a.~.png", "icons/2024/game-1_a.~.png"},
        {"my icon.png", "my%20icon.png"},
        {"a?b=1.png", "a%3Fb%3D1.png"},
        {"a#frag.png", "a%23frag.png"},
        {"100%.png", "100%25.png"},
        // An escape is sent as it is, not escaped again.
        {"My%20Game.png", "My%20Game.png"},
        {"caf%c3%a9.png", "caf%c3%a9.png"},
        {"My%20Game #2.png", "My%20Game%20%232.png"},
        {"50%2.png", "50%252.png"},
        // What an escape stands for is checked as the character itself.
        {"a%2Fb.png", std::nullopt},
        {"a%2fb.png", std::nullopt},
        {"%2E%2E/escape.png", std::nullopt},
        {"icons/%2e/x.png", std::nullopt},
        {"a%5Cb.png", std::nullopt},
        {"line%0D%0AHost: evil.png", std::nullopt},
        {"nul%00.png", std::nullopt},
        {"caf\xC3\xA9.png", "caf%C3%A9.png"},
        {"dir/a:b.png", "dir/a%3Ab.png"},
        {"javascript:alert(1).png", std::nullopt},
        {"file:///etc/passwd.png", std::nullopt},
        {"http://elsewhere.example/x.png", std::nullopt},
        {"//elsewhere.example/x.png", std::nullopt},
        {"/absolute.png", std::nullopt},
        {"../escape.png", std::nullopt},
        {"icons/../../escape.png", std::nullopt},
        {"./x.png", std::nullopt},
        {"a//b.png", std::nullopt},
        {"a\\b.png", std::nullopt},
        {"line\r\nHost: evil.png", std::nullopt},
        {"tab\t.png", std::nullopt},
        {std::string("nul\0.png", 8), std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iconLink);
        std::string error;
        EXPECT_EQ(IconCache::requestPath(c.iconLink, error), c.path);
        EXPECT_EQ(error.empty(), c.path.has_value());
    }

    CatalogProduct p;
    p.iconId = "ok";
    p.iconLink = "a b.jpg";
    std::string error;
    auto place = IconCache::place(p, error);
    // Stops the test on a refusal, as the next lines dereference the result.
    ASSERT_TRUE(place) << error;
    EXPECT_EQ(place->cacheName, "ok.jpg");
    EXPECT_EQ(place->requestPath, "a%20b.jpg");
    // The id and the ending stay valid, so only the climb out of the folder can cause the refusal.
    p.iconLink = "../a.jpg";
    EXPECT_FALSE(IconCache::place(p, error));
    // Looks for a part of the message, which leaves the wording around it free to change.
    EXPECT_NE(error.find("not a plain relative path"), std::string::npos);
}

}  // namespace
}  // namespace velmora
