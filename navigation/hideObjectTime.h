#pragma once
// Hides its object `segundos` seconds of scaled time after the object first becomes active. The timer
// runs once: activating the object again later does not restart it, and deactivating the object
// before it ends stops it.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace navigation {

class hideObjectTime : public engine::Component {
public:
    std::int32_t segundos = 5;  // delay before the object hides itself

protected:
    void setUp() override;  // starts the timer

private:
    engine::Routine waitHide();
};

}  // namespace navigation
