#include "shell/FileHandler.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "platform/runtime/EventQueue.h"
#include "platform/runtime/FileStream.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/StorageFolder.h"

namespace velmora {

namespace {

struct Job {
    enum class Kind { Write, Read };
    Kind kind = Kind::Write;
    std::string name;
    std::string text;
    std::function<void()> onComplete;
};

struct State {
    platform::StorageFolder* folder = nullptr;
    std::unique_ptr<platform::FileStream> stream;
    std::optional<Job> current;
    std::deque<Job> waiting;
    std::string data;
};

// Never destroyed: a stream left open at exit must not reach for a folder that is gone.
State& state() {
    static State* s = new State;
    return *s;
}

void startNext();

void finishCurrent() {
    state().current.reset();
    startNext();
}

void onWriteProgress(std::size_t pending) {
    State& s = state();
    if (pending == 0 && s.current && s.current->kind == Job::Kind::Write) {
        // A failed close reports an error, a good one a close; either ends the job.
        s.stream->close();
    }
}

void onReadProgress(std::uint64_t loaded, std::uint64_t total) {
    State& s = state();
    if (loaded < total || !s.current || s.current->kind != Job::Kind::Read) {
        return;
    }
    s.data = s.stream->takeText();
    s.stream->close();
    // The job ends with the close report; the callback may already ask for more work, which
    // waits until then. Called last: it may detach and take the stream away.
    auto onComplete = std::exchange(s.current->onComplete, nullptr);
    if (onComplete) {
        onComplete();
    }
}

void onError(const std::string& error) {
    platform::Log::write("ERROR :: " + error);
    State& s = state();
    if (!s.current) {
        return;
    }
    std::function<void()> onComplete;
    if (s.current->kind == Job::Kind::Read) {
        // Whoever waits for the read goes on; an empty text is all there is.
        s.data.clear();
        onComplete = std::move(s.current->onComplete);
    }
    finishCurrent();
    if (onComplete) {
        onComplete();
    }
}

void startNext() {
    State& s = state();
    if (s.current || s.waiting.empty() || !s.stream) {
        return;
    }
    s.current = std::move(s.waiting.front());
    s.waiting.pop_front();
    Job& job = *s.current;
    if (job.kind == Job::Kind::Read) {
        s.stream->openRead(job.name);
        return;
    }
    s.stream->openWrite(job.name);
    // A failed opening has posted its error already.
    if (s.stream->isOpen()) {
        s.stream->writeText(job.text);
    }
}

void enqueue(Job job) {
    State& s = state();
    if (job.kind == Job::Kind::Write && !s.waiting.empty() &&
        s.waiting.back().kind == Job::Kind::Write && s.waiting.back().name == job.name) {
        // Each write holds the whole file: the later one makes the earlier pointless.
        s.waiting.back() = std::move(job);
    } else {
        s.waiting.push_back(std::move(job));
    }
    startNext();
}

}  // namespace

void FileHandler::attach(platform::StorageFolder& folder, platform::EventQueue& queue) {
    detach();
    State& s = state();
    s.folder = &folder;
    s.stream = std::make_unique<platform::FileStream>(folder, queue);
    s.stream->onWriteProgress = onWriteProgress;
    s.stream->onReadProgress = onReadProgress;
    s.stream->onClose = finishCurrent;
    s.stream->onError = onError;
}

void FileHandler::detach() {
    State& s = state();
    // The stream puts an open write in place as it goes.
    s.stream.reset();
    std::map<std::string, std::string> latest;
    for (Job& job : s.waiting) {
        if (job.kind == Job::Kind::Write) {
            latest[job.name] = std::move(job.text);
        }
    }
    for (const auto& [name, text] : latest) {
        std::string error;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        if (!s.folder->writeFile(name, std::span(bytes, text.size()), error)) {
            platform::Log::write("ERROR :: " + error);
        }
    }
    s.current.reset();
    s.waiting.clear();
    s.folder = nullptr;
}

void FileHandler::saveFileTo(std::string_view path, std::string data) {
    if (!state().stream) {
        platform::Log::write("ERROR :: cannot write " + std::string(path) +
                             ": no storage folder attached");
        return;
    }
    enqueue({Job::Kind::Write, std::string(path), std::move(data), nullptr});
}

void FileHandler::loadFileFrom(std::string_view path, std::function<void()> onComplete) {
    State& s = state();
    s.data.clear();
    if (!s.stream) {
        platform::Log::write("ERROR :: cannot read " + std::string(path) +
                             ": no storage folder attached");
        return;
    }
    enqueue({Job::Kind::Read, std::string(path), {}, std::move(onComplete)});
}

const std::string& FileHandler::DATA() {
    return state().data;
}

std::optional<std::string> FileHandler::keepAside(std::string_view path, std::string& error) {
    State& s = state();
    if (!s.folder) {
        error = "no storage folder attached";
        return std::nullopt;
    }
    platform::StorageFolder& folder = *s.folder;
    auto copy = [&path](int n) { return std::string(path) + ".damaged" + std::to_string(n); };
    if (!folder.occupied(path)) {
        error = "nothing stands at " + std::string(path);
        return std::nullopt;
    }
    for (int n = 1; n <= KEPT_COPIES; ++n) {
        // Whatever stands there, a folder or a link included, takes the name.
        if (!folder.occupied(copy(n))) {
            return folder.rename(path, copy(n), error) ? std::optional(copy(n)) : std::nullopt;
        }
    }
    // All taken: the oldest goes, so that the copies kept stay few and the newest is never lost.
    if (!folder.removeAll(copy(1), error)) {
        return std::nullopt;
    }
    for (int n = 2; n <= KEPT_COPIES; ++n) {
        if (!folder.rename(copy(n), copy(n - 1), error)) {
            return std::nullopt;
        }
    }
    return folder.rename(path, copy(KEPT_COPIES), error) ? std::optional(copy(KEPT_COPIES))
                                                         : std::nullopt;
}

bool FileHandler::busy() {
    const State& s = state();
    return s.current.has_value() || !s.waiting.empty();
}

}  // namespace velmora
