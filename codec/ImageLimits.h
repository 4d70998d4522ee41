#pragma once
// The largest picture the decoders accept, so that a corrupt header cannot make them allocate gigabytes.

#include "codec/Result.h"

#include <cstdint>
#include <string>

namespace codec {

inline constexpr int kMaxImageSide = 16384;                       // the longest side a picture of ours may have
inline constexpr uint64_t kMaxDecodedPixels = uint64_t{1} << 28;  // 16384 x 16384, 1 GiB of BGRA

Status checkDecodedSize(uint64_t width, uint64_t height, const std::string& source);  // fails if empty or too big
                                                                                      // (a side or the pixels)

}  // namespace codec
