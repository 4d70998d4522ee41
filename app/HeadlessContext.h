#pragma once
// The headless graphics context of a command that runs without a window.

#include <iosfwd>
#include <memory>
#include <string_view>

#include "engine/render/GraphicsContext.h"

namespace app {

// A headless context of width x height, or null after one line on `err`: "[<level>] no graphics
// context for a WxH <purpose>: <reason>".
std::unique_ptr<engine::render::GraphicsContext> headlessContext(int width, int height, std::string_view purpose,
                                                                 std::ostream& err,
                                                                 std::string_view level = "error");

}  // namespace app
