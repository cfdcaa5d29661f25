/*
 * Turns a text script into touch reports sorted by frame and replays them into Input. parse()
 * checks each line by itself, so a bad line costs only that line. feed() then sends the reports of
 * one logic frame; nothing is marked as consumed, so feeding the same frame twice sends its
 * reports twice.
 */
#include "platform/runtime/TouchScript.h"

#include <algorithm>
#include <sstream>

#include "platform/runtime/Input.h"
#include "platform/runtime/Log.h"

namespace platform {

TouchScript TouchScript::parse(const std::string& text) {
    TouchScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream fields(line);
        std::string phase;
        ScriptedTouch touch;
        if (!(fields >> touch.frame)) {
            // Blank and comment-only lines also yield no number but are skipped silently; \r
            // counts as blank for text with CRLF line ends.
            if (line.find_first_not_of(" \t\r") != std::string::npos) {
                Log::write("touch script line " + std::to_string(number) + ": no frame number");
            }
            continue;
        }
        std::string rest;
        // The extra read has to fail: a fifth field, as in "10 began 100 200 5", rejects the line.
        if (!(fields >> phase >> touch.x >> touch.y) || (fields >> rest) || touch.frame < 1) {
            Log::write("touch script line " + std::to_string(number) +
                       ": expected FRAME began|moved|ended|hover X Y");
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
            Log::write("touch script line " + std::to_string(number) + ": unknown phase \"" +
                       phase + "\"");
            continue;
        }
        script.mTouches.push_back(touch);
    }
    // Stable, so reports of one frame keep their script order: a press and a release both on frame
    // 10 must not arrive swapped.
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
            // Moved and hover both arrive as a plain pointer move.
            default:
                input.pointerMove(touch.x, touch.y);
                break;
        }
    }
}

}  // namespace platform
