/*
 * Plays the opening on a headless runtime and checks when it ends, which pictures are loaded along
 * the way and that nothing stays behind, whether it runs out, is skipped or is held in the
 * background. Opening counts frames at 60 a second and records the frame of each completion, so
 * timings are compared as whole frames. Frames have to be counted through it, or by hand beside
 * it, for those numbers to hold.
 */
#include "Scene/OpeningScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "OverlayWorld.h"
#include "Utils/ExtendedButton.h"
#include "shell/Constant.h"

namespace velmora {
namespace {

using scene_testing::Journal;
using scene_testing::OverlayWorld;

const char* const kPictures[] = {"slide1", "slide2", "slide3", "tutup1", "tutup2", "tutup3"};

// Lists names in the order of kPictures, not of loading, so expected lists must be written in that
// order too.
std::vector<std::string> loadedPictures() {
    std::vector<std::string> loaded;
    for (const char* name : kPictures) {
        if (Assets::hasTexture(name)) {
            loaded.emplace_back(name);
        }
    }
    return loaded;
}

// The opening played as the scene manager plays it, with the frame of each completion noted.
struct Opening {
    // The completion callback captures this object, so an Opening has to stay where it was made
    // for as long as the scene may complete.
    explicit Opening(OverlayWorld& world) : world(world) {
        scene = world.add(std::make_unique<OpeningScene>());
        handle = scene->handle();
        scene->play();
        scene->setOnComplete([this] {
            completions.push_back(frame);
            // Inside the constructor a bare `world` would name the parameter, which the callback
            // does not capture; `this->world` reaches the member.
            childrenAtCompletion = this->world.root->numChildren();
        });
    }
    // Frames from play on.
    void step(int frames = 1) {
        // The count goes up before the world steps, so a completion during the first frame is
        // noted as frame 1.
        for (int i = 0; i < frames; ++i) {
            ++frame;
            world.step();
        }
    }
    // Takes a time since play, not a duration: stepTo(4.1) from frame 234 goes to frame 246, which
    // is 12 steps.
    void stepTo(double seconds) { step(int(std::lround(seconds * 60)) - frame); }
    // Null once the scene is destroyed, whereas `scene` would dangle, so checks after the end go
    // through the handle.
    OpeningScene* live() const { return static_cast<OpeningScene*>(handle.get()); }

