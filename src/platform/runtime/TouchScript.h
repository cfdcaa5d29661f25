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
    // Lines that cannot be read are left out, and each is told in problems().
    static TouchScript parse(const std::string& text);

    // Feeds the reports of that frame to the input.
    void feed(long frame, Input& input) const;
    const std::vector<ScriptedTouch>& touches() const { return mTouches; }
    // One line per line left out: its number, its text and what is wrong with it.
    const std::vector<std::string>& problems() const { return mProblems; }

  private:
    std::vector<ScriptedTouch> mTouches;
    std::vector<std::string> mProblems;
};

}  // namespace platform
