/*
 * Ties text names to Teleport's members in one chained expression, so scene data and controls can
 * reach them without knowing the class.
 */
#include "navigation/TeleportType.h"

#include "engine/TypeRegistry.h"
#include "navigation/Teleport.h"
#include "platform/MaterialField.h"

namespace navigation {

// The buttons and points all share one type, so the compiler accepts a name paired with the wrong
// member: swapping the pointers for MilkPoint and MeatPoint would build and send the player to the
// wrong section. Check each pair by eye when editing.
void registerTeleport(engine::TypeRegistry& types) {
    // The operations here take no arguments and return nothing. Public members that do not fit,
    // such as SetGazedAt, showTeleportButtons and the routines MainMenu and WaitShowing, are not
    // registered. The meat section's operation is named TeleportMeal while its fields say Meat, so
    // a control has to use that spelling.
    types.add<Teleport>("Teleport")
        .field("inactiveMaterial", &Teleport::inactiveMaterial)
        .field("gazedAtMaterial", &Teleport::gazedAtMaterial)
        .field("MilkButton", &Teleport::MilkButton)
        .field("MeatButton", &Teleport::MeatButton)
        .field("FishButton", &Teleport::FishButton)
        .field("CheeseButton", &Teleport::CheeseButton)
        .field("DrinkButton", &Teleport::DrinkButton)
        .field("FrozenButton", &Teleport::FrozenButton)
        .field("CerealsButton", &Teleport::CerealsButton)
        .field("MilkPoint", &Teleport::MilkPoint)
        .field("MeatPoint", &Teleport::MeatPoint)
        .field("FishPoint", &Teleport::FishPoint)
        .field("CheesePoint", &Teleport::CheesePoint)
        .field("DrinkPoint", &Teleport::DrinkPoint)
        .field("FrozenPoint", &Teleport::FrozenPoint)
        .field("CerealsPoint", &Teleport::CerealsPoint)
        .field("CameraFade", &Teleport::CameraFade)
        .operation("ActiveTeleport", &Teleport::ActiveTeleport)
        .operation("TeleportMilk", &Teleport::TeleportMilk)
        .operation("TeleportMeal", &Teleport::TeleportMeal)
        .operation("TeleportFish", &Teleport::TeleportFish)
        .operation("TeleportDrink", &Teleport::TeleportDrink)
        .operation("TeleportCheese", &Teleport::TeleportCheese)
        .operation("TeleportCereals", &Teleport::TeleportCereals)
        .operation("TeleportFrozen", &Teleport::TeleportFrozen)
        .operation("ReturnToMainMenu", &Teleport::ReturnToMainMenu)
        .operation("Reset", &Teleport::Reset)
        .operation("TeleportRandomly", &Teleport::TeleportRandomly)
        .operation("Recenter", &Teleport::Recenter)
        .operation("OnGazeEnter", &Teleport::OnGazeEnter)
        .operation("OnGazeExit", &Teleport::OnGazeExit)
        .operation("OnGazeTrigger", &Teleport::OnGazeTrigger);
}

}  // namespace navigation
