/*
 * Registers the demo components with a type registry: each class under its name, with the members
 * that can be set by name. Both registrations follow one pattern.
 */
#include "app/demo/DemoTypes.h"

#include "app/demo/Heartbeat.h"
#include "app/demo/Orbit.h"
#include "engine/TypeRegistry.h"

namespace app {

void registerDemoTypes(engine::TypeRegistry& types) {
    types.add<Orbit>("Orbit")
        .field("center", &Orbit::center)
        .field("radius", &Orbit::radius)
        .field("degreesPerSecond", &Orbit::degreesPerSecond);
    types.add<Heartbeat>("Heartbeat")
        .field("interval", &Heartbeat::interval)
        .field("label", &Heartbeat::label)
        .field("quitAfter", &Heartbeat::quitAfter);
}

}  // namespace app
