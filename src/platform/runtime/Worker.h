#pragma once

#include <future>
#include <type_traits>
#include <utility>

// Work on a thread of its own, whose result the frame thread collects from the future. SDL keeps
// state per thread (the text of its last error) for every thread that calls it, and a thread SDL
// did not make has to give that back itself before it ends, or it is lost: a picture that fails
// to decode on a worker would leak its error text every time.

namespace platform {

// Gives back what SDL keeps for the calling thread; for threads about to end.
void releaseThreadState();

template <class Work>
std::future<std::invoke_result_t<Work&>> startWorker(Work work) {
    return std::async(std::launch::async, [work = std::move(work)]() mutable {
        struct Release {
            ~Release() { releaseThreadState(); }
        } release;
        return work();
    });
}

}  // namespace platform
