#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The debug log: one line per message, to standard error and to any sinks attached (tests read the
// log through LogCapture).

namespace platform {

class Log {
  public:
    using Sink = std::function<void(std::string_view)>;

    static void write(std::string_view line);

    // Returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);

    // Standard error is on by default; headless tests may switch it off to keep their output short.
    static void setStderr(bool on);
};

// Collects every log line written during its lifetime.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return mLines; }
    bool contains(std::string_view line) const;
    // How many lines start with the given text.
    int countStartingWith(std::string_view prefix) const;
    void clear() { mLines.clear(); }

  private:
    std::vector<std::string> mLines;
    int mId;
};

}  // namespace platform
