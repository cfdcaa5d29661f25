#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"
#include "platform/runtime/TouchScript.h"
#include "puzzle/SolutionPath.h"

namespace platform {
class Runtime;
}
namespace velmora {
class Game;
}

// A player for the game as the program runs it, on a headless runtime: it looks at what the
// screens show, waits until what it wants to press is there and can be pressed, and presses it
// with the pointer, as a person would. Buttons are found by their names (their actions), paths
// are drawn through the centres of the board's cells, and every pointer report is kept, so that
// what was played can be written as a touch script and played again by the program.
//
// Frames: the player runs the runtime's frames itself. A report the player makes is fed before
// the frame that takes it, and the script says that frame, so a program that plays the script
// from its first frame on sees the same touches at the same frames.

namespace touchgen {

// The game did not come to what the player waited for.
class PlayError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Player {
  public:
    // How long the player waits for something by default: longer than any screen of the game
    // takes to come up, the opening waited out included.
    static constexpr int kPatience = 60 * 60;
    // Frames a button must keep still before it is pressed, so that it is not pressed while it
    // grows or slides in.
    static constexpr int kSteadyFrames = 8;
    // Frames a finger stays on a button.
    static constexpr int kTapFrames = 3;
    // Frames from one cell of a path to the next.
    static constexpr int kCellFrames = 2;

    // The runtime must run on a virtual clock; both must outlive the player.
    Player(platform::Runtime& runtime, velmora::Game& game);

    // Logic frames run so far.
    long frame() const;
    void wait(int frames);
    // Runs frames until `done` holds, at most `limit`; throws PlayError naming `what` if it never
    // does.
    void waitFor(const std::string& what, const std::function<bool()>& done, int limit = kPatience);

    // The shown object named `name` that a press at its centre reaches now, the topmost if
    // several; null when there is none.
    platform::display::DisplayObject* pressable(const std::string& name) const;
    // The object itself when a press at its centre reaches it now; else (and for null) null.
    platform::display::DisplayObject* pressable(platform::display::DisplayObject* object) const;
    // Waits until the object named `name` can be pressed and keeps still, then taps its centre.
    void tap(const std::string& name, int limit = kPatience);
    // The same for an object that the caller finds itself (one of several of one name).
    void tap(const std::string& what,
             const std::function<platform::display::DisplayObject*()>& find, int limit = kPatience);

    // Pointer reports at points of the game's design screen, each followed by one frame.
    void press(platform::display::Point design);
    void moveTo(platform::display::Point design);
    void lift();

    // Draws a path on the level in play through the centres of its cells, the first one its
    // start head, and lifts the finger at the last unless told not to.
    void drawPath(const std::vector<puzzle::PathCell>& cells, bool andLift = true);
    // The board's cell centre in design units, by the pack's board geometry.
    static platform::display::Point cellCentre(int pack, puzzle::PathCell cell);

    // The next touch's comment line in the script, saying what it is for.
    void note(std::string text) { mNote = std::move(text); }
    const std::vector<platform::ScriptedTouch>& touches() const { return mTouches; }
    // What the last touches were for, with their frames, for a report of where the player got.
    std::string lastSteps(std::size_t count) const;
    // The touches as a touch script, with `heading` as its comment lines.
    std::string script(const std::string& heading) const;

  private:
    void report(platform::TouchPhase phase, platform::display::Point stagePoint);
    bool pressableAt(const platform::display::DisplayObject& object,
                     platform::display::Point stagePoint) const;
    platform::display::Point designToStage(platform::display::Point design) const;

    platform::Runtime& mRuntime;
    velmora::Game& mGame;
    std::vector<platform::ScriptedTouch> mTouches;
    // Comment lines by the index of the touch they come before.
    std::vector<std::pair<std::size_t, std::string>> mNotes;
    std::string mNote;
    platform::display::Point mLast;
};

}  // namespace touchgen
