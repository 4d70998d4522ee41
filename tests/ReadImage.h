#pragma once
// The picture in a file that a test expects to read: when it cannot be read, the test fails with the codec's
// message and gets an empty image.

#include <filesystem>
#include <utility>

#include <gtest/gtest.h>

#include "codec/ImageFile.h"

inline codec::Image readImageOrFail(const std::filesystem::path& file) {
    codec::Result<codec::Image> read = codec::readImage(file);
    if (!read) {
        ADD_FAILURE() << read.error().message();
        return {};
    }
    return std::move(read).value();
}
