#pragma once
// Screen capture to PNG: the main view rendered offscreen at a multiple of the screen size and written
// at the end of the frame in which it was asked for, when the frame's drawing is complete.
//
// A capture that cannot be made or written is one error on the log naming the file; the frame goes on.

#include <filesystem>

#include "engine/Component.h"

namespace engine {
class World;
}

namespace platform {

class ScreenCapture final : public engine::Component {
public:
    // Asks for a capture of the world's main view; superSize below 1 counts as 1.
    static void captureScreenshot(engine::World& world, const std::filesystem::path& file, int superSize = 1);

    int captures() const { return captures_; }  // files written so far

private:
    engine::Routine captureAtEndOfFrame(std::filesystem::path file, int superSize);
    void write(const std::filesystem::path& file, int superSize);

    int captures_ = 0;
};

}  // namespace platform
