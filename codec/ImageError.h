#pragma once
// The one exception the image codec throws: a single line naming the file (or the data) at fault and why.

#include <stdexcept>
#include <string>

namespace codec {

struct ImageError : std::runtime_error {
    ImageError(const std::string& subject, const std::string& reason);  // "subject: reason"
};

}  // namespace codec
