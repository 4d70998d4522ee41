#pragma once
// Walk and stop operations for the scene's controls: they switch the player's automatic forward walk
// on and off and say so on the log ("Walk", "Stop").

#include "engine/Component.h"
#include "engine/Ref.h"
#include "navigation/FPSInputController.h"

namespace navigation {

class cartMove : public engine::Component {
public:
    engine::Ref<FPSInputController> Player;  // the player's walk input

    void OnMoveUp();    // starts the automatic walk
    void OnMoveStop();  // stops it

private:
    bool setAutoWalk(bool walk);  // false, with an error, when there is no Player
};

}  // namespace navigation