    OverlayWorld& world;
    OpeningScene* scene;
    platform::display::DisplayObject::Handle handle;
    int frame = 0;
    std::vector<int> completions;
    // Starts at -1, so that a callback that never ran cannot pass for one that found the root
    // empty.
    int childrenAtCompletion = -1;
};

void expectNothingLeft(const OverlayWorld& world, const Opening& opening) {
    EXPECT_EQ(opening.live(), nullptr);
    EXPECT_EQ(opening.childrenAtCompletion, 0);
    EXPECT_EQ(world.root->numChildren(), 0);
    EXPECT_TRUE(loadedPictures().empty());
    EXPECT_FALSE(Assets::hasTexture(std::string(Constant::ATLAS_OPENING)));
    // Every picture is given back, also one never shown.
    for (const char* name : kPictures) {
        EXPECT_EQ(std::count(world.journal.begin(), world.journal.end(),
                             std::string("removeImage ") + name),
                  1)
            << name;
    }
}

TEST(OpeningSceneTest, WithoutSkipItCallsBackOnceAtFourteenSeconds) {
    OverlayWorld world;
    Opening opening(world);
    EXPECT_EQ(world.journal, (Journal{"atlas atlas_opening"}));
    OpeningScene& o = *opening.scene;
    EXPECT_FLOAT_EQ(o.logo()->alpha(), 0);

    opening.stepTo(2);
    EXPECT_FLOAT_EQ(o.logo()->alpha(), 1);
    // No Skip yet: a tap where it will be does nothing.
    world.harness.touch(170, 12, platform::TouchPhase::Began);
    world.harness.touch(170, 12, platform::TouchPhase::Ended);
    opening.stepTo(3.9);
    EXPECT_EQ(o.btnSkip(), nullptr);
    EXPECT_TRUE(loadedPictures().empty());

    opening.stepTo(4.1);
    ASSERT_NE(o.btnSkip(), nullptr);
    EXPECT_EQ(o.getChildAt(o.numChildren() - 1), o.btnSkip());
    EXPECT_EQ(loadedPictures(), (std::vector<std::string>{"slide1", "tutup1", "tutup2"}));
    opening.stepTo(8.5);
    EXPECT_EQ(o.slide()->texture(), Assets::getImage("slide2"));
    EXPECT_EQ(o.cover1()->texture(), Assets::getImage("tutup3"));
    opening.stepTo(13.9);
    EXPECT_EQ(o.slide()->texture(), Assets::getImage("slide3"));
    EXPECT_GT(o.bgBlack()->alpha(), 0.9f);
    EXPECT_TRUE(opening.completions.empty());

    opening.stepTo(14.5);
    // 14 s at 60 frames a second is frame 840, well inside the 870 frames run so far.
    EXPECT_EQ(opening.completions, (std::vector<int>{840}));
    expectNothingLeft(world, opening);
    opening.step(60);
    EXPECT_EQ(opening.completions.size(), 1u);
}

struct SkipCase {
    double seconds;
    std::vector<std::string> loaded;
};

// The lists grow from row to row, because pictures already shown stay loaded until the opening
// ends.
const SkipCase kSkips[] = {
    {4.1, {"slide1", "tutup1", "tutup2"}},
    {8.5, {"slide1", "slide2", "tutup1", "tutup2", "tutup3"}},
    {13.9, {"slide1", "slide2", "slide3", "tutup1", "tutup2", "tutup3"}},
};

TEST(OpeningSceneTest, SkipEndsItAtOnceAndNoFadeCompletesAfterwards) {
    for (const SkipCase& c : kSkips) {
        SCOPED_TRACE(c.seconds);
        OverlayWorld world;
        Opening opening(world);
        // Stops two frames short, since the press and the lift take one frame each: for 4.1 s it
        // stops at 244, and the lift falls on frame 246.
        opening.stepTo(c.seconds - 2.0 / 60);
        EXPECT_EQ(loadedPictures(), c.loaded);
        // press() and lift() step the world without Opening knowing, so the count is raised by
        // hand before each.
        ++opening.frame;
        world.press(opening.scene->btnSkip());
        ++opening.frame;
        world.lift();
        EXPECT_EQ(opening.completions, (std::vector<int>{int(std::lround(c.seconds * 60))}));
        // No click for Skip.
        EXPECT_EQ(std::count(world.journal.begin(), world.journal.end(), "sfx 0"), 0);
        expectNothingLeft(world, opening);
        // Nothing is left to complete.
        EXPECT_EQ(world.harness.runtime().tweens().count(), 0u);
        opening.step(60);
        EXPECT_EQ(opening.completions.size(), 1u);
    }
}

TEST(OpeningSceneTest, TheTimelineWaitsWhileTheApplicationIsInTheBackground) {
    OverlayWorld world;
    Opening opening(world);
    opening.stepTo(3);
    world.harness.runtime().lifecycle().deactivate();
    // These 300 frames count in `frame` although the timeline stands still at 3 s, before Skip
    // would appear.
    opening.step(5 * 60);
    EXPECT_EQ(opening.scene->btnSkip(), nullptr);
    world.harness.runtime().lifecycle().activate();
    // At frame 480 there are 14 - 3 = 11 s left, or 660 frames, so the end falls on frame 1140;
    // the 5 extra frames are a margin.
    opening.step(11 * 60 + 5);
    EXPECT_EQ(opening.completions, (std::vector<int>{(5 + 14) * 60}));
}

}  // namespace
}  // namespace velmora
