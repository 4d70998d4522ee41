// The libraries the aisle program maps at start: those of everything it links, which this test executable links
// too. FFmpeg's libraries are the video module's alone (codec/VideoModule.h), mapped only once a video is asked
// for; linked into the program, they and what they need would cost every run its start-up time and address space.

#include <gtest/gtest.h>

#include <string>

#include "tests/FileText.h"

namespace {

TEST(ProgramLibraries, NoneOfFfmpegsLibrariesIsMappedBeforeAVideoIsAskedFor) {
    const std::string maps = fileText("/proc/self/maps");
    ASSERT_FALSE(maps.empty());
    for (const char* library : {"libavcodec", "libavformat", "libavutil", "libswscale", "libx264", "aisle_video"})
        EXPECT_EQ(maps.find(library), std::string::npos) << library << " is mapped at start";
}

}  // namespace
