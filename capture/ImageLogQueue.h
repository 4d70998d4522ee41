#pragma once
// Log lines written on a save thread, held until the main thread passes them on. The engine's log belongs to
// the main thread, so the save thread never writes to it: it appends here, and the capture component drains the
// queue once a frame (and after the thread has ended) into its own `Log`.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace QuorToolKit {

using ImageLogSink = std::function<void(std::string_view)>;  // takes one line; may be called on any thread

class ImageLogQueue {
public:
    void push(std::string_view line);  // appends a line; any thread
    std::vector<std::string> drain();  // takes the lines pushed since the last drain, oldest first
    ImageLogSink sink();               // a sink pushing here; the queue must outlive the sink's callers

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace QuorToolKit
