#pragma once
// Logs "Heartbeat N" at a steady interval, shows the count on a text label, and can end the run.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/TextLabel.h"

namespace demo {

class Heartbeat : public engine::Component {
public:
    double interval = 1.0;                 // scaled seconds between beats
    engine::Ref<engine::TextLabel> label;  // shows the latest beat; optional
    int quitAfter = 0;                     // beats after which the application is asked to end; 0: never

    int beats() const { return beats_; }  // beats so far

protected:
    void enabled() override;
    void disabled() override;

private:
    engine::Routine beat();

    int beats_ = 0;
};

}  // namespace demo
