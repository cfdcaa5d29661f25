/*
 * Sends each line to standard error, if enabled, and then to the sinks in order of their ids,
 * which is the order they were added. All of this lives in one process-wide state, which
 * LogCapture joins on construction and leaves on destruction.
 */
#include "platform/runtime/Log.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace platform {

namespace {
struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool toStderr = true;
};

LogState& state() {
    // Created on first use, so logging works even during the initialisation of other statics.
    static LogState s;
    return s;
}
}  // namespace

void Log::write(std::string_view line) {
    auto& s = state();
    if (s.toStderr) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
    // Copy so that a sink may remove itself while being called.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) {
        sink(line);
    }
}

int Log::addSink(Sink sink) {
    auto& s = state();
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    state().sinks.erase(id);
}

void Log::setStderr(bool on) {
    state().toStderr = on;
}

LogCapture::LogCapture() {
    // The line is only a view, so it is stored as an owned string.
    mId = Log::addSink([this](std::string_view line) { mLines.emplace_back(line); });
}

LogCapture::~LogCapture() {
    Log::removeSink(mId);
}

bool LogCapture::contains(std::string_view line) const {
    return std::find(mLines.begin(), mLines.end(), line) != mLines.end();
}

int LogCapture::countStartingWith(std::string_view prefix) const {
    return static_cast<int>(std::count_if(mLines.begin(), mLines.end(), [&](const std::string& l) {
        return std::string_view(l).substr(0, prefix.size()) == prefix;
    }));
}

}  // namespace platform
