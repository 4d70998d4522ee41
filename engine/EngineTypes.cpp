#include "engine/TextLabel.h"
#include "engine/TypeRegistry.h"
#include "engine/World.h"

namespace engine {

void registerEngineTypes(TypeRegistry& types) {
    types.add<TextLabel>("TextLabel").field("text", &TextLabel::text).field("color", &TextLabel::color);
}

}  // namespace engine
