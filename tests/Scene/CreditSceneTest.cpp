/*
 * Runs the credits scene frame by frame and checks when it closes itself, what a touch does, and
 * that a second showing starts afresh. The roll has two movements, both at 2 units a frame,
 * followed by a fade; the end of the fade or a lifted touch sends the close event. The Credits
 * helper answers by recording the name and unloading the scene, so the number of recorded names
 * tells how often the scene closed.
 */
#include "Scene/CreditScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OverlayWorld.h"

namespace velmora {
namespace {

using scene_testing::OverlayWorld;

// The credits with the scene manager's answer to their close: the name taken, then unload.
struct Credits {
    // The listener captures this, so a Credits object has to stay in place while the world sends
    // events.
    explicit Credits(OverlayWorld& world) {
        scene = world.add(std::make_unique<CreditScene>());
        scene->addEventListener(BaseScene::BTN_HANDLER, [this](platform::display::Event& event) {
            closes.push_back(event.dataObject()->name());
            scene->unload();
        });
    }

    CreditScene* scene;
    std::vector<std::string> closes;
};

// One loaded texture is enough for true. A false result therefore means that all three are gone,
// while a true one does not prove that all three are there.
bool picturesLoaded() {
    return Assets::hasTexture("BGCredit") || Assets::hasTexture("credit1") ||
           Assets::hasTexture("credit2");
}

TEST(CreditSceneTest, TheRollFadesAtFrame1778AndClosesOnceHalfASecondLater) {
    OverlayWorld world;
    Credits credits(world);
    CreditScene& c = *credits.scene;
    c.load();
    EXPECT_TRUE(c.visible());
    EXPECT_TRUE(picturesLoaded());
    EXPECT_EQ(c.creditCont()->name(), "CloseCredit");

    // The container moves 1401 * 2 = 2802 up in the first stage; in the second, 376 frames lift
    // credit1 from 1100 by 752 to 348.
    world.step(1401);
    EXPECT_EQ(c.step(), 1);
    EXPECT_FLOAT_EQ(c.creditCont()->y(), -2802);
    // "credit2" comes to rest at 398 on the design screen.
    EXPECT_FLOAT_EQ(c.creditCont()->y() + c.credit2()->y(), 398);
    world.step(376);
    EXPECT_EQ(c.step(), 2);
    EXPECT_FLOAT_EQ(c.credit1()->y(), 348);
    EXPECT_FALSE(c.fading());
    EXPECT_FLOAT_EQ(c.bgBlack()->alpha(), 0);

    world.step(1);  // frame 1778
    EXPECT_TRUE(c.fading());
    EXPECT_FLOAT_EQ(c.creditCont()->y(), -2802);
    int frames = 0;
    while (credits.closes.empty() && frames < 60) {
        world.step();
        ++frames;
    }
    EXPECT_EQ(credits.closes, (std::vector<std::string>{"CloseCredit"}));
    EXPECT_NEAR(frames, 30, 1);
    EXPECT_FALSE(c.showing());
    EXPECT_EQ(c.numChildren(), 0);
    EXPECT_FALSE(picturesLoaded());
    world.step(60);
    EXPECT_EQ(credits.closes.size(), 1u);
}

TEST(CreditSceneTest, ALiftDuringTheRollOrTheFadeClosesOnceAndAPressAloneDoesNot) {
    for (int liftAt : {100, 1790}) {
        SCOPED_TRACE(liftAt);
        OverlayWorld world;
        Credits credits(world);
        CreditScene& c = *credits.scene;
        c.load();
        // For 1790 the press comes 11 frames after the fade began at 1778 and the lift 5 frames
        // later, well inside the fade's 30 or so.
        world.step(liftAt - 1);
        world.harness.touch(100, 150, platform::TouchPhase::Began);
        world.step(5);
        EXPECT_TRUE(credits.closes.empty());
        world.harness.touch(100, 150, platform::TouchPhase::Ended);
        world.step();
        EXPECT_EQ(credits.closes, (std::vector<std::string>{"CloseCredit"}));
        EXPECT_FALSE(c.showing());
        EXPECT_FALSE(picturesLoaded());
        // A fade stopped half way sends nothing afterwards.
        world.step(60);
        EXPECT_EQ(credits.closes.size(), 1u);
        EXPECT_FALSE(world.startup->scene().juggler().contains(&c.fade()));
    }
}

TEST(CreditSceneTest, ASecondShowingRollsFromTheStartWithTheSameFade) {
    OverlayWorld world;
    Credits credits(world);
    CreditScene& c = *credits.scene;
    // Taken before the first load, so that the comparison at the end shows the same tween being
    // used again.
    platform::display::Tween* fade = &c.fade();
    c.load();
    world.step(1790);
    world.tap(c.bgBlack());
    ASSERT_EQ(credits.closes.size(), 1u);

    c.load();
    EXPECT_EQ(c.step(), 0);
    EXPECT_FALSE(c.fading());
    EXPECT_FLOAT_EQ(c.creditCont()->y(), 0);
    EXPECT_FLOAT_EQ(c.credit1()->y(), 1100);
    EXPECT_FLOAT_EQ(c.bgBlack()->alpha(), 0);
    // The fade begins at frame 1778 again and takes about 30 frames, so 1817 frames leave room for
    // the second close.
    world.step(1777 + 40);
    EXPECT_EQ(credits.closes.size(), 2u);
    EXPECT_EQ(&c.fade(), fade);
    EXPECT_FALSE(picturesLoaded());
}

}  // namespace
}  // namespace velmora
