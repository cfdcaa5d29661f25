#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GameScreenFixture.h"
#include "Scene/TutorScene.h"
#include "data/Level.h"
#include "puzzle/LevelString.h"

namespace velmora {
namespace {

using testing_game::GameScreenTest;
using testing_game::kThreeColumns;

// ---- Patience -----------------------------------------------------------------------------------

TEST_F(GameScreenTest, LoadTakesTheGraceAndDrainOfTheLevelsPack) {
    struct Case {
        const char* key;
        double grace;
        double drain;
    };
    // The key is pack and level index, both from zero. The first pack changes its values between
    // index 11 and 12, so both sides of that step are tested; 0_12 and 1_0 then share 360 and
    // 0.07.
    for (const Case& c : {Case{"0_11", 720, 0.035}, Case{"0_12", 360, 0.07}, Case{"1_0", 360, 0.07},
                          Case{"2_40", 300, 0.085}, Case{"3_2", 300, 0.085},
                          Case{"4_59", 600, 0.042}, Case{"5_0", 960, 0.028}}) {
        SCOPED_TRACE(c.key);
        loadLevel(c.key);
        EXPECT_EQ(game->timeSpare(), c.grace);
        EXPECT_EQ(game->barDecrease(), c.drain);
        game->unload();
    }
}

// A male who stands from the start keeps 100 on every frame step before the one on which the
// play time reaches the grace period; on that one his bar first falls.
TEST_F(GameScreenTest, AStandingMaleKeepsAFullBarUntilTheGraceFrame) {
    // This level has a grace of 300. Play time grows by one per frame step, so step 299 is the
    // last with full bars and step 300 takes off the first 0.085.
    playLevel("2_0");
    ASSERT_EQ(game->timeSpare(), 300);
    harness.stepFrames(299);
    EXPECT_EQ(game->timePlayed(), 299);
    for (std::size_t k = 0; k < game->bars().size(); ++k) {
        EXPECT_EQ(game->bars().value(k), 100);
        EXPECT_EQ(game->bars().face(k)->currentFrame(), 0);
    }
    harness.stepFrames(1);
    for (std::size_t k = 0; k < game->bars().size(); ++k) {
        EXPECT_DOUBLE_EQ(game->bars().value(k), 100 - 0.085);
    }
}

// No play time passes and no bar falls but in PLAY, nor while the application is away.
TEST_F(GameScreenTest, NothingFallsOutsidePlayOrInTheBackground) {
    struct Case {
        const char* what;
        std::function<void()> enter;
        std::function<void()> leave;
    };
    const std::vector<Case> cases = {
        {"paused", [this] { game->pause(); }, [this] { game->resume(); }},
        {"warning", [this] { game->setPhase(GameScene::WARNING); },
         [this] { game->setPhase(GameScene::PLAY); }},
        {"victory counting", [this] { game->setPhase(GameScene::VICTORY1); },
         [this] { game->setPhase(GameScene::PLAY); }},
        {"victory buttons", [this] { game->setPhase(GameScene::VICTORY2); },
         [this] { game->setPhase(GameScene::PLAY); }},
        {"background", [this] { toBackground(); }, [this] { fromBackground(); }},
        // The frame step's own guard: the scene still sends frames, the flag is down.
        {"inactive", [] { Constant::ISACTIVATE = false; }, [] { Constant::ISACTIVATE = true; }},
    };
    playLevel("0_0", kThreeColumns);
    // With no grace and a drain of 0.1, a bar falls on every play frame, so 60 frames that wrongly
    // counted would cost 6 points. The six cases use 6 play frames each, about 3.6 points in all,
    // which keeps the bar far from empty.
    game->setRules({0, 0.1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness.stepFrames(5);
        const double time = game->timePlayed();
        const double value = game->bars().value(0);
        const double leaf = game->leaves().angle(0);
        c.enter();
        harness.stepFrames(60);
        EXPECT_EQ(game->timePlayed(), time);
        EXPECT_EQ(game->bars().value(0), value);
        EXPECT_EQ(game->leaves().angle(0), leaf);
        c.leave();
        harness.stepFrames(1);
        // Exactly one frame is added after the return: the 60 steps spent outside play are not
        // made up later.
        EXPECT_EQ(game->timePlayed(), time + 1);
        EXPECT_LT(game->bars().value(0), value);
    }
}

// Bar k takes place k: column by column, the upper row first; each bar shows its couple type's
// face, and each female's sign stands up and to the right of her.
TEST_F(GameScreenTest, TheBarsFillThePlacesColumnByColumn) {
    std::string tenCouples;
    // Looks for a level with ten couples to try ten places at once. The break leaves only the
    // inner loop; the outer one ends because tenCouples is no longer empty.
    for (int pack = 1; pack <= 6 && tenCouples.empty(); ++pack) {
        for (int index = 0; index < 60; ++index) {
            if (puzzle::parseLevel(Level::LEVELSTRING[pack][index]).level->couples.size() == 10) {
                // The table counts packs from 1 and the key from 0, so pack 2, index 5 becomes
                // "1_5".
                tenCouples = std::to_string(pack - 1) + "_" + std::to_string(index);
                break;
            }
        }
    }
    ASSERT_FALSE(tenCouples.empty());
    struct Case {
        std::string key;
        std::string level;
        std::size_t bars;
    };
    // With an empty level string the couples come from the table level that the key names, which
    // is why ten bars are expected there.
    for (const Case& c : {Case{"0_0", kThreeColumns, 3}, Case{tenCouples, "", 10}}) {
        SCOPED_TRACE(c.key);
        loadLevel(c.key, c.level);
        ASSERT_EQ(game->bars().size(), c.bars);
        for (std::size_t k = 0; k < c.bars; ++k) {
            const auto& slot = PatienceBars::SLOTS[k];
            for (const platform::display::DisplayObject* part :
                 std::initializer_list<const platform::display::DisplayObject*>{
                     game->bars().background(k), game->bars().cover(k), game->bars().face(k)}) {
                EXPECT_FLOAT_EQ(part->x(), static_cast<float>(slot[0]));
                EXPECT_FLOAT_EQ(part->y(), static_cast<float>(slot[1]));
            }
            const Couple& male = *game->couples()[game->bars().coupleIndex(k)];
            EXPECT_EQ(male.GENDER(), Constant::MALE);
            // Characters are stored in pairs, female at 2k and male at 2k + 1, so bar 3 belongs to
            // character 7. Comparing addresses makes sure that it is that very male and not just
            // one of the same type.
            EXPECT_EQ(game->couples()[2 * k + 1], &male);
            // Clip names count the types from 1: type 3 has its face in "Character4_".
            const auto face = Assets::getClip(std::string(Constant::ATLAS_GAMESCENE),
                                              "Character" + std::to_string(male.TYPE() + 1) + "_");
            EXPECT_EQ(game->bars().face(k)->texture(), face->front());
            const Couple& female = *game->couples()[2 * k];
            const auto* sign = game->bars().sign(k);
            EXPECT_FALSE(sign->visible());
            EXPECT_FLOAT_EQ(sign->x(), static_cast<float>(female.x() + 30 * Constant::MS_SCALE));
            EXPECT_FLOAT_EQ(sign->y(), static_cast<float>(female.y() - 50 * Constant::MS_SCALE));
            EXPECT_FLOAT_EQ(sign->scaleX(), static_cast<float>(0.6 * Constant::MS_SCALE));
        }
        game->unload();
    }
}

// What the bars show as patience goes: the cover over what is lost, the faces, the sign.
TEST_F(GameScreenTest, AnEmptyBarIsCoveredUpsetAndItsSignFlickers) {
    playLevel("0_0", kThreeColumns);
    // A drain of 40 without grace takes the bar from 100 to 60, to 20 and then to empty in three
    // frames. The cover's upper edge follows the value, at 0.6 and 0.2 of the height, and the face
    // goes to frame 1 and then 2.
    game->setRules({0, 40});
    const ScrollImage& cover = *game->bars().cover(0);
    const double h = cover.clipMaskBottom();
    harness.stepFrames(1);
    EXPECT_DOUBLE_EQ(cover.clipMaskTop(), h * 0.6);
    EXPECT_EQ(game->bars().face(0)->currentFrame(), 1);
    harness.stepFrames(1);
    EXPECT_DOUBLE_EQ(cover.clipMaskTop(), h * (100 - 80) * 0.01);
    EXPECT_EQ(game->bars().face(0)->currentFrame(), 2);
    EXPECT_FALSE(game->bars().sign(0)->visible());
    harness.stepFrames(1);
    // 20 - 40 would put the edge above the picture, at -0.2 of the height; it has to stop at 0.
    // The sign appears only now that the bar is empty.
    EXPECT_EQ(cover.clipMaskTop(), 0);
    EXPECT_TRUE(game->bars().sign(0)->visible());
    // The bars' layer has to be flattened again after a change, while the layers of the signs and
    // the characters stay unflattened.
    EXPECT_TRUE(game->barLayer()->isFlattened());
    EXPECT_FALSE(game->signLayer()->isFlattened());
    EXPECT_FALSE(game->objectLayer()->isFlattened());
}

// ---- Leaves -------------------------------------------------------------------------------------

// The six leaves swing a twentieth of a degree per frame step of play, turning at 2 and -2, and
// the next level's leaves, of its own season, go on from there.
TEST_F(GameScreenTest, TheLeavesSwingAndGoOnAtTheNextLevel) {
    playLevel("0_0", kThreeColumns);
    harness.stepFrames(10);
    // Direction 1 adds to the angle and 2 takes away, so ten steps of 0.05 give 0.5 or -0.5.
    const int directions[] = {1, 1, 2, 2, 1, 2};
    for (int leaf = 0; leaf < GameLeaves::COUNT; ++leaf) {
        SCOPED_TRACE(leaf);
        const double expected = directions[leaf] == 1 ? 0.5 : -0.5;
        EXPECT_NEAR(game->leaves().angle(leaf), expected, 1e-9);
        EXPECT_NEAR(game->leaves().picture(leaf)->rotation(), expected * Constant::ROTATE_CONV,
                    1e-6);
    }
    harness.stepFrames(30);
    // 40 steps of 0.05 bring leaf 0 to 2, where its direction turns to 2; the next step already
    // goes down to 1.95.
    EXPECT_NEAR(game->leaves().angle(0), 2, 1e-9);
    EXPECT_EQ(game->leaves().direction(0), 2);
    harness.stepFrames(1);
    EXPECT_NEAR(game->leaves().angle(0), 1.95, 1e-9);
    EXPECT_TRUE(game->leafLayer()->isFlattened());

    // Kept across unload and load. No frame is stepped after the new level loads, so the angle
    // must be equal exactly, and the new picture must already be turned to it.
    const double swing = game->leaves().angle(0);
    game->unload();
    loadLevel("0_30");
    EXPECT_EQ(game->leaves().angle(0), swing);
    EXPECT_EQ(game->leaves().picture(0)->texture(),
              Assets::getTexture(std::string(Constant::ATLAS_GAMELEAF), "daun1_salju"));
    EXPECT_NEAR(game->leaves().picture(0)->rotation(), swing * Constant::ROTATE_CONV, 1e-6);
}

// ---- The background and the overlays ------------------------------------------------------------

// Going to the background while an overlay is open over the game, and coming back, leaves the
// page as it was: no walk goes on behind the overlay, no bar falls, the overlay stays; and the
// overlay's own tweens go on while the game is paused.
TEST_F(GameScreenTest, TheBackgroundLeavesAnOpenOverlayAsItWas) {
    struct Case {
        const char* what;
        std::function<void()> open;
        int phase;
    };
    const std::vector<Case> cases = {
        {"hint choice",
         [this] {
             game->pause();
             game->showBlackLayer("hint");
         },
         GameScene::PAUSE},
        {"settings",
         [this] {
             tap(*game->settingButton());
             game->setVisible(false);
         },
         GameScene::PAUSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        playLevel("0_0", kThreeColumns);
        game->setRules({0, 0.1});
        // Joins the first couple down column 0, so that a male is in the middle of his walk when
        // the overlay opens.
        drag({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
        harness.stepFrames(10);
        const Couple& male = *game->couples()[1];
        ASSERT_EQ(male.ACT(), Constant::WALK);
        c.open();
        const float x = male.x();
        const float y = male.y();
        const double time = game->timePlayed();
        // Bar 1 belongs to a couple that is not joined yet, so under these rules it would fall on
        // any play frame that slipped through.
        const double value = game->bars().value(1);
        double overlay = 0;
        // Stands for an overlay's own animation, running on the shared tweens. It writes to a
        // local variable, so it must be stopped before the loop body ends, or the tween would go
        // on writing to a variable that no longer exists.
        harness.runtime().tweens().start(&overlay, 10, {platform::property("v", overlay, 10)});

        harness.stepFrames(30);
        EXPECT_GT(overlay, 0);
        toBackground();
        harness.stepFrames(30);
        fromBackground();
        // Read again after the return, so that the next check proves the tween moves on then and
        // not just before the background.
        const double overlayBack = overlay;
        harness.stepFrames(60);
        EXPECT_GT(overlay, overlayBack);
        EXPECT_EQ(game->gamePhase(), c.phase);
        EXPECT_EQ(male.ACT(), Constant::WALK);
        EXPECT_EQ(male.x(), x);
        EXPECT_EQ(male.y(), y);
        EXPECT_EQ(game->timePlayed(), time);
        EXPECT_EQ(game->bars().value(1), value);

        // Closed, the game goes on where it stood.
        game->setVisible(true);
        // Making the game visible and removing the black layer undo the two ways of opening, so
        // one closing sequence serves both cases.
        game->removeBlackLayer();
        game->resume();
        harness.stepFrames(120);
        EXPECT_EQ(male.ACT(), Constant::GANDENG);
        EXPECT_GT(game->timePlayed(), time);
        harness.runtime().tweens().stopTweensOf(&overlay);
        game->unload();
    }
}

TEST_F(GameScreenTest, TheBackgroundLeavesTheWarningAsItWas) {
    playLevel("0_0", kThreeColumns);
    // Joins the three couples in columns 0, 2 and 4 and leaves columns 1 and 3 without a path;
    // once the males have walked, the phase is WARNING.
    for (int column : {0, 2, 4}) {
        drag({{column, 0}, {column, 1}, {column, 2}, {column, 3}, {column, 4}});
    }
    harness.stepFrames(120);
    ASSERT_EQ(game->gamePhase(), GameScene::WARNING);
    const double time = game->timePlayed();
    toBackground();
    harness.stepFrames(30);
    fromBackground();
    harness.stepFrames(30);
    EXPECT_EQ(game->gamePhase(), GameScene::WARNING);
    EXPECT_TRUE(game->warningPicture()->visible());
    // The picture must be back at full size, not caught part of the way through a scale change.
    EXPECT_FLOAT_EQ(game->warningPicture()->scaleX(), 1);
    EXPECT_TRUE(game->blackLayer()->visible());
    EXPECT_EQ(game->timePlayed(), time);
    // A tap still closes it.
    touch(400, 600, platform::TouchPhase::Began);
    touch(400, 600, platform::TouchPhase::Ended);
    EXPECT_EQ(game->gamePhase(), GameScene::PLAY);
    EXPECT_FALSE(game->blackLayer()->visible());
}

// Going to the background while the in-game tutorial is open, and coming back, leaves both as
// they were: the tutorial on its page, grown in, and a press on its Next held over the background
// turns no page; the page under it paused behind the dark layer, with no ready sign, no frame
// step and no play time. Then the tutorial turns its pages, and closing it notes it as seen and
// plays the ready sign into play.
TEST_F(GameScreenTest, TheBackgroundLeavesTheTutorialAsItWas) {
    // The tutorial above the page, opened and answered as the scene manager does.
    folders.builtinAtlas(std::string(Constant::ATLAS_TUTORIALSCENE),
                         {{"next0001", 0, 0, 120, 40},
                          {"next0002", 0, 0, 120, 40},
                          {"finish0001", 0, 0, 120, 40},
                          {"finish0002", 0, 0, 120, 40},
                          {"exit0001", 0, 40, 40, 40},
                          {"exit0002", 0, 40, 40, 40}},
                         128, 128);
    for (std::string_view page : TutorScene::TUTORIAL_LIST) {
        folders.builtinPicture(std::string(page), 40, 30);
    }
    TutorScene* tutorial = root().addChild(std::make_unique<TutorScene>());
    tutorial->setScale(0.1f);
    tutorial->setServices(
        std::make_shared<SceneServices>(scene_testing::recordingServices(journal, showTips)));
    game->addEventListener(GameScene::BTN_HANDLER, [tutorial](platform::display::Event& event) {
        if (event.dataObject() && event.dataObject()->name() == "TutorFromGame1") {
            tutorial->load(0, "game");
        }
    });
    tutorial->addEventListener(BaseScene::BTN_HANDLER, [this](platform::display::Event& event) {
        if (event.dataObject() && event.dataObject()->name() == "CloseTutorInGame") {
            game->resume("tutor");
        }
    });

    SaveManager::tutorPlayed = 0;
    loadLevel("0_0", kThreeColumns);
    ASSERT_EQ(actions, std::vector<std::string>{"TutorFromGame1"});
    ASSERT_TRUE(tutorial->showing());
    // Its entrance is under way, and Next is pressed, when the application goes away.
    harness.stepFrames(20);
    ASSERT_GT(tutorial->container()->scaleX(), 0);
    const platform::display::Rectangle next = tutorial->btnNext()->getBounds(game);
    touch(next.x + next.width / 2, next.y + next.height / 2, platform::TouchPhase::Began);
    toBackground();
    harness.stepFrames(30);
    fromBackground();
    touch(next.x + next.width / 2, next.y + next.height / 2, platform::TouchPhase::Ended);
    harness.stepFrames(200);
    EXPECT_TRUE(tutorial->showing());
    EXPECT_EQ(tutorial->shownPage(), 0);
    EXPECT_FLOAT_EQ(tutorial->container()->scaleX(), 1);
    EXPECT_EQ(actions, std::vector<std::string>{"TutorFromGame1"});
    EXPECT_EQ(game->gamePhase(), GameScene::PAUSE);
    EXPECT_EQ(game->readySign(), nullptr);
    EXPECT_TRUE(game->blackLayer()->visible());
    EXPECT_FALSE(game->frameStepRegistered());
    EXPECT_EQ(game->timePlayed(), 0);
    EXPECT_EQ(SaveManager::tutorPlayed, 0);

    tap(*tutorial->btnNext());
    EXPECT_EQ(tutorial->shownPage(), 1);
    tap(*tutorial->btnExit());
    EXPECT_FALSE(tutorial->showing());
    EXPECT_EQ(SaveManager::tutorPlayed, 1);
    EXPECT_NE(game->readySign(), nullptr);
    waitForPlay();
    EXPECT_EQ(game->gamePhase(), GameScene::PLAY);
    EXPECT_TRUE(game->frameStepRegistered());
    tutorial->removeFromParent(true);
}

}  // namespace
}  // namespace velmora
