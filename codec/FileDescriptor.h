#pragma once
// The codec's name for the owner of a POSIX file descriptor (util/FileDescriptor.h).

#include "util/FileDescriptor.h"

namespace codec {

using util::FileDescriptor;

}  // namespace codec
