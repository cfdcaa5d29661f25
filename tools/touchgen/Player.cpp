/*
 * Plays the game by stepping its frames, finding shown objects and feeding pointer reports, while
 * recording each report for a script. Every touch, whether from a tap, a path or a single press,
 * goes through report(), which rounds the point, feeds it to the input, records it and runs one
 * frame. Waiting happens in waitFor(), which steps frames until a condition holds or throws
 * PlayError. A note must be set before the touch it describes, since the next report takes it.
 * Points are in stage units until report() adds the view port's offset.
 */
#include "Player.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "Utils/ExtendedButton.h"
#include "platform/classic/Stage.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/GpuScene.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Runtime.h"
#include "puzzle/Geometry.h"
#include "shell/Game.h"

namespace touchgen {

using platform::display::DisplayObject;
using platform::display::Point;
using platform::display::Rectangle;

namespace {

// Every object named `name` in the tree below `object`, in drawing order, hidden parts left out.
void collect(DisplayObject& object, const std::string& name, std::vector<DisplayObject*>& found) {
    // A hidden container ends the search for its whole subtree.
    if (!object.hasVisibleArea()) {
        return;
    }
    if (object.name() == name) {
        found.push_back(&object);
    }
    if (auto* container = object.asContainer()) {
        for (int i = 0; i < container->numChildren(); ++i) {
            collect(*container->getChildAt(i), name, found);
        }
    }
}

// True when `inner` is `outer` or lies anywhere below it; a null `inner`, as when a hit test finds
// nothing, gives false.
bool within(const DisplayObject* inner, const DisplayObject& outer) {
    for (; inner; inner = inner->parent()) {
        if (inner == &outer) {
            return true;
        }
    }
    return false;
}

// Screen pixels as a script writes them: the player feeds exactly what the script will say.
float scripted(float value) {
    char text[32];
    // For example, 123.456 becomes 123.46, and printing that with two decimals in script() gives
    // the same text again.
    std::snprintf(text, sizeof text, "%.2f", value);
    return std::strtof(text, nullptr);
}

bool sameBounds(const Rectangle& a, const Rectangle& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

Player::Player(platform::Runtime& runtime, velmora::Game& game) : mRuntime(runtime), mGame(game) {
    // Thrown before any journey starts, so main's outer handler reports it, not the one that
    // prints the last steps.
    if (!runtime.virtualClock()) {
        throw PlayError("the player needs a runtime on a virtual clock");
    }
}

long Player::frame() const {
    return static_cast<long>(mRuntime.frameLoop().frameCount());
}

void Player::wait(int frames) {
    for (int i = 0; i < frames; ++i) {
        mRuntime.stepFrame();
    }
}

void Player::waitFor(const std::string& what, const std::function<bool()>& done, int limit) {
    // The condition is tested before each frame, so one that already holds costs no frame; with a
    // limit of 3 it is tested four times, the last after the third frame.
    for (int i = 0; !done(); ++i) {
        if (i >= limit) {
            throw PlayError("frame " + std::to_string(frame()) + ": waited " +
                            std::to_string(limit) + " frames for " + what);
        }
        mRuntime.stepFrame();
    }
}

bool Player::pressableAt(const DisplayObject& object, Point stagePoint) const {
    // The object and all its ancestors must be visible and touchable, and none may be a disabled
    // button.
    for (const DisplayObject* o = &object; o; o = o->parent()) {
        if (!o->hasVisibleArea() || !o->touchable()) {
            return false;
        }
        if (const auto* button = dynamic_cast<const velmora::ExtendedButton*>(o);
            button && !button->enabled()) {
            return false;
        }
    }
    platform::display::GpuScene& scene = mGame.startup().scene();
    if (!scene.isStarted() || !scene.touchable()) {
        return false;
    }
    // The classic list lies above the scene and takes what is pressed on its targets.
    platform::classic::Stage& classic = mGame.startup().stage();
    // The classic list is tested in screen pixels, so the view port's offset is added: with an
    // offset of 40, stage y 100 is screen y 140.
    const Point screen{stagePoint.x + scene.viewPort().x, stagePoint.y + scene.viewPort().y};
    if (classic.visible()) {
        const platform::classic::Hit hit = classic.hitTest(classic.globalToLocal(screen), screen);
        // A hit on the classic stage itself is its empty ground and does not block the scene
        // below.
        if (hit.target && hit.target != &classic) {
            return false;
        }
    }
    // The hit may be a part inside the object, such as a button's label, so any descendant counts.
    return within(scene.stage().hitTest(stagePoint), object);
}

DisplayObject* Player::pressable(DisplayObject* object) const {
    if (!object) {
        return nullptr;
    }
    platform::display::Stage& stage = mGame.startup().scene().stage();
    const Rectangle bounds = object->getBounds(&stage);
    // Only the centre of the bounding box is tried: an object covered there counts as not
    // pressable even if its edges are free.
    return pressableAt(*object, {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2})
               ? object
               : nullptr;
}

DisplayObject* Player::pressable(const std::string& name) const {
    platform::display::Stage& stage = mGame.startup().scene().stage();
    std::vector<DisplayObject*> found;
    collect(stage, name, found);
    // Later objects are drawn over earlier ones, so going backwards finds the topmost first.
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        if (pressable(*it)) {
            return *it;
        }
    }
    return nullptr;
}

void Player::tap(const std::string& name, int limit) {
    tap(
        name, [this, name] { return pressable(name); }, limit);
}

void Player::tap(const std::string& what, const std::function<DisplayObject*()>& find, int limit) {
    platform::display::Stage& stage = mGame.startup().scene().stage();
    Rectangle last;
    int steady = 0;
    DisplayObject* target = nullptr;
    waitFor(
        what + " to be there to press",
        [&] {
            target = find();
            if (!target) {
                steady = 0;
                return false;
            }
            const Rectangle bounds = target->getBounds(&stage);
            // The first sighting counts 1, and any change of bounds starts again at 1; losing the
            // object resets to 0. Eight equal looks therefore span seven frames.
            steady = steady > 0 && sameBounds(bounds, last) ? steady + 1 : 1;
            last = bounds;
            return steady >= kSteadyFrames;
        },
        limit);
    const Point centre{last.x + last.width / 2, last.y + last.height / 2};
    // A caller's own `find` may return an object that is still covered or disabled, so the press
    // is checked here. No frame runs between this check and the touch.
    if (!pressableAt(*target, centre)) {
        throw PlayError("frame " + std::to_string(frame()) + ": " + what + " moved away");
    }
    note("tap " + what);
    report(platform::TouchPhase::Began, centre);
    // report() has already run one frame, so a press taken in frame 101 is released in frame 104,
    // kTapFrames later.
    wait(kTapFrames - 1);
    report(platform::TouchPhase::Ended, centre);
}

Point Player::designToStage(Point design) const {
    return mGame.sceneManager().localToGlobal(design);
}

void Player::press(Point design) {
    report(platform::TouchPhase::Began, designToStage(design));
}

void Player::moveTo(Point design) {
    report(platform::TouchPhase::Moved, designToStage(design));
}

void Player::lift() {
    // The finger rises where it was last reported, so lifting adds no movement.
    report(platform::TouchPhase::Ended, mLast);
}

Point Player::cellCentre(int pack, puzzle::PathCell cell) {
    const auto geometry = puzzle::packGeometry(pack);
    if (!geometry) {
        throw PlayError("no board for pack " + std::to_string(pack));
    }
    const puzzle::BoardGeometry board = puzzle::BoardGeometry::ofPack(*geometry);
    return {static_cast<float>(board.centreX(cell.column)),
            static_cast<float>(board.centreY(cell.row))};
}

void Player::drawPath(const std::vector<puzzle::PathCell>& cells, bool andLift) {
    velmora::GameScene* game = mGame.sceneManager().game();
    if (cells.empty() || !game) {
        throw PlayError("no path to draw");
    }
    // The board lies on the game page, in its units.
    auto at = [&](puzzle::PathCell cell) {
        return game->localToGlobal(cellCentre(game->LEVEL, cell));
    };
    report(platform::TouchPhase::Began, at(cells.front()));
    for (std::size_t i = 1; i < cells.size(); ++i) {
        // With the frame that report() runs, this puts successive cells kCellFrames apart.
        wait(kCellFrames - 1);
        report(platform::TouchPhase::Moved, at(cells[i]));
    }
    // Without the lift the finger stays down, and the caller has to end the touch with lift().
    if (andLift) {
        wait(kCellFrames - 1);
        lift();
    }
}

void Player::report(platform::TouchPhase phase, Point stagePoint) {
    const Rectangle& viewPort = mGame.startup().scene().viewPort();
    const float x = scripted(stagePoint.x + viewPort.x);
    const float y = scripted(stagePoint.y + viewPort.y);
    platform::Input& input = mRuntime.input();
    switch (phase) {
        case platform::TouchPhase::Began:
            input.pointerDown(x, y);
            break;
        case platform::TouchPhase::Ended:
            input.pointerUp(x, y);
            break;
        default:
            input.pointerMove(x, y);
            break;
    }
    if (!mNote.empty()) {
        // The index is taken before the touch is added, so it names the touch being made: after
        // five touches, the note gets 5. Clearing the note keeps it off the next touch.
        mNotes.push_back({mTouches.size(), std::move(mNote)});
        mNote.clear();
    }
    // The input is fed before the frame that takes it, hence one more than the frames run so far.
    mTouches.push_back({frame() + 1, phase, x, y});
    // Kept in stage units, because lift() passes it back here and the view port's offset is added
    // again.
    mLast = stagePoint;
    wait(1);
}

std::string Player::lastSteps(std::size_t count) const {
    std::string text;
    // Comparing first keeps the unsigned subtraction from wrapping when there are fewer notes than
    // asked for; ten notes and a count of 6 start at index 4.
    for (std::size_t i = mNotes.size() > count ? mNotes.size() - count : 0; i < mNotes.size();
         ++i) {
        text += "  frame " + std::to_string(mTouches[mNotes[i].first].frame) + ": " +
                mNotes[i].second + "\n";
    }
    return text;
}

std::string Player::script(const std::string& heading) const {
    std::ostringstream text;
    std::istringstream lines(heading);
    for (std::string line; std::getline(lines, line);) {
        text << "# " << line << "\n";
    }
    std::size_t nextNote = 0;
    for (std::size_t i = 0; i < mTouches.size(); ++i) {
        const platform::ScriptedTouch& touch = mTouches[i];
        // Notes were stored in touch order, so one running position is enough to place each above
        // its touch. A note still waiting for a touch does not appear.
        for (; nextNote < mNotes.size() && mNotes[nextNote].first == i; ++nextNote) {
            text << "# " << mNotes[nextNote].second << "\n";
        }
        const char* phase = touch.phase == platform::TouchPhase::Began   ? "began"
                            : touch.phase == platform::TouchPhase::Ended ? "ended"
                                                                         : "moved";
        char line[96];
        std::snprintf(line, sizeof line, "%ld %s %.2f %.2f\n", touch.frame, phase, touch.x,
                      touch.y);
        text << line;
    }
    return text.str();
}

}  // namespace touchgen
