/*
 * Turns a text of timed pointer reports into a list ordered by frame, then plays back the reports
 * due in a given frame. Parsing goes line by line and either stores a touch or records a problem,
 * so one bad line does not cost the others. Playback keeps no position in the list: a frame fed
 * twice is delivered twice, and a skipped frame is not made up for.
 */
#include "platform/runtime/TouchScript.h"

#include <algorithm>
#include <sstream>

#include "platform/runtime/Input.h"

namespace platform {

TouchScript TouchScript::parse(const std::string& text) {
    TouchScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Copied before the comment is cut off, so that a problem quotes the whole line without a
        // trailing carriage return. On an empty line the search gives npos, and npos + 1 wraps to
        // 0, which is a valid length.
        const std::string original = line.substr(0, line.find_last_not_of('\r') + 1);
        auto problem = [&](const std::string& why) {
            script.mProblems.push_back("line " + std::to_string(number) + " (\"" + original +
                                       "\"): " + why);
        };
        if (auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        std::istringstream fields(line);
        std::string phase;
        ScriptedTouch touch;
        std::string rest;
        // The read of a fifth field has to fail: "10 began 100 200 5" is refused, as is any line
        // with frame 0.
        if (!(fields >> touch.frame >> phase >> touch.x >> touch.y) || (fields >> rest) ||
            touch.frame < 1) {
            problem("expected FRAME began|moved|ended|hover X Y, FRAME from 1");
            continue;
        }
        if (phase == "began") {
            touch.phase = TouchPhase::Began;
        } else if (phase == "moved") {
            touch.phase = TouchPhase::Moved;
        } else if (phase == "ended") {
            touch.phase = TouchPhase::Ended;
        } else if (phase == "hover") {
            touch.phase = TouchPhase::Hover;
        } else {
            problem("unknown phase \"" + phase + "\"");
            continue;
        }
        script.mTouches.push_back(touch);
    }
    // Stable, so that reports of one frame keep their order in the text: a began and an ended both
    // at frame 10 must not change places.
    std::stable_sort(script.mTouches.begin(), script.mTouches.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });
    return script;
}

void TouchScript::feed(long frame, Input& input) const {
    for (const auto& touch : mTouches) {
        if (touch.frame != frame) {
            continue;
        }
        switch (touch.phase) {
            case TouchPhase::Began:
                input.pointerDown(touch.x, touch.y);
                break;
            case TouchPhase::Ended:
                input.pointerUp(touch.x, touch.y);
                break;
            // Moved and hover are fed alike, as a plain pointer move.
            default:
                input.pointerMove(touch.x, touch.y);
                break;
        }
    }
}

}  // namespace platform
