#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// Reports of asynchronous work (file streams, loaders, network, timers, sound channels) are posted
// here and delivered by the frame loop between frames, never inside the call that started the work.

namespace platform {

class EventQueue {
  public:
    using Report = std::function<void()>;

    void post(Report report);

    // Delivers every report that was queued before this call, in posting order. Reports posted
    // while delivering wait for the next call, so a report that starts new work never sees its own
    // completion in the same frame.
    void deliver();

    // Drops every queued report without running it.
    void clear();

    std::size_t pending() const { return mQueue.size(); }

  private:
    std::vector<Report> mQueue;
};

}  // namespace platform
