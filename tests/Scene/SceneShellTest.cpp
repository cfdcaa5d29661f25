/*
 * Tests the text form of a level key, then how a bare game page takes such keys and reports its
 * returns. The page is never loaded or given services, so setLevel, skipLevel and fadeScreenTo
 * have to work without them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Scene/GameScene.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Harness.h"
#include "shell/Constant.h"

namespace velmora {
namespace {

struct KeyCase {
    const char* text;
    std::optional<LevelKey> key;
};

// Packs run from 0 to 5 and levels from 0 to 59. Signs, spaces, leading zeros and numbers too big
// for an int are refused, so each level has just one spelling.
const KeyCase kKeys[] = {
    {"0_0", LevelKey{0, 0}}, {"5_59", LevelKey{5, 59}}, {"2_17", LevelKey{2, 17}},
    {"6_0", std::nullopt},   {"0_60", std::nullopt},    {"-1_2", std::nullopt},
    {"0_-1", std::nullopt},  {"01_2", std::nullopt},    {"0_05", std::nullopt},
    {"0_5 ", std::nullopt},  {" 0_5", std::nullopt},    {"0_+5", std::nullopt},
    {"0_5_1", std::nullopt}, {"05", std::nullopt},      {"_", std::nullopt},
    {"", std::nullopt},      {"a_b", std::nullopt},     {"99999999999_1", std::nullopt},
};

TEST(LevelKeyTest, OnlyPlainPackAndLevelIndicesInRangeAreKeys) {
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(c.text);
        const auto key = LevelKey::parse(c.text);
        // Stops the test on a mismatch, so that c.key is known to hold a value when it is read
        // below.
        ASSERT_EQ(key.has_value(), c.key.has_value());
        if (key) {
            EXPECT_EQ(key->packIndex, c.key->packIndex);
            EXPECT_EQ(key->levelIndex, c.key->levelIndex);
            EXPECT_EQ(key->text(), c.text);
        }
    }
}

TEST(GameSceneShellTest, SetLevelTakesAKeyKeepsTheLevelWithoutOneAndAnswersWithItsReturns) {
    platform::Harness harness;
    GameScene game;
    game.setLevel("3_42");
    // LEVEL counts packs from 1 while the key counts from 0, so pack index 3 becomes 4; SUBLEVEL
    // keeps the key's index as it is.
    EXPECT_EQ(game.LEVEL, 4);
    EXPECT_EQ(game.SUBLEVEL, 42);
    game.setLevel();
    EXPECT_EQ(game.LEVEL, 4);
    EXPECT_EQ(game.SUBLEVEL, 42);
    // A well-formed key out of range is logged and leaves the level as it was.
    game.setLevel("9_9");
    EXPECT_EQ(game.LEVEL, 4);
    EXPECT_TRUE(harness.log().contains("not a level: 9_9"));

    std::vector<std::string> returns;
    game.addEventListener(BaseScene::BACK_FROM_GAME, [&](platform::display::Event& event) {
        returns.push_back(*event.dataText());
    });
    game.skipLevel();
    game.fadeScreenTo("sublevel");
    EXPECT_EQ(returns, (std::vector<std::string>{"skiplevel", "sublevel"}));
}

}  // namespace
}  // namespace velmora
