/*
 * Puts a codec::VideoWriter behind the ReplayPictures interface, so code that produces pictures
 * can hand them over without knowing they end in a video file.
 */
#include "session/replay/ReplayVideo.h"

#include <utility>

#include <fmt/format.h>

#include "codec/VideoWriter.h"

namespace session {

namespace {

class ReplayVideo final : public ReplayPictures {
public:
    ReplayVideo(std::filesystem::path file, codec::VideoWriter writer, int fps)
        : file_(std::move(file)), writer_(std::move(writer)), fps_(fps) {}

    codec::Status add(const codec::Image& picture) override { return writer_.add(picture); }
    codec::Status finish() override { return writer_.finish(); }
    std::string written() const override {
        // The cast keeps the division from dropping the fraction: 45 frames at 30 a second read as
        // 1.500 s, not 1.
        return fmt::format("{}: {} frames at {} a second, {:.3f} s", file_.string(), writer_.frames(), fps_,
                           static_cast<double>(writer_.frames()) / fps_);
    }

private:
    std::filesystem::path file_;
    codec::VideoWriter writer_;
    int fps_;
};

}  // namespace

codec::Result<std::unique_ptr<ReplayPictures>> replayVideo(const std::filesystem::path& file,
                                                           engine::render::PixelSize size, int fps) {
    // The writer is opened before any ReplayVideo is made, so a file that cannot be opened comes
    // back as an error and no half-made object exists.
    codec::Result<codec::VideoWriter> writer = codec::VideoWriter::open(file, size.width, size.height, fps);
    if (!writer) return writer.error();
    return std::unique_ptr<ReplayPictures>(std::make_unique<ReplayVideo>(file, std::move(writer).value(), fps));
}

}  // namespace session
