/*
 * Feeds single-finger touches, in stage pixels, to buttons on a scaled root and checks the press
 * state, the picture shown, the pointer cursor and how often an action reaches the root. The
 * fixture holds the scene, the textures and the action counter; tests make their buttons through
 * make() and drive them through touch(). Tests that loop over cases remove each round's button, so
 * that the next one is alone under the finger.
 */
#include "Utils/ExtendedButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Utils/PointerCursor.h"
#include "WidgetScene.h"

namespace velmora {
namespace {

using platform::TouchPhase;
using platform::TouchPoint;
using platform::display::Event;
using platform::display::TextField;
using testing_widgets::expectRefused;

// The game's root is scaled by 2, as a fit scale would: the 20 x 10 button at design (10, 10)
// covers stage pixels (20, 20) to (60, 40).
class ExtendedButtonTest : public ::testing::Test {
  protected:
    // Listening on the root rather than on a button counts the actions of whichever button is
    // there, and works only because the triggered event bubbles.
    ExtendedButtonTest() {
        world.root().setScale(2);
        world.root().addEventListener(Event::kTriggered, [this](Event&) { ++triggered; });
    }

    // The root owns the button; the returned pointer is good until removeFromParent(true). A null
    // down texture selects shrinking as the sign of a press.
    ExtendedButton* make(bool withDown) {
        auto* button = world.root().addChild(
            std::make_unique<ExtendedButton>(up, withDown ? down : nullptr, over));
        button->setPosition(10, 10);
        return button;
    }

    void touch(TouchPhase phase, float x, float y) {
        world.scene.stage().dispatchTouch(TouchPoint{0, phase, x, y});
    }

