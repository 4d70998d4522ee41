/*
 * Passes log lines between threads through one vector, which is touched only under the mutex.
 */
#include "capture/ImageLogQueue.h"

#include <utility>

namespace QuorToolKit {

void ImageLogQueue::push(std::string_view line) {
    const std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
}

std::vector<std::string> ImageLogQueue::drain() {
    const std::lock_guard lock(mutex_);
    // Takes the lines and leaves an empty vector under one lock, so no line is lost or handed out
    // twice.
    return std::exchange(lines_, {});
}

ImageLogSink ImageLogQueue::sink() {
    return [this](std::string_view line) { push(line); };
}

}  // namespace QuorToolKit
