/*
 * Writes a replay's pictures as numbered PNG files. numberedPngs prepares the folder and refuses
 * one that already holds something, so a run's pictures never mix with older files; each add then
 * writes the next number.
 */
#include "session/replay/ReplayPictures.h"

#include <system_error>

#include <fmt/format.h>

#include "codec/FileError.h"
#include "codec/ImageFile.h"

namespace session {

namespace {

class NumberedPngs final : public ReplayPictures {
public:
    explicit NumberedPngs(std::filesystem::path folder) : folder_(std::move(folder)) {}

    codec::Status add(const codec::Image& picture) override {
        // Incremented before use, so the first file is number 1 and count_ is also the last
        // number, as written relies on.
        return codec::writeImage(picture, folder_ / framePngName(++count_));
    }
    codec::Status finish() override { return {}; }
    std::string written() const override {
        return fmt::format("{}: {} pictures {}..{}", folder_.string(), count_, framePngName(1), framePngName(count_));
    }

private:
    std::filesystem::path folder_;
    size_t count_ = 0;
};

}  // namespace

// Padding to six digits makes names sort in frame order: 7 gives frame-000007.png.
std::string framePngName(size_t number) { return fmt::format("frame-{:06}.png", number); }

codec::Result<std::unique_ptr<ReplayPictures>> numberedPngs(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return codec::FileError{folder.string(), "cannot be made: " + error.message()};
    if (!std::filesystem::is_directory(folder, error)) return codec::FileError{folder.string(), "is not a folder"};
    // A folder whose contents cannot be listed is refused like a full one.
    if (!std::filesystem::is_empty(folder, error) || error)
        return codec::FileError{folder.string(), "is not empty; the pictures of a replay go to a folder of their own"};
    return std::unique_ptr<ReplayPictures>(std::make_unique<NumberedPngs>(folder));
}

}  // namespace session