    // Declared before the textures because their initializers call world.solid(), and members are
    // built in the order of declaration.
    testing_widgets::WidgetScene world{200, 200};
    std::shared_ptr<platform::display::Texture> up = world.solid(20, 10, 0xFF0000);
    std::shared_ptr<platform::display::Texture> down = world.solid(20, 10, 0x00FF00);
    std::shared_ptr<platform::display::Texture> over = world.solid(20, 10, 0x0000FF);
    int triggered = 0;
};

TEST_F(ExtendedButtonTest, WithoutAnUpTextureIsRefused) {
    expectRefused([] { ExtendedButton button(nullptr); }, "Texture cannot be null");
}

TEST_F(ExtendedButtonTest, APressShrinksAboutTheCentreOnlyWithoutADownTexture) {
    struct Case {
        bool withDown;
        float scale;
        // Shrinking 20 x 10 to 0.9 leaves 2 x 1 over; half of it on each side keeps the centre in
        // place, so x moves by 1 and y by 0.5.
        float offset;  // of the contents, in the button's units
        bool showsDown;
    };
    for (const Case& c : {Case{true, 1.0f, 0.0f, true}, Case{false, 0.9f, 1.0f, false}}) {
        SCOPED_TRACE(c.withDown ? "with a down texture" : "up texture only");
        ExtendedButton* button = make(c.withDown);
        touch(TouchPhase::Began, 40, 30);
        EXPECT_TRUE(button->isDown());
        EXPECT_FLOAT_EQ(button->contents()->scaleX(), c.scale);
        EXPECT_FLOAT_EQ(button->contents()->x(), c.offset);
        EXPECT_FLOAT_EQ(button->contents()->y(), c.offset / 2);
        EXPECT_EQ(button->background()->texture(), c.showsDown ? down : up);

        touch(TouchPhase::Ended, 40, 30);
        EXPECT_FALSE(button->isDown());
        EXPECT_FLOAT_EQ(button->contents()->scaleX(), 1);
        EXPECT_FLOAT_EQ(button->contents()->x(), 0);
        EXPECT_EQ(button->background()->texture(), up);
        button->removeFromParent(true);
    }
    // The counter is not reset between the two cases, so this is one action for each release.
    EXPECT_EQ(triggered, 2);
}

TEST_F(ExtendedButtonTest, DraggingFarOffInStagePixelsCancelsForGood) {
    struct Case {
        const char* what;
        // The distance counts from the button's edge, not from where the press began: 110 is 70
        // from the press at 40 but 50 from the edge, and still triggers.
        float dragTo;  // stage x; the button's right edge is at 60
        float liftAt;
        int triggered;
    };
    const Case cases[] = {
        // 30 design units, but 60 screen pixels: cancelled.
        {"60 pixels beyond, back and lifted on the button", 120, 40, 0},
        {"40 pixels beyond and lifted there", 100, 100, 1},
        {"exactly 50 pixels beyond is still within", 110, 110, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        triggered = 0;
        ExtendedButton* button = make(true);
        touch(TouchPhase::Began, 40, 30);
        touch(TouchPhase::Moved, c.dragTo, 30);
        // In the first case this brings the finger back onto the button; the press stays
        // cancelled, so the release below triggers nothing.
        touch(TouchPhase::Moved, c.liftAt, 30);
        touch(TouchPhase::Ended, c.liftAt, 30);
        EXPECT_EQ(triggered, c.triggered);
        EXPECT_FALSE(button->isDown());
        button->removeFromParent(true);
    }
}

TEST_F(ExtendedButtonTest, DisablingWhilePressedResetsFadesAndIgnoresTouchesUntilEnabled) {
    ExtendedButton* button = make(false);
    touch(TouchPhase::Began, 40, 30);
    button->setEnabled(false);
    EXPECT_FALSE(button->isDown());
    EXPECT_FLOAT_EQ(button->contents()->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(button->contents()->scaleX(), 1);
    // The finger is still down from before the disabling. This release ends that touch, and the
    // press after it is a new one, made on a disabled button.
    touch(TouchPhase::Ended, 40, 30);
    touch(TouchPhase::Began, 40, 30);
    EXPECT_FALSE(button->isDown());
    touch(TouchPhase::Ended, 40, 30);
    EXPECT_EQ(triggered, 0);

    button->setEnabled(true);
    EXPECT_FLOAT_EQ(button->contents()->alpha(), 1);
    touch(TouchPhase::Began, 40, 30);
    touch(TouchPhase::Ended, 40, 30);
    EXPECT_EQ(triggered, 1);
}

TEST_F(ExtendedButtonTest, APressEndedByTheSceneStoppingIsLetGoWithoutAnAction) {
    ExtendedButton* button = make(true);
    touch(TouchPhase::Began, 40, 30);
    world.scene.stop();
    EXPECT_FALSE(button->isDown());
    EXPECT_EQ(button->background()->texture(), up);
    world.scene.start();
    // The finger lifts only after the scene runs again. The press was dropped at stop() and
    // starting does not revive it, so there is nothing left to complete.
    touch(TouchPhase::Ended, 40, 30);
    EXPECT_EQ(triggered, 0);
}

// A press on a button that stops taking touches (made untouchable, covered by a dark layer, its
// screen taking no touches) is let go by the next frame, without its action, and the finger's
// release does nothing; a button shrunk under a press at its very corner keeps the press.
TEST_F(ExtendedButtonTest, APressOnAButtonThatStopsTakingTouchesIsLetGoWithoutItsAction) {
    struct Case {
        const char* what;
        // Called with true to apply the change during the press, and with false to undo it before
        // the second press.
        std::function<void(ExtendedButton&, bool)> change;
        bool kept;
    };
    const Case cases[] = {
        {"made untouchable", [](ExtendedButton& b, bool on) { b.setTouchable(!on); }, false},
        {"covered by a dark layer",
         [this](ExtendedButton&, bool on) {
             if (on) {
                 // The 20 x 10 picture scaled by 10, and again by the root's 2, spans 400 x 200
                 // stage pixels, well past the button. Added last, it lies on top.
                 world.root()
                     .addChild(std::make_unique<platform::display::Image>(up))
                     ->setScale(10);
             } else {
                 // The layer is the last child because the button was added before it, so this
                 // leaves the button in place.
                 world.root().removeChildAt(world.root().numChildren() - 1, true);
             }
         },
         false},
        {"its screen taking no touches",
         [this](ExtendedButton&, bool on) { world.root().setTouchable(!on); }, false},
        {"only shrunk by its own press", [](ExtendedButton&, bool) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        triggered = 0;
        ExtendedButton* button = make(false);
        // The top left corner: the shrunk picture no longer covers this stage pixel.
        touch(TouchPhase::Began, 20.5f, 20.5f);
        // The touch is at (0.25, 0.25) in the button's units, while the shrunk contents start at
        // (1, 0.5).
        ASSERT_TRUE(button->isDown());
        c.change(*button, true);
        // The press is looked at again when a frame is entered, so one must pass before the check;
        // how long it lasts does not matter, hence 0.
        world.scene.dispatchEnterFrame(0);
        EXPECT_EQ(button->isDown(), c.kept);
        EXPECT_FLOAT_EQ(button->contents()->scaleX(), c.kept ? 0.9f : 1);
        touch(TouchPhase::Ended, 20.5f, 20.5f);
        EXPECT_EQ(triggered, c.kept ? 1 : 0);
        c.change(*button, false);
        touch(TouchPhase::Began, 40, 30);
        touch(TouchPhase::Ended, 40, 30);
        // The second press shows that the button works once the change is undone: 1 + 1 actions
        // when the first press was kept, 0 + 1 when it was let go.
        EXPECT_EQ(triggered, c.kept ? 2 : 1);
        button->removeFromParent(true);
    }
}

TEST_F(ExtendedButtonTest, ATriggeredListenerMayDisposeTheButton) {
    ExtendedButton* button = make(false);
    // The button is destroyed in the middle of its own dispatch. Its touch handling must not use
    // its members after sending the event, and the test looks only at the counter and the root
    // from here on.
    button->addEventListener(Event::kTriggered,
                             [button](Event&) { button->removeFromParent(true); });
    touch(TouchPhase::Began, 40, 30);
    touch(TouchPhase::Ended, 40, 30);
    EXPECT_EQ(triggered, 1);  // the event still bubbled on
    EXPECT_EQ(world.root().numChildren(), 0);
}

TEST_F(ExtendedButtonTest, HoverShowsTheOverTextureAndAHandWhileEnabled) {
    ExtendedButton* button = make(true);
    // The cursor is read through a static call and shared by the buttons, so the one that showed
    // the hand has to see to it that the arrow returns.
    touch(TouchPhase::Hover, 40, 30);
    EXPECT_EQ(button->background()->texture(), over);
    EXPECT_EQ(PointerCursor::shown(), PointerCursor::Shape::Hand);
    touch(TouchPhase::Hover, 150, 150);
    EXPECT_EQ(button->background()->texture(), up);
    EXPECT_EQ(PointerCursor::shown(), PointerCursor::Shape::Arrow);

    button->setEnabled(false);
    touch(TouchPhase::Hover, 40, 30);
    EXPECT_EQ(button->background()->texture(), up);
    EXPECT_EQ(PointerCursor::shown(), PointerCursor::Shape::Arrow);
}

// Nothing is left under the pointer to put the arrow back when the button goes; a button that
// goes while another has the hand leaves the hand alone.
TEST_F(ExtendedButtonTest, AButtonThatGoesFromUnderThePointerTakesItsHandWithIt) {
    ExtendedButton* button = make(true);
    touch(TouchPhase::Hover, 40, 30);
    ASSERT_EQ(PointerCursor::shown(), PointerCursor::Shape::Hand);
    button->removeFromParent(true);
    EXPECT_EQ(PointerCursor::shown(), PointerCursor::Shape::Arrow);

    ExtendedButton* left = make(true);
    ExtendedButton* right = make(true);
    right->setX(80);  // stage pixels 160 to 200
    touch(TouchPhase::Hover, 40, 30);
    // The pointer goes straight from one button to the other, so the hand now belongs to the right
    // one. Removing the left must not reset it; removing the right must.
    touch(TouchPhase::Hover, 180, 30);
    ASSERT_EQ(PointerCursor::shown(), PointerCursor::Shape::Hand);
    left->removeFromParent(true);
    EXPECT_EQ(PointerCursor::shown(), PointerCursor::Shape::Hand);
    right->removeFromParent(true);
    EXPECT_EQ(PointerCursor::shown(), PointerCursor::Shape::Arrow);
}

TEST_F(ExtendedButtonTest, TextureChangesShowWhereTheyApply) {
    ExtendedButton* button = make(true);
    auto otherUp = world.solid(20, 10), otherDown = world.solid(20, 10);
    touch(TouchPhase::Began, 40, 30);
    // While the button is down, a new up texture is kept but not shown, and a new down texture
    // shows at once. The new up texture appears on release.
    button->setUpState(otherUp);
    EXPECT_EQ(button->background()->texture(), down);
    button->setDownState(otherDown);
    EXPECT_EQ(button->background()->texture(), otherDown);
    touch(TouchPhase::Ended, 40, 30);
    EXPECT_EQ(button->background()->texture(), otherUp);

    auto larger = world.solid(30, 16);
    // Given one texture, the down and over states take it as well. The button therefore still
    // counts as having a down texture, and its press scale stays 1 instead of becoming 0.9.
    button->resetTextures(larger);
    EXPECT_EQ(button->background()->texture(), larger);
    EXPECT_EQ(button->downState(), larger);
    EXPECT_EQ(button->overState(), larger);
    EXPECT_FLOAT_EQ(button->background()->width(), 30);
    EXPECT_FLOAT_EQ(button->background()->height(), 16);
    EXPECT_FLOAT_EQ(button->scaleWhenDown(), 1);
}

TEST_F(ExtendedButtonTest, TextIsMadeOnFirstWriteCentredInItsBounds) {
    ExtendedButton* button = make(true);
    EXPECT_EQ(button->text(), "");
    EXPECT_EQ(button->fontName(), "Verdana");
    EXPECT_FLOAT_EQ(button->fontSize(), 12);
    EXPECT_EQ(button->fontColor(), 0u);
    EXPECT_FALSE(button->fontBold());
    // Reading the text settings makes no field: the background is still the only child. The first
    // write, here just a font size, adds it even though the text is empty.
    EXPECT_EQ(button->contents()->numChildren(), 1);

    button->setFontSize(20);
    ASSERT_EQ(button->contents()->numChildren(), 2);
    // The field lies at index 1, over the background, and the cast relies on that. Until bounds
    // are set, its box is the button's own 20 x 10.
    auto* field = static_cast<TextField*>(button->contents()->getChildAt(1));
    EXPECT_EQ(field->text(), "");
    EXPECT_FLOAT_EQ(field->fontSize(), 20);
    EXPECT_FLOAT_EQ(field->boxWidth(), 20);
    EXPECT_FLOAT_EQ(field->boxHeight(), 10);
    EXPECT_EQ(field->hAlign(), platform::display::HAlign::Center);
    EXPECT_EQ(field->vAlign(), platform::display::VAlign::Center);
    EXPECT_TRUE(field->autoScale());
    EXPECT_FALSE(field->touchable());

    // The existing field is moved and resized, in the units of the contents; the child count below
    // shows that no second one is made.
    button->setTextBounds({2, 3, 10, 4});
    EXPECT_FLOAT_EQ(field->x(), 2);
    EXPECT_FLOAT_EQ(field->y(), 3);
    EXPECT_FLOAT_EQ(field->boxWidth(), 10);
    EXPECT_EQ(button->contents()->numChildren(), 2);
}

}  // namespace
}  // namespace velmora
