#pragma once
// The photo-sphere metadata of a saved panorama: an XMP packet in Google's GPano schema saying that the image is an
// equirectangular panorama, uncropped. Viewers of 360-degree photos read it to show the file as a sphere around the
// viewer rather than as a flat picture.
//
// A stereo image stacks two panoramas, the left eye above the right: its GPano sizes are one eye's (the width by
// half the image's rows), and it carries the stereo marker of Google's spherical media schema,
// GSpherical:StereoMode="top-bottom", so a stereo viewer splits the picture into its eyes and a mono one shows one
// eye's sphere instead of wrapping both round one, squashed.

#include "codec/Image.h"

#include <string>

namespace QuorToolKit {

enum class PanoramaLayout { Mono, StereoTopBottom };  // one panorama, or two stacked (left eye on top)

std::string PhotoSphereXmp(const codec::Image& bitmap, PanoramaLayout layout);  // the XMP packet for the image
// The image's layout: stereo for the picture a stereo capture saves, else mono.
PanoramaLayout LayoutOf(bool stereo);

}  // namespace QuorToolKit
