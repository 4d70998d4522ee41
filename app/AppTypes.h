#pragma once
// Every component type a scene file of the application may name, from every layer.

namespace engine {
class TypeRegistry;
}

namespace app {

void registerAppTypes(engine::TypeRegistry& types);  // once per world

}  // namespace app
