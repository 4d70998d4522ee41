#pragma once
// Every component type a scene file of the application may name, from every layer.

namespace engine {
class TypeRegistry;
}

namespace session {

void registerComponentTypes(engine::TypeRegistry& types);  // once per world

}  // namespace session
