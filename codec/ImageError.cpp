/*
 * Joins the subject and the reason into the exception's message.
 */
#include "codec/ImageError.h"

namespace codec {

ImageError::ImageError(const std::string& subject, const std::string& reason)
    : std::runtime_error(subject + ": " + reason) {}

}  // namespace codec
