/*
 * Tests loading a video encoder from a shared library at run time, against the module built for
 * the tests, small fake modules and a plain text file. VideoModule::load yields a module, its open
 * yields an encoder, and frames are added before finish closes the video. Failures at each stage
 * come back as a FileError holding a subject path and a reason, and the tests compare both. Files
 * go to a ScratchFolder, and the paths of the modules come from build definitions.
 */
#include "codec/VideoModule.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "codec/VideoWriter.h"
#include "tests/FileText.h"
#include "tests/codec/TestImages.h"

#include <gtest/gtest.h>

namespace codec::test {
namespace {

// The real module writes a video, and a failure inside it comes back across the module's edge as a value.
TEST(VideoModule, TheBuiltModuleWritesAVideoAndReportsItsFailures) {
    const ScratchFolder folder;
    Result<VideoModule> module = VideoModule::load(AISLE_VIDEO_MODULE);
    ASSERT_TRUE(module) << module.error().message();

    // Only the width is odd here, yet the reason gives the whole size, 63x48.
    Result<std::unique_ptr<VideoEncoder>> odd = module.value().open(folder / "odd.mp4", 63, 48, 10);
    ASSERT_FALSE(odd);
    EXPECT_EQ(odd.error(),
              (FileError{(folder / "odd.mp4").string(), "a video's width and height must be even, not 63x48"}));

    Result<std::unique_ptr<VideoEncoder>> encoder = module.value().open(folder / "three.mp4", 64, 48, 10);
    ASSERT_TRUE(encoder) << encoder.error().message();
    VideoEncoder& video = *encoder.value();
    const Image picture(64, 48);
    for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(succeeded(video.add(picture)));
    // A refused picture must not spoil the video: finish still succeeds afterwards and the count
    // stays at 3, not 4.
    EXPECT_FALSE(video.add(Image(32, 48))) << "a picture of another size";
    ASSERT_TRUE(succeeded(video.finish()));
    EXPECT_EQ(video.frames(), 3);
    EXPECT_GT(std::filesystem::file_size(folder / "three.mp4"), 0u);
}

// FFmpeg's libraries keep state made once per process: the module is never unloaded under them.
TEST(VideoModule, TheModuleStaysMappedOnceItsLastHandleIsClosed) {
    // The inner scope destroys the encoder first and then the module, in reverse order of
    // declaration, so both handles are gone when the process's memory map is read.
    const ScratchFolder folder;
    {
        Result<VideoModule> module = VideoModule::load(AISLE_VIDEO_MODULE);
        ASSERT_TRUE(module) << module.error().message();
        Result<std::unique_ptr<VideoEncoder>> encoder = module.value().open(folder / "one.mp4", 64, 48, 10);
        ASSERT_TRUE(encoder) << encoder.error().message();
        ASSERT_TRUE(succeeded(encoder.value()->add(Image(64, 48))));
        ASSERT_TRUE(succeeded(encoder.value()->finish()));
    }
    const std::string maps = fileText("/proc/self/maps");
    EXPECT_NE(maps.find(std::filesystem::path(AISLE_VIDEO_MODULE).filename().string()), std::string::npos);
    EXPECT_NE(maps.find("libavcodec"), std::string::npos);
}

// The program's own module is the one beside its executable, wherever the process was started from: the test
// executable has none beside it.
TEST(VideoModule, TheProgramsModuleIsLookedForBesideItsExecutableOnly) {
    const std::filesystem::path beside = std::filesystem::canonical("/proc/self/exe").parent_path() /
                                         std::filesystem::path(AISLE_VIDEO_MODULE).filename();
    // A module beside the test executable would load, and the failure expected below would not
    // happen.
    ASSERT_FALSE(std::filesystem::exists(beside));
    Result<VideoWriter> writer = VideoWriter::open("video.mp4", 64, 48, 10);
    ASSERT_FALSE(writer);
    EXPECT_EQ(writer.error().subject, beside.string());
    EXPECT_EQ(writer.error().reason,
              "cannot load the video module: cannot open shared object file: No such file or directory");
    // The path is relative, so this looks in the working directory: a failed open must not leave
    // an output file there.
    EXPECT_FALSE(std::filesystem::exists("video.mp4"));
}

// One unusable module and the error it must give; an empty `detail` asks for an exact match of the
// reason.
struct Refusal {
    const char* module;  // empty: a file of text
    std::string reason;  // the whole reason, or its start when `detail` is set
    std::string detail;  // what the loader's own words hold
};

TEST(VideoModule, AModuleThatCannotBeUsedIsRefusedWithItsPathAndTheReason) {
    const ScratchFolder folder;
    const std::string text = (folder / "text.so").string();
    std::ofstream out(text);
    // Eight lines of 30 bytes make 240, more than the 64 bytes of a 64-bit ELF header, so the
    // loader complains of the content and not of a file too short.
    for (int line = 0; line < 8; ++line) out << "a line of text, not a library\n";
    // Closing flushes the text to disk before the loader reads it.
    out.close();
    const std::string version = std::to_string(kVideoModuleVersion);
    const Refusal refusals[] = {
        {"", "cannot load the video module: ", "invalid ELF header"},
        {AISLE_FAKE_VIDEO_NO_ENTRY, "not a video module: ", "undefined symbol: aisleVideoModuleEntry"},
        {AISLE_FAKE_VIDEO_NULL_ENTRY, "a video module of another build (version none, not " + version + ")", ""},
        {AISLE_FAKE_VIDEO_OTHER_VERSION,
         "a video module of another build (version " + std::to_string(kVideoModuleVersion + 1) + ", not " + version +
             ")",
         ""},
    };
    for (const Refusal& refusal : refusals) {
        const std::string file = *refusal.module ? refusal.module : text;
        SCOPED_TRACE(file);
        Result<VideoModule> module = VideoModule::load(file);
        ASSERT_FALSE(module);
        EXPECT_EQ(module.error().subject, file);
        if (refusal.detail.empty()) {
            EXPECT_EQ(module.error().reason, refusal.reason);
        } else {
            EXPECT_TRUE(module.error().reason.starts_with(refusal.reason)) << module.error().reason;
            EXPECT_NE(module.error().reason.find(refusal.detail), std::string::npos) << module.error().reason;
            // The loader's own message usually begins with the path, which `subject` already
            // carries, so the reason must come without it.
            EXPECT_EQ(module.error().reason.find(file), std::string::npos) << "the path is said once";
        }
    }
}

}  // namespace
}  // namespace codec::test
