/*
 * Answers known names without building a string; a miss asks GL and stores the answer, even -1, so
 * absent names are also queried once.
 */
#include "engine/render/UniformLocations.h"

namespace engine::render {

GLint UniformLocations::operator[](std::string_view name) {
    if (const auto found = locations_.find(name); found != locations_.end()) return found->second;
    const std::string key(name);
    const GLint location = glGetUniformLocation(program_, key.c_str());
    locations_.emplace(key, location);
    return location;
}

}  // namespace engine::render
