/*
 * Registers both demo components with the type registry, tying each type and field name to the C++
 * class or member behind it.
 */
#include "demo/DemoTypes.h"

#include "demo/Heartbeat.h"
#include "demo/Orbit.h"
#include "engine/TypeRegistry.h"

namespace demo {

void registerDemoTypes(engine::TypeRegistry& types) {
    types.add<Orbit>("Orbit")
        .field("center", &Orbit::center)
        .field("radius", &Orbit::radius)
        .field("degreesPerSecond", &Orbit::degreesPerSecond);
    // The running count, beats_, is not registered.
    types.add<Heartbeat>("Heartbeat")
        .field("interval", &Heartbeat::interval)
        .field("label", &Heartbeat::label)
        .field("quitAfter", &Heartbeat::quitAfter);
}

}  // namespace demo
