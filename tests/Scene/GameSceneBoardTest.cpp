#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Object/BoardFixture.h"
#include "Scene/GameScene.h"
#include "data/Level.h"
#include "puzzle/LevelString.h"

namespace velmora {
namespace {

class GameSceneBoardTest : public testing_board::BoardTestBase {
  protected:
    // The couple types of a level string, in record order.
    static std::vector<int> typesOf(std::string_view text) {
        std::vector<int> types;
        const puzzle::ParsedLevel parsed = puzzle::parseLevel(text);
        for (const puzzle::CoupleRecord& c : parsed.level->couples) {
            types.push_back(c.type);
        }
        return types;
    }

    GameScene game;
};

// The level, its season and the atlases it needs, written for the load queue: character atlases
// only for the level's own couple types, from the set of its pack.
TEST_F(GameSceneBoardTest, SetLevelWritesTheLevelsSeasonAndAtlases) {
    struct Case {
        const char* key;
        // For the empty key: where the page had moved on to.
        int pack;
        int index;
        int season;
        const char* background;
        const char* set;
    };
    const Case cases[] = {
        {"0_0", 1, 0, Constant::SPRING, "BGSEMI5x5.atf", "atlas1_character"},
        {"2_30", 3, 30, Constant::WINTER, "BGSALJU7x7.atf", "atlas2_character"},
        // Next level after the last level of the 6x6 pack: no key, the 7x7 pack's first level.
        {"", 3, 0, Constant::SPRING, "BGSEMI7x7.atf", "atlas2_character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        if (*c.key == '\0') {
            game.setLevel("1_59");
            game.LEVEL = c.pack;
            game.SUBLEVEL = c.index;
        }
        game.setLevel(c.key);
        EXPECT_EQ(game.LEVEL, c.pack);
        EXPECT_EQ(game.SUBLEVEL, c.index);
        EXPECT_EQ(game.season(), c.season);
        EXPECT_EQ(Constant::ATLAS_BGGAMESCENE, c.background);
        const std::vector<int> types = typesOf(Level::LEVELSTRING[c.pack][c.index]);
        ASSERT_EQ(Constant::ATLAS_CHARACTER.size(), 10u);
        ASSERT_EQ(Constant::LATLAS_CHARACTER.size(), 10u);
        for (int type = 0; type < 10; ++type) {
            const bool used = std::find(types.begin(), types.end(), type) != types.end();
            char name[32];
            std::snprintf(name, sizeof name, "%s%02d", c.set, type + 1);
            EXPECT_EQ(Constant::ATLAS_CHARACTER[type], used ? name : "") << type;
            EXPECT_EQ(Constant::LATLAS_CHARACTER[type], used ? std::string(name) + ".png" : "");
        }
    }
}

// Records couple, object, couple, object: characters and pairs follow the couple records, the
// second tiles and board objects the object records.
TEST_F(GameSceneBoardTest, TheBoardIsBuiltRecordByRecord) {
    colourShift = 3;
    usePack(1);
    game.loadTile();
    game.loadObject("1,1;3,0,0,4,0;10,1,1;8,0,4,4,4;11,3,3");
    EXPECT_TRUE(failures().empty()) << failures()[0];
    ASSERT_EQ(game.tiles().size(), 27u);
    ASSERT_EQ(game.hintTiles().size(), 27u);
    ASSERT_EQ(game.couples().size(), 4u);
    ASSERT_EQ(game.shops().size(), 2u);
    EXPECT_EQ(game.totalCouple(), 2);
    EXPECT_EQ(game.couples()[0]->GENDER(), Constant::FEMALE);
    EXPECT_EQ(game.couples()[0]->TYPE(), 3);
    EXPECT_EQ(game.couples()[3]->GENDER(), Constant::MALE);
    EXPECT_EQ(game.couples()[3]->TYPE(), 8);
    EXPECT_EQ(game.board().pairs()[1].x, 3);

    const Tile& head = *game.tiles()[game.board().tileAt(0, 4)];
    EXPECT_EQ(head.COLOR(), 1);
    EXPECT_TRUE(head.fill()->visible());
    EXPECT_EQ(head.fill()->currentFrame(), 1);
    EXPECT_EQ(game.tiles()[25]->id(), 25);
    EXPECT_EQ(game.shops()[1]->IDTILE1(), game.board().tileAt(3, 3));
    EXPECT_EQ(game.shops()[1]->IDTILE2(), 26);
    EXPECT_EQ(game.tiles()[26]->MTX(), 3);
    EXPECT_EQ(game.hintTiles()[26]->MTY(), 3);
    // Second tiles are drawn above every grid tile.
    EXPECT_EQ(game.tileLayer()->getChildIndex(game.tiles()[25]), 25);
    EXPECT_EQ(game.objectLayer()->numChildren(), 6);
    // The characters' animations run on the page's own clock.
    for (const Couple* character : game.couples()) {
        EXPECT_TRUE(game.animationClock().contains(character->OBJ()));
        EXPECT_FALSE(character->touchable());
    }
}

TEST_F(GameSceneBoardTest, TheColourShiftComesFromTheBoardSetUp) {
    for (auto [shift, colourOfType8] : {std::pair{0, 8}, {3, 1}, {10, 8}}) {
        SCOPED_TRACE(shift);
        colourShift = shift;
        game.setLevel("0_0");
        game.load({});
        EXPECT_EQ(Constant::COLORCHANGE, shift);
        for (int pair = 0; pair < game.totalCouple(); ++pair) {
            const int type = game.couples()[game.board().pairs()[pair].x]->TYPE();
            const int expected = (type + shift) % 10;
            EXPECT_EQ(game.tiles()[game.board().maleHead(pair)]->COLOR(), expected);
            EXPECT_EQ(game.tiles()[game.board().femaleHead(pair)]->COLOR(), expected);
            if (type == 8) {
                EXPECT_EQ(expected, colourOfType8);
            }
        }
        game.unload();
    }
}

TEST_F(GameSceneBoardTest, TheShopTestQuakesTheBoardObjectOnTheCell) {
    usePack(1);
    game.loadTile();
    game.loadObject("1,1;3,0,0,4,0;10,1,1");
    EXPECT_TRUE(game.cekShop(1, 1));
    EXPECT_FALSE(game.cekShop(0, 0));
    EXPECT_FALSE(game.cekShop(2, 2));
    EXPECT_FALSE(game.cekShop(-1, 7));
    runSeconds(0.4);
    EXPECT_NEAR(game.shops()[0]->scaleX(), 1.25 * 0.6, 1e-4);
}

// Sorted by y, stably; a flying male keeps his place (the top, where he went at take-off).
TEST_F(GameSceneBoardTest, TheDepthSortLeavesAFlyingMaleInPlace) {
    usePack(1);
    game.loadTile();
    game.loadObject("1,1;3,0,4,0,0;4,4,4,4,0;10,2,2");
    platform::display::Sprite& layer = *game.objectLayer();
    // Bottom to top by y: both females (row 0), the board object, both males (row 4).
    for (int i = 0; i + 1 < layer.numChildren(); ++i) {
        EXPECT_LE(layer.getChildAt(i)->y(), layer.getChildAt(i + 1)->y());
    }
    Couple* flier = game.couples()[1];
    flier->setACT(Constant::FLY);
    layer.setChildIndex(flier, 1);
    flier->setY(900);
    Couple* other = game.couples()[3];
    other->setY(100);
    game.depthHandler();
    EXPECT_EQ(layer.getChildIndex(flier), 1);
    EXPECT_EQ(layer.getChildAt(0), other);
    std::vector<float> ys;
    for (int i = 0; i < layer.numChildren(); ++i) {
        if (layer.getChildAt(i) != flier) {
            ys.push_back(layer.getChildAt(i)->y());
        }
    }
    EXPECT_TRUE(std::is_sorted(ys.begin(), ys.end()));
}

// Every committed level sets up with its tiles, characters and board objects and no failure.
TEST_F(GameSceneBoardTest, EveryLevelOfTheTableSetsUp) {
    // The atlases stay loaded from level to level here, as if the scene manager loaded them
    // again before each load.
    auto services = std::make_shared<SceneServices>(SceneServices::standard());
    services->unloadAtlas = [](const std::string&) {};
    game.setServices(services);
    for (int pack = 1; pack <= 6; ++pack) {
        for (int index = 0; index < 60; ++index) {
            SCOPED_TRACE(std::to_string(pack) + "_" + std::to_string(index));
            const puzzle::Level level = *puzzle::parseLevel(Level::LEVELSTRING[pack][index]).level;
            game.setLevel(std::to_string(pack - 1) + "_" + std::to_string(index));
            game.load({});
            const int n = pack + 4;
            ASSERT_EQ(game.tiles().size(), std::size_t(n * n) + level.objects.size());
            ASSERT_EQ(game.hintTiles().size(), game.tiles().size());
            ASSERT_EQ(game.couples().size(), 2 * level.couples.size());
            ASSERT_EQ(game.shops().size(), level.objects.size());
            EXPECT_EQ(game.totalCouple(), static_cast<int>(level.couples.size()));
            for (std::size_t k = 0; k < level.couples.size(); ++k) {
                const Couple& male = *game.couples()[2 * k + 1];
                EXPECT_EQ(male.TYPE(), level.couples[k].type);
                EXPECT_EQ(male.MTX(), level.couples[k].maleColumn);
                EXPECT_EQ(male.MTY(), level.couples[k].maleRow);
                EXPECT_EQ(game.couples()[2 * k]->MTX(), level.couples[k].femaleColumn);
            }
            for (std::size_t k = 0; k < level.objects.size(); ++k) {
                EXPECT_EQ(game.shops()[k]->TYPE(), level.objects[k].code - 9);
                EXPECT_EQ(game.shops()[k]->IDTILE2(), n * n + static_cast<int>(k));
            }
            game.unload();
            ASSERT_TRUE(failures().empty()) << failures()[0];
        }
    }
}

}  // namespace
}  // namespace velmora
