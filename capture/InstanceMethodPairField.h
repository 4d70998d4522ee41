#pragma once
// An image operation as a designer field: {"target": object path, "component": type name}, naming a
// component whose type has an image post-processing operation. Clones redirect the component into the
// copied tree, as they do component references.

#include "capture/InstanceMethodPair.h"
#include "engine/FieldTraits.h"

namespace engine {

template <>
struct FieldTraits<QuorToolKit::InstanceMethodPair> {
    static const char* typeName() { return "image operation"; }
    static void read(const Json& j, QuorToolKit::InstanceMethodPair& v, FieldReader& reader);
    static void copy(const QuorToolKit::InstanceMethodPair& from, QuorToolKit::InstanceMethodPair& to,
                     const CloneMap& map);
};

}  // namespace engine
