/*
 * Turns a failure to create a graphics context into one printed line and a null result, so callers
 * test the pointer.
 */
#include "app/HeadlessContext.h"

#include <exception>
#include <ostream>

#include <fmt/format.h>
#include <fmt/ostream.h>

namespace app {

std::unique_ptr<engine::render::GraphicsContext> headlessContext(int width, int height, std::string_view purpose,
                                                                 std::ostream& err, std::string_view level) {
    // Only exceptions derived from std::exception are turned into null; others pass through.
    try {
        return engine::render::createGraphicsContext({.headless = true, .width = width, .height = height});
    } catch (const std::exception& e) {
        fmt::print(err, "[{}] no graphics context for a {}x{} {}: {}\n", level, width, height, purpose, e.what());
        return nullptr;
    }
}

}  // namespace app
