#pragma once
// An entry of the menu scene, chosen by gaze: it lights up while looked at, and a click (a "Fire1"
// press through the gaze pointer, or the dwell-click ring) fades the view out and opens its scene a
// second later. Once chosen it takes no further clicks, so a held button opens the scene once.

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace platform {
class CameraFader;
}

namespace navigation {

class MenuEntry : public engine::Component {
public:
    std::string scene;                              // the scene opened, by name
    engine::Ref<platform::CameraFader> CameraFade;  // optional: fades the view out first

    static constexpr double kFadeWaitSeconds = 1.0;  // from the click to the load

    void SetGazedAt(bool gazedAt);  // green while looked at, white otherwise
    void OnGazeEnter();
    void OnGazeExit();
    void OnGazeTrigger();  // fades out and opens `scene`, once
    bool chosen() const { return chosen_; }

private:
    engine::Routine open();

    bool chosen_ = false;
};

}  // namespace navigation
