#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Touch.h"

// Timed pointer reports for headless runs, one a line: the logic frame (from 1) before whose
// Input phase the report arrives, a phase (began, moved, ended or hover) and stage x and y.
//   # press, drag and release
//   10 began 100 200
//   11 moved 140 200
//   12 ended 140 200

namespace platform {

class Input;

struct ScriptedTouch {
    long frame = 0;
    TouchPhase phase = TouchPhase::Began;
    float x = 0;
    float y = 0;
};

class TouchScript {
  public:
    // Bad lines are logged, one line each, and left out.
    static TouchScript parse(const std::string& text);

    // Feeds the reports of that frame to the input.
    void feed(long frame, Input& input) const;
    const std::vector<ScriptedTouch>& touches() const { return mTouches; }

  private:
    std::vector<ScriptedTouch> mTouches;
};

}  // namespace platform
