#pragma once
// A live visit's frames from a window (visit/LiveFrames.h): its keyboard and mouse as the input (LiveInput.h),
// frames timed by the steady clock, the first one lasting 0 s as in a clock-timed world. The window
// catches and hides the mouse for mouse look, except while the scene holds a platform::MouseCursor: then
// the cursor is shown and free for clicking on the screen.

#include <optional>

#include "engine/Time.h"
#include "session/visit/LiveFrames.h"

namespace engine::render {
class GraphicsContext;
}

namespace session {

class LiveInput;

class WindowFrames final : public LiveFrames {
public:
    explicit WindowFrames(engine::render::GraphicsContext& context) : context_(context) {}
    void attach(engine::World& world) override;
    std::optional<double> nextFrame(engine::World& world) override;  // none once the window is closed
    void frameDone() override;                                       // swaps the window's buffers

private:
    engine::render::GraphicsContext& context_;
    LiveInput* input_ = nullptr;  // owned by the world's input
    engine::SteadyClock clock_;
    std::optional<double> last_;
    std::optional<bool> relative_;  // the mouse mode set last
};

}  // namespace session
