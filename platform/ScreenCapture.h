#pragma once
// Screen capture to PNG: a camera's view rendered offscreen at a multiple of the screen size and
// written before the call returns, so that its result says whether the file is there.
//
// The camera need not be the main one: a capture shows what the given camera sees, in its rect on
// the screen made larger.

#include <filesystem>

#include "codec/Result.h"

namespace engine {
class World;
}

namespace engine::render {
class Camera;
}

namespace platform {

class ScreenCapture {
public:
    // The camera's view at superSize × the screen (below 1 counts as 1) written as PNG to `file`; a
    // failure names the file and why: no renderer, the rendering, or the write.
    static codec::Status capture(engine::World& world, engine::render::Camera& camera,
                                 const std::filesystem::path& file, int superSize = 1);
};

}  // namespace platform
