/*
 * Registers the built-in colliders and the text label, pairing each field's name with a pointer to
 * the member that holds it. The list is written by hand, so a member added to one of these classes
 * is not registered until it is named here too.
 */
#include "engine/BoxCollider.h"
#include "engine/MeshCollider.h"
#include "engine/SphereCollider.h"
#include "engine/TextLabel.h"
#include "engine/TypeRegistry.h"
#include "engine/World.h"

namespace engine {

void registerEngineTypes(TypeRegistry& types) {
    types.add<BoxCollider>("BoxCollider").field("center", &BoxCollider::center).field("size", &BoxCollider::size);
    types.add<SphereCollider>("SphereCollider")
        .field("center", &SphereCollider::center)
        .field("radius", &SphereCollider::radius);
    types.add<MeshCollider>("MeshCollider")
        .field("vertices", &MeshCollider::vertices)
        .field("indices", &MeshCollider::indices);
    // FieldTraits has no specialisation for enums, so alignment brings its own table of names and
    // values.
    types.add<TextLabel>("TextLabel")
        .field("text", &TextLabel::text)
        .field("color", &TextLabel::color)
        .field("font", &TextLabel::font)
        .field("size", &TextLabel::size)
        .field("overScene", &TextLabel::overScene)
        .enumField("alignment", &TextLabel::alignment,
                   {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}});
}

}  // namespace engine
