#pragma once
// Registers Teleport with its designer fields, in order:
//   inactiveMaterial, gazedAtMaterial, MilkButton, MeatButton, FishButton, CheeseButton, DrinkButton,
//   FrozenButton, CerealsButton, MilkPoint, MeatPoint, FishPoint, CheesePoint, DrinkPoint, FrozenPoint,
//   CerealsPoint, CameraFade
// and the operations scene controls and gaze events call: ActiveTeleport, the seven section moves,
// ReturnToMainMenu, Reset, TeleportRandomly, Recenter, OnGazeEnter, OnGazeExit, OnGazeTrigger.

namespace engine {
class TypeRegistry;
}

namespace navigation {

void registerTeleport(engine::TypeRegistry& types);

}  // namespace navigation
