// The pointer's shape across a change of page, on the real screens with a mouse.

#include <gtest/gtest.h>

#include <string>

#include "ScriptedGame.h"
#include "Utils/PointerCursor.h"

namespace velmora {
namespace {

using Shape = PointerCursor::Shape;

// The opening's Skip; the title is in by frame 275.
const std::string kSkip = "250 began 695 52\n252 ended 695 52\n";
constexpr int kTitleFrame = 275;
constexpr float kPlayX = 400, kPlayY = 960;
// The top of the level-pack page holds no button; the 5x5 pack's button stands below it.
constexpr float kEmptyX = 400, kEmptyY = 120;
constexpr float kPackX = 230, kPackY = 365;

// Play tears the title down under the pointer: the hand goes with its button, the level-pack page
// shows the arrow over its empty places and a hand again over its own buttons.
TEST(PointerCursorRouteTest, AfterPlayTheHandGoesWithTheTitleAndComesBackOverAPack) {
    PointerCursor::show(Shape::Arrow);
    scene_testing::ScriptedGame game(kSkip);
    platform::Harness& harness = game.harness;
    harness.stepFrames(kTitleFrame);
    ASSERT_EQ(game.manager->page(), SceneManager::MENUSCENE);

    harness.pointerMove(kPlayX, kPlayY);
    harness.stepFrames(1);
    EXPECT_EQ(PointerCursor::shown(), Shape::Hand);
    harness.pointerDown(kPlayX, kPlayY);
    harness.stepFrames(1);
    harness.pointerUp(kPlayX, kPlayY);
    harness.stepFrames(1);
    ASSERT_EQ(game.manager->page(), SceneManager::LEVELSCENE);
    EXPECT_EQ(PointerCursor::shown(), Shape::Arrow);

    harness.pointerMove(kEmptyX, kEmptyY);
    harness.stepFrames(1);
    EXPECT_EQ(PointerCursor::shown(), Shape::Arrow);
    harness.pointerMove(kPackX, kPackY);
    harness.stepFrames(1);
    EXPECT_EQ(PointerCursor::shown(), Shape::Hand);
    harness.pointerMove(kEmptyX, kEmptyY);
    harness.stepFrames(1);
    EXPECT_EQ(PointerCursor::shown(), Shape::Arrow);
}

}  // namespace
}  // namespace velmora
