#pragma once
// A material as a designer field: the path of a ".material" file among the scene's assets, or null
// for none. A file that does not read as a material fails the scene load with the reader's message.
// Components that share the field share the material, as scene materials are shared.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/FieldTraits.h"
#include "engine/render/Material.h"
#include "platform/MaterialFile.h"

namespace engine {

template <>
struct FieldTraits<std::shared_ptr<render::Material>> : PlainField<std::shared_ptr<render::Material>> {
    static const char* typeName() { return "material"; }
    static void read(const Json& j, std::shared_ptr<render::Material>& v, FieldReader& reader) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!j.is_string()) detail::wrongType("a material file path or null", j);
        const std::filesystem::path file = reader.asset(j.get<std::string>());
        try {
            v = platform::loadMaterialFile(file);
        } catch (const std::runtime_error& e) {
            throw FieldError(e.what());
        }
    }
};

}  // namespace engine
