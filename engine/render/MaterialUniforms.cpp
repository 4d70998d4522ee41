/*
 * Connects materials to shader programs by asking the program itself what it reads. The
 * constructor lists the active uniforms once and keeps those whose names start with '_'; bind()
 * then walks that list for each material and looks up a value by name and type, with a fallback
 * where the material has none. The list is not refreshed, so it fits only the program it was built
 * from.
 */
#include "engine/render/MaterialUniforms.h"

#include "engine/render/Material.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"

namespace engine::render {

MaterialUniforms::MaterialUniforms(GLuint program) {
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof(name), &length, &size, &type, name);
        if (length > 0 && name[0] == '_') uniforms_.push_back({std::string(name, static_cast<size_t>(length)), type});
    }
}

void MaterialUniforms::bind(ShaderProgram& program, const Material& material, GLuint white, GLuint mainTexture) const {
    // Units are handed out in list order, one per sampler, so two samplers get units 0 and 1.
    int unit = 0;
    for (const Uniform& u : uniforms_) {
        switch (u.type) {
            case GL_FLOAT: program.setFloat(u.name, material.getFloat(u.name)); break;
            case GL_SAMPLER_2D: {
                const auto texture = material.getTexture(u.name);
                const GLuint name = mainTexture != 0 && u.name == "_MainTex" ? mainTexture
                                    : texture                                ? texture->glName()
                                                                             : white;
                program.setTexture(u.name, unit++, name);
                break;
            }
            case GL_FLOAT_VEC4: {
                const std::string& n = u.name;
                // Colours win over vectors of the same name, and an explicit vector "_MainTex_ST"
                // wins over the texture's own scale and offset.
                if (const auto c = material.colors().find(n); c != material.colors().end()) {
                    program.setVec4(n, Vec4(c->second.r, c->second.g, c->second.b, c->second.a));
                } else if (const auto v = material.vectors().find(n); v != material.vectors().end()) {
                    program.setVec4(n, v->second);
                } else if (n.ends_with("_ST")) {
                    // Dropping the last three characters turns "_MainTex_ST" into "_MainTex".
                    const std::string texture = n.substr(0, n.size() - 3);
                    program.setVec4(n, Vec4(material.getTextureScale(texture), material.getTextureOffset(texture)));
                } else {
                    program.setVec4(n, n.ends_with("Color") ? Vec4(1.0f) : Vec4(0.0f));
                }
                break;
            }
            default: break;  // other types are the renderer's own uniforms, not material properties
        }
    }
}

}  // namespace engine::render
