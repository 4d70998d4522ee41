/*
 * Joins the non-empty parts with colons and throws, so callers need no return after a call to
 * fail.
 */
#include "engine/detail/SceneError.h"

namespace engine::detail {

void fail(std::string_view file, std::string_view where, std::string_view what) {
    std::string message(file);
    for (std::string_view part : {where, what}) {
        if (part.empty()) continue;
        if (!message.empty()) message += ": ";
        message += part;
    }
    throw SceneError(message);
}

}  // namespace engine::detail
