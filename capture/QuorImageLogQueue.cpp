/*
 * One mutex guards the lines, so pushes and drains may come from different threads.
 */
#include "capture/QuorImageLogQueue.h"

#include <utility>

namespace QuorToolKit {

void QuorImageLogQueue::push(std::string_view line) {
    const std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
}

std::vector<std::string> QuorImageLogQueue::drain() {
    const std::lock_guard lock(mutex_);
    // Taking and emptying under one lock returns each line once.
    return std::exchange(lines_, {});
}

QuorImageLogSink QuorImageLogQueue::sink() {
    return [this](std::string_view line) { push(line); };
}

}  // namespace QuorToolKit
