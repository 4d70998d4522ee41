/*
 * Writes the XMP packet that tells viewers an image is a full equirectangular panorama, with extra
 * attributes when two eyes are stacked in it.
 */
#include "capture/ImageMetadata.h"

#include <fmt/format.h>

#include "capture/PanoramaSize.h"

namespace QuorToolKit {
namespace {

// Starts with a line break because it is inserted straight after the last GPano attribute, before
// the closing "/>". It declares its own namespace prefix, so mono files carry no trace of it.
constexpr char StereoAttributes[] =
    "\n    xmlns:GSpherical=\"http://ns.google.com/videos/1.0/spherical/\"\n"
    "    GSpherical:Spherical=\"true\"\n"
    "    GSpherical:Stitched=\"true\"\n"
    "    GSpherical:ProjectionType=\"equirectangular\"\n"
    "    GSpherical:StereoMode=\"top-bottom\"";

}  // namespace

PanoramaLayout LayoutOf(bool stereo) { return stereo ? PanoramaLayout::StereoTopBottom : PanoramaLayout::Mono; }

std::string PhotoSphereXmp(const codec::Image& bitmap, PanoramaLayout layout) {
    const bool stereo = layout == PanoramaLayout::StereoTopBottom;
    // The panorama height is that of one eye: a stereo bitmap 8192 rows high, shared by two eyes,
    // is described as 4096. The cropped area repeats the full size at offset 0, which says nothing
    // was cut off.
    const int eyeHeight = stereo ? bitmap.height / StereoEyes : bitmap.height;
    // The begin attribute holds a byte-order mark, which tells XMP readers the packet is UTF-8.
    return fmt::format(
        "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "  <rdf:Description rdf:about=\"\" xmlns:GPano=\"http://ns.google.com/photos/1.0/panorama/\"\n"
        "    GPano:ProjectionType=\"equirectangular\"\n"
        "    GPano:UsePanoramaViewer=\"True\"\n"
        "    GPano:FullPanoWidthPixels=\"{0}\"\n"
        "    GPano:FullPanoHeightPixels=\"{1}\"\n"
        "    GPano:CroppedAreaImageWidthPixels=\"{0}\"\n"
        "    GPano:CroppedAreaImageHeightPixels=\"{1}\"\n"
        "    GPano:CroppedAreaLeftPixels=\"0\"\n"
        "    GPano:CroppedAreaTopPixels=\"0\"{2}/>\n"
        " </rdf:RDF>\n"
        "</x:xmpmeta>\n"
        "<?xpacket end=\"w\"?>",
        bitmap.width, eyeHeight, stereo ? StereoAttributes : "");
}

}  // namespace QuorToolKit
