#include "capture/ImageSaveThread.h"

#include <cassert>
#include <exception>
#include <string>
#include <utility>

namespace QuorToolKit {

ImageSaveThread::ImageSaveThread(codec::Image bitmap, PanoramaLayout layout, std::filesystem::path filePath,
                                 DrawingFormat encoder, ImageLogSink log)
    : bitmap_(std::move(bitmap)),
      layout_(layout),
      filePath_(std::move(filePath)),
      encoder_(encoder),
      log_(std::move(log)),
      thread_([this] { run(); }) {}

ImageSaveThread::~ImageSaveThread() = default;

bool ImageSaveThread::running() const { return !finished_.load(std::memory_order_acquire); }

void ImageSaveThread::waitYielding() const {
    while (running()) std::this_thread::yield();
}

const codec::Status& ImageSaveThread::status() const {
    assert(!running() && "QuorToolKit::ImageSaveThread::status(): the thread is still running");
    return status_;
}

// Nothing may leave a thread's function by exception: that would end the process. The codec reports its failures
// as values; what else can throw here (the sink, memory) becomes the error of the save.
void ImageSaveThread::run() {
    try {
        if (log_) log_(SavingImageMessage);
        status_ = WriteImageFile(bitmap_, layout_, encoder_, filePath_);
    } catch (const std::exception& error) {
        status_ = codec::FileError{filePath_.string(), std::string("not saved: ") + error.what()};
    }
    finished_.store(true, std::memory_order_release);
}

}  // namespace QuorToolKit
