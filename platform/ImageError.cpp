/*
 * Joins subject and reason into the single message that what() returns.
 */
#include "platform/ImageError.h"

namespace platform {

ImageError::ImageError(const std::string& subject, const std::string& reason)
    : std::runtime_error(subject + ": " + reason) {}

}  // namespace platform
