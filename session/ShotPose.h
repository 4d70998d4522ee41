#pragma once
// Where `aisle shot` puts the main camera for its picture: a world position with a yaw and a pitch in
// degrees (Euler angles (pitch, yaw, 0): yaw turns +z towards +x, a positive pitch tips the view down),
// or the world pose of an object of the scene.

#include <optional>
#include <string>
#include <string_view>

#include "engine/MathTypes.h"

namespace engine {
class Scene;
}

namespace session {

struct ShotPose {
    engine::Vec3 position{0.0f};
    float yaw = 0.0f;    // degrees
    float pitch = 0.0f;  // degrees
};

// "X,Y,Z,YAW,PITCH": five finite decimal numbers separated by commas, nothing else; null otherwise.
std::optional<ShotPose> parseShotPose(std::string_view text);
// "X,Y,Z,YAW" alike, for a level view (pitch 0): where `aisle capture` takes its panoramas from.
std::optional<ShotPose> parseLevelPose(std::string_view text);
engine::Quat shotRotation(const ShotPose& pose);  // the camera's world rotation for the pose

// The scene's main camera moved to `pose`, or to the world pose of the object at path `from` when it
// is not empty, with that object's camera settings when it has a camera (projection, clip planes,
// background); else the reason why not ("no main camera", "no object \"P\"").
std::optional<std::string> placeMainCamera(const engine::Scene& scene, const std::optional<ShotPose>& pose,
                                           const std::string& from);

}  // namespace session
