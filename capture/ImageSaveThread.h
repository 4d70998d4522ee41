#pragma once
// The thread that writes one finished panorama to its file while the capture pass waits. It owns the image for
// its whole run, so nothing else touches the pixels meanwhile; it logs "Saving equirectangular image" through
// the caller's sink (ImageLogQueue.h hands such lines to the main thread), encodes with the chosen encoder
// and writes atomically: a failed encode or write leaves no file under the path, and its error names the path.
//
// The pass polls running(): an asynchronous pass once a frame, a synchronous one in a loop that yields the
// processor (waitYielding()). Only the finished flag crosses threads; the status is read after it is seen set.
// The destructor waits for the thread, so the image and the sink are never dropped while in use.

#include "capture/ImageFormat.h"
#include "capture/ImageLogQueue.h"
#include "codec/Image.h"
#include "codec/Result.h"

#include <atomic>
#include <filesystem>
#include <string_view>
#include <thread>

namespace QuorToolKit {

inline constexpr std::string_view SavingImageMessage = "Saving equirectangular image";

class ImageSaveThread {
public:
    // Starts the thread on `bitmap` (BGRA, top row first), a panorama of `layout`, to be written to `filePath` by
    // `encoder`.
    ImageSaveThread(codec::Image bitmap, PanoramaLayout layout, std::filesystem::path filePath, DrawingFormat encoder,
                    ImageLogSink log);
    ImageSaveThread(const ImageSaveThread&) = delete;
    ImageSaveThread& operator=(const ImageSaveThread&) = delete;
    ~ImageSaveThread();  // waits for the thread to end

    bool running() const;                 // the thread has not finished yet
    void waitYielding() const;            // polls running(), yielding the processor between tests
    const codec::Status& status() const;  // success, or the one error naming the path; once not running()
    const std::filesystem::path& filePath() const { return filePath_; }  // where the image goes

private:
    void run();

    const codec::Image bitmap_;
    const PanoramaLayout layout_;
    const std::filesystem::path filePath_;
    const DrawingFormat encoder_;
    const ImageLogSink log_;
    codec::Status status_;  // written by the thread before finished_ is set, read by others only after
    std::atomic<bool> finished_ = false;
    std::jthread thread_;  // last: it starts once everything it reads is in place and ends before they go
};

}  // namespace QuorToolKit
