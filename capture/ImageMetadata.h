#pragma once
// The photo-sphere metadata of a saved panorama: an XMP packet in Google's GPano schema saying that the whole
// image is one equirectangular panorama, uncropped. Viewers of 360-degree photos read it to show the file as a
// sphere around the viewer rather than as a flat picture.

#include "codec/Image.h"

#include <string>

namespace QuorToolKit {

std::string PhotoSphereXmp(const codec::Image& bitmap);  // the XMP packet for a panorama of the image's size

}  // namespace QuorToolKit
