/*
 * Makes the player components known to the registry under the names scenes use, one chained call
 * per type. Each string is part of the scene format and must keep its spelling even if the C++
 * member behind it is renamed.
 */
#include "platform/PlayerTypes.h"

#include "engine/TypeRegistry.h"
#include "platform/CameraFader.h"
#include "platform/CharacterController.h"
#include "platform/CharacterMotor.h"
#include "platform/RadialProgress.h"

namespace platform {

void registerPlayerTypes(engine::TypeRegistry& types) {
    // The casts pick the member functions that take no arguments, so the pointers stay unambiguous
    // when a name has other overloads.
    types.add<CameraFader>("CameraFader")
        .field("fadeDuration", &CameraFader::fadeDuration)
        .field("fadeColor", &CameraFader::fadeColor)
        .operation("FadeOut", static_cast<void (CameraFader::*)()>(&CameraFader::fadeOut))
        .operation("FadeIn", static_cast<void (CameraFader::*)()>(&CameraFader::fadeIn));
    // The filled percentage is not a field, so a ring placed by a scene starts at 0 until code
    // sets it.
    types.add<RadialProgress>("RadialProgress")
        .field("innerRadius", &RadialProgress::innerRadius)
        .field("outerRadius", &RadialProgress::outerRadius)
        .field("fillColor", &RadialProgress::fillColor)
        .field("trackColor", &RadialProgress::trackColor)
        .field("segments", &RadialProgress::segments);
    types.add<CharacterController>("CharacterController")
        .field("height", &CharacterController::height)
        .field("radius", &CharacterController::radius)
        .field("center", &CharacterController::center)
        .field("slopeLimit", &CharacterController::slopeLimit);
    types.add<CharacterMotor>("CharacterMotor")
        .field("walkingSpeed", &CharacterMotor::walkingSpeed)
        .field("acceleration", &CharacterMotor::acceleration)
        .field("gravity", &CharacterMotor::gravity)
        .field("jumpSpeed", &CharacterMotor::jumpSpeed)
        .field("maxFallSpeed", &CharacterMotor::maxFallSpeed);
}

}  // namespace platform
