#pragma once
// One step of a visit script: what it does, the line it came from, and its values.

#include <optional>
#include <string>
#include <vector>

#include "engine/Input.h"

namespace session::visit {

enum class StepKind { Wait, Look, Turn, Press, Hold, Key, Walk, Frame };

// The whole input of one recorded frame and its own frame time.
struct RecordedFrame {
    double seconds = 0.0;
    engine::InputState state;
};

struct VisitStep {
    StepKind kind = StepKind::Wait;
    int line = 0;                   // 1-based line of the script
    std::optional<double> seconds;  // wait, look, turn, hold, walk; none where the default holds
    std::string path;               // look: the target's scene path
    float yaw = 0.0f;               // turn, degrees
    float pitch = 0.0f;
    std::string name;                        // press, hold: the button; walk: the axis
    float axisValue = 0.0f;                  // walk: 1 or -1
    engine::Key key = engine::Key::Unknown;  // key
    RecordedFrame frame;                     // frame
};

}  // namespace session::visit
