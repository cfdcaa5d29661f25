#pragma once

#include "platform/runtime/Touch.h"

// How the runtime's touches are shared between the classic list and the GPU scene below it.
// The classic list lies on top and is asked first:
// - A touch whose press lands on a pointer target of the classic list (anything on it that
//   takes pointer input, not its bare stage) is the classic list's for all its phases, wherever
//   it moves; the GPU scene never hears of it.
// - Any other touch is the GPU scene's for all its phases, also where it passes over classic
//   objects, which send no events for it.
// - A hovering pointer (no press) goes to the classic list when it is over one of its targets,
//   else to the GPU scene; moving onto a classic target ends the GPU scene's hover.
// So a panel takes what is pressed on it (its hidden or masked-off parts take nothing), and
// what it takes does not reach the game.

namespace platform::display {
class GpuScene;
}

namespace platform::classic {

class Stage;

class InputShare {
  public:
    // Both must outlive the share.
    InputShare(Stage& classic, display::GpuScene& scene) : mClassic(classic), mScene(scene) {}

    void dispatch(const TouchPoint& point);

  private:
    Stage& mClassic;
    display::GpuScene& mScene;
};

}  // namespace platform::classic
