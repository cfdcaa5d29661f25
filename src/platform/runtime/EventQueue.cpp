/*
 * Keeps reports in posting order and swaps them out before running them, so a report may post or
 * clear without disturbing the batch being delivered.
 */
#include "platform/runtime/EventQueue.h"

#include <utility>

namespace platform {

void EventQueue::post(Report report) {
    // An empty function would throw when called in deliver.
    if (report) {
        mQueue.push_back(std::move(report));
    }
}

void EventQueue::deliver() {
    std::vector<Report> batch;
    batch.swap(mQueue);
    for (auto& report : batch) {
        report();
    }
}

void EventQueue::clear() {
    mQueue.clear();
}

}  // namespace platform
