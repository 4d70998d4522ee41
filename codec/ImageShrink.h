#pragma once
// A picture made smaller to fit a size: each new pixel is the average of the pixels it covers, so a
// large photo keeps its look without the shimmer of dropped pixels.

#include "codec/Image.h"

namespace codec {

// The picture with its longer side at most `maxSide` pixels and its shape kept (each side at least 1);
// as it is when it fits.
Image shrinkToFit(Image image, int maxSide);

}  // namespace codec
