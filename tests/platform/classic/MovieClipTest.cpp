/*
 * Checks clips of numbered frames from their description to their playback. ClipAtlas turns a
 * texture and an XML text into clips with named child clips, the stage's advanceFrame moves
 * playing clips on, and a FrameLoop attached to the stage sends the enter-frame events and
 * renders. The first test reads the generated pictures and descriptions from the build folder, so
 * these must have been built before it runs; the other tests make their textures themselves.
 */
#include "platform/classic/MovieClip.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ClassicFixture.h"
#include "platform/classic/ClipAtlas.h"
#include "platform/runtime/Folder.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/ImageCodec.h"

namespace testing_classic {
namespace {

using platform::classic::ClipAtlas;
using platform::classic::MovieClip;

// A built-in clip of the generated assets, on the world's stage context.
std::unique_ptr<ClipAtlas> builtinClip(ClassicWorld& w, const std::string& name) {
    const platform::Folder builtin(std::string(VELMORA_BUILD_ROOT) + "/builtin", "built-in");
    std::vector<std::uint8_t> png, xml;
    std::string error;
    platform::Image image;
    // The steps run in order and stop at the first that fails, so error holds the reason of that
    // one.
    if (!builtin.read(name + ".png", png, error) || !builtin.read(name + "_XML.xml", xml, error) ||
        !platform::ImageCodec::decode(png, 4096, image, error)) {
        // ADD_FAILURE marks the test as failed but lets it run on; the null result is what the
        // caller's ASSERT_TRUE stops at.
        ADD_FAILURE() << error;
        return nullptr;
    }
    auto atlas = ClipAtlas::fromXml(w.stage.context().createTexture(image),
                                    std::string(xml.begin(), xml.end()), &error);
    EXPECT_TRUE(atlas) << error;
    return atlas;
}

// The cast gives null for a child that is no MovieClip and passes a null on, so callers assert the
// result before they use it.
MovieClip* childClip(MovieClip& clip, const std::string& name) {
    return dynamic_cast<MovieClip*>(clip.getChildByName(name));
}

TEST(ClassicClip, TheGeneratedPanelsHaveTheirFramesOriginsAndNamedChildren) {
    // The panel is 340 wide and gets pressed down at y 330, so this world is made 400 x 400.
    ClassicWorld w(400, 400);
    auto news = builtinClip(w, "NewsAnime");
    auto tips = builtinClip(w, "tipsAnime");
    ASSERT_TRUE(news && tips);

    MovieClip* panel = w.stage.addChild(news->makeClip());
    EXPECT_EQ(panel->name(), "NewsAnime");
    EXPECT_EQ(panel->totalFrames(), 1);
    MovieClip* button = childClip(*panel, "button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->totalFrames(), 6);
    EXPECT_EQ(button->currentFrame(), 1);
    EXPECT_FALSE(button->isPlaying());
    EXPECT_FLOAT_EQ(button->x(), 95);
    EXPECT_FLOAT_EQ(button->y(), 298);
    EXPECT_FLOAT_EQ(panel->width(), 340);
    // The button is a pointer target of its own, the panel's picture is the panel's.
    std::string target;
    w.stage.addEventListener(MouseEvent::kMouseDown, [&](platform::display::Event& e) {
        target = static_cast<MouseEvent&>(e).targetObject()->name();
    });
    // The panel stands at the stage's origin and its button at (95, 298), so this point is 35
    // right of and 32 below the button's origin, and (20, 20) is clear of it.
    w.press(130, 330);
    EXPECT_EQ(target, "button");
    w.press(20, 20);
    EXPECT_EQ(target, "NewsAnime");
    EXPECT_NE(w.draw(20, 20), 0u);

    // The tip card is drawn around its origin; its close button sits inside its top right.
    auto card = tips->makeClip();
    // This clip is never added to a stage: the local pointer owns it, and its bounds are read in
    // its own space.
    EXPECT_EQ(card->totalFrames(), 5);
    const Rectangle bounds = card->contentBounds();
    EXPECT_FLOAT_EQ(bounds.x, -280);
    EXPECT_FLOAT_EQ(bounds.y, -170);
    MovieClip* exit = childClip(*card, "exit");
    ASSERT_NE(exit, nullptr);
    EXPECT_FLOAT_EQ(exit->x(), 210);
    EXPECT_FLOAT_EQ(exit->y(), -164);
}

// Frames count from 1 and each clip here has four. At 12 frames a second on a 60 Hz stage a clip
// frame lasts 60 / 12 = 5 stage frames.
TEST(ClassicClip, FramesAreGoneToAndPlayedOnTheStagesFrames) {
    struct Case {
        const char* what;
        std::function<void(MovieClip&, ClassicWorld&)> steps;
        int frame;
        bool playing;
    };
    auto frames = [](ClassicWorld& w, int n) {
        for (int i = 0; i < n; ++i) {
            w.stage.advanceFrame(1.0 / 60);
        }
    };
    const Case cases[] = {
        {"held at a frame", [](MovieClip& c, ClassicWorld&) { c.gotoAndStop(3); }, 3, false},
        {"a stopped clip stays where it is",
         [&](MovieClip& c, ClassicWorld& w) {
             c.gotoAndStop(2);
             frames(w, 30);
         },
         2, false},
        {"12 frames a second on a 60 Hz stage",
         [&](MovieClip& c, ClassicWorld& w) {
             c.gotoAndPlay(1);
             // 11 stage frames are past the second change, at 10, and short of the third, at 15:
             // frame 1 becomes 3.
             frames(w, 11);
         },
         3, true},
        {"from the last frame back to the first",
         [&](MovieClip& c, ClassicWorld& w) {
             c.gotoAndPlay(4);
             frames(w, 5);
         },
         1, true},
        {"a faster rate",
         [&](MovieClip& c, ClassicWorld& w) {
             c.setFrameRate(60);
             c.gotoAndPlay(1);
             // One clip frame for each stage frame: six steps from 1 run 2, 3, 4, 1, 2, 3.
             frames(w, 6);
         },
         3, true},
        {"rate 0 holds a playing clip",
         [&](MovieClip& c, ClassicWorld& w) {
             // The rate stops the frames but not the playing state, which still reads true
             // afterwards.
             c.setFrameRate(0);
             c.play();
             frames(w, 30);
         },
         1, true},
        {"stepping by hand wraps both ways",
         [](MovieClip& c, ClassicWorld&) {
             // From frame 1 back to 4, then forward to 1 and 2; stepping does not start the clip.
             c.prevFrame();
             c.nextFrame();
             c.nextFrame();
         },
         2, false},
        {"below the first frame", [](MovieClip& c, ClassicWorld&) { c.gotoAndStop(0); }, 1, false},
        {"past the last frame", [](MovieClip& c, ClassicWorld&) { c.gotoAndPlay(9); }, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClassicWorld w;
        // One texture serves for all four frames, because only frame numbers are compared and
        // nothing is drawn.
        auto texture = w.stage.context().createTexture(testing_display::solidImage(4, 4, 0xFF0000));
        MovieClip* clip = w.stage.addChild(std::make_unique<MovieClip>(
            std::vector<std::shared_ptr<platform::display::Texture>>(4, texture)));
        platform::LogCapture log;
        c.steps(*clip, w);
        EXPECT_EQ(clip->currentFrame(), c.frame);
        EXPECT_EQ(clip->isPlaying(), c.playing);
        // The expected number of log lines hangs on how the case's text begins: "below" and "past"
        // want one warning for the frame out of range, the others none. Rewording such a case
        // changes what is checked.
        EXPECT_EQ(log.lines().size(), std::string(c.what).starts_with("below") ||
                                              std::string(c.what).starts_with("past")
                                          ? 1u
                                          : 0u);
    }
}

TEST(ClassicClip, BadDescriptionsAreRefusedWithTheReason) {
    struct Case {
        const char* xml;
        const char* reason;
    };
    // In order: an element left open, no Clip at all, a Clip whose prefix matches no SubTexture,
    // and a Child with the same lack although its Clip has a frame.
    const Case cases[] = {
        {"<TextureAtlas><SubTexture name=\"a_1\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>",
         "atlas description does not parse"},
        {"<TextureAtlas/>", "clip description has no Clip element"},
        {"<TextureAtlas><Clip name=\"a\" prefix=\"a_\"/></TextureAtlas>", "clip a has no frames"},
        {"<TextureAtlas><SubTexture name=\"a_1\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>"
         "<Clip name=\"a\" prefix=\"a_\"/><Child name=\"b\" prefix=\"b_\"/></TextureAtlas>",
         "child b of clip a has no frames"},
    };
    ClassicWorld w;
    auto texture = w.stage.context().createTexture(testing_display::solidImage(4, 4, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        std::string error;
        EXPECT_EQ(ClipAtlas::fromXml(texture, c.xml, &error), nullptr);
        // Only the beginning is compared, so a message may go on with details; the full text is
        // printed on failure.
        EXPECT_TRUE(error.starts_with(c.reason)) << error;
    }
}

TEST(ClassicClip, EnterFrameReachesEveryListenerOnTheStage) {
    platform::EventQueue queue;
    platform::FrameLoop loop(queue);
    ClassicWorld w;
    // The hooks are declared after the loop and the world, so they are destroyed before either.
    auto hooks = platform::classic::attachToFrameLoop(w.stage, loop);
    Sprite* a = w.stage.addChild(rectSprite("a", 10, 10, 0x00FF00));
    Sprite* b = a->addChild(rectSprite("b", 5, 5, 0));
    std::vector<std::string> heard;
    // The listener notes the object's name first and then runs also, so an object that changes the
    // tree is still recorded itself.
    auto listen = [&](DisplayObject* o, std::function<void()> also = nullptr) {
        o->addEventListener(platform::display::Event::kEnterFrame,
                            [&heard, o, also](platform::display::Event& e) {
                                auto& frame = static_cast<platform::display::EnterFrameEvent&>(e);
                                EXPECT_DOUBLE_EQ(frame.passedTime(), platform::FrameLoop::kStep);
                                heard.push_back(o->name());
                                if (also) {
                                    also();
                                }
                            });
    };
    // The stage's listener takes b off before b's turn: b is not called.
    listen(&w.stage, [&] { a->removeChild(b, true); });
    listen(a);
    listen(b);
    loop.step();
    EXPECT_EQ(heard, (std::vector<std::string>{"stage", "a"}));
    EXPECT_EQ(w.canvas.rgb(5, 5), 0x00FF00u);  // drawn in the frame's render
}

}  // namespace
}  // namespace testing_classic
