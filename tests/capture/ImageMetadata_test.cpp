/*
 * Builds the XMP packet for a mono and a stereo image of known size and reads its attributes back
 * into a map. The sizes in the packet must describe one eye, so a stereo picture of 300 rows
 * reports 150.
 */
#include "capture/ImageMetadata.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

namespace QuorToolKit {
namespace {

// The attributes of the packet's description, name to value, read as a viewer reads them.
std::map<std::string, std::string> attributes(const std::string& xmp) {
    std::map<std::string, std::string> found;
    // The raw string needs its own delimiter because the pattern itself contains a parenthesis
    // followed by a quote. The two groups are the prefixed name and the value between the quotes.
    const std::regex attribute(R"re(([A-Za-z]+:[A-Za-z]+)="([^"]*)")re");
    // The iterators refer to the regex, so it has to be a named object that outlives the loop. A
    // repeated name keeps its last value.
    for (auto it = std::sregex_iterator(xmp.begin(), xmp.end(), attribute); it != std::sregex_iterator(); ++it)
        found[(*it)[1]] = (*it)[2];
    return found;
}

TEST(ImageMetadata, DescribesAMonoImageAsOnePanoramaAndAStereoOneAsTwoStackedEyes) {
    const struct {
        const char* name;
        PanoramaLayout layout;
        int width, height;
        const char* panoHeight;  // one eye's rows
        const char* stereoMode;  // nullptr: no stereo marker
    } cases[] = {
        {"mono", PanoramaLayout::Mono, 300, 150, "150", nullptr},
        {"stereo, top-bottom", PanoramaLayout::StereoTopBottom, 300, 300, "150", "top-bottom"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string xmp = PhotoSphereXmp(codec::Image(c.width, c.height), c.layout);
        std::map<std::string, std::string> read = attributes(xmp);
        // A missing attribute reads as an empty string and fails the comparison. Reading also
        // inserts the name, so the stereo marker is counted below before it is read.
        EXPECT_EQ(read["GPano:ProjectionType"], "equirectangular");
        EXPECT_EQ(read["GPano:UsePanoramaViewer"], "True");
        EXPECT_EQ(read["GPano:FullPanoWidthPixels"], "300");
        EXPECT_EQ(read["GPano:FullPanoHeightPixels"], c.panoHeight);
        EXPECT_EQ(read["GPano:CroppedAreaImageWidthPixels"], "300");
        EXPECT_EQ(read["GPano:CroppedAreaImageHeightPixels"], c.panoHeight);
        EXPECT_EQ(read["GPano:CroppedAreaLeftPixels"], "0");
        EXPECT_EQ(read["GPano:CroppedAreaTopPixels"], "0");
        EXPECT_EQ(read["xmlns:GPano"], "http://ns.google.com/photos/1.0/panorama/");
        EXPECT_EQ(read.count("GSpherical:StereoMode"), c.stereoMode ? 1u : 0u);
        if (c.stereoMode) {
            EXPECT_EQ(read["GSpherical:StereoMode"], c.stereoMode);
            EXPECT_EQ(read["xmlns:GSpherical"], "http://ns.google.com/videos/1.0/spherical/");
        }
        // Searching backwards from position 0 can match only at the very start.
        EXPECT_EQ(xmp.rfind("<?xpacket begin=", 0), 0u);
        EXPECT_TRUE(xmp.ends_with("<?xpacket end=\"w\"?>"));
    }
}

}  // namespace
}  // namespace QuorToolKit
