#pragma once
// A panel of a study's trial shown to the participant, such as the instruction before the trial: when the
// scene starts it is placed `distance` metres ahead of the main camera along its heading, level, at the
// camera's height, facing it. Its OK button (TrialPanelButton) dismisses it by gaze: the panel hides and
// the world's StoreObservers hear trialPanelDismissed, once.

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace store {

class TrialPanel : public engine::Component {
public:
    std::string kind = "instruction";  // what the panel shows, as the records name it
    float distance = 2.0f;             // metres ahead of the camera

    void dismiss();  // hides the panel and reports it, once
    bool dismissed() const { return dismissed_; }

protected:
    void start() override;

private:
    bool dismissed_ = false;
};

// The gaze button that dismisses its panel: white while looked at, grey otherwise.
class TrialPanelButton : public engine::Component {
public:
    engine::Ref<TrialPanel> Panel;

    void OnGazeEnter();
    void OnGazeExit();
    void OnGazeTrigger();  // dismisses the panel

protected:
    void start() override;
};

}  // namespace store
