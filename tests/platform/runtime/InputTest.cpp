/*
 * Feeds pointer calls and hand-made SDL events into the input layer and compares the outcome as
 * short text lines. Input collects what happens between frames and hands it to the touch handler
 * on dispatch(), which Recorder turns into one list per frame. EventPump sits in front: it
 * translates SDL events into calls on Input and Lifecycle, keeps the quit request and passes
 * renderer resets to a callback. Lifecycle reduces bursts of window events to single activate and
 * deactivate notifications.
 */
#include "platform/runtime/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/EventPump.h"
#include "platform/runtime/Lifecycle.h"

namespace platform {
namespace {

// The phase's numeric value indexes the names, so their order must match TouchPhase. Coordinates
// are cut to whole numbers, which the expected lines rely on.
std::string describe(const TouchPoint& t) {
    static const char* names[] = {"began", "moved", "stationary", "ended", "hover"};
    return std::string(names[static_cast<int>(t.phase)]) + " " + std::to_string(int(t.x)) + "," +
           std::to_string(int(t.y));
}

// The handler captures this, so a Recorder has to stay where it was built: a copy or move would
// leave the handler writing to the old object.
struct Recorder {
    Input input;
    std::vector<std::string> seen;
    Recorder() {
        input.setTouchHandler([this](const TouchPoint& t) {
            EXPECT_EQ(t.id, Input::kTouchId);
            seen.push_back(describe(t));
        });
    }
    std::vector<std::string> frame() {
        // Cleared first, so the result holds this dispatch alone and an empty list means that
        // nothing was reported.
        seen.clear();
        input.dispatch();
        return seen;
    }
};

using Lines = std::vector<std::string>;

TEST(Input, MousePhasesWithMovesMergedPerFrame) {
    Recorder r;
    r.input.pointerMove(5, 5);
    r.input.pointerMove(6, 6);
    EXPECT_EQ(r.frame(), Lines{"hover 6,6"});

    r.input.pointerDown(10, 10);
    r.input.pointerMove(11, 10);
    r.input.pointerMove(12, 10);
    r.input.pointerMove(13, 11);
    // Merging stops at a phase change: the press keeps its own position and only the three moves
    // after it collapse into the last one.
    EXPECT_EQ(r.frame(), (Lines{"began 10,10", "moved 13,11"}));

    EXPECT_EQ(r.frame(), Lines{});  // nothing reported: nothing to say

    // Moves that come back to where the touch stood make it stationary.
    r.input.pointerMove(20, 20);
    // 13,11 is the position last reported for this touch. Only the end of the merged move is
    // compared with it, so the detour over 20,20 leaves no trace.
    r.input.pointerMove(13, 11);
    EXPECT_EQ(r.frame(), Lines{"stationary 13,11"});

    r.input.pointerMove(30, 30);
    r.input.pointerUp(31, 30);
    r.input.pointerMove(40, 40);
    // The waiting move is flushed before the release so that the order holds, and movement after
    // the release is hover again.
    EXPECT_EQ(r.frame(), (Lines{"moved 30,30", "ended 31,30", "hover 40,40"}));

    // A tap inside one frame keeps both ends; a release without a press is dropped.
    r.input.pointerDown(1, 1);
    r.input.pointerUp(1, 1);
    r.input.pointerUp(2, 2);
    EXPECT_EQ(r.frame(), (Lines{"began 1,1", "ended 1,1"}));
}

TEST(Input, MultiTouchIsOff) {
    Recorder r;
    r.input.pointerDown(1, 1);
    // The first touch is still down, so this press is dropped and does not restart it.
    r.input.pointerDown(50, 50);
    EXPECT_EQ(r.frame(), Lines{"began 1,1"});
}

TEST(Input, InjectedTouchesPassUnchanged) {
    Recorder r;
    r.input.pointerDown(1, 1);
    // Injecting flushes nothing out of order: the touch keeps its place between press and move,
    // and stays stationary although 7,7 differs from 1,1.
    r.input.inject({Input::kTouchId, TouchPhase::Stationary, 7, 7});
    r.input.pointerMove(2, 2);
    EXPECT_EQ(r.frame(), (Lines{"began 1,1", "stationary 7,7", "moved 2,2"}));
}

// The event is zeroed, so its which field is 0 and it counts as a real mouse and not as SDL's
// touch mouse.
SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

TEST(EventPump, MouseAndFingersBecomeTheOneTouch) {
    Recorder r;
    Lifecycle lifecycle;
    EventPump pump(r.input, lifecycle);
    pump.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), 400, 800);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 15;
    motion.motion.y = 25;
    pump.handle(motion, 400, 800);
    // Mouse events that SDL makes up from fingers are not a second pointer.
    SDL_Event fake = mouseButton(SDL_MOUSEBUTTONUP, 0, 0);
    fake.button.which = SDL_TOUCH_MOUSEID;
    // If this release were accepted, the touch would end at 0,0 and the real release below would
    // be dropped for want of a press.
    pump.handle(fake, 400, 800);
    pump.handle(mouseButton(SDL_MOUSEBUTTONUP, 16, 26), 400, 800);
    EXPECT_EQ(r.frame(), (Lines{"began 10,20", "moved 15,25", "ended 16,26"}));

