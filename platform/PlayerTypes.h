#pragma once
// Registers the player's platform components with a world's type registry, so scenes can place
// them, set their designer fields and call their operations by name:
//   CameraFader          fadeDuration, fadeColor; operations FadeOut, FadeIn
//   RadialProgress       innerRadius, outerRadius, fillColor, trackColor, segments
//   CharacterController  height, radius, center, slopeLimit
//   CharacterMotor       walkingSpeed, acceleration, gravity, jumpSpeed, maxFallSpeed

namespace engine {
class TypeRegistry;
}

namespace platform {

void registerPlayerTypes(engine::TypeRegistry& types);  // the four types above

}  // namespace platform
