#pragma once
// --pose, as `shot` and `capture` take it: a world position in metres and a yaw (and for `shot` a pitch)
// in degrees, checked as it is read (session/ShotPose.h).

#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "session/ShotPose.h"

namespace app {

enum class PoseFields { WithPitch, Level };  // X,Y,Z,YAW,PITCH or X,Y,Z,YAW

// The option made, storing the pose read into `pose`.
CLI::Option* addPoseOption(CLI::App& command, std::optional<session::ShotPose>& pose, PoseFields fields,
                           const std::string& description);

}  // namespace app
