#pragma once
// The demo components of the bundled scenes: Orbit and Heartbeat.

namespace engine {
class TypeRegistry;
}

namespace demo {

void registerDemoTypes(engine::TypeRegistry& types);  // their names and designer fields

}  // namespace demo