    // Fingers come in as shares of the screen; only the first one counts.
    pump.handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), 400, 800);
    pump.handle(finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), 400, 800);
    pump.handle(finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), 400, 800);
    pump.handle(finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), 400, 800);
    pump.handle(finger(SDL_FINGERUP, 8, 0.2f, 0.2f), 400, 800);
    pump.handle(finger(SDL_FINGERUP, 7, 0.5f, 0.5f), 400, 800);
    // Shares are scaled by the 400 by 800 size given to handle(): 0.5 * 400 = 200, 0.25 * 800 =
    // 200, 0.5 * 800 = 400. Finger 8 goes up before finger 7 and must not end its touch.
    EXPECT_EQ(r.frame(), (Lines{"began 200,200", "moved 200,400", "ended 200,400"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    pump.handle(quit, 400, 800);
    EXPECT_TRUE(pump.quitRequested());
}

TEST(EventPump, RendererResetIsPassedOn) {
    Input input;
    Lifecycle lifecycle;
    int resets = 0;
    EventPump pump(input, lifecycle, [&] { ++resets; });
    for (Uint32 type : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
        SDL_Event e{};
        e.type = type;
        pump.handle(e, 400, 800);
    }
    EXPECT_EQ(resets, 2);
}

TEST(Lifecycle, WindowChangesBecomeNotifications) {
    Input input;
    Lifecycle lifecycle;
    EventPump pump(input, lifecycle);
    std::vector<std::string> seen;
    auto a = lifecycle.onActivate([&] { seen.push_back("activate"); });
    auto d = lifecycle.onDeactivate([&] { seen.push_back("deactivate"); });

    // The activation at launch arrives although the application is active already.
    pump.handle(window(SDL_WINDOWEVENT_SHOWN), 400, 800);
    // Being shown and gaining focus both mean active, but only the first of them notifies.
    pump.handle(window(SDL_WINDOWEVENT_FOCUS_GAINED), 400, 800);
    EXPECT_EQ(seen, std::vector<std::string>{"activate"});

    // Minimising reports hidden, minimised and focus lost: one notification.
    pump.handle(window(SDL_WINDOWEVENT_FOCUS_LOST), 400, 800);
    pump.handle(window(SDL_WINDOWEVENT_MINIMIZED), 400, 800);
    pump.handle(window(SDL_WINDOWEVENT_HIDDEN), 400, 800);
    EXPECT_FALSE(lifecycle.active());
    pump.handle(window(SDL_WINDOWEVENT_RESTORED), 400, 800);
    pump.handle(window(SDL_WINDOWEVENT_FOCUS_GAINED), 400, 800);
    EXPECT_EQ(seen, (std::vector<std::string>{"activate", "deactivate", "activate"}));
    EXPECT_TRUE(lifecycle.active());

    // A listener may drop itself, and others, while being notified.
    Connection later;
    // Both connections are captured by reference. That works because the handler runs only on a
    // later deactivate(), when self and later have been assigned.
    Connection self = lifecycle.onDeactivate([&] {
        self.reset();
        later.reset();
        seen.push_back("self");
    });
    later = lifecycle.onDeactivate([&] { seen.push_back("later"); });
    // Listeners run in the order they were added: the first one, then self, which removes later
    // before its turn comes.
    lifecycle.deactivate();
    lifecycle.activate();
    lifecycle.deactivate();
    // The final deactivation reaches only the first listener, which shows that self and later are
    // gone for good.
    EXPECT_EQ(seen, (std::vector<std::string>{"activate", "deactivate", "activate", "deactivate",
                                              "self", "activate", "deactivate"}));

    int raised = 0;
    lifecycle.setRaiser([&] { ++raised; });
    lifecycle.bringToFront();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(lifecycle.bringToFrontRequests(), 1);
}

}  // namespace
}  // namespace platform
