#pragma once
// Hides its object `segundos` seconds of scaled time after the component starts: in its first frame
// while enabled, so a timer disabled in the scene waits until it is enabled. The timer runs once:
// activating the object again later does not restart it, and deactivating the object before it ends
// stops it.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace navigation {

class hideObjectTime : public engine::Component {
public:
    std::int32_t segundos = 5;  // delay before the object hides itself

protected:
    void start() override;  // starts the timer

private:
    engine::Routine waitHide();
};

}  // namespace navigation
