#include "capture/ImageMetadata.h"

#include <gtest/gtest.h>

#include <string>

namespace QuorToolKit {
namespace {

TEST(ImageMetadata, DescribesTheWholeImageAsOneUncroppedEquirectangularPanorama) {
    const std::string xmp = PhotoSphereXmp(codec::Image(300, 150));
    for (const char* attribute :
         {"GPano:ProjectionType=\"equirectangular\"", "GPano:UsePanoramaViewer=\"True\"",
          "GPano:FullPanoWidthPixels=\"300\"", "GPano:FullPanoHeightPixels=\"150\"",
          "GPano:CroppedAreaImageWidthPixels=\"300\"", "GPano:CroppedAreaImageHeightPixels=\"150\"",
          "GPano:CroppedAreaLeftPixels=\"0\"", "GPano:CroppedAreaTopPixels=\"0\"",
          "xmlns:GPano=\"http://ns.google.com/photos/1.0/panorama/\""})
        EXPECT_NE(xmp.find(attribute), std::string::npos) << attribute;
    EXPECT_EQ(xmp.rfind("<?xpacket begin=", 0), 0u);
    EXPECT_TRUE(xmp.ends_with("<?xpacket end=\"w\"?>"));
}

}  // namespace
}  // namespace QuorToolKit
